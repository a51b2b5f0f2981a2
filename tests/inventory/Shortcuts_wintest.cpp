// Shortcut files and version resources, real ones: shortcuts made here
// through the shell, shortcuts from real machines (plain and installer-
// advertised), duza.exe, Wine's own system files and small hand-built PEs.
#include "inventory/Shortcuts_win.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include "Version.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/FileVersionInfo_win.h"

namespace {

std::wstring ExeDir() {
  wchar_t path[MAX_PATH * 2] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
  std::wstring p = path;
  return p.substr(0, p.find_last_of(L"\\/") + 1);
}

// Files from real machines kept with the tests, through Wine's drive for "/".
std::wstring RealData(const std::wstring& name) {
  std::wstring path = L"Z:" + Wide(FromUtf8(DUZA_SOURCE_DIR)) + L"/tests/data/third_party/" + name;
  for (auto& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

// A copy of a real-data file under a name ending in ".lnk".
std::u16string LinkCopy(const std::wstring& realName, const std::wstring& as) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring target = std::wstring(temp) + as;
  CopyFileW(RealData(realName).c_str(), target.c_str(), FALSE);
  return U(target.c_str());
}

std::u16string SystemFile(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetSystemDirectoryW(path, MAX_PATH);
  return U(path) + u"\\" + U(name);
}

class Shortcuts : public testing::Test {
protected:
  Shortcuts() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~Shortcuts() override { CoUninitialize(); }
};

}  // namespace

TEST_F(Shortcuts, AShortcutMadeHereGivesItsTargetFolderAndArguments) {
  const std::u16string exe = U((ExeDir() + L"duza.exe").c_str());
  IShellLinkW* link = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                             reinterpret_cast<void**>(&link)), S_OK);
  link->SetPath(Wide(exe).c_str());
  link->SetWorkingDirectory(L"C:\\windows");
  link->SetArguments(L"/r /vw");
  IPersistFile* file = nullptr;
  link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  const std::wstring lnk = ExeDir() + L"duza テスト.lnk";
  ASSERT_EQ(file->Save(lnk.c_str(), TRUE), S_OK);
  file->Release();
  link->Release();

  TShortcutTarget t = ResolveShortcut(U(lnk.c_str()));
  EXPECT_TRUE(SameText(t.Path, exe)) << ToUtf8(t.Path);
  EXPECT_EQ(t.WorkingDirectory, u"C:\\windows");
  EXPECT_EQ(t.Arguments, u"/r /vw");
  DeleteFileW(lnk.c_str());
}

TEST_F(Shortcuts, RealShortcutsAndMissingFiles) {
  TShortcutTarget plain = ResolveShortcut(LinkCopy(L"ez-lnk/Snagit 12.lnk.test", L"Snagit 12.lnk"));
  EXPECT_TRUE(EndsWithText(plain.Path, u"\\Snagit 12\\Snagit32.exe")) << ToUtf8(plain.Path);
  // Advertised for a product that is not installed here: the installer
  // gives no local path, so the path stays what the shell link said.
  TShortcutTarget advertised = ResolveShortcut(LinkCopy(L"ez-lnk/Snagit 12 (1).lnk.test", L"Snagit 12 (1).lnk"));
  EXPECT_FALSE(EndsWithText(advertised.Path, u"Snagit32.exe")) << ToUtf8(advertised.Path);
  TShortcutTarget missing = ResolveShortcut(u"C:\\nowhere\\none.lnk");
  EXPECT_EQ(missing.Path + missing.WorkingDirectory + missing.Arguments, u"");
  TShortcutTarget notALink = ResolveShortcut(SystemFile(L"kernel32.dll"));
  EXPECT_EQ(notALink.Path, u"");
}

TEST(FileVersionInfo, ReadsTheStringsOfTheChosenTranslation) {
  TFileVersionInfo own(U((ExeDir() + L"duza.exe").c_str()));
  ASSERT_TRUE(own.HasVersionInfo());
  EXPECT_EQ(own.Translation(0x0409), u"041104B0");  // the only table, whoever reads it
  EXPECT_EQ(own.CompanyName(), u"duza");
  EXPECT_EQ(own.FileDescription(), u"duza - インストールされたアプリケーションの一覧");
  EXPECT_EQ(own.ProductVersion(), FromUtf8(DUZA_VERSION_TEXT));
  EXPECT_EQ(own.OriginalFileName(), u"duza.exe");  // names are matched without regard to case
  EXPECT_EQ(own.Comments(), u"");
  EXPECT_TRUE(own.LargeIcon() && own.SmallIcon());

  TFileVersionInfo wine(SystemFile(L"msiexec.exe"));
  EXPECT_TRUE(wine.HasVersionInfo());
  EXPECT_FALSE(wine.FileVersion().empty());

  // Hand-built resources: one whose translation list names language 0 and
  // code page 0 while its strings stand under 040904B0, and two without a
  // translation list. The strings are not found: every text is empty.
  for (const wchar_t* name : {L"version_std.exe", L"version_mini.exe", L"version_cust.exe"}) {
    TFileVersionInfo pe(U(RealData(std::wstring(L"corkami-pe/") + name).c_str()));
    EXPECT_TRUE(pe.HasVersionInfo()) << ToUtf8(U(name));
    EXPECT_EQ(pe.FileVersion() + pe.CompanyName() + pe.ProductVersion(), u"") << ToUtf8(U(name));
  }
  EXPECT_EQ(TFileVersionInfo(U(RealData(L"corkami-pe/version_mini.exe").c_str())).Translation(0x0409), u"");
}

TEST(FileVersionInfo, AFileWithoutVersionInformation) {
  TFileVersionInfo none(U(RealData(L"LnkParse3/microsoft_example").c_str()));
  EXPECT_FALSE(none.HasVersionInfo());
  EXPECT_TRUE(none.VersionInfo().empty());
  EXPECT_EQ(none.FileVersion() + none.CompanyName() + none.FileDescription(), u"");
  EXPECT_FALSE(none.LargeIcon() || none.SmallIcon());
  none.SetFileName(U((ExeDir() + L"duza.exe").c_str()));  // a new name replaces everything
  EXPECT_TRUE(none.HasVersionInfo());
  none.SetFileName(u"C:\\nowhere.exe");
  EXPECT_FALSE(none.HasVersionInfo());
  EXPECT_EQ(none.ProductName(), u"");
}

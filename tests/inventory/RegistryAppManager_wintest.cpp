// Our registry-backed application manager and the collector on it, against
// entries written into the test prefix's registry.
#include "inventory/RegistryAppManager_win.h"

#include <gtest/gtest.h>

#include <map>

#include "base/Exception.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/IconBitmap_win.h"
#include "inventory/InstalledApps.h"
#include "inventory/ShellAppManager_win.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/RegistryFixture_win.h"

namespace {

const REGSAM View32 = KEY_WOW64_32KEY, View64 = KEY_WOW64_64KEY;

struct Listed {
  std::u16string texts[AppInfoTextCount];
  DWORD actions = 0;
  HRESULT cached = E_FAIL;
  SLOWAPPINFO slow{};
  std::u16string slowImage;
};

// Every test entry the manager yields, by display name, in order.
std::vector<std::pair<std::u16string, Listed>> Enumerate() {
  TComPtr<IUnknown> unknown;
  EXPECT_EQ(CreateRegistryAppManager(unknown.Put()), S_OK);
  TComPtr<IShellAppManager> manager;
  EXPECT_EQ(unknown->QueryInterface(IID_IShellAppManager, reinterpret_cast<void**>(manager.Put())), S_OK);
  TComPtr<IEnumInstalledApps> apps;
  manager->EnumInstalledApps(apps.Put());
  std::vector<std::pair<std::u16string, Listed>> out;
  TComPtr<IShellApp> app;
  while (apps->Next(app.Put()) == S_OK) {
    Listed l;
    EXPECT_TRUE(ReadAppInfo(app.Get(), l.texts));
    if (l.texts[0].rfind(u"duza test", 0) != 0) continue;
    app->GetPossibleActions(&l.actions);
    l.cached = app->GetCachedSlowAppInfo(&l.slow);
    l.slowImage = TakeCoString(l.slow.pszImage);
    EXPECT_EQ(app->IsInstalled(), S_OK);
    SLOWAPPINFO computed{};
    EXPECT_NE(app->GetSlowAppInfo(&computed), S_OK);
    out.emplace_back(l.texts[0], l);
  }
  return out;
}

class RegistryManagerTest : public testing::Test {
protected:
  TRegistryFixture reg_;
};

}  // namespace

TEST_F(RegistryManagerTest, ListsTheEntriesTheControlPanelWouldShow) {
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"{duza-msi}",
                 {Sz(L"DisplayName", L"duza test msi"), Dw(L"WindowsInstaller", 1), Dw(L"EstimatedSize", 2048),
                  Sz(L"DisplayIcon", L"C:\\msi\\app.ico")});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-plain", {Sz(L"DisplayName", L"duza test plain"),
                                                            Sz(L"UninstallString", L"C:\\plain\\uninst.exe")});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-system",
                 {Sz(L"DisplayName", L"duza test system"), Sz(L"UninstallString", L"x"), Dw(L"SystemComponent", 1)});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-nocommand", {Sz(L"DisplayName", L"duza test no command")});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-noname", {Sz(L"DisplayName", L""), Sz(L"UninstallString", L"x")});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View64, L"duza-64",
                 {Sz(L"DisplayName", L"duza test 64-bit"), Sz(L"UninstallString", L"u"), Dw(L"NoRemove", 1),
                  Sz(L"ModifyPath", L"m"), Dw(L"Language", 1041)});
  reg_.Uninstall(HKEY_CURRENT_USER, 0, L"duza-user",
                 {Sz(L"DisplayName", L"duza test ユーザー"), Sz(L"UninstallString", L"u"), Dw(L"NoModify", 1),
                  Sz(L"ModifyPath", L"m"), Sz(L"DisplayVersion", L"2.5"), Sz(L"Publisher", L"発行元")});

  auto listed = Enumerate();
  std::vector<std::u16string> names;
  for (auto& [name, l] : listed) names.push_back(name);
  // 64-bit view, 32-bit view (subkeys by name), then the user's entries.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"duza test 64-bit", u"duza test plain", u"duza test msi",
                                                u"duza test ユーザー"}));
  std::map<std::u16string, Listed> by(listed.begin(), listed.end());
  EXPECT_EQ(by[u"duza test plain"].actions, 0x2u);
  EXPECT_EQ(by[u"duza test msi"].actions, 0x4u | 0x8u | 0x20u);
  EXPECT_EQ(by[u"duza test 64-bit"].actions, 0x4u);
  EXPECT_EQ(by[u"duza test ユーザー"].actions, 0x2u);
  EXPECT_EQ(by[u"duza test 64-bit"].texts[6], u"1041");  // a number value as its decimal text
  EXPECT_EQ(by[u"duza test ユーザー"].texts[1], u"2.5");
  EXPECT_EQ(by[u"duza test ユーザー"].texts[2], u"発行元");

  const Listed& msi = by[u"duza test msi"];
  EXPECT_EQ(msi.cached, S_OK);
  EXPECT_EQ(msi.slow.ullSize, 2048u * 1024u);
  EXPECT_EQ(msi.slow.iTimesUsed, -1);
  EXPECT_EQ(msi.slow.ftLastUsed.dwLowDateTime, 0u);
  EXPECT_EQ(msi.slowImage, u"C:\\msi\\app.ico");
  EXPECT_NE(by[u"duza test plain"].cached, S_OK);
}

TEST_F(RegistryManagerTest, CollectorDeliversRecordsWithParentsFromBothViewsAndPatches) {
  FakePlatform platform;
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-app",
                 {Sz(L"DisplayName", L"duza test アプリ"), Sz(L"DisplayVersion", L"1.2.3"),
                  Sz(L"Publisher", L"Example, Inc."), Sz(L"InstallDate", L"20240102"),
                  Sz(L"UninstallString", L"C:\\app\\uninst.exe"), Dw(L"EstimatedSize", 12636),
                  Sz(L"DisplayIcon", L"\"C:\\nowhere\\missing.exe\"")});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View64, L"duza-kb",
                 {Sz(L"DisplayName", L"duza test Update (KB1)"), Sz(L"UninstallString", L"u"),
                  Sz(L"ParentKeyName", L"duza test 64-bit product")});
  const std::wstring products = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products";
  reg_.Write(HKEY_LOCAL_MACHINE, 0, products + L"\\DUZATEST", {});
  reg_.Write(HKEY_LOCAL_MACHINE, 0, products + L"\\DUZATEST\\Patches\\P1",
             {Sz(L"DisplayName", L"duza test per-user patch"), Sz(L"Installed", L"20230405")});
  reg_.Uninstall(HKEY_CURRENT_USER, 0, L"duza-patch",
                 {Sz(L"DisplayName", L"duza test per-user patch"), Sz(L"UninstallString", L"u")});

  std::map<std::u16string, TListingEventArgs> got;
  TBitmap appIcon;
  TInstalledApps collector;
  collector.OnListing = [&](TObject*, const TListingEventArgs& a) {
    ASSERT_NE(a.Bitmap, nullptr);
    EXPECT_EQ(a.Bitmap->Width, 16);
    if (a.DisplayName == u"duza test アプリ") appIcon = *a.Bitmap;
    if (a.DisplayName.rfind(u"duza test", 0) == 0) got[a.DisplayName] = a;
  };
  collector.List();

  ASSERT_EQ(got.size(), 3u);
  const TListingEventArgs& app = got[u"duza test アプリ"];
  EXPECT_EQ(app.Version, u"1.2.3");
  EXPECT_EQ(app.Publisher, u"Example, Inc.");
  EXPECT_EQ(app.InstallDate, u"20240102");
  EXPECT_EQ(app.Size, u"12,939,264");
  EXPECT_EQ(app.SizeMB, u"12.34MB");
  EXPECT_EQ(app.TimesUsed, u"");
  EXPECT_EQ(app.LastUsed, u"");
  EXPECT_EQ(app.Image2, u"\"C:\\nowhere\\missing.exe\"");
  EXPECT_EQ(app.ParentKeyName, u"");
  EXPECT_EQ(app.PossibleActions, 0x22u);
  EXPECT_EQ(app.IsInstalled, 0);
  EXPECT_EQ(got[u"duza test Update (KB1)"].ParentKeyName, u"duza test 64-bit product");
  EXPECT_EQ(got[u"duza test per-user patch"].ParentKeyName, u"20230405");
  EXPECT_TRUE(platform.Messages.empty());

  // The icon file does not exist and is no .ico: msiexec.exe's icon instead.
  TBitmap msiexec = DrawIconBitmap(u"msiexec.exe", 0);
  EXPECT_EQ(appIcon, msiexec);
  EXPECT_NE(msiexec, DrawIconBitmap(u"C:\\nowhere\\missing.exe", 0));
}

TEST_F(RegistryManagerTest, NonTextParentValueEndsTheListing) {
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-numeric-parent",
                 {Sz(L"DisplayName", L"duza test numeric parent"), Dw(L"ParentKeyName", 7)});
  TInstalledApps collector;
  int delivered = 0;
  collector.OnListing = [&](TObject*, const TListingEventArgs&) { ++delivered; };
  EXPECT_THROW(collector.List(), Exception);
  EXPECT_EQ(delivered, 0);
}

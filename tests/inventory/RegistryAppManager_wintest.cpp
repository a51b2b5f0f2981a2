// Our registry-backed application manager and the collector on it, against
// entries written into the test prefix's registry.
#include "inventory/RegistryAppManager_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "base/Exception.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/IconBitmap_win.h"
#include "inventory/InstalledApps.h"
#include "inventory/ShellAppManager_win.h"
#include "inventory/UninstallKeys.h"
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
    // The collector takes the texts and the cached size directly; through
    // the interface's calls they are the same.
    APPINFODATA info{};
    info.cbSize = sizeof info;
    info.dwMask = 0xFFFFFFFF;
    EXPECT_EQ(app->GetAppInfo(&info), S_OK);
    LPWSTR* strings = &info.pszDisplayName;
    for (int i = 0; i < AppInfoTextCount; ++i) EXPECT_EQ(TakeCoString(strings[i]), l.texts[i]) << i;
    SLOWAPPINFO direct{};
    std::u16string directImage;
    EXPECT_EQ(ReadCachedSlowAppInfo(app.Get(), direct, directImage), l.cached);
    EXPECT_EQ(direct.ullSize, l.slow.ullSize);
    EXPECT_EQ(direct.iTimesUsed, l.cached == S_OK ? -1 : 0);
    EXPECT_EQ(directImage, l.slowImage);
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
  // This 32-bit program's own view (subkeys by name), the 64-bit view, then
  // the user's entries.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"duza test plain", u"duza test msi", u"duza test 64-bit",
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
  // The first line of a name wins: uninstall lines before patch lines, this
  // program's own view before the other, whichever entry is listed first.
  reg_.Write(HKEY_LOCAL_MACHINE, 0, products + L"\\DUZATEST\\Patches\\P2",
             {Sz(L"DisplayName", L"duza test update (kb1)"), Sz(L"Installed", L"20990101")});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View64, L"duza-twin64",
                 {Sz(L"DisplayName", L"duza test Twin"), Sz(L"UninstallString", L"u"), Sz(L"ParentKeyName", L"64")});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-twin32",
                 {Sz(L"DisplayName", L"duza test twin"), Sz(L"UninstallString", L"u"), Sz(L"ParentKeyName", L"32")});
  reg_.Uninstall(HKEY_CURRENT_USER, 0, L"duza-patch",
                 {Sz(L"DisplayName", L"duza test per-user patch"), Sz(L"UninstallString", L"u")});

  std::map<std::u16string, TApplicationRecord> got;
  TBitmap appIcon;
  TInstalledApps collector;
  collector.OnListing = [&](TObject*, const TApplicationRecord& a) {
    ASSERT_NE(a.Bitmap, nullptr);
    EXPECT_EQ(a.Bitmap->Width, 16);
    if (a.DisplayName == u"duza test アプリ") appIcon = *a.Bitmap;
    if (a.DisplayName.rfind(u"duza test", 0) == 0) got[a.DisplayName] = a;
  };
  collector.List();

  ASSERT_EQ(got.size(), 5u);
  const TApplicationRecord& app = got[u"duza test アプリ"];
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
  EXPECT_TRUE(app.PlainApplication);
  EXPECT_EQ(got[u"duza test Update (KB1)"].ParentKeyName, u"duza test 64-bit product");
  EXPECT_EQ(got[u"duza test per-user patch"].ParentKeyName, u"20230405");
  EXPECT_EQ(got[u"duza test Twin"].ParentKeyName, u"32");
  EXPECT_EQ(got[u"duza test twin"].ParentKeyName, u"32");
  EXPECT_TRUE(platform.Messages.empty());

  // The icon file does not exist and is no .ico: msiexec.exe's icon instead.
  TBitmap msiexec = DrawIconBitmap(u"msiexec.exe", 0);
  EXPECT_EQ(appIcon, msiexec);
  EXPECT_NE(msiexec, DrawIconBitmap(u"C:\\nowhere\\missing.exe", 0));
}

namespace {

// A value of each shape broken installers leave behind, and the text the
// program reads from it where it expects text (nullopt: read as missing).
struct Hostile {
  const char* label;
  std::function<TRegValue(const std::wstring& name, const std::wstring& text)> write;
  std::function<std::optional<std::u16string>(const std::u16string& text)> read;
};

std::vector<BYTE> Bytes(const std::wstring& text, size_t extra = 0) {
  std::vector<BYTE> b(reinterpret_cast<const BYTE*>(text.data()),
                      reinterpret_cast<const BYTE*>(text.data() + text.size()));
  b.resize(b.size() + extra, 0);
  return b;
}

const std::vector<Hostile>& HostileValues() {
  auto missing = [](const std::u16string&) { return std::optional<std::u16string>(); };
  static const std::vector<Hostile> table = {
      {"dword", [](auto& n, auto&) { return Dw(n, 7); }, missing},
      {"qword", [](auto& n, auto&) { return Raw(n, REG_QWORD, {1, 0, 0, 0, 1, 0, 0, 0}); }, missing},
      {"short dword", [](auto& n, auto&) { return Raw(n, REG_DWORD, {1, 2}); }, missing},
      {"binary", [](auto& n, auto&) { return Raw(n, REG_BINARY, {0x41, 0, 0x42}); }, missing},
      {"multi-string", [](auto& n, auto& t) { return Raw(n, REG_MULTI_SZ, Bytes(t + L'\0' + t, 4)); }, missing},
      {"none", [](auto& n, auto&) { return Raw(n, REG_NONE, {}); }, missing},
      {"odd length, no terminator",
       [](auto& n, auto& t) {
         auto b = Bytes(t);
         b.push_back('x');
         return Raw(n, REG_SZ, b);
       },
       [](const std::u16string& t) { return std::optional<std::u16string>(t + u"x"); }},
      {"embedded NUL", [](auto& n, auto& t) { return Raw(n, REG_SZ, Bytes(t + L'\0' + L"tail", 2)); },
       [](const std::u16string& t) { return std::optional<std::u16string>(t); }},
      {"64K characters", [](auto& n, auto& t) { return Sz(n, t + std::wstring(65536, L'w')); },
       [](const std::u16string& t) { return std::optional<std::u16string>(t + std::u16string(65536, u'w')); }},
  };
  return table;
}

// The text values of an entry and where the collector's record carries them.
struct TextValue {
  const wchar_t* name;
  std::u16string TApplicationRecord::*field;
};
const TextValue TextValues[] = {
    {L"DisplayVersion", &TApplicationRecord::Version},     {L"Publisher", &TApplicationRecord::Publisher},
    {L"ProductID", &TApplicationRecord::ProductID},        {L"RegOwner", &TApplicationRecord::RegisteredOwner},
    {L"RegCompany", &TApplicationRecord::RegisteredCompany}, {L"URLInfoAbout", &TApplicationRecord::SupportUrl},
    {L"HelpTelephone", &TApplicationRecord::SupportTelephone}, {L"HelpLink", &TApplicationRecord::HelpLink},
    {L"InstallLocation", &TApplicationRecord::InstallLocation}, {L"InstallSource", &TApplicationRecord::InstallSource},
    {L"InstallDate", &TApplicationRecord::InstallDate},    {L"Contact", &TApplicationRecord::Contact},
    {L"Comments", &TApplicationRecord::Comments},          {L"DisplayIcon", &TApplicationRecord::Image},
    {L"Readme", &TApplicationRecord::ReadmeUrl},           {L"URLUpdateInfo", &TApplicationRecord::UpdateInfoUrl},
    {L"ParentKeyName", &TApplicationRecord::ParentKeyName},
};
// Values read as numbers or flags; with a wrong type they change nothing.
const wchar_t* const FlagValues[] = {L"Language",  L"SystemComponent", L"WindowsInstaller", L"NoRemove",
                                     L"NoModify",  L"NoRepair",        L"EstimatedSize"};

std::u16string U16(const std::wstring& w) { return std::u16string(w.begin(), w.end()); }

}  // namespace

// Every value the program reads, in every hostile shape: nothing crashes,
// nothing stops the listing, a wrong type reads as missing and every entry
// that still has a name and an uninstall command is listed.
TEST_F(RegistryManagerTest, HostileValuesAreReadAsMissingAndTheListingGoesOn) {
  FakePlatform platform;
  std::map<std::u16string, std::function<void(const TApplicationRecord&)>> expected;
  std::set<std::u16string> notListed;
  int n = 0;
  for (const auto& h : HostileValues()) {
    for (const auto& v : TextValues) {
      std::wstring key = L"duza-hostile-" + std::to_wstring(++n), text = L"t" + std::to_wstring(n);
      std::wstring name = L"duza test hostile " + std::to_wstring(n);
      reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, key,
                     {Sz(L"DisplayName", name), Sz(L"UninstallString", L"u"), h.write(v.name, text)});
      auto want = h.read(U16(text)).value_or(u"");
      expected[U16(name)] = [&h, &v, want](const TApplicationRecord& a) {
        SCOPED_TRACE(std::string(h.label) + " " + ToUtf8(U16(v.name)));
        EXPECT_EQ(a.*v.field, want);
      };
    }
    for (const wchar_t* flag : FlagValues) {
      std::wstring name = L"duza test hostile " + std::to_wstring(++n);
      reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-hostile-" + std::to_wstring(n),
                     {Sz(L"DisplayName", name), Sz(L"UninstallString", L"u"), h.write(flag, L"0")});
      expected[U16(name)] = [](const TApplicationRecord&) {};
    }
    // The name itself, and the uninstall command that makes an entry listed.
    std::wstring name = L"duza test hostile " + std::to_wstring(++n);
    reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-hostile-" + std::to_wstring(n),
                   {h.write(L"DisplayName", name), Sz(L"UninstallString", L"u")});
    if (auto read = h.read(U16(name))) expected[*read] = [](const TApplicationRecord&) {};
    name = L"duza test hostile " + std::to_wstring(++n);
    reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-hostile-" + std::to_wstring(n),
                   {Sz(L"DisplayName", name), h.write(L"UninstallString", L"u")});
    if (!h.read(u"u")) notListed.insert(U16(name));
    else expected[U16(name)] = [](const TApplicationRecord&) {};
    // A patch whose name or date is broken adds nothing wrong to the parent map.
    const std::wstring patches =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products\\DUZAHOSTILE\\Patches\\";
    if (!h.read(u"")) {
      reg_.Write(HKEY_LOCAL_MACHINE, 0, patches + L"P" + std::to_wstring(n),
                 {Sz(L"DisplayName", L"duza test patched"), h.write(L"Installed", L"20240101")});
      reg_.Write(HKEY_LOCAL_MACHINE, 0, patches + L"Q" + std::to_wstring(n),
                 {h.write(L"DisplayName", L"duza test patched"), Sz(L"Installed", L"20240101")});
    }
  }
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-patched",
                 {Sz(L"DisplayName", L"duza test patched"), Sz(L"UninstallString", L"u")});
  expected[u"duza test patched"] = [](const TApplicationRecord& a) { EXPECT_EQ(a.ParentKeyName, u""); };
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-huge",
                 {Sz(L"DisplayName", L"duza test huge"), Sz(L"UninstallString", L"u"), Dw(L"EstimatedSize", 0xFFFFFFFF)});
  expected[u"duza test huge"] = [](const TApplicationRecord& a) { EXPECT_EQ(a.Size, u"4,398,046,510,080"); };
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-empty", {});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-locked",
                 {Sz(L"DisplayName", L"duza test locked"), Sz(L"UninstallString", L"u")});
  reg_.DenyAccess(HKEY_LOCAL_MACHINE, View32, Wide(UninstallKeyPath) + L"\\duza-locked");

  std::map<std::u16string, int> delivered;
  TInstalledApps collector;
  collector.OnListing = [&](TObject*, const TApplicationRecord& a) {
    if (a.DisplayName.rfind(u"duza test", 0) != 0) return;
    ++delivered[a.DisplayName];
    auto it = expected.find(a.DisplayName);
    if (it != expected.end()) it->second(a);
  };
  collector.List();

  for (const auto& [name, check] : expected) EXPECT_EQ(delivered[name], 1) << ToUtf8(name);
  for (const auto& name : notListed) EXPECT_EQ(delivered.count(name), 0u) << ToUtf8(name);
  EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(RegistryManagerTest, TenThousandSubkeysAreWalkedToTheEnd) {
  for (int i = 0; i < 10000; ++i) reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-many-" + std::to_wstring(i), {});
  reg_.Uninstall(HKEY_LOCAL_MACHINE, View32, L"duza-many-zz",
                 {Sz(L"DisplayName", L"duza test after many"), Sz(L"UninstallString", L"u")});
  int found = 0;
  TInstalledApps collector;
  collector.OnListing = [&](TObject*, const TApplicationRecord& a) { found += a.DisplayName == u"duza test after many"; };
  collector.List();
  EXPECT_EQ(found, 1);
}

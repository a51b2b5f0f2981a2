#include "console/ConsoleListing.h"

#include <gtest/gtest.h>

#include <map>

#include "base/Ansi.h"
#include "base/Exception.h"
#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "tests/support/FakeUpdates.h"
#include "tests/support/SettingsSandbox.h"

namespace {

struct Entry {
  Entry(std::u16string n, std::u16string p = u"", int32_t i = 0) : name(std::move(n)), parent(std::move(p)), installed(i) {}
  std::u16string name, parent;
  int32_t installed;
};

class FakeHost : public IConsoleHost {
public:
  std::vector<Entry> Apps;
  std::vector<TUpdateProps> Updates;
  bool WmiFails = false, WriteWorks = true;
  int Began = 0, Ended = 0, UpdateRuns = 0;
  std::optional<std::string> Output;

  void BeginListing() override { ++Began; }
  void EndListing() override { ++Ended; }
  void ListApplications(const TListingEvent& onListing) override {
    for (const auto& e : Apps) {
      TListingEventArgs a;
      a.DisplayName = e.name;
      a.Version = u"1";
      a.ParentKeyName = e.parent;
      a.IsInstalled = e.installed;
      onListing(nullptr, a);
    }
  }
  void PrepareUpdates(TWindowsUpdates& qfe) override {
    ++UpdateRuns;
    qfe.OpenSource = [this]() -> std::unique_ptr<IQfeSource> {
      if (WmiFails) throw EOSError(u"WMI is not there", -2147221164);
      return std::make_unique<FakeUpdateSource>(Updates);
    };
    qfe.UpdateIcon = [] { return TBitmap::Create(16, 16); };
    qfe.ProcessMessages = [] {};
  }
  bool WriteOutput(std::string_view bytes) override {
    Output = std::string(bytes);
    return WriteWorks;
  }
  std::vector<std::u16string> Lines() const {
    auto parts = Split(FromAnsi(Output.value_or("")), u'\n');
    for (auto& p : parts)
      if (!p.empty() && p.back() == u'\r') p.pop_back();
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
  }
};

class Console : public testing::Test {
protected:
  SettingsSandbox box;
  FakeHost host;
  void SetUp() override {
    ResetColumnRegistry();
    host.Apps = {{u"Zeta"}, {u"alpha"}, {u"Beta, Inc. \"Tool\""}, {u"KB123 Hotfix", u"Office"}, {u"Hidden", u"", 1}};
    host.Updates = {{{u"HotFixID", u"KB999"}, {u"InstalledOn", u"3/4/2009"}, {u"InstalledBy", u"admin"},
                     {u"Description", u"Security Update"}, {u"Caption", u"http://support.microsoft.com/?kbid=999"}},
                    {{u"HotFixID", u"KB123"}, {u"InstalledOn", u""}, {u"InstalledBy", u"admin"},
                     {u"Description", u"Hotfix"}}};
  }
  TConsoleRun Run(std::vector<std::u16string> args) {
    args.insert(args.begin(), u"C:\\duza\\duza.exe");
    return WriteConsoleListing(args, host);
  }
};

const char16_t* const StandardHeader = u"表示名,バージョン,発行元,インストール日,サイズ,最終使用日,使用頻度";

}  // namespace

TEST(ConsoleSwitches, LastLayoutWinsAndTheRestAccumulate) {
  struct Case {
    std::vector<std::u16string> args;
    bool console, updates, noHeader;
    int layout;
    bool numbered;
  } cases[] = {
      {{}, false, false, false, 0, false},
      {{u"/nh", u"/vw", u"/vn"}, false, false, true, 1, true},
      {{u"/R"}, true, false, false, 0, false},
      {{u"/Ru", u"/NH"}, true, true, true, 0, false},
      {{u"/vk", u"/vw"}, false, false, false, 1, false},
      {{u"/vw", u"/VK", u"/r"}, true, false, false, 2, false},
      {{u"/vc", u"-r", u"r", u"/r2", u"/ru /nh"}, false, false, false, 3, false},
  };
  for (const auto& c : cases) {
    TConsoleSwitches s = ParseConsoleSwitches(c.args);
    std::string where = c.args.empty() ? "" : ToUtf8(c.args[0]);
    EXPECT_EQ(s.Console, c.console) << where;
    EXPECT_EQ(s.Updates, c.updates) << where;
    EXPECT_EQ(s.NoHeader, c.noHeader) << where;
    EXPECT_EQ(s.Layout, c.layout) << where;
    EXPECT_EQ(s.Numbered, c.numbered) << where;
  }
}

TEST_F(Console, WithoutAListingSwitchNothingRuns) {
  EXPECT_EQ(Run({u"/nh", u"/vw", u"/vn"}), TConsoleRun::NotConsole);
  EXPECT_EQ(host.Began, 0);
  EXPECT_FALSE(host.Output);
}

TEST_F(Console, StandardListingIsSortedAndFiltered) {
  box.Platform.Computer = u"PC-01";
  EXPECT_EQ(Run({u"/r"}), TConsoleRun::Written);
  EXPECT_EQ(host.UpdateRuns, 0);
  EXPECT_EQ(host.Ended, 1);
  EXPECT_EQ(host.Lines(), (std::vector<std::u16string>{StandardHeader, u"\"Beta, Inc. \"\"Tool\"\"\",1,,,,,",
                                                        u"Zeta,1,,,,,", u"alpha,1,,,,,"}));
  EXPECT_EQ(host.Output->substr(host.Output->size() - 2), "\r\n");
}

// "/ru" lets the entries of other products through and adds the Windows
// updates after them; an update the list already names is left out.
TEST_F(Console, UpdatesSwitchListsUpdatesAndChildEntries) {
  EXPECT_EQ(Run({u"/RU", u"/vk"}), TConsoleRun::Written);
  EXPECT_EQ(host.UpdateRuns, 1);
  EXPECT_EQ(host.Lines(), (std::vector<std::u16string>{
                              u"表示名,バージョン,発行元", u"\"Beta, Inc. \"\"Tool\"\"\",1,", u"Hidden,1,",
                              u"KB123 Hotfix,1,", u"Microsoft Windows (KB999) の セキュリティ更新プログラム,,Microsoft Corporation",
                              u"Zeta,1,", u"alpha,1,"}));
  host.Output.reset();
  EXPECT_EQ(Run({u"/ru", u"/vw", u"/nh"}), TConsoleRun::Written);
  auto update = Split(host.Lines().at(3), u',');
  ASSERT_EQ(update.size(), 30u);
  EXPECT_EQ(update[3], u"20090304");                                // インストール日
  EXPECT_EQ(update[11], u"http://support.microsoft.com/?kbid=999");  // リンク
}

TEST_F(Console, FailingWmiEndsTheListingWithItsError) {
  host.WmiFails = true;
  EXPECT_THROW(Run({u"/ru"}), EOSError);
  EXPECT_FALSE(host.Output);
  EXPECT_EQ(host.Ended, 1);
  host.Updates.push_back({{u"HotFixID", u"KB5"}, {u"InstalledOn", u"1/2/2010"}, {u"InstalledBy", u"admin"}});
  host.WmiFails = false;
  EXPECT_THROW(Run({u"/ru"}), Exception);  // a null Description cannot be read as text
  EXPECT_FALSE(host.Output);
}

TEST_F(Console, LayoutsAndNumbering) {
  struct Case {
    std::vector<std::u16string> args;
    const char16_t* settings;
    std::u16string header;
    int savedStyle;
  } cases[] = {
      {{u"/r", u"/vw"}, u"", u"", 1},
      {{u"/r", u"/vn"}, u"[Option]\r\nNumber=1\r\n", std::u16string(u"No.,") + StandardHeader, 0},
      {{u"/r"}, u"[Option]\r\nNumber=1\r\n", std::u16string(u"No.,") + StandardHeader, 0},
      {{u"/r", u"/vc"}, u"[View]\r\nStyle=1\r\n", StandardHeader, 0},
      {{u"/r", u"/vc", u"/vn"}, u"[Column]\r\n表示名=+240\r\nメモ=-80\r\n発行元=+80\r\n", u"No.,表示名,発行元", 3},
  };
  for (const auto& c : cases) {
    ReleaseSettingsFile();
    box.WriteIniText(c.settings);
    host.Output.reset();
    EXPECT_EQ(Run(c.args), TConsoleRun::Written);
    std::u16string header = host.Lines().at(0);
    if (c.header.empty())
      EXPECT_EQ(Split(header, u',').size(), 30u);
    else
      EXPECT_EQ(header, c.header);
    EXPECT_EQ(GetSettingsFile().ReadInteger(u"View", u"Style", -1), c.savedStyle) << ToUtf8(header);
    EXPECT_NE(box.ReadIni().find("Style=" + std::to_string(c.savedStyle)), std::string::npos);  // written at once
  }
  EXPECT_EQ(host.Lines().at(1), u"1,\"Beta, Inc. \"\"Tool\"\"\",");
}

TEST_F(Console, NoHeaderAndNothingInstalledWritesZeroBytes) {
  host.Apps.clear();
  EXPECT_EQ(Run({u"/r", u"/nh"}), TConsoleRun::Written);
  ASSERT_TRUE(host.Output);
  EXPECT_EQ(*host.Output, "");
  EXPECT_FALSE(box.IniExists());
}

TEST_F(Console, FailedOutputIsReported) {
  host.WriteWorks = false;
  EXPECT_EQ(Run({u"/r"}), TConsoleRun::OutputFailed);
}

TEST_F(Console, BadCustomWidthEndsTheListingWithTheConversionError) {
  box.WriteIniText(u"[Column]\r\n表示名=+240\r\nメモ=x\r\n");
  EXPECT_THROW(Run({u"/r", u"/vc"}), EConvertError);
  EXPECT_FALSE(host.Output);
}

#include "console/ConsoleListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/Ansi.h"
#include "base/Exception.h"
#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "pdf/PdfTypes.h"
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
  std::vector<std::u16string> Errors;
  std::optional<TApplicationsRun> LastRun;
  std::u16string Warning;  // given to the warning sink for the first entry

  void BeginListing() override { ++Began; }
  void EndListing() override { ++Ended; }
  void ListApplications(const TListingEvent& onListing, const TApplicationsRun& run) override {
    LastRun = run;
    if (!Warning.empty() && run.OnWarning) run.OnWarning(Warning);
    for (const auto& e : Apps) {
      TApplicationRecord a;
      a.DisplayName = e.name;
      a.Version = u"1";
      a.ParentKeyName = e.parent;
      a.PlainApplication = e.installed != 1;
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
  }
  std::vector<THiddenEntry> Hidden;
  std::optional<bool> HiddenAskedWithUpdates;
  std::vector<THiddenEntry> ListHiddenEntries(bool showUpdates) override {
    HiddenAskedWithUpdates = showUpdates;
    return Hidden;
  }
  void WriteError(std::u16string_view line) override { Errors.emplace_back(line); }
  void ReadMachine(TReportSource& state) override { state.ComputerName = u"PC-01"; }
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
    ForgetColumnWidths();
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
    TColumnLayout layout;
    bool numbered;
  } cases[] = {
      {{}, false, false, false, TColumnLayout::Standard, false},
      {{u"/nh", u"/vw", u"/vn"}, false, false, true, TColumnLayout::AllColumns, true},
      {{u"/R"}, true, false, false, TColumnLayout::Standard, false},
      {{u"/Ru", u"/NH"}, true, true, true, TColumnLayout::Standard, false},
      {{u"/vk", u"/vw"}, false, false, false, TColumnLayout::AllColumns, false},
      {{u"/vw", u"/VK", u"/r"}, true, false, false, TColumnLayout::Simple, false},
      {{u"/vc", u"-r", u"r", u"/r2", u"/ru /nh"}, false, false, false, TColumnLayout::Custom, false},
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

// A console run has no one to answer a message box: its errors go to
// standard error as one line, and the run fails (exit code 1).
TEST_F(Console, ErrorsOfAnyRunGoToStandardErrorAsOneLine) {
  host.WmiFails = true;
  EXPECT_EQ(Run({u"/ru"}), TConsoleRun::Failed);
  EXPECT_FALSE(host.Output);
  EXPECT_EQ(host.Ended, 1);
  EXPECT_EQ(host.Errors, (std::vector<std::u16string>{u"duza: WMI is not there"}));
  host.Updates.push_back({{u"HotFixID", u"KB5"}, {u"InstalledOn", u"1/2/2010"}, {u"InstalledBy", u"admin"}});
  host.WmiFails = false;
  host.Errors.clear();
  EXPECT_EQ(Run({u"/ru"}), TConsoleRun::Failed);  // a null Description cannot be read as text
  EXPECT_FALSE(host.Output);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].rfind(u"duza: ", 0), 0u);

  ReleaseSettingsFile();
  box.WriteIniText(u"[Column]\r\n表示名=+240\r\nメモ=x\r\n");
  host.Errors.clear();
  EXPECT_EQ(Run({u"/r", u"/vc"}), TConsoleRun::Failed);
  EXPECT_EQ(host.Errors, (std::vector<std::u16string>{u"duza: 'x' は整数値ではありません"}));
  EXPECT_FALSE(host.Output);

  ReleaseSettingsFile();
  box.WriteIniText(u"");
  host.Errors.clear();
  host.Warning = u"Broken の値が\r\n取得できません。";
  EXPECT_EQ(Run({u"/r"}), TConsoleRun::Written);
  EXPECT_EQ(host.Errors, (std::vector<std::u16string>{u"duza: Broken の値が 取得できません。"}));
  EXPECT_TRUE(box.Platform.Messages.empty());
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
  EXPECT_EQ(host.Errors, (std::vector<std::u16string>{u"duza: 標準出力に書き込めません。"}));
}

// A value with a line break is quoted, so that the row stays one record;
// a name a spreadsheet would run as a formula gets the text prefix; on
// standard output and in the "/s" file, in either code. Nothing else
// changes.
TEST_F(Console, ValuesThatNeedCareOnStandardOutputAndInTheFile) {
  struct Case {
    std::vector<Entry> apps;
    std::u16string rows;
  } cases[] = {
      {{{u"Two\r\nLines"}, {u"Lone\nFeed"}, {u"Plain"}}, u"\"Lone\nFeed\",1,\r\nPlain,1,\r\n\"Two\r\nLines\",1,\r\n"},
      {{{u"=cmd|' /C calc'!A0"}, {u"-x, y"}, {u"a=b"}}, u"\"'-x, y\",1,\r\n'=cmd|' /C calc'!A0,1,\r\na=b,1,\r\n"},
  };
  const std::u16string header = u"表示名,バージョン,発行元\r\n";
  for (const auto& c : cases) {
    host.Apps = c.apps;
    EXPECT_EQ(Run({u"/r", u"/vk"}), TConsoleRun::Written);
    EXPECT_EQ(*host.Output, ToAnsi(header + c.rows));
    auto csv = box.Folder / "pc.csv";
    EXPECT_EQ(Run({u"/r", u"/vk", u"/u8", u"/s", FromUtf8(csv.string())}), TConsoleRun::Written);
    std::ifstream in(csv, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\xEF\xBB\xBF" + ToUtf8(header + c.rows));
  }
}

TEST(ConsoleSwitches, FileNameFollowsTheSaveSwitch) {
  struct Case {
    std::vector<std::u16string> args;
    bool toFile;
    std::u16string fileName;
    bool console, utf8;
  } cases[] = {
      {{u"/r", u"/s", u"C:\\out\\pc.csv"}, true, u"C:\\out\\pc.csv", true, false},
      {{u"/S", u"/r", u"/U8"}, true, u"", true, true},  // a switch is no file name
      {{u"/r", u"/s"}, true, u"", true, false},
      {{u"/s", u"x.pdf", u"/s", u"y.csv", u"/ru"}, true, u"y.csv", true, false},
      {{u"/s", u"/vw"}, true, u"", false, false},
      {{u"/r", u"/u8"}, false, u"", true, true},
  };
  for (const auto& c : cases) {
    TConsoleSwitches s = ParseConsoleSwitches(c.args);
    std::string where = ToUtf8(c.args[0] + c.args[1]);
    EXPECT_EQ(s.ToFile, c.toFile) << where;
    EXPECT_EQ(s.FileName, c.fileName) << where;
    EXPECT_EQ(s.Console, c.console) << where;
    EXPECT_EQ(s.Utf8, c.utf8) << where;
  }
  EXPECT_EQ(ParseConsoleSwitches({u"/s", u"/r"}).Layout, TColumnLayout::Standard);
  EXPECT_TRUE(ParseConsoleSwitches({u"/s", u"/nh", u"/r"}).NoHeader);
}

// "/au" asks for every user; "/o" takes the folder after it, and a switch
// there names no folder.
TEST(ConsoleSwitches, EveryUserAndAnotherWindows) {
  EXPECT_TRUE(ParseConsoleSwitches({u"/r", u"/AU"}).AllUsers);
  EXPECT_FALSE(ParseConsoleSwitches({u"/r"}).AllUsers);
  TConsoleSwitches s = ParseConsoleSwitches({u"/r", u"/o", u"E:\\Windows", u"/vk"});
  EXPECT_TRUE(s.Other);
  EXPECT_EQ(s.OtherWindows, u"E:\\Windows");
  EXPECT_EQ(s.Layout, TColumnLayout::Simple);
  s = ParseConsoleSwitches({u"/r", u"/o", u"/vk"});
  EXPECT_TRUE(s.Other);
  EXPECT_EQ(s.OtherWindows, u"");
  EXPECT_FALSE(ParseConsoleSwitches({u"/r"}).Other);
}

namespace {
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

// "/s" writes what standard output would get, to the file; its temporary
// file is its own, and none stays behind. "/u8" makes it UTF-8 with a
// byte-order mark, also on standard output.
TEST_F(Console, SaveSwitchWritesTheSameBytesToTheFile) {
  host.Apps.push_back({u"Euro € 한글 \xD800 Edition"});
  EXPECT_EQ(Run({u"/r", u"/vk"}), TConsoleRun::Written);
  std::string stdoutBytes = *host.Output;
  host.Output.reset();
  auto out = box.Folder / "out";
  std::filesystem::create_directory(out);
  auto csv = out / "pc.csv";
  std::ofstream(out / "pc.csv.tmp", std::ios::binary) << "someone's data";
  EXPECT_EQ(Run({u"/r", u"/vk", u"/s", FromUtf8(csv.string())}), TConsoleRun::Written);
  EXPECT_FALSE(host.Output);
  EXPECT_EQ(FileBytes(csv), stdoutBytes);
  EXPECT_EQ(FileNames(out), (std::vector<std::string>{"pc.csv", "pc.csv.tmp"}));
  EXPECT_EQ(FileBytes(out / "pc.csv.tmp"), "someone's data");
  EXPECT_FALSE(host.LastRun->DrawIcons);

  EXPECT_EQ(Run({u"/r", u"/vk", u"/u8", u"/s", FromUtf8(csv.string())}), TConsoleRun::Written);
  std::string utf8 = FileBytes(csv);
  EXPECT_EQ(utf8.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(utf8.find("Euro \xE2\x82\xAC \xED\x95\x9C\xEA\xB8\x80 \xEF\xBF\xBD Edition,1,\r\n"), std::string::npos);
  EXPECT_EQ(FromUtf8(utf8.substr(3)).substr(0, 15), u"表示名,バージョン,発行元\r\n");
  EXPECT_EQ(Run({u"/r", u"/vk", u"/u8"}), TConsoleRun::Written);
  EXPECT_EQ(*host.Output, utf8);
  EXPECT_TRUE(host.Errors.empty());
  EXPECT_TRUE(box.Platform.Messages.empty());
}

// The PDF list report of the layout; with "/vn" its rows are numbered, as
// the window's are with row numbers on. Files of other people named like a
// temporary file are left alone.
TEST_F(Console, SaveSwitchWithAPdfNameWritesTheListReport) {
  auto out = box.Folder / "out";
  std::filesystem::create_directory(out);
  auto pdf = out / "PC-01.PDF";
  for (const char* name : {"PC-01.PDF.tmp", "PC-01.PDF.tmp.tmp"}) std::ofstream(out / name, std::ios::binary) << name;
  const std::string two = "<" + StringToHex(u"2") + "> Tj", three = "<" + StringToHex(u"3") + "> Tj";
  EXPECT_EQ(Run({u"/r", u"/s", FromUtf8(pdf.string())}), TConsoleRun::Written);
  EXPECT_TRUE(host.LastRun->DrawIcons);
  std::string bytes = FileBytes(pdf);
  EXPECT_EQ(bytes.substr(0, 8), "%PDF-1.2");
  EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
  EXPECT_NE(bytes.find("/Count 1"), std::string::npos);  // three rows on one page
  EXPECT_EQ(bytes.find(three), std::string::npos) << "no row numbers";
  EXPECT_EQ(FileNames(out), (std::vector<std::string>{"PC-01.PDF", "PC-01.PDF.tmp", "PC-01.PDF.tmp.tmp"}));
  for (const char* name : {"PC-01.PDF.tmp", "PC-01.PDF.tmp.tmp"}) EXPECT_EQ(FileBytes(out / name), name);
  EXPECT_FALSE(host.Output);

  EXPECT_EQ(Run({u"/r", u"/vn", u"/s", FromUtf8(pdf.string())}), TConsoleRun::Written);
  bytes = FileBytes(pdf);
  EXPECT_NE(bytes.find(two), std::string::npos) << "row numbers";
  EXPECT_NE(bytes.find(three), std::string::npos) << "row numbers";
}

// Errors of a run with a file go to standard error as one line, with exit
// code 1 and no message box; so do the entry warnings, and the list goes on.
TEST_F(Console, FileRunErrorsGoToStandardErrorAsOneLine) {
  EXPECT_EQ(Run({u"/r", u"/s"}), TConsoleRun::Failed);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0], u"duza: /s の後に出力するファイルの名前を指定してください。");
  EXPECT_EQ(host.Began, 0);

  for (const char* name : {"missing/pc.csv", "missing/pc.pdf"}) {
    host.Errors.clear();
    auto target = box.Folder / name;
    EXPECT_EQ(Run({u"/r", u"/s", FromUtf8(target.string())}), TConsoleRun::Failed) << name;
    ASSERT_EQ(host.Errors.size(), 1u) << name;
    EXPECT_EQ(host.Errors[0].rfind(u"duza: ", 0), 0u);
    EXPECT_EQ(host.Errors[0].find_first_of(u"\r\n"), std::u16string::npos);
    EXPECT_FALSE(std::filesystem::exists(box.Folder / "missing"));
  }

  host.Errors.clear();
  ReleaseSettingsFile();
  box.WriteIniText(u"[Column]\r\n表示名=+240\r\nメモ=x\r\n");
  EXPECT_EQ(Run({u"/r", u"/vc", u"/s", FromUtf8((box.Folder / "pc.csv").string())}), TConsoleRun::Failed);
  EXPECT_EQ(host.Errors, (std::vector<std::u16string>{u"duza: 'x' は整数値ではありません"}));

  ReleaseSettingsFile();
  box.WriteIniText(u"");
  host.Errors.clear();
  host.Warning = u"Broken の値が取得できません。";
  EXPECT_EQ(Run({u"/r", u"/s", FromUtf8((box.Folder / "pc.csv").string())}), TConsoleRun::Written);
  EXPECT_EQ(host.Errors, (std::vector<std::u16string>{u"duza: Broken の値が取得できません。"}));
  EXPECT_TRUE(box.Platform.Messages.empty());
}

TEST(ConsoleSwitches, JsonByItsSwitchOrTheFileName) {
  struct Case {
    std::vector<std::u16string> args;
    bool console, json, hidden;
  } cases[] = {
      {{u"/r", u"/j"}, true, true, false},
      {{u"/J", u"/ru"}, true, true, false},
      {{u"/r", u"/s", u"pc.JSON"}, true, true, false},
      {{u"/r", u"/s", u"pc.json.csv"}, true, false, false},
      {{u"/j"}, false, true, false},
      {{u"/rh"}, true, false, true},
      {{u"/RH", u"/s", u"x.json"}, true, true, true},
      {{u"/r", u"/s", u"/j"}, true, true, false},  // "/j" is no file name
  };
  for (const auto& c : cases) {
    TConsoleSwitches s = ParseConsoleSwitches(c.args);
    EXPECT_EQ(s.Console, c.console) << ToUtf8(c.args.back());
    EXPECT_EQ(s.Json, c.json) << ToUtf8(c.args.back());
    EXPECT_EQ(s.Hidden, c.hidden) << ToUtf8(c.args.back());
  }
}

// JSON holds every column whatever the layout, the updates in their own
// array, the entry warnings; no header switch or code changes it.
TEST_F(Console, JsonListsEveryColumnAndTheUpdatesApart) {
  host.Warning = u"Broken の値が取得できません。";
  EXPECT_EQ(Run({u"/ru", u"/j", u"/vk", u"/nh", u"/vn"}), TConsoleRun::Written);
  const std::string& json = *host.Output;
  EXPECT_EQ(json.substr(0, 2), "{\n");  // no byte-order mark
  EXPECT_NE(json.find("\"acquisitionTime\": \"2026-12-13T09:05:07+09:00\""), std::string::npos);
  EXPECT_NE(json.find("\"warnings\": [\n    \"Broken の値が取得できません。\"\n  ]"), std::string::npos);
  const size_t apps = json.find("\"applications\": ["), updates = json.find("\"updates\": [");
  ASSERT_NE(apps, std::string::npos);
  ASSERT_NE(updates, std::string::npos);
  std::vector<std::string> names;
  for (size_t at = json.find("{\"displayName\":\""); at != std::string::npos; at = json.find("{\"displayName\":\"", at + 1))
    names.push_back((at < updates ? "A:" : "U:") + json.substr(at + 16, json.find('"', at + 16) - at - 16));
  EXPECT_EQ(names, (std::vector<std::string>{"A:Beta, Inc. \\", "A:Hidden", "A:KB123 Hotfix", "A:Zeta", "A:alpha",
                                             "U:Microsoft Windows (KB999) の セキュリティ更新プログラム"}));
  EXPECT_NE(json.find("\"installDate\":\"2009-03-04\""), std::string::npos);
  EXPECT_NE(json.find("\"remarks\":null"), std::string::npos);
  EXPECT_TRUE(host.Errors.size() == 1);  // the warning on standard error too

  host.Output.reset();
  EXPECT_EQ(Run({u"/r", u"/j"}), TConsoleRun::Written);
  EXPECT_NE(host.Output->find("\"updates\": null\n}\n"), std::string::npos);
  EXPECT_EQ(host.Output->find("Hidden"), std::string::npos);

  auto file = box.Folder / "pc.Json";
  EXPECT_EQ(Run({u"/r", u"/s", FromUtf8(file.string())}), TConsoleRun::Written);
  const std::string written = FileBytes(file);
  EXPECT_EQ(written.substr(0, 2), "{\n");
  EXPECT_NE(written.find("{\"displayName\":\"Zeta\""), std::string::npos);
}

// "/rh": one row per key the listing passes over, with the rule.
TEST_F(Console, HiddenEntriesAsCsvAndJson) {
  host.Hidden = {{TKeyPlace::Machine32, u"Driver Helper", u"Printer Driver Helper", THiddenReason::SystemComponent, u""},
                 {TKeyPlace::Machine64, u"KB1", u"=Fix, one", THiddenReason::UpdateOfParent, u"Office16"},
                 {TKeyPlace::CurrentUser, u"Empty", u"", THiddenReason::NoDisplayName, u""}};
  EXPECT_EQ(Run({u"/rh"}), TConsoleRun::Written);
  EXPECT_EQ(host.HiddenAskedWithUpdates, false);
  EXPECT_EQ(host.Lines(), (std::vector<std::u16string>{
                              u"場所,キー名,表示名,非表示の理由",
                              u"HKLM (32 ビット),Driver Helper,Printer Driver Helper,システム コンポーネント (SystemComponent)",
                              u"HKLM (64 ビット),KB1,\"'=Fix, one\",「Office16」の更新プログラム (ParentKeyName)",
                              u"HKCU,Empty,,表示名 (DisplayName) がない"}));
  host.Output.reset();
  EXPECT_EQ(Run({u"/rh", u"/ru", u"/j"}), TConsoleRun::Written);
  EXPECT_EQ(host.HiddenAskedWithUpdates, true);
  const std::string& json = *host.Output;
  EXPECT_NE(json.find("\"format\": \"duza-hidden-entries\""), std::string::npos);
  EXPECT_NE(json.find("{\"root\":\"HKLM\",\"view\":\"64-bit\",\"keyName\":\"KB1\",\"displayName\":\"=Fix, one\","
                      "\"reason\":\"updateOfParent\",\"reasonText\":\"「Office16」の更新プログラム (ParentKeyName)\","
                      "\"parent\":\"Office16\",\"patchInstalled\":null}"),
            std::string::npos);
  EXPECT_NE(json.find("{\"root\":\"HKCU\",\"view\":null,\"keyName\":\"Empty\",\"displayName\":null,"), std::string::npos);
}

TEST_F(Console, HiddenEntriesAsThePdfListReport) {
  host.Hidden = {{TKeyPlace::Machine32, u"Driver Helper", u"Printer Driver Helper", THiddenReason::SystemComponent, u""}};
  auto pdf = box.Folder / "hidden.pdf";
  EXPECT_EQ(Run({u"/rh", u"/s", FromUtf8(pdf.string())}), TConsoleRun::Written);
  const std::string bytes = FileBytes(pdf);
  EXPECT_EQ(bytes.substr(0, 8), "%PDF-1.2");
  EXPECT_GT(bytes.size(), 1000u);
}

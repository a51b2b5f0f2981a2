#include "inventory/UserEntries.h"

#include <gtest/gtest.h>

#include <map>

#include "inventory/HiveFile.h"
#include "tests/support/FakeRegistryKey.h"

namespace {

const std::u16string Alice = u"S-1-5-21-11-22-33-1001", Bob = u"S-1-5-21-11-22-33-1002",
                     Carol = u"S-1-12-1-44-55-66-77";

// A machine with a ProfileList and users' hives: loaded ones by SID, files
// by their profile folder; a folder without a hive file fails as a missing
// file does.
class FakeUsers : public IUserSources {
public:
  TFakeKey Software;
  std::map<std::u16string, TFakeKey> Loaded;
  std::map<std::u16string, TFakeKey> Files;
  std::map<std::u16string, THiveRecovery> Recovery;
  std::map<std::u16string, std::u16string> Accounts;
  std::u16string Running;
  std::vector<std::u16string> Opened;

  TFakeKey& Profile(const std::u16string& sid, std::u16string_view folder) {
    return Software.Key(u"Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\" + sid)
        .Text(u"ProfileImagePath", folder, reg_type::ExpandString);
  }
  std::unique_ptr<IReadableKey> MachineKey(std::u16string_view path) override { return Software.Open(path); }
  std::unique_ptr<IReadableKey> LoadedUserHive(const std::u16string& sid) override {
    auto it = Loaded.find(sid);
    return it == Loaded.end() ? nullptr : std::make_unique<TFakeKey>(it->second);
  }
  TUserHive UserHiveFile(const std::u16string& folder) override {
    Opened.push_back(folder);
    auto it = Files.find(folder);
    if (it == Files.end()) throw EHiveError(u"レジストリ ハイブ " + folder + u"\\NTUSER.DAT を読めません。ありません。");
    return {std::make_unique<TFakeKey>(it->second), folder + u"\\NTUSER.DAT",
            Recovery.count(folder) ? Recovery[folder] : THiveRecovery::NotNeeded};
  }
  std::u16string AccountName(const std::u16string& sid) override { return Accounts.count(sid) ? Accounts[sid] : u""; }
  std::u16string RunningUserSid() override { return Running; }
};

TFakeKey& Entry(TFakeKey& hiveRoot, std::u16string_view key, std::u16string_view name, std::u16string_view version = u"1.0") {
  return hiveRoot.Key(u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + std::u16string(key))
      .Text(u"DisplayName", name)
      .Text(u"DisplayVersion", version)
      .Text(u"UninstallString", u"uninstall.exe");
}

struct Row {
  std::u16string Name, Account, Parent;
  TEntryPlace Place;
  bool operator==(const Row&) const = default;
};

struct Listed {
  std::vector<Row> Rows;
  std::vector<std::u16string> Warnings;
};

Listed List(FakeUsers& users, const std::vector<std::u16string>& machineNames = {}) {
  Listed out;
  auto machine = [&](const TListingEvent& listener, const TEntryWarning&) {
    for (const auto& name : machineNames) {
      TApplicationRecord r;
      r.DisplayName = name;
      r.Version = u"1.0";
      listener(nullptr, r);
    }
  };
  ListEveryUsersApplications(machine, users,
                             [&](TObject*, const TApplicationRecord& r) {
                               out.Rows.push_back({r.DisplayName, r.AccountName, r.ParentKeyName, r.Place});
                             },
                             [&](const std::u16string& w) { out.Warnings.push_back(w); });
  return out;
}

}  // namespace

TEST(UserProfiles, AreTheUserAccountsOfProfileList) {
  TFakeKey list;
  for (const char16_t* sid : {u"S-1-5-18", u"S-1-5-19", u"S-1-5-20", u"S-1-5-21-1-2-3-1001", u"S-1-5-21-1-2-3-1002.bak",
                              u"S-1-12-1-9-8-7-6", u"S-1-5-21", u"S-1-5-80-1"})
    list.Key(sid).Text(u"ProfileImagePath", std::u16string(u"C:\\Users\\") + sid);
  std::vector<std::u16string> sids;
  for (const auto& p : UserProfiles(list)) sids.push_back(p.Sid);
  EXPECT_EQ(sids, (std::vector<std::u16string>{u"S-1-5-21-1-2-3-1001", u"S-1-12-1-9-8-7-6"}));
  EXPECT_EQ(UserProfiles(list)[0].ImagePath, u"C:\\Users\\S-1-5-21-1-2-3-1001");
}

TEST(UserProfiles, FolderNameAndPackedProductCode) {
  EXPECT_EQ(ProfileFolderName(u"%SystemDrive%\\Users\\ゆき"), u"ゆき");
  EXPECT_EQ(ProfileFolderName(u"C:\\Documents and Settings\\bob\\"), u"bob");
  EXPECT_EQ(ProfileFolderName(u"bob"), u"bob");
  EXPECT_EQ(ProductCodeOfPacked(u"87654321DCBA10FE32547698BADCFE10"), u"{12345678-ABCD-EF01-2345-6789ABCDEF01}");
  EXPECT_EQ(ProductCodeOfPacked(u"87654321dcba10fe32547698badcfe10"), u"{12345678-ABCD-EF01-2345-6789ABCDEF01}");
  EXPECT_EQ(ProductCodeOfPacked(u"87654321DCBA10FE32547698BADCFE1"), u"");
  EXPECT_EQ(ProductCodeOfPacked(u"87654321DCBA10FE32547698BADCFE1X"), u"");
}

// Bob's hive is loaded, Carol's is a file, the running user Alice's rows
// come from the machine's listing and are marked as hers.
TEST(EveryUser, ListsEachUserOnceWithHisName) {
  FakeUsers users;
  users.Running = Alice;
  users.Profile(Alice, u"C:\\Users\\alice");
  users.Profile(Bob, u"C:\\Users\\bob");
  users.Profile(Carol, u"C:\\Users\\carol");
  users.Accounts = {{Alice, u"alice"}, {Bob, u"Bob Smith"}};
  Entry(users.Loaded[Alice], u"Zoom", u"Zoom");
  Entry(users.Loaded[Bob], u"Teams", u"Teams");
  users.Loaded[Bob].Key(u"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Old")
      .Text(u"DisplayName", u"Old32").Text(u"UninstallString", u"x");
  Entry(users.Files[u"C:\\Users\\carol"], u"Code", u"VS Code");

  Listed listed = List(users, {u"Machine App", u"Zoom"});
  using enum TEntryPlace;
  EXPECT_EQ(listed.Rows, (std::vector<Row>{{u"Machine App", u"", u"", Here}, {u"Zoom", u"alice", u"", Here},
                                            {u"Teams", u"Bob Smith", u"", OtherUser}, {u"Old32", u"Bob Smith", u"", OtherUser},
                                            {u"VS Code", u"carol", u"", OtherUser}}));
  EXPECT_TRUE(listed.Warnings.empty());
  EXPECT_EQ(users.Opened, (std::vector<std::u16string>{u"C:\\Users\\carol"}));
}

// The listing rules hold among one user's own entries: a system component
// is left out, an update takes its parent from his entries, a key without
// an uninstall command is no entry.
TEST(EveryUser, AppliesTheListingRulesPerUser) {
  FakeUsers users;
  users.Profile(Bob, u"C:\\Users\\bob");
  TFakeKey& hive = users.Files[u"C:\\Users\\bob"];
  Entry(hive, u"A", u"App");
  Entry(hive, u"Hidden", u"Helper").Dword(u"SystemComponent", 1);
  Entry(hive, u"KB1", u"App Update").Text(u"ParentKeyName", u"A");
  hive.Key(u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bare").Text(u"DisplayName", u"No Command");

  Listed listed = List(users);
  using enum TEntryPlace;
  EXPECT_EQ(listed.Rows, (std::vector<Row>{{u"App", u"bob", u"", OtherUser}, {u"App Update", u"bob", u"A", OtherUser}}));
}

// A per-user installer product is listed from its InstallProperties unless
// the user's uninstall key has its product code; the running user's only
// when the machine's listing has no row of that name and version.
TEST(EveryUser, InstallerProductsOnce) {
  FakeUsers users;
  users.Running = Alice;
  users.Profile(Alice, u"C:\\Users\\alice");
  users.Profile(Bob, u"C:\\Users\\bob");
  const std::u16string products = u"Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\";
  auto product = [&](const std::u16string& sid, std::u16string_view packed, std::u16string_view name) {
    users.Software.Key(products + sid + u"\\Products\\" + std::u16string(packed) + u"\\InstallProperties")
        .Text(u"DisplayName", name).Text(u"DisplayVersion", u"1.0").Dword(u"WindowsInstaller", 1);
  };
  TFakeKey& bob = users.Files[u"C:\\Users\\bob"];
  Entry(bob, u"{12345678-ABCD-EF01-2345-6789ABCDEF01}", u"Tool (uninstall key)");
  product(Bob, u"87654321DCBA10FE32547698BADCFE10", u"Tool (installer)");
  product(Bob, u"11111111111111111111111111111111", u"Viewer");
  product(Alice, u"22222222222222222222222222222222", u"Listed Already");
  product(Alice, u"33333333333333333333333333333333", u"Alice Only");
  users.Loaded[Alice];

  Listed listed = List(users, {u"Listed Already"});
  std::vector<std::u16string> names;
  for (const Row& r : listed.Rows) names.push_back(r.Name + u"/" + r.Account);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Listed Already/", u"Alice Only/alice", u"Tool (uninstall key)/bob",
                                                 u"Viewer/bob"}));
}

// A user who cannot be read is one warning naming him and the reason, and
// the others are listed; a hive read without its logs is listed with its
// warning.
TEST(EveryUser, UnreadableUsersWarnAndTheListingGoesOn) {
  FakeUsers users;
  users.Profile(Bob, u"C:\\Users\\bob");
  users.Profile(Carol, u"%SystemDrive%\\Users\\carol");
  users.Profile(Alice, u"C:\\Users\\alice");
  Entry(users.Files[u"%SystemDrive%\\Users\\carol"], u"X", u"Carol's");
  users.Recovery[u"%SystemDrive%\\Users\\carol"] = THiveRecovery::LogsMissing;
  Entry(users.Files[u"C:\\Users\\alice"], u"Y", u"Alice's");

  Listed listed = List(users);
  ASSERT_EQ(listed.Rows.size(), 2u);
  EXPECT_EQ(listed.Rows[0].Name, u"Carol's");
  EXPECT_EQ(listed.Rows[1].Name, u"Alice's");
  EXPECT_EQ(listed.Warnings,
            (std::vector<std::u16string>{
                u"ユーザー bob のプログラムを読み取れません。レジストリ ハイブ C:\\Users\\bob\\NTUSER.DAT を読めません。ありません。",
                u"ユーザー carol のレジストリ ハイブ %SystemDrive%\\Users\\carol\\NTUSER.DAT は書き込みの途中で閉じられていて、"
                u"ログ ファイルがありません。最後の変更が一覧にないことがあります。"}));
}

// A real user hive, read through the hive reader: its one entry, as hivex
// reads it (tests/data/hives/uninstall-hivex.txt).
TEST(EveryUser, ReadsARealNtuserDat) {
  class RealFile : public FakeUsers {
    TUserHive UserHiveFile(const std::u16string& folder) override {
      auto hive = std::make_shared<THiveFile>(THiveFile::Open(folder + u"/dfwinreg_NTUSER.DAT"));
      return {HiveRootKey(hive), folder, hive->Recovery()};
    }
  } users;
  users.Profile(Bob, FromUtf8(DUZA_HIVE_DIR));
  Listed listed;
  ListEveryUsersApplications(nullptr, users, [&](TObject*, const TApplicationRecord& r) {
    EXPECT_EQ(r.Version, u"1.0.38.171.g5e1cd7b2");
    EXPECT_EQ(r.Publisher, u"Spotify AB");
    EXPECT_EQ(r.InstallDate, u"20161005");
    listed.Rows.push_back({r.DisplayName, r.AccountName, r.ParentKeyName, r.Place});
  }, [&](const std::u16string& w) { listed.Warnings.push_back(w); });
  EXPECT_EQ(listed.Rows, (std::vector<Row>{{u"Spotify", u"hives", u"", TEntryPlace::OtherUser}}));
  EXPECT_TRUE(listed.Warnings.empty());
}

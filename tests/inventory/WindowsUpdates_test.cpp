#include "inventory/WindowsUpdates.h"

#include <gtest/gtest.h>

#include <map>

#include "base/Exception.h"
#include "tests/support/FakeUpdates.h"

namespace {

using Props = TUpdateProps;

Props Update(const char16_t* id, const char16_t* kind = u"Update", const char16_t* by = u"NT AUTHORITY\\SYSTEM") {
  return {{u"HotFixID", id}, {u"Caption", u"http://support.microsoft.com/?kbid=1"},
          {u"InstalledOn", u"3/4/2009"}, {u"InstalledBy", by}, {u"Description", kind}};
}

// Runs the collector over the records after a listing that already holds
// `captions`, adding each delivered update to the names as the listing
// would. Each record visited takes the updates' icon.
struct UpdatesRun {
  std::vector<std::u16string> listed;
  std::vector<TApplicationRecord> delivered;
  int visited = 0;

  explicit UpdatesRun(std::vector<std::u16string> captions = {}) : listed(std::move(captions)) {}
  void operator()(std::vector<Props> records, bool listen = true) {
    TWindowsUpdates updates;
    updates.OpenSource = [&] { return std::make_unique<FakeUpdateSource>(records); };
    updates.UpdateIcon = [&] {
      ++visited;
      return TBitmap::Create(16, 16);
    };
    updates.ListedNames = &listed;
    if (listen)
      updates.OnListing = [&](TObject*, const TApplicationRecord& a) {
        delivered.push_back(a);
        listed.push_back(a.DisplayName);
      };
    updates.List();
  }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (auto& d : delivered) names.push_back(d.DisplayName);
    return names;
  }
};

}  // namespace

TEST(WindowsUpdates, RecordValues) {
  UpdatesRun run;
  run({Update(u"KB123456", u"Security Update")});
  ASSERT_EQ(run.delivered.size(), 1u);
  const auto& a = run.delivered[0];
  EXPECT_FALSE(a.PlainApplication);
  EXPECT_EQ(a.DisplayName, u"Microsoft Windows (KB123456) の セキュリティ更新プログラム");
  EXPECT_EQ(a.Publisher, u"Microsoft Corporation");
  EXPECT_EQ(a.SupportUrl, u"http://support.microsoft.com/?kbid=1");
  EXPECT_EQ(a.InstallDate, u"20090304");
  EXPECT_EQ(a.ParentKeyName, u"Microsoft Windows");
  EXPECT_EQ(a.PossibleActions, 0u);
  EXPECT_EQ(a.Version, u"");
  ASSERT_NE(a.Bitmap, nullptr);
}

TEST(WindowsUpdates, DecisionRulesInOrder) {
  UpdatesRun run({u"Windows XP 用セキュリティ更新プログラム (KB2393802)", u"Some Tool Hotfix Pack"});
  Props nullCaption = Update(u"KB5", u"Hotfix");
  nullCaption[u"Caption"] = std::nullopt;
  Props nullBy = Update(u"KB6", u"Update");
  nullBy[u"InstalledBy"] = std::nullopt;
  run({
      Update(u"KB2393802", u"Security Update"),   // already in an application's name
      Update(u"KB956250", u"Update"), Update(u"KB956250", u"Update"),  // the second is listed by then
      Update(u"KB1", u"Update", u""),            // nobody installed it
      Update(u"kb2685811", u"Update"),           // special names ignore case
      Update(u"xKB2712101", u"Hotfix"),          // only a prefix counts
      Update(u"KB2712101-v2", u"Hotfix"),
      Update(u"943729", u"Update"),
      Update(u"KB77", u"Service Pack"),          // unknown kind, not listed
      Update(u"KB3", u"Hotfix Pack"),            // unknown kind, already named in the list
      Update(u"", u"Update"),
      nullCaption, nullBy,
  });
  EXPECT_EQ(run.Names(), (std::vector<std::u16string>{
                             u"KB956250",
                             u"Kernel-Mode Driver Framework v1.11 (kb2685811)",
                             u"Microsoft Windows (xKB2712101) の 修正プログラム",
                             u"Microsoft Camera Codec Pack",
                             u"Update for Microsoft Windows (KB943729)",
                             u"KB77",
                             u"Microsoft Windows () の 更新プログラム",
                             u"Microsoft Windows (KB5) の 修正プログラム",
                             u"Microsoft Windows (KB6) の 更新プログラム",
                         }));
  EXPECT_EQ(run.delivered[7].SupportUrl, u"");
  EXPECT_EQ(run.visited, 13);
}

TEST(WindowsUpdates, SpecialNames) {
  struct Case {
    const char16_t *id, *name;
  } cases[] = {
      {u"KB917607", u"KB917607"},
      {u"KB968930", u"Windows Management Framework Core (KB968930)"},
      {u"KB982861", u"Internet Explorer 9 ja-JP Language Pack"},
      {u"982861", u"Windows Internet Explorer 9"},
      {u"KB2592687", u"Update for Microsoft Windows (KB2592687)"},
      {u"KB2685813", u"User-Mode Driver Framework v1.11 (KB2685813)"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpecialUpdateName(c.id), std::u16string(c.name));
  EXPECT_EQ(SpecialUpdateName(u"KB123"), std::nullopt);
}

TEST(WindowsUpdates, InstalledOnBecomesEightDigits) {
  struct Case {
    const char16_t *in, *out;
  } cases[] = {
      {u"3/4/2009", u"20090304"},   {u"12/31/2019", u"20191231"}, {u"20190321", u"20190321"},
      {u"01d4dfd0fb4eb361", u"01d4dfd0fb4eb361"}, {u"3/4/09", u"3/4/09"}, {u"a/4/2009", u"a/4/2009"},
      {u"3/4/2009/1", u"3/4/2009/1"}, {u"", u""}, {u"3 4 2009", u"20090304"}, {u"1//2009", u"1//2009"},
      {u"-3/4/2009", u"2009-0304"}, {u"-9223372036854775808/1/2009", u"2009-922337203685477580801"},
  };
  for (const auto& c : cases) EXPECT_EQ(QfeInstallDate(c.in), c.out);
}

TEST(WindowsUpdates, UnassignedListenerVisitsEverything) {
  UpdatesRun run;
  run({Update(u"KB1"), Update(u"KB2")}, false);
  EXPECT_TRUE(run.delivered.empty());
  EXPECT_EQ(run.visited, 2);
}

TEST(WindowsUpdates, NullIdentifierDateOrKindEndsTheListing) {
  for (const char16_t* prop : {u"HotFixID", u"InstalledOn", u"Description"}) {
    Props bad = Update(u"KB9", u"Security Update");
    if (std::u16string_view(prop) == u"Description") bad = Update(u"KB9", u"Ignored");
    bad[prop] = std::nullopt;
    UpdatesRun run;
    EXPECT_THROW(run({Update(u"KB1"), bad, Update(u"KB3")}), Exception);
    EXPECT_EQ(run.Names(), std::vector<std::u16string>{u"Microsoft Windows (KB1) の 更新プログラム"});
  }
}

TEST(WindowsUpdates, KnownUpdateNeedsNoKind) {
  Props p = Update(u"KB917607");
  p[u"Description"] = std::nullopt;
  UpdatesRun run;
  run({p});
  EXPECT_EQ(run.Names(), std::vector<std::u16string>{u"KB917607"});
}

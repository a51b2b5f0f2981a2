#include "list/Listing.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Text.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/RecordBuilder.h"

namespace {

TApplicationRecord Record(std::u16string name, std::u16string parent = u"", bool plain = true) {
  return TRecordBuilder(std::move(name)).Parent(std::move(parent)).Plain(plain);
}

// The batches a listing hands over; a batch is due once `every` rows wait
// (0: never, all come at the end).
class Batches : public IListingOutput {
public:
  explicit Batches(size_t every) : every_(every) {}
  std::vector<TListingBatch> Got;
  bool Due(const TListingBatch& waiting) override { return every_ && waiting.Rows.size() >= every_; }
  void HandOver(TListingBatch batch) override { Got.push_back(std::move(batch)); }

  // Each batch's names joined by "|", the batches by "/".
  std::u16string Names() const {
    std::u16string s;
    for (const auto& batch : Got) {
      if (!s.empty()) s += u"/";
      for (size_t i = 0; i < batch.Rows.size(); ++i) s += (i ? u"|" : u"") + batch.Rows[i].Caption();
    }
    return s;
  }

private:
  size_t every_;
};

// Applications a, b (an update of a), c (not plain), d; updates KB1, KB2,
// and KB3 which "a (KB3)" names already.
struct Collectors {
  std::vector<std::u16string> UpdatesSaw;
  std::u16string FailAfter;  // the applications end in an error after this one
  TListingSources Sources() {
    TListingSources s;
    s.Applications = [this](const TListingEvent& listener, const TEntryWarning& warn) {
      for (const auto& r : {Record(u"a (KB3)"), Record(u"b", u"a"), Record(u"c", u"", false), Record(u"d")}) {
        listener(nullptr, r);
        if (r.DisplayName == u"b") warn(u"x の値が取得できません。");
        if (r.DisplayName == FailAfter) throw Exception(u"一覧を取得できません");
      }
    };
    s.Updates = [this](const std::vector<std::u16string>& listed, const TListingEvent& listener) {
      for (const char16_t* id : {u"KB1", u"KB2", u"KB3"}) {
        UpdatesSaw.push_back(IntToStr(static_cast<long long>(listed.size())));
        bool named = false;
        for (const auto& name : listed) named |= Contains(name, id);
        if (!named) listener(nullptr, Record(id, u"Microsoft Windows", false));
      }
    };
    return s;
  }
};

}  // namespace

TEST(Listing, RowsOfTheRecordsThatPassTheFilterInBatches) {
  FakePlatform platform;
  platform.Registry[u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProductName"] = u"Windows 7";
  Collectors collectors;
  struct Case {
    TListingRequest request;
    size_t every;
    const char16_t* names;
  } cases[] = {
      {{false, false}, 0, u"a (KB3)|d"},
      {{false, false}, 1, u"a (KB3)/d"},
      {{true, true}, 2, u"a (KB3)|b/c|d/KB1|KB2"},
  };
  for (const auto& c : cases) {
    Batches out(c.every);
    RunListing(collectors.Sources(), c.request, out);
    EXPECT_EQ(out.Names(), c.names) << c.every;
    const TListingBatch& first = out.Got.front();
    EXPECT_EQ(first.Rows[0].Numbered, c.request.Numbered);
    EXPECT_EQ(first.Rows[0].Values->Key, u"a (KB3)\t1.0");
    EXPECT_EQ(first.Rows[0].Value(TColumnId::OSName), u"Windows 7");
    EXPECT_EQ(first.Rows[0].Value(TColumnId::AcquisitionTime), u"2026/12/13 09:05:07");
    EXPECT_EQ(first.AcquisitionTime, u"2026/12/13 09:05:07");
    // No record has an icon: a batch's rows share one blank picture.
    for (const auto& batch : out.Got) {
      ASSERT_EQ(batch.Icons.Count(), 1);
      EXPECT_EQ(batch.Icons[0], TBitmap::Create(16, 16));
      for (const auto& row : batch.Rows) EXPECT_EQ(row.ImageIndex, 0);
    }
  }
  // The updates saw the names listed before them and each update they added.
  EXPECT_EQ(collectors.UpdatesSaw, (std::vector<std::u16string>{u"4", u"5", u"6"}));
}

// An entry's warning travels with the rows made by then; a collector's
// error comes after the rows before it have been handed over.
TEST(Listing, WarningsTravelWithTheRowsAndAnErrorComesAfterThem) {
  FakePlatform platform;
  Collectors collectors;
  collectors.FailAfter = u"c";
  Batches out(5);
  EXPECT_THROW(RunListing(collectors.Sources(), {true, false}, out), Exception);
  ASSERT_EQ(out.Got.size(), 1u);
  EXPECT_EQ(out.Names(), u"a (KB3)|b|c");
  EXPECT_EQ(out.Got[0].Warnings, std::vector<std::u16string>{u"x の値が取得できません。"});
  EXPECT_TRUE(collectors.UpdatesSaw.empty());
}

TEST(Listing, ABatchJoinsTheListAfterItsRowsAndImages) {
  FakePlatform platform;
  TListStore list;
  list.SmallImages.Add(TBitmap::Create(16, 16));  // a toolbar image before the row icons
  Batches out(1);
  Collectors collectors;
  RunListing(collectors.Sources(), {}, out);
  TBitmap blue = TBitmap::Create(16, 16);
  blue.Fill(0x0000FF);
  out.Got[1].Icons = TImageList();
  out.Got[1].Icons.Add(blue);
  AppendBatch(list, std::move(out.Got[0]));
  list.AcquisitionTime = u"earlier";
  AppendBatch(list, std::move(out.Got[1]));
  ASSERT_EQ(list.Items.size(), 2u);
  EXPECT_EQ(list.Items[0].ImageIndex, 1);  // blank, but not the toolbar's image
  EXPECT_EQ(list.Items[1].Caption(), u"d");
  EXPECT_EQ(list.Items[1].ImageIndex, 2);
  EXPECT_EQ(list.SmallImages[2], blue);
  EXPECT_EQ(list.AcquisitionTime, u"earlier");  // taken with the first rows only
  list.Clear();
  TListingBatch again;
  again.Rows.emplace_back();
  again.AcquisitionTime = u"2026/12/13 09:30:07";
  AppendBatch(list, std::move(again));
  EXPECT_EQ(list.AcquisitionTime, u"2026/12/13 09:30:07");
  EXPECT_EQ(list.Items[0].ImageIndex, -1);
}

// Run at once: each row reaches the receiver as it is made, the end last,
// with the error that ended the listing.
TEST(Listing, AtOnceHandsEachRowToTheReceiverAndEndsWithTheError) {
  FakePlatform platform;
  struct Receiver : IListingReceiver {
    std::vector<std::u16string> Events;
    void ListingRowsArrived(TListingBatch batch) override {
      for (const auto& row : batch.Rows) Events.push_back(row.Caption());
      for (const auto& warning : batch.Warnings) Events.push_back(warning);
    }
    void ListingEnded(std::exception_ptr error) override { Events.push_back(error ? u"error" : u"end"); }
  } receiver;
  Collectors collectors;
  TListingAtOnce().Start(collectors.Sources(), {}, receiver);
  EXPECT_EQ(receiver.Events, (std::vector<std::u16string>{u"a (KB3)", u"d", u"x の値が取得できません。", u"end"}));
  receiver.Events.clear();
  collectors.FailAfter = u"a (KB3)";
  TListingAtOnce().Start(collectors.Sources(), {}, receiver);
  EXPECT_EQ(receiver.Events, (std::vector<std::u16string>{u"a (KB3)", u"error"}));
}

// The update collector against the system's WMI (Wine has one placeholder
// record, installed by nobody, which the collector leaves out).
#include "inventory/WindowsUpdates.h"

#include <gtest/gtest.h>

TEST(SystemWindowsUpdates, ReadsTheFivePropertiesOfEveryRecord) {
  auto source = OpenSystemQfeSource();
  int count = source->Count();
  EXPECT_GE(count, 0);
  for (int i = 0; i < count; ++i) {
    auto record = source->Next();
    ASSERT_NE(record, nullptr);
    for (const char16_t* name : {u"HotFixID", u"Caption", u"InstalledOn", u"InstalledBy", u"Description"})
      EXPECT_NO_THROW(record->Property(name));
  }
}

TEST(SystemWindowsUpdates, ListsAfterTheGivenNames) {
  std::vector<std::u16string> listed;
  TWindowsUpdates updates;
  updates.ListedNames = &listed;
  int delivered = 0;
  updates.OnListing = [&](TObject*, const TApplicationRecord& a) {
    ++delivered;
    EXPECT_EQ(a.ParentKeyName, u"Microsoft Windows");
    ASSERT_NE(a.Bitmap, nullptr);
    EXPECT_EQ(a.Bitmap->Width, 16);
  };
  EXPECT_NO_THROW(updates.List());
  RecordProperty("delivered", delivered);
}

#include "inventory/VersionTranslation.h"

#include <gtest/gtest.h>

TEST(VersionTranslation, TheUsersLanguageElseTheFirst) {
  const std::vector<TTranslation> both = {{0x0409, 0x04B0}, {0x0411, 0x04B0}, {0x0411, 0x03A4}};
  EXPECT_EQ(TranslationKey(both, 0x0411), u"041103A4");  // the last Japanese entry
  EXPECT_EQ(TranslationKey(both, 0x0407), u"040904B0");
  EXPECT_EQ(TranslationKey({{0x0c0a, 0xfde9}}, 0x0411), u"0C0AFDE9");
  EXPECT_EQ(TranslationKey({}, 0x0411), u"");
}

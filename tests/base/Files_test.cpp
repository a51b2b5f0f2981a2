#include "base/Files.h"

#include <gtest/gtest.h>

#include "base/Text.h"

TEST(Files, PathParts) {
  struct Case {
    const char16_t *path, *dir, *name, *ini;
  } cases[] = {
      {u"C:\\Tools\\Lister\\Lister.exe", u"C:\\Tools\\Lister", u"Lister.exe", u"C:\\Tools\\Lister\\Lister.ini"},
      {u"C:\\duza.exe", u"C:\\", u"duza.exe", u"C:\\duza.ini"},
      {u"C:\\a.b\\noext", u"C:\\a.b", u"noext", u"C:\\a.b\\noext.ini"},
      {u"/opt/duza/duza.exe", u"/opt/duza", u"duza.exe", u"/opt/duza/duza.ini"},
      {u"duza", u"", u"duza", u"duza.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFileDir(c.path), c.dir) << ToUtf8(c.path);
    EXPECT_EQ(ExtractFileName(c.path), c.name) << ToUtf8(c.path);
    EXPECT_EQ(ChangeFileExt(c.path, u".ini"), c.ini) << ToUtf8(c.path);
  }
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\Users\\u"), u"C:\\Users\\u\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\Users\\u\\"), u"C:\\Users\\u\\");
}

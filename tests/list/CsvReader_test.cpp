#include "list/CsvReader.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "base/TextEncoding.h"
#include "list/CsvText.h"

namespace {

using Rows = std::vector<std::vector<std::u16string>>;

TListStore Table(std::vector<std::u16string> captions, const Rows& rows) {
  TListStore list;
  for (auto& c : captions) list.Columns.push_back({c});
  for (const auto& values : rows) {
    TListItem& item = list.AddItem();
    for (size_t c = 0; c < values.size(); ++c) item.Value(*list.Columns[c].Id) = values[c];
    item.Values->Key = u"key";
  }
  return list;
}

}  // namespace

// What the save command writes reads back to the very values, whatever
// they hold, in either numbering and in the ANSI code page or UTF-8.
TEST(CsvReader, SavedListReadsBackExactly) {
  const Rows rows = {
      {u"\"Quoted\" first", u"a,b", u"Monitor 24\" wide"},
      {u"two\r\nlines", u"x\"\"y", u"ends with \""},
      {u"comma, and\r\nbreak", u"", u"\""},
      {u"lone\nfeed", u"\r\n", u"”curly”, and ,"},
      {u"", u"mid\r\n\r\nempty line inside", u"  blank  "},
      {u"表計算ソフト ～", u"1.0", u"株式会社"},
      {u"=SUM(A1:A9)", u"+1", u"-a, b"},
      {u"@cmd", u"\tTabbed", u"\rReturn"},
      {u"'=quoted", u"''@two", u"'94 Edition"},
      {u"\uFF1D full width", u"'", u"=HYPERLINK(\"x\")"},
  };
  TListStore list = Table({u"表示名", u"バージョン", u"発行元"}, rows);
  for (int form = 0; form < 4; ++form) {
    const bool numbered = form & 1;
    TCsvTable t = ParseCsv(DecodeText(form & 2 ? CsvFileBytesUtf8(list, numbered) : CsvFileBytes(list, numbered)));
    ASSERT_TRUE(IsListHeader(ToUtf8(t.Header[0]) == "No." ? u"No.,表示名" : t.Header[0]));
    ASSERT_EQ(t.Rows.size(), rows.size()) << numbered;
    for (size_t r = 0; r < rows.size(); ++r) {
      std::vector<std::u16string> expected = rows[r];
      if (numbered) expected.insert(expected.begin(), IntToStr(static_cast<long long>(r) + 1));
      EXPECT_EQ(t.Rows[r], expected) << numbered << " row " << r;
    }
  }
}

// The text prefix that keeps a spreadsheet from running a value goes again
// on reading (the saved lists above hold such values); an apostrophe of
// the value itself stays.
TEST(CsvReader, OnlyAFormulasPrefixGoes) {
  // Only an apostrophe before a formula's first character is the prefix.
  TCsvTable other = ParseCsv(u"表示名,バージョン\r\n'Quoted',''\r\n'x,'-\r\n\"'=a,b\",''+\r\n");
  EXPECT_EQ(other.Rows, (Rows{{u"'Quoted'", u"''"}, {u"'x", u"-"}, {u"=a,b", u"'+"}}));
}

TEST(CsvReader, FieldsOfOtherFiles) {
  struct Case {
    const char16_t* text;
    Rows rows;
  } cases[] = {
      // short rows keep their place and miss their trailing fields; long ones keep the rest
      {u"表示名,バージョン,発行元\r\nA,1\r\nB,2,P,extra\r\n", {{u"A", u"1"}, {u"B", u"2", u"P", u"extra"}}},
      // short rows stay rows of their own, also where their fields would add up
      {u"表示名,バージョン,発行元\r\nA,1\r\nB,2,P\r\n", {{u"A", u"1"}, {u"B", u"2", u"P"}}},
      {u"表示名,バージョン\r\nA\r\nB\r\n", {{u"A"}, {u"B"}}},
      {u"表示名,バージョン\r\nA\r\nB,1\r\n", {{u"A"}, {u"B", u"1"}}},
      {u"表示名,バージョン,発行元\r\nX1,1\r\nX2,2\r\nX3,3\r\n", {{u"X1", u"1"}, {u"X2", u"2"}, {u"X3", u"3"}}},
      {u"表示名,バージョン,発行元\r\nX1,1\r\nX2,2\r\n", {{u"X1", u"1"}, {u"X2", u"2"}}},
      // lines end in CR LF: a lone LF or CR in unquoted text is a value's,
      // unless the row would then have more fields than the header
      {u"表示名,バージョン,備考\r\nA,1,one\ntwo\rthree\r\nB,2,x\r\n", {{u"A", u"1", u"one\ntwo\rthree"}, {u"B", u"2", u"x"}}},
      {u"表示名,バージョン,備考\r\nA\nB,1,x\r\n", {{u"A\nB", u"1", u"x"}}},
      {u"表示名,バージョン\r\nA,1\nB,2\r\n", {{u"A", u"1"}, {u"B", u"2"}}},
      {u"表示名,バージョン\r\n\"A\"\nB,1\r\n", {{u"A"}, {u"B", u"1"}}},
      // lines that end in LF alone are records each
      {u"表示名,バージョン\nA\nB,1\n", {{u"A"}, {u"B", u"1"}}},
      // a quoted break is a value's
      {u"表示名,バージョン,発行元\r\n\"X1\r\nX2\",1,P\r\nX3,3\r\n", {{u"X1\r\nX2", u"1", u"P"}, {u"X3", u"3"}}},
      // empty lines, LF line ends, no final line end
      {u"表示名,バージョン\n\nA,1\n\n", {{u"A", u"1"}}},
      {u"表示名,バージョン\r\nA,1", {{u"A", u"1"}}},
      // text after a closing quote stays; an unclosed quote runs to the end
      {u"表示名,バージョン\r\n\"A\"x,\"1\r\n", {{u"Ax", u"1\r\n"}}},
      // a quote inside an unquoted field is plain text
      {u"表示名,バージョン\r\n5\" disk,1\r\n", {{u"5\" disk", u"1"}}},
      {u"表示名", {}},
      {u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCsv(c.text).Rows, c.rows) << ToUtf8(c.text);
  EXPECT_EQ(ParseCsv(u"No.,表示名,バ\"ージョン\r\n").Header, (std::vector<std::u16string>{u"No.", u"表示名", u"バ\"ージョン"}));
}

TEST(CsvReader, Headers) {
  EXPECT_TRUE(IsListHeader(u"表示名,バージョン"));
  EXPECT_TRUE(IsListHeader(u"no.,表示名"));
  EXPECT_FALSE(IsListHeader(u"バージョン,表示名"));
  EXPECT_FALSE(IsListHeader(u"No.,バージョン"));
  EXPECT_FALSE(IsListHeader(u""));
}

TEST(CsvReader, StripQuotes) {
  EXPECT_EQ(StripQuotes(u"\"\"a\"\"", u'"'), u"a");
  EXPECT_EQ(StripQuotes(u"\"", u'"'), u"");
  EXPECT_EQ(StripQuotes(u"\"a", u'"'), u"\"a");
  EXPECT_EQ(StripQuotes(u"\"\"\"", u'"'), u"");
}

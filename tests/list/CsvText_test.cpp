#include "list/CsvText.h"

#include <gtest/gtest.h>

#include "base/Ansi.h"
#include "base/Text.h"

namespace {

TListStore Table(std::initializer_list<const char16_t*> captions, std::initializer_list<std::vector<std::u16string>> rows) {
  TListStore list;
  for (auto c : captions) list.Columns.push_back({c});
  for (const auto& values : rows) {
    TListItem& item = list.AddItem();
    for (size_t c = 0; c < values.size(); ++c) item.Value(*list.Columns[c].Id) = values[c];
    item.Values->Key = values[0] + u"\t";  // the hidden key and flags are never written
  }
  return list;
}

}  // namespace

// A comma, a double quote or a line break (CR or LF) encloses the field in
// quotes, so that every CSV reader sees the row it was.
TEST(CsvText, FieldsAreQuotedForCommaQuoteOrLineBreak) {
  struct Case {
    const char16_t* text;
    const char16_t* field;
  } cases[] = {
      {u"Contoso, Ltd.", u"\"Contoso, Ltd.\""},
      {u"Monitor 24\" wide", u"\"Monitor 24\"\" wide\""},
      {u"\"a\",\"b\"", u"\"\"\"a\"\",\"\"b\"\"\""},
      {u"two\r\nlines", u"\"two\r\nlines\""},
      {u"lone\nfeed", u"\"lone\nfeed\""},
      {u"lone\rreturn", u"\"lone\rreturn\""},
      {u"\n\r", u"\"\n\r\""},
      {u" blank\tand tab ", u" blank\tand tab "},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvField(c.text, true), c.field) << ToUtf8(c.text);
    EXPECT_EQ(CsvField(c.text, false), std::u16string(c.field) + u",") << ToUtf8(c.text);
  }
  EXPECT_EQ(ClipboardField(u"a,\"b\"", false), u"a,\"b\"\t");
  EXPECT_EQ(ClipboardField(u"a", true), u"a");
}

// A value that a spreadsheet would run as a formula (it begins with "=",
// "+", "-", "@", TAB or CR) gets Excel's text prefix, an apostrophe, inside
// the field and before any quoting; so does one that only a run of
// apostrophes keeps from being one, so that reading back gives every value
// again. Nothing else changes.
TEST(CsvText, FormulaFieldsGetTheTextPrefix) {
  struct Case {
    const char16_t* value;
    const char16_t* csv;        // the field as the CSV forms write it
    const char16_t* clipboard;  // the field of the clipboard text
  } cases[] = {
      {u"=SUM(A1:A9)", u"'=SUM(A1:A9)", u"'=SUM(A1:A9)"},
      {u"+1 Tool", u"'+1 Tool", u"'+1 Tool"},
      {u"-x", u"'-x", u"'-x"},
      {u"@cmd", u"'@cmd", u"'@cmd"},
      {u"\tTabbed", u"'\tTabbed", u"'\tTabbed"},
      {u"\rReturn", u"\"'\rReturn\"", u"'\rReturn"},
      {u"=HYPERLINK(\"x\",\"y\")", u"\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"", u"'=HYPERLINK(\"x\",\"y\")"},
      {u"-a, b", u"\"'-a, b\"", u"'-a, b"},
      {u"'=quoted", u"''=quoted", u"''=quoted"},
      {u"''@two", u"'''@two", u"'''@two"},
      {u"'94 Edition", u"'94 Edition", u"'94 Edition"},
      {u"\uFF1D full width", u"\uFF1D full width", u"\uFF1D full width"},
      {u"a=b+c", u"a=b+c", u"a=b+c"},
      {u" =blank first", u" =blank first", u" =blank first"},
      {u"\"=quote first", u"\"\"\"=quote first\"", u"\"=quote first"},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvField(c.value, true), c.csv) << ToUtf8(c.value);
    EXPECT_EQ(CsvField(c.value, false), std::u16string(c.csv) + u",") << ToUtf8(c.value);
    EXPECT_EQ(ClipboardField(c.value, true), c.clipboard) << ToUtf8(c.value);
    EXPECT_EQ(ClipboardField(c.value, false), std::u16string(c.clipboard) + u"\t") << ToUtf8(c.value);
  }
  TListStore list = Table({u"表示名", u"発行元"}, {{u"=1+1", u"@Contoso, Ltd."}, {u"-", u"+"}});
  EXPECT_EQ(CsvFileBytes(list, true), ToAnsi(u"No.,表示名,発行元\r\n1,'=1+1,\"'@Contoso, Ltd.\"\r\n2,'-,'+\r\n"));
  EXPECT_EQ(CsvFileBytesUtf8(list, false),
            "\xEF\xBB\xBF" + ToUtf8(u"表示名,発行元\r\n'=1+1,\"'@Contoso, Ltd.\"\r\n'-,'+\r\n"));
  EXPECT_EQ(ClipboardText(list, true), u"No.\t表示名\t発行元\r\n1\t'=1+1\t'@Contoso, Ltd.\r\n2\t'-\t'+\r\n");
}

TEST(CsvText, LinesFollowColumnsAndRowOrder) {
  TListStore list = Table({u"表示名", u"バージョン", u"発行元"},
                         {{u"Zeta", u"2.0", u"Contoso, Ltd."}, {u"Alpha", u"1.0", u""}});
  EXPECT_EQ(CsvLines(list, false, true),
            (std::vector<std::u16string>{u"表示名,バージョン,発行元", u"Zeta,2.0,\"Contoso, Ltd.\"", u"Alpha,1.0,"}));
  EXPECT_EQ(CsvLines(list, true, true),
            (std::vector<std::u16string>{u"No.,表示名,バージョン,発行元", u"1,Zeta,2.0,\"Contoso, Ltd.\"", u"2,Alpha,1.0,"}));
  EXPECT_EQ(CsvLines(list, false, false).size(), 2u);
  EXPECT_EQ(ClipboardText(list, true),
            u"No.\t表示名\tバージョン\t発行元\r\n1\tZeta\t2.0\tContoso, Ltd.\r\n2\tAlpha\t1.0\t\r\n");
}

TEST(CsvText, BytesAreAnsiWithCrLfAndNoMark) {
  TListStore list = Table({u"表示名", u"発行元"}, {{u"表計算 Ω€", u"株式会社"}});
  EXPECT_EQ(CsvFileBytes(list, false),
            "\x95\x5c\x8e\xa6\x96\xbc,\x94\xad\x8d\x73\x8c\xb3\r\n"
            "\x95\x5c\x8c\x76\x8e\x5a \x83\xb6?,\x8a\x94\x8e\xae\x89\xef\x8e\xd0\r\n");
  TListStore empty = Table({u"表示名"}, {});
  EXPECT_EQ(CsvFileBytes(empty, false), "\x95\x5c\x8e\xa6\x96\xbc\r\n");
  EXPECT_EQ(CsvBytes(CsvLines(empty, true, false)), "");
  EXPECT_EQ(ClipboardText(empty, false), u"表示名\r\n");
}

// The UTF-8 form keeps what code page 932 cannot hold; the count tells how
// many fields the code-page form changed.
TEST(CsvText, Utf8FormKeepsEveryCharacterAndTheChangedFieldsAreCounted) {
  TListStore list = Table({u"表示名", u"発行元"}, {{u"Heindörfer Tools", u"Contoso, Ltd."},
                                                   {u"记事本 한글", u"株式会社 テスト"},
                                                   {u"ＭＳ ～ plain", u"Müller"}});
  EXPECT_EQ(CsvFileBytesUtf8(list, true),
            "\xEF\xBB\xBF" + ToUtf8(u"No.,表示名,発行元\r\n1,Heindörfer Tools,\"Contoso, Ltd.\"\r\n"
                                    u"2,记事本 한글,株式会社 テスト\r\n3,ＭＳ ～ plain,Müller\r\n"));
  EXPECT_EQ(FieldsChangedByAnsi(list), 3);
  // A lone surrogate is no character: U+FFFD (EF BF BD) in its place, as
  // standard output writes it, never the invalid ED A0 80.
  TListStore lone = Table({u"表示名"}, {{u"a\xD800" u"b"}, {u"\xDC00"}});
  EXPECT_EQ(CsvFileBytesUtf8(lone, false), "\xEF\xBB\xBF" + ToUtf8(u"表示名\r\n") + "a\xEF\xBF\xBD" "b\r\n\xEF\xBF\xBD\r\n");
  EXPECT_EQ(FieldsChangedByAnsi(Table({u"表示名"}, {{u"株式会社 テスト"}, {u"Plain, \"ASCII\""}})), 0);
}

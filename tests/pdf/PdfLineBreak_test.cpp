#include "pdf/PdfLineBreak.h"

#include <gtest/gtest.h>

namespace {

// Every character is one unit wide, which keeps the expected lines readable.
TLineMeasure UnitWidths() {
  return {[](std::u16string_view s) { return static_cast<float>(s.size()); },
          [](std::u16string_view s, float w) { return std::min(s.size(), static_cast<size_t>(w)); }};
}

std::vector<std::u16string> Units(std::u16string_view text) {
  std::vector<std::u16string> units;
  for (size_t pos = 0; pos < text.size();) {
    size_t before = pos;
    units.emplace_back(NextBreakUnit(text, pos));
    if (pos == before) ++pos;  // a line end is not part of any unit
  }
  return units;
}

using Lines = std::vector<std::u16string>;

}  // namespace

TEST(PdfLineBreak, UnitsKeepWordsAndPunctuationTogether) {
  EXPECT_EQ(Units(u"日本語"), (Lines{u"日", u"本", u"語"}));
  EXPECT_EQ(Units(u"Microsoft Office 2010"), (Lines{u"Microsoft ", u"Office ", u"2010"}));
  EXPECT_EQ(Units(u"はい。「そう」、"), (Lines{u"は", u"い。", u"「そ", u"う」、"}));
  EXPECT_EQ(Units(u"版(x86)です"), (Lines{u"版", u"(x86)", u"で", u"す"}));
  EXPECT_EQ(Units(u"ソフトウェア"), (Lines{u"ソ", u"フ", u"ト", u"ウェ", u"ア"}));
  EXPECT_EQ(Units(u"  a"), (Lines{u"  ", u"a"}));
  EXPECT_EQ(Units(u"𠮷野家"), (Lines{u"𠮷", u"野", u"家"}));
}

TEST(PdfLineBreak, BreaksJapaneseBetweenCharactersAndLatinBetweenWords) {
  struct Case {
    std::u16string_view text;
    float width;
    Lines lines;
  } cases[] = {
      {u"あいうえおかきく", 3, {u"あいう", u"えおか", u"きく"}},
      {u"Adobe Reader 9", 8, {u"Adobe", u"Reader 9"}},
      {u"日本語版Adobe", 6, {u"日本語版", u"Adobe"}},
      // 。 may not begin the second line, so い goes down with it.
      {u"あいう。え", 3, {u"あい", u"う。え"}},
      // （ may not end the first line.
      {u"あい（う）", 3, {u"あい", u"（う）"}},
      // A word longer than the line is cut between characters.
      {u"Internationalization", 8, {u"Internat", u"ionaliza", u"tion"}},
      {u"", 5, {u""}},
      {u"abc", 0, {u"a", u"b", u"c"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BreakLines(c.text, c.width, true, UnitWidths()), c.lines);
}

TEST(PdfLineBreak, LineEndsAlwaysBreak) {
  EXPECT_EQ(BreakLines(u"ab\r\ncd\ref\n\ngh", 100, true, UnitWidths()),
            (Lines{u"ab", u"cd", u"ef", u"", u"gh"}));
  EXPECT_EQ(BreakLines(u"abcdef\nxy", 2, false, UnitWidths()), (Lines{u"abcdef", u"xy"}));
}

TEST(PdfLineBreak, BlanksAtABreakAreDropped) {
  EXPECT_EQ(BreakLines(u"ab   cd", 3, true, UnitWidths()), (Lines{u"ab", u"cd"}));
  EXPECT_EQ(BreakLines(u"ab\u3000\u3000cd", 2, true, UnitWidths()), (Lines{u"ab", u"cd"}));
}

TEST(PdfLineBreak, NeverSplitsASurrogatePair) {
  EXPECT_EQ(BreakLines(u"𠮷𠮷", 1, true, UnitWidths()), (Lines{u"𠮷", u"𠮷"}));
}

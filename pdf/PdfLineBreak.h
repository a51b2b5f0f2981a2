#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Line breaking for text that mixes Japanese and Latin script. Japanese has
// no blanks between words, so a line may break between any two Japanese
// characters; Latin words stay whole where they fit; closing punctuation
// (。、）」 and the like) never starts a line and opening brackets never end
// one.

// The unit that follows position APos (0-based), which moves past it: opening
// brackets, then one Latin word or one Japanese character, then closing
// punctuation and the blanks after it. A lone run of blanks is a unit too.
// Stops before a line feed or carriage return.
std::u16string_view NextBreakUnit(std::u16string_view text, size_t& APos);

struct TLineMeasure {
  std::function<float(std::u16string_view)> Width;                // width of a text
  std::function<size_t(std::u16string_view, float)> FittingChars;  // leading characters that fit
};

// The lines of a text for a column AWidth wide. Line feeds, carriage returns
// and CR LF always end a line; with AWordWrap lines are also broken so that
// they fit, a unit wider than a whole line being cut between characters.
// Blanks at the end of a broken line are dropped.
std::vector<std::u16string> BreakLines(std::u16string_view text, float AWidth, bool AWordWrap,
                                       const TLineMeasure& measure);

#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// UTF-16 is the program's text. These are the small conversions and
// comparisons every module needs; none of them depends on a locale.

// Well-formed UTF-8: a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// ASCII letters folded, everything else compared by code value.
char16_t UpperAscii(char16_t c);
std::u16string UpperAsciiText(std::u16string_view text);
int CompareTextAscii(std::u16string_view a, std::u16string_view b);
bool SameText(std::u16string_view a, std::u16string_view b);
bool EndsWithText(std::u16string_view text, std::u16string_view tail);
bool Contains(std::u16string_view text, std::u16string_view part);

std::vector<std::u16string> Split(std::u16string_view text, char16_t separator);
// A "name=value" line cut at its first "=". A line without one is all
// name and no pair.
struct TNameValue {
  std::u16string_view Name, Value;
  bool IsPair = false;
};
TNameValue SplitNameValue(std::u16string_view line);

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to);

std::u16string IntToStr(long long value);
std::u16string UIntToStr(unsigned long long value);
// Whole decimal number, optional sign, nothing else; throws EConvertError.
long long StrToInt(std::u16string_view text);
bool TryStrToInt(std::u16string_view text, long long& value);

// The pattern with each "%s" or "%d" replaced by the next argument in turn
// ("%%" is a percent sign).
std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);

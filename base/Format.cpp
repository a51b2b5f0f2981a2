#include "base/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

std::u16string Group(std::string digits, char16_t separator) {
  std::u16string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += static_cast<char16_t>(digits[i]);
  }
  return out;
}

std::u16string TwoDigits(int v) {
  return std::u16string{static_cast<char16_t>(u'0' + v / 10 % 10), static_cast<char16_t>(u'0' + v % 10)};
}

}  // namespace

std::u16string FormatThousands(unsigned long long value) {
  return Group(std::to_string(value), Platform().LocaleFormat().ThousandSeparator);
}

std::u16string FormatThousands(long long value) {
  if (value >= 0) return FormatThousands(static_cast<unsigned long long>(value));
  std::u16string text = FormatThousands(0ULL - static_cast<unsigned long long>(value));
  text.insert(text.begin(), u'-');
  return text;
}

std::u16string FormatThousands2(double value) {
  TLocaleFormat f = Platform().LocaleFormat();
  bool negative = value < 0;
  // Cents as a whole number, rounded half away from zero; the tiny nudge
  // keeps binary fractions such as 0.125 on the side a decimal reader expects.
  double cents = std::floor(std::fabs(value) * 100.0 + 0.5 + 1e-9);
  unsigned long long c = static_cast<unsigned long long>(cents);
  std::u16string out = Group(std::to_string(c / 100), f.ThousandSeparator);
  out += f.DecimalSeparator;
  out += TwoDigits(static_cast<int>(c % 100));
  return (negative && c != 0) ? u"-" + out : out;
}

std::u16string FormatDateTime(const TDateTime& t) {
  TLocaleFormat f = Platform().LocaleFormat();
  std::u16string year = TwoDigits(t.Year / 100) + TwoDigits(t.Year % 100);
  return year + f.DateSeparator + TwoDigits(t.Month) + f.DateSeparator + TwoDigits(t.Day) + u' ' +
         TwoDigits(t.Hour) + f.TimeSeparator + TwoDigits(t.Minute) + f.TimeSeparator + TwoDigits(t.Second);
}

double TextToNumber(std::u16string_view text) {
  std::string taken;
  bool point = false;
  for (char16_t c : text) {
    if ((c == u'+' || c == u'-') && taken.empty()) {
      taken += static_cast<char>(c);
    } else if (c == u'.' && !point) {
      point = true;
      taken += '.';
    } else if (c >= u'0' && c <= u'9') {
      taken += static_cast<char>(c);
    } else if (c != u',') {
      break;
    }
  }
  const char* p = taken.c_str();
  if (*p == '+') ++p;
  double value = 0;
  auto [end, ec] = std::from_chars(p, taken.c_str() + taken.size(), value);
  return (ec == std::errc() && end == taken.c_str() + taken.size()) ? value : 0.0;
}

#pragma once
#include <string>
#include <string_view>

#include "base/Platform.h"

// The user-visible number and date forms, with the separators of the user's
// locale (Platform().LocaleFormat()).

// "#,##0": whole number with thousands separators.
std::u16string FormatThousands(long long value);
std::u16string FormatThousands(unsigned long long value);
// "#,##0.00": two decimals, rounded half away from zero.
std::u16string FormatThousands2(double value);
// "yyyy/mm/dd hh:nn:ss" with the user's date and time separators.
std::u16string FormatDateTime(const TDateTime& t);

// The leading number of a text: signs, one point, digits; commas skipped;
// anything else ends the scan. "1,234.56MB" gives 1234.56, "" gives 0.
double TextToNumber(std::u16string_view text);

#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Where a row's icon comes from: the entry's icon reference, else the one of
// its size information, else the default file; "path,index" splits at the
// first comma. An index that begins with "-" (a resource id) or is empty
// gives 0; one that begins with a digit must be a whole number
// in the 32-bit range (EConvertError otherwise).
struct TIconLocation {
  std::u16string Path;
  int Index = 0;
};
TIconLocation ParseIconReference(std::u16string_view image, std::u16string_view image2,
                                 std::u16string_view defaultFile);

// A last-used file time counts only when neither half is 0 and not both
// halves have all bits set.
bool LastUsedKnown(uint32_t low, uint32_t high);

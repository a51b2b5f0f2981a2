#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One entry of a version resource's translation list.
struct TTranslation {
  uint16_t Language = 0;
  uint16_t CodePage = 0;
};

// The string table to read: the last entry in the user's language, else the
// first; as language and code page in four upper-case hexadecimal digits
// each ("041104B0"). Empty for an empty list.
std::u16string TranslationKey(const std::vector<TTranslation>& translations, uint16_t userLanguage);

#include "inventory/VersionTranslation.h"

std::u16string TranslationKey(const std::vector<TTranslation>& translations, uint16_t userLanguage) {
  if (translations.empty()) return {};
  const TTranslation* chosen = &translations.front();
  for (const auto& t : translations)
    if (t.Language == userLanguage) chosen = &t;
  std::u16string key;
  for (uint16_t v : {chosen->Language, chosen->CodePage})
    for (int shift = 12; shift >= 0; shift -= 4) key += u"0123456789ABCDEF"[(v >> shift) & 0xF];
  return key;
}

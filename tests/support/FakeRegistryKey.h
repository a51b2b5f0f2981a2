#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/RegistryValues.h"
#include "base/Text.h"
#include "inventory/ReadableKey.h"

// A registry tree in memory: keys in the order they were made, values as
// stored (type and bytes).
class TFakeKey : public IReadableKey {
public:
  // The key at a path below this one, made where missing.
  TFakeKey& Key(std::u16string_view path) {
    TFakeKey* key = this;
    for (const auto& part : Split(path, u'\\')) {
      TFakeKey* next = nullptr;
      for (const auto& [name, sub] : key->subkeys_)
        if (SameText(name, part)) next = sub.get();
      if (!next) next = key->subkeys_.emplace_back(part, std::make_shared<TFakeKey>()).second.get();
      key = next;
    }
    return *key;
  }
  TFakeKey& Text(std::u16string_view name, std::u16string_view text, uint32_t type = reg_type::String) {
    std::u16string z(text);
    z.push_back(u'\0');
    values_.Add(name, type, std::string(reinterpret_cast<const char*>(z.data()), z.size() * 2));
    return *this;
  }
  TFakeKey& Dword(std::u16string_view name, uint32_t n) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(n >> (8 * i));
    values_.Add(name, reg_type::Dword, bytes);
    return *this;
  }

  std::vector<std::u16string> SubkeyNames() const override {
    std::vector<std::u16string> names;
    for (const auto& [name, key] : subkeys_) names.push_back(name);
    return names;
  }
  std::unique_ptr<IReadableKey> Open(std::u16string_view path) const override {
    const TFakeKey* key = this;
    for (const auto& part : Split(path, u'\\')) {
      const TFakeKey* next = nullptr;
      for (const auto& [name, sub] : key->subkeys_)
        if (SameText(name, part)) next = sub.get();
      if (!next) return nullptr;
      key = next;
    }
    return std::make_unique<TFakeKey>(*key);
  }
  TRegValues Values() const override { return values_; }

private:
  std::vector<std::pair<std::u16string, std::shared_ptr<TFakeKey>>> subkeys_;
  TRegValues values_;
};

// A registry hive from another machine can hold anything: opening it and
// walking every key and value ends in the tree or in one EHiveError, never
// in a crash, a hang or another error. Input: the hive's bytes, then each
// log's bytes after a "\nLOG\n" line.
#include <string_view>
#include <vector>

#include "inventory/HiveFile.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

constexpr std::string_view LogMark = "\nLOG\n";

void Walk(const THiveKey& key) {
  const std::u16string name = key.Name();
  for (const THiveValue& value : key.Values()) {
    (void)value.String();
    (void)value.Strings();
    (void)value.Number();
    const auto again = key.Value(value.Name);
    FUZZ_CHECK(again.has_value());
  }
  (void)key.ValueSet();
  for (const THiveKey& subkey : key.Subkeys()) {
    const auto found = key.Subkey(subkey.Name());
    FUZZ_CHECK(found.has_value());
    Walk(subkey);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  for (size_t at; (at = rest.find(LogMark)) != std::string_view::npos; rest.remove_prefix(at + LogMark.size()))
    parts.push_back(rest.substr(0, at));
  parts.push_back(rest);
  std::vector<std::optional<std::string>> logs;
  for (size_t i = 1; i < parts.size() && i <= 2; ++i) logs.emplace_back(std::string(parts[i]));
  try {
    const THiveFile hive(std::string(parts[0]), u"fuzz", logs);
    Walk(hive.Root());
    (void)hive.UninstallKey();
  } catch (const EHiveError&) {
  }
  return 0;
}

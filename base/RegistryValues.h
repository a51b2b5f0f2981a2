#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Registry values as stored: a type and its bytes. Reading them is the same
// on every platform, so the rules for values of the wrong type, of odd
// length or without a terminator live here, away from the system calls.

namespace reg_type {
constexpr uint32_t String = 1, ExpandString = 2, Binary = 3, Dword = 4, DwordBigEndian = 5, MultiString = 7,
                   Qword = 11;
}

// Text of a string value (plain or expandable), up to its first NUL or its
// end (an odd last byte counts as a character); nullopt for any other type.
std::optional<std::u16string> StringOfValue(uint32_t type, std::string_view bytes);
// A 32-bit or 64-bit number value (little-endian); nullopt for any other
// type or a value too short for its type.
std::optional<unsigned long long> NumberOfValue(uint32_t type, std::string_view bytes);

// Every value of one key, by name (letter case ignored, as the registry does).
class TRegValues {
public:
  void Add(std::u16string_view name, uint32_t type, std::string bytes);
  bool Exists(std::u16string_view name) const { return Find(name) != nullptr; }
  // A string value, or the decimal text of a number value (for values that
  // are numbers in the registry, such as "Language").
  std::optional<std::u16string> Text(std::u16string_view name) const;
  // A string value only; any other type reads as missing.
  std::optional<std::u16string> String(std::u16string_view name) const;
  std::optional<unsigned long long> Number(std::u16string_view name) const;
  // REG_EXPAND_SZ: a string whose environment variables are to be filled in.
  bool IsExpandable(std::u16string_view name) const;

private:
  struct Value {
    uint32_t type;
    std::string bytes;
  };
  const Value* Find(std::u16string_view name) const;
  std::map<std::u16string, Value> values_;  // by upper-case name
};

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Every value of one key, by name (letter case ignored, as the registry
// does; a name added again replaces the earlier value).
class TRegValues {
public:
  void Add(std::u16string_view name, uint32_t type, std::string_view bytes);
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
  // A listing reads a few dozen names of every key it meets: the names and
  // bytes of all values share one block, so that reading a key allocates
  // twice or so rather than a few times per value, and a lookup not at all.
  struct Value {
    uint32_t type;
    size_t name, nameSize;    // in code units, from the start of names_
    size_t bytes, bytesSize;  // from the start of bytes_
  };
  const Value* Find(std::u16string_view name) const;
  std::string_view Bytes(const Value& v) const { return std::string_view(bytes_).substr(v.bytes, v.bytesSize); }
  std::vector<Value> values_;  // in the order added
  std::u16string names_;
  std::string bytes_;
};

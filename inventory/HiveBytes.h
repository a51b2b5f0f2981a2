#pragma once
#include <cstdint>
#include <string_view>

// Little-endian numbers inside a hive's bytes. The caller has checked that
// they lie inside `bytes`.
inline uint32_t HiveU16(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}
inline uint32_t HiveU32(std::string_view bytes, size_t at) { return HiveU16(bytes, at) | HiveU16(bytes, at + 2) << 16; }
inline uint64_t HiveU64(std::string_view bytes, size_t at) {
  return HiveU32(bytes, at) | static_cast<uint64_t>(HiveU32(bytes, at + 4)) << 32;
}
inline bool HiveTagAt(std::string_view bytes, size_t at, std::string_view tag) {
  return at <= bytes.size() && bytes.substr(at, tag.size()) == tag;
}

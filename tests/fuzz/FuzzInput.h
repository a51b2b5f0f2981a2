#pragma once
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Turns a fuzzer's bytes into the inputs a harness needs.
class TFuzzInput {
public:
  TFuzzInput(const uint8_t* data, size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return bytes_.empty(); }
  std::string_view Rest() const { return bytes_; }
  uint8_t Byte() {
    if (bytes_.empty()) return 0;
    auto b = static_cast<uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  // Up to `max` bytes, the count chosen by the input.
  std::string Bytes(size_t max) {
    const size_t wanted = Byte() % (max + 1);
    const size_t n = std::min(wanted, bytes_.size());
    std::string out(bytes_.substr(0, n));
    bytes_.remove_prefix(n);
    return out;
  }
  // Any UTF-16 units, lone surrogates and NULs included: two bytes each,
  // little-endian.
  std::u16string Units(size_t maxUnits) {
    std::string b = Bytes(2 * maxUnits);
    std::u16string text;
    for (size_t i = 0; i + 1 < b.size(); i += 2)
      text += static_cast<char16_t>(static_cast<uint8_t>(b[i]) | static_cast<uint8_t>(b[i + 1]) << 8);
    return text;
  }
  // The rest of the input as UTF-16 units.
  std::u16string RestAsUnits() {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes_.size(); i += 2)
      text += static_cast<char16_t>(static_cast<uint8_t>(bytes_[i]) | static_cast<uint8_t>(bytes_[i + 1]) << 8);
    bytes_ = {};
    return text;
  }

private:
  std::string_view bytes_;
};

// A harness stops the run when a property fails: libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                      \
  do {                                                                             \
    if (!(condition)) {                                                            \
      __builtin_fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      __builtin_abort();                                                           \
    }                                                                              \
  } while (0)

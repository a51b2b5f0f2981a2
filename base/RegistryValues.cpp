#include "base/RegistryValues.h"

#include "base/Text.h"

std::optional<std::u16string> StringOfValue(uint32_t type, std::string_view bytes) {
  if (type != reg_type::String && type != reg_type::ExpandString) return std::nullopt;
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    // A last odd byte is a character whose high byte is missing (zero).
    const unsigned high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | high << 8);
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

std::optional<unsigned long long> NumberOfValue(uint32_t type, std::string_view bytes) {
  size_t width = type == reg_type::Dword ? 4 : type == reg_type::Qword ? 8 : 0;
  if (width == 0 || bytes.size() < width) return std::nullopt;
  unsigned long long n = 0;
  for (size_t i = width; i-- > 0;) n = n << 8 | static_cast<unsigned char>(bytes[i]);
  return n;
}

// Room for an uninstall entry's usual values from the start.
void TRegValues::Add(std::u16string_view name, uint32_t type, std::string_view bytes) {
  if (values_.empty()) {
    values_.reserve(24);
    names_.reserve(256);
    bytes_.reserve(1024);
  }
  values_.push_back({type, names_.size(), name.size(), bytes_.size(), bytes.size()});
  names_ += name;
  bytes_ += bytes;
}

// The last one added of that name, so that a later value replaces an
// earlier one.
const TRegValues::Value* TRegValues::Find(std::u16string_view name) const {
  for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
    if (it->nameSize == name.size() && SameText(std::u16string_view(names_).substr(it->name, it->nameSize), name))
      return &*it;
  }
  return nullptr;
}

std::optional<std::u16string> TRegValues::Text(std::u16string_view name) const {
  if (auto text = String(name)) return text;
  if (auto n = Number(name)) return UIntToStr(*n);
  return std::nullopt;
}

std::optional<std::u16string> TRegValues::String(std::u16string_view name) const {
  const Value* v = Find(name);
  return v ? StringOfValue(v->type, Bytes(*v)) : std::nullopt;
}

std::optional<unsigned long long> TRegValues::Number(std::u16string_view name) const {
  const Value* v = Find(name);
  return v ? NumberOfValue(v->type, Bytes(*v)) : std::nullopt;
}

bool TRegValues::IsExpandable(std::u16string_view name) const {
  const Value* v = Find(name);
  return v && v->type == reg_type::ExpandString;
}

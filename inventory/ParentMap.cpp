#include "inventory/ParentMap.h"

TParentMap::TParentMap(Compare compare) : compare_(std::move(compare)) {}

void TParentMap::Add(std::u16string_view displayName, std::u16string_view value) {
  std::u16string line(displayName);
  line += u'=';
  line += value;
  lines_.push_back(std::move(line));
}

std::u16string TParentMap::Value(std::u16string_view displayName) const {
  for (const auto& line : lines_) {
    size_t eq = line.find(u'=');
    if (compare_(std::u16string_view(line).substr(0, eq), displayName) == 0) return line.substr(eq + 1);
  }
  return {};
}

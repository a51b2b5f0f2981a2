#include "inventory/ParentMap.h"

TParentMap::TParentMap(Compare compare, Key key) : compare_(std::move(compare)), key_(std::move(key)) {}

void TParentMap::Add(std::u16string_view displayName, std::u16string_view value) {
  std::u16string line(displayName);
  line += u'=';
  line += value;
  if (key_) first_.emplace(key_(std::u16string_view(line).substr(0, line.find(u'='))), lines_.size());
  lines_.push_back(std::move(line));
}

std::u16string TParentMap::Value(std::u16string_view displayName) const {
  if (key_) {
    auto it = first_.find(key_(displayName));
    if (it == first_.end()) return {};
    const std::u16string& line = lines_[it->second];
    return line.substr(line.find(u'=') + 1);
  }
  for (const auto& line : lines_) {
    size_t eq = line.find(u'=');
    if (compare_(std::u16string_view(line).substr(0, eq), displayName) == 0) return line.substr(eq + 1);
  }
  return {};
}

#include "inventory/ParentMap.h"

#include "base/Text.h"

TParentMap::TParentMap(Compare compare, Key key, Source source)
    : compare_(std::move(compare)), key_(std::move(key)), source_(std::move(source)) {}

void TParentMap::Add(std::u16string_view displayName, std::u16string_view value, bool patch) {
  std::u16string line(displayName);
  line += u'=';
  line += value;
  if (key_) first_.emplace(key_(SplitNameValue(line).Name), lines_.size());
  lines_.push_back(std::move(line));
  patches_.push_back(patch);
}

size_t TParentMap::Find(std::u16string_view displayName, const std::string* key, size_t from) const {
  if (key) {
    auto it = first_.find(*key);
    return it == first_.end() ? std::u16string::npos : it->second;
  }
  for (size_t i = from; i < lines_.size(); ++i) {
    if (compare_(SplitNameValue(lines_[i]).Name, displayName) == 0) return i;
  }
  return std::u16string::npos;
}

TParentMap::TMatch TParentMap::Lookup(std::u16string_view displayName) {
  std::string key;
  if (key_) key = key_(displayName);
  const std::string* k = key_ ? &key : nullptr;
  size_t found = Find(displayName, k, 0);
  while (found == std::u16string::npos && source_) {
    size_t read = lines_.size();
    if (!source_(*this)) source_ = nullptr;
    found = Find(displayName, k, read);
  }
  if (found == std::u16string::npos) return {};
  return {std::u16string(SplitNameValue(lines_[found]).Value), patches_[found]};
}

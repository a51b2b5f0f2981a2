#include "list/ListStore.h"

#include <algorithm>
#include <iterator>


int TImageList::Add(TBitmap bitmap) {
  images_.push_back(std::move(bitmap));
  return Count() - 1;
}

int TImageList::Append(TImageList&& other) {
  const int first = Count();
  images_.insert(images_.end(), std::make_move_iterator(other.images_.begin()),
                 std::make_move_iterator(other.images_.end()));
  other.images_.clear();
  return first;
}

const TBitmap* TImageList::Find(int index) const {
  return index >= 0 && index < Count() ? &images_[index] : nullptr;
}

void TImageList::Truncate(int count) {
  if (count >= 0 && count < Count()) images_.resize(count);
}

TListItem& TListStore::AddItem() { return Items.emplace_back(); }

const std::u16string& TListStore::Text(const TListItem& row, size_t column) const {
  static const std::u16string none;
  return column < Columns.size() && Columns[column].Id ? row.Value(*Columns[column].Id) : none;
}

void TListStore::Clear() { Items.clear(); }

void TListStore::Delete(size_t index) {
  if (index < Items.size()) Items.erase(Items.begin() + static_cast<long>(index));
}

int TListStore::SelectedCount() const {
  int n = 0;
  for (const auto& item : Items) n += item.Selected ? 1 : 0;
  return n;
}

int TListStore::FocusedIndex() const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i].Focused) return static_cast<int>(i);
  return -1;
}

void TListStore::Sort(const std::function<int(const TListItem&, const TListItem&)>& compare) {
  std::stable_sort(Items.begin(), Items.end(), [&](const TListItem& a, const TListItem& b) { return compare(a, b) < 0; });
}

void TListStore::SortByKey(const std::function<std::string(const TListItem&)>& key) {
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(Items.size());
  for (size_t i = 0; i < Items.size(); ++i) keys.emplace_back(key(Items[i]), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TListItem> sorted;
  sorted.reserve(Items.size());
  for (const auto& k : keys) sorted.push_back(std::move(Items[k.second]));
  Items = std::move(sorted);
}

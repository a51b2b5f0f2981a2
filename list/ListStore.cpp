#include "list/ListStore.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>


int TImageList::Add(TBitmap bitmap) {
  images_.push_back(std::move(bitmap));
  return Count() - 1;
}

namespace {

size_t PictureHash(const TBitmap& b) {
  size_t h = std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(b.Pixels.data()), b.Pixels.size()));
  for (uint32_t v : b.Palette) h = h * 31 + v;
  return h ^ (static_cast<size_t>(b.Width) << 20 ^ static_cast<size_t>(b.Height) << 8 ^ b.BitsPerPixel);
}

}  // namespace

// Most rows show one of a few icons (every Windows Installer product shows
// msiexec.exe's): one picture each, not one per row, for the window's image
// list to copy.
int TImageList::AddShared(const TBitmap& bitmap) {
  const size_t hash = PictureHash(bitmap);
  for (auto [at, end] = shared_.equal_range(hash); at != end; ++at)
    if (images_[at->second] == bitmap) return at->second;
  const int index = Add(bitmap);
  shared_.emplace(hash, index);
  return index;
}

std::vector<int> TImageList::Append(TImageList&& other) {
  std::vector<bool> shared(other.images_.size());
  for (const auto& [hash, index] : other.shared_) shared[index] = true;
  std::vector<int> indexes;
  indexes.reserve(other.images_.size());
  for (size_t i = 0; i < other.images_.size(); ++i)
    indexes.push_back(shared[i] ? AddShared(other.images_[i]) : Add(std::move(other.images_[i])));
  other.images_.clear();
  other.shared_.clear();
  return indexes;
}

const TBitmap* TImageList::Find(int index) const {
  return index >= 0 && index < Count() ? &images_[index] : nullptr;
}

void TImageList::Truncate(int count) {
  if (count < 0 || count >= Count()) return;
  images_.resize(count);
  std::erase_if(shared_, [count](const auto& entry) { return entry.second >= count; });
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

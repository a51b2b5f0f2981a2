#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bitmap.h"
#include "base/Object.h"
#include "list/ColumnSchema.h"

// The report list that every part of the program reads and changes: the
// window's list (the grid on screen is only a view of it) and the console
// listing's hidden one.

struct TListColumn {
  std::u16string Caption;
  int Width = 50;
  TAlignment Alignment = TAlignment::Left;
  bool operator==(const TListColumn&) const = default;
};

// A row's full store: the 29 values of schema columns 2-30, the row key and
// the action flags text. Owned by its row (shared with the saved full list
// while a search filter is in force).
using TRowValues = std::vector<std::u16string>;

// Entries of a row's store.
namespace row_value {
constexpr size_t Version = 0, Publisher = 1, InstallDate = 2, Remarks = 28, Key = 29, Flags = 30;
}

// Marks in the install-date value: a row added by hand, or compared in with
// its program still on disk; a row compared in whose program is gone.
namespace row_mark {
constexpr std::u16string_view AddedByHand = u"\uFF5E", Missing = u"\u2015";
}

struct TListItem {
  std::u16string Caption;
  // The values of columns 2.. of the current layout, then the row key and
  // the action flags text: the value of column c is SubItems[c - 1].
  std::vector<std::u16string> SubItems;
  int ImageIndex = -1;
  int Indent = 0;
  bool Selected = false;
  bool Focused = false;
  bool Cut = false;
  std::shared_ptr<TRowValues> RowValues;

  // Value shown in column c (0 is the caption); empty past the end.
  const std::u16string& Value(size_t column) const;
};

class TImageList {
public:
  int Add(const TBitmap& bitmap);  // returns the new index
  int Count() const { return static_cast<int>(images_.size()); }
  const TBitmap& operator[](int index) const { return images_.at(index); }
  const TBitmap* Find(int index) const;
  void Truncate(int count);  // keeps the first count images

private:
  std::vector<TBitmap> images_;
};

class TListStore : public TObject {
public:
  std::vector<TListColumn> Columns;
  std::vector<TListItem> Items;
  TImageList SmallImages;
  // Sort state: "Column" (index among the current columns) and "Order"
  // (0 ascending, other descending).
  int SortColumn = 0;
  int SortOrder = 0;
  // The full list while a search filter is in force; Items then holds the hits.
  std::optional<std::vector<TListItem>> SavedItems;
  // The sort state when the filter began; it comes back with the rows.
  int SavedSortColumn = 0;
  int SavedSortOrder = 0;
  bool Visible = true;

  TListItem& AddItem();
  // Orders the rows by a comparison (negative: first before second); rows
  // that compare equal keep their order.
  void Sort(const std::function<int(const TListItem&, const TListItem&)>& compare);
  // The same by keys that order as the comparison would (each row's key is
  // made once).
  void SortByKey(const std::function<std::string(const TListItem&)>& key);
  void Clear();  // rows and their stores go; columns and images stay
  void Delete(size_t index);
  int SelectedCount() const;
  int FocusedIndex() const;  // -1 when no row has the focus
  bool FilterInForce() const { return SavedItems.has_value(); }
};

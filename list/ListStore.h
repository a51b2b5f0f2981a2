#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Bitmap.h"
#include "base/Object.h"
#include "list/ApplicationRecord.h"
#include "list/ColumnSchema.h"

// The report list that every part of the program reads and changes: the
// window's list (the grid on screen is only a view of it) and the console
// listing's hidden one.

// A column of the list: what it holds (none for a caption the schema does
// not know, as a hand-edited custom layout may have), its caption as shown,
// width and alignment.
struct TListColumn {
  TListColumn(std::u16string caption = {}, int width = 50, TAlignment alignment = TAlignment::Left)
      : Id(ColumnIdOf(caption)), Caption(std::move(caption)), Width(width), Alignment(alignment) {}
  std::optional<TColumnId> Id;
  std::u16string Caption;
  int Width;
  TAlignment Alignment;
  bool operator==(const TListColumn&) const = default;
};

// A row's values, one for each column id; the row key (display name,
// TAB, version, as listed: how the row finds its application again), the
// application's action flags (app_action bits) and where its entry lives.
// Shared by the copies of a row (a moved row, the saved full list of a
// search), so that an edit reaches them all.
struct TRowValues {
  std::array<std::u16string, ColumnIdCount> ByColumn;
  std::u16string Key;
  uint32_t Actions = 0;
  TEntryPlace Place = TEntryPlace::Here;

  std::u16string& operator[](TColumnId id) { return ByColumn[static_cast<size_t>(id)]; }
  const std::u16string& operator[](TColumnId id) const { return ByColumn[static_cast<size_t>(id)]; }
};

// Marks in the install-date value: a row added by hand, or compared in with
// its program still on disk; a row compared in whose program is gone.
namespace row_mark {
constexpr std::u16string_view AddedByHand = u"\uFF5E", Missing = u"\u2015";
}

struct TListItem {
  std::shared_ptr<TRowValues> Values = std::make_shared<TRowValues>();
  int ImageIndex = -1;
  bool Numbered = false;  // shows its row number (the grid's margin, the reports)
  bool Selected = false;
  bool Focused = false;
  bool Moving = false;  // a moved row's copy, until the move ends

  const std::u16string& Value(TColumnId id) const { return (*Values)[id]; }
  std::u16string& Value(TColumnId id) { return (*Values)[id]; }
  const std::u16string& Caption() const { return Value(TColumnId::DisplayName); }
};

class TImageList {
public:
  int Add(TBitmap bitmap);  // returns the new index
  // A picture that rows share: the index of the same picture added this way
  // before, else of the new one. Pictures added with Add are not shared.
  int AddShared(const TBitmap& bitmap);
  // Another list's images after these, its shared ones shared with these;
  // returns each one's index here.
  std::vector<int> Append(TImageList&& other);
  int Count() const { return static_cast<int>(images_.size()); }
  const TBitmap& operator[](int index) const { return images_.at(index); }
  const TBitmap* Find(int index) const;
  void Truncate(int count);  // keeps the first count images

private:
  std::vector<TBitmap> images_;
  std::unordered_multimap<size_t, int> shared_;  // the shared pictures' indexes by their content's hash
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

  // Other users' entries are listed: the standard, simple and all-columns
  // layouts show the user column after the name.
  bool AccountColumn = false;

  // When the rows were listed (the listing's first row, or a row added by
  // hand to an empty list); rows added by hand take it.
  std::u16string AcquisitionTime;

  TListItem& AddItem();
  // The text of a row in column c: its value of what the column holds;
  // empty for a column the schema does not know, and past the last column.
  const std::u16string& Text(const TListItem& row, size_t column) const;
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

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "list/ListStore.h"

// What the grid over the list does to the list: moves, drops, in-place
// edits, its indent. The grid itself holds no rows.

// Moves all selected rows, in their order, to stand at index target; the
// moved rows stay selected and keep their focus state and values.
// Returns their new indexes.
std::vector<size_t> MoveSelectedTo(TListStore& list, size_t target);

// One step up or down past the nearest unselected neighbour; the row that
// leads the move takes the focus. Returns the moved rows' indexes, empty
// when nothing moves.
std::vector<size_t> MoveSelected(TListStore& list, bool up);

// Where rows dropped on grid row r go: after r when dragged downwards (the
// focused row stands above r), before r otherwise.
size_t DropTarget(const TListStore& list, size_t row);

// The end of an in-place edit: the row's value of what the column holds,
// so that the edit survives layout changes and reaches the row's copies.
// Nothing for a column the schema does not know.
void SetCellText(TListStore& list, size_t row, size_t column, const std::u16string& text);

// The cell an in-place edit was opened on: its row known by the row's
// values, its column by its caption.
struct TCellEditTarget {
  size_t Row = 0;
  std::weak_ptr<TRowValues> Values;
  std::u16string Column;
};
TCellEditTarget CellEditTarget(const TListStore& list, size_t row, size_t column);
// SetCellText on the cell the edit was opened on, wherever its row stands
// now; nothing when the row or the column has gone since. Returns whether
// the text was written.
bool CommitCellEdit(TListStore& list, const TCellEditTarget& target, const std::u16string& text);

// The grid's indent in pixels: room for row numbers when the top row is
// numbered.
int GridIndent(const TListStore& list);

// Gives exactly one row the focus (none for -1).
void SetFocusedRow(TListStore& list, int index);

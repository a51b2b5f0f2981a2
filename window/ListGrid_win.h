#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

#include "list/ListStore.h"
#include "list/RowEdits.h"
#include "win32/Controls_win.h"
#include "win32/Window_win.h"
#include "window/Gesture.h"

class TCellEditor;

// The grid the user sees over the list store: an owner-data list view that
// asks the store for every text and icon when it paints and holds no rows
// of its own. Selection, focus, header clicks, column widths, in-place
// edits and row moves made in the grid go back to the store.
class TListGrid : public TSubclass {
public:
  TListGrid(TListStore& list, HWND parent, HIMAGELIST images, HMENU contextMenu);
  ~TListGrid() override;

  // Brings the grid in step with the store.
  void Refresh();
  // Rows were added at the end of the store, nothing else changed: only
  // the count grows (soon, not at once, while rows come fast), and only
  // new rows in view are painted.
  void RowsAppended();
  // Moves the selected rows one step (Ctrl+Up, Ctrl+Down) or to an index.
  void ItemMove(bool up);
  void ItemMove(size_t target);
  // The grid can take the focus and has a focused row.
  bool HasFocusedRow() const;
  // Starts in-place editing of the focused cell.
  void EditFocusedCell();
  // Ends an in-place edit in progress, its text written to the cell it was
  // opened on.
  void EndCellEdit();
  void ShowRow(int row);
  void ScrollToTop();
  int FocusedColumn() const { return focusColumn_; }

  // WM_NOTIFY that the grid sends to its parent; true when handled.
  bool Notify(const NMHDR& hdr, LRESULT& result);

  // After the user changed the selection or focus (copied to the store),
  // or the order of the rows.
  std::function<void()> OnStateChange;
  // Whether the rows may be sorted or dragged now; unset: always.
  std::function<bool()> CanChangeRows;
  // While a listing runs a paint covers a band of rows at a time.
  void PaintInBands(bool on) { paintInBands_ = on; }
  // Called before rows are counted in, so that what they show is ready.
  std::function<void()> OnCount;
  // The gesture manager: strokes drawn on the grid by touch become these
  // standard gestures (platform ids).
  void EnableGestures(std::vector<int> ids, std::function<void(int)> onGesture);

protected:
  LRESULT SubclassMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
  friend class TCellEditor;
  void SyncColumns();
  DWORD CountInterval() const;
  void CountRows();
  bool PaintBand();
  void CopyStateToList();
  LRESULT CustomDraw(NMLVCUSTOMDRAW& cd);
  void PaintAfterRow(NMLVCUSTOMDRAW& cd);
  void GetDispInfo(NMLVDISPINFOW& info);
  void HeaderChanged(const NMHEADERW& hdr);
  bool Key(WPARAM key);
  void Click(LPARAM lp);
  void BeginDrag();
  void DragMove(POINT p);
  void EndDrag(bool drop, POINT p);
  void AutoScroll();
  void ShowTip(POINT p);
  int RowAt(POINT p) const;
  void CommitEdit(const TCellEditTarget& target, const std::u16string& text);
  bool RowsMayChange() const;
  void RowsChanged();
  void Touch(WPARAM wp, LPARAM lp);

  TListStore& list_;
  TListViewCtl grid_;
  HIMAGELIST images_;
  HMENU contextMenu_;
  HWND tip_ = nullptr;
  std::unique_ptr<TCellEditor> editor_;
  unsigned editors_ = 0;  // editors opened so far: each one's number
  bool refreshing_ = false;
  bool dragging_ = false;
  bool scrolling_ = false;  // the edge-zone timer runs
  int focusColumn_ = 0;
  std::vector<TListColumn> shownColumns_;  // as the header shows them
  DWORD lastCounted_ = 0;                  // when rows were last counted in
  bool countAtOnce_ = true;                // the next row appended is counted in at once
  bool countPending_ = false;              // the count timer runs
  bool paintInBands_ = false;
  int tipRow_ = -1, tipColumn_ = -1;
  std::wstring tipText_;
  std::vector<int> gestures_;
  std::function<void(int)> onGesture_;
  std::vector<TGesturePoint> stroke_;
};

#pragma once
#include <functional>
#include <optional>
#include <string>

#include "window/MainWindowCore.h"

// A main window that shows nothing: it keeps the status text, counts the
// grid's refreshes, the ends of in-place edits and the closes, and has a
// focused row when the test says so.
class QuietMainWindowView : public IMainWindowView {
public:
  std::u16string Status;
  int GridRefreshes = 0;
  bool GridFocusedRow = false;
  int CellEditsEnded = 0;
  int Closes = 0;
  std::function<void()> OnEndCellEdit;

  void SetStatusText(const std::u16string& text) override { Status = text; }
  void SetBusyStatus(bool) override {}
  void SetWaitCursor(bool) override {}
  void RepaintList() override {}
  void RefreshGrid() override { ++GridRefreshes; }
  void SetListVisible(bool) override {}
  bool GridHasFocusedRow() override { return GridFocusedRow; }
  void SetSearchText(const std::u16string&) override {}
  void SetSearchEnabled(bool) override {}
  void SetSearchButton(bool, std::optional<bool>) override {}
  void ReleaseStillPicture() override {}
  void Close() override { ++Closes; }
  void OpenControlPanel() override {}
  void EndCellEdit() override {
    ++CellEditsEnded;
    if (OnEndCellEdit) OnEndCellEdit();
  }
};

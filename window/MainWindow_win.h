#pragma once
#include <windows.h>
#include <shellapi.h>

#include <map>
#include <memory>
#include <string>

#include "win32/AnimatedPicture_win.h"
#include "win32/ImageList_win.h"
#include "win32/Window_win.h"
#include "window/CommandBinding_win.h"
#include "window/EditCommands.h"
#include "window/ListExport_win.h"
#include "window/ListGrid_win.h"
#include "window/MainWindowCore.h"

class TPanel;
class TSearchEdit;

// The main window: the controls over the window's core (commands, list
// store, refresh, list state).
class TMainWindow : public TWindow, private IMainWindowView, private IEditView {
public:
  // Builds the window and its controls, shows it and starts the first
  // listing. quitOnClose ends the message loop when it closes.
  explicit TMainWindow(TListingSources sources, bool quitOnClose = true);
  ~TMainWindow() override;

  TMainWindowCore& Core() { return core_; }
  // The editing commands; null when the window was not built.
  TListEditor* Editor() { return editor_.get(); }
  // The window's controls; null for one that was not built (the band bar
  // where the control bar stands in, and the other way round).
  struct TControls {
    HWND Grid, StatusBar, BandBar, ToolBar, Band2Panel, UpdatesCheckBox, SearchBar, SearchEdit, ControlBar;
  };
  TControls Controls() const;
  // Keyboard shortcuts; true when the message was one.
  bool TranslateShortcut(MSG& msg) const;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
  void PrepareList();
  void FirstListing();
  void Construct();
  void ShowStatusText();
  void AddDesignedImages();
  void ChooseHelpAndControlPanel();
  // The commands that open dialogs: about, help, column settings, the
  // folder of another Windows.
  void BindDialogCommands();
  // The search button or Enter in the search field.
  void ToggleSearch();
  void CreateStatusBar();
  void CreateMenus();
  void CreateUninstallButtons();
  void CreateBandBar();
  void CreateToolBar();
  void CreateSearchBar();
  void CreateControlBar();
  void SetWindowFont();
  void MatchButtonHeights();
  void LayoutBand2Panel();
  void Layout();
  bool Command(WPARAM wp);
  bool Notify(NMHDR& hdr, LRESULT& result);
  void InitMenuPopup(HMENU menu);

  // IMainWindowView
  void SetStatusText(const std::u16string& text) override;
  void SetBusyStatus(bool busy) override;
  void SetWaitCursor(bool wait) override;
  void RepaintList() override;
  void RefreshGrid() override;
  void GridRowsAppended() override;
  void SetListVisible(bool visible) override;
  bool GridHasFocusedRow() override;
  void SetSearchText(const std::u16string& text) override;
  void SetSearchEnabled(bool enabled) override;
  void SetSearchButton(bool enabled, std::optional<bool> pressed) override;
  void ReleaseStillPicture() override { busyStepped_ = false; }
  void Post(std::function<void()> task) override { PostTask(Handle(), std::move(task)); }
  void Close() override;
  void OpenControlPanel() override;
  void EndCellEdit() override;
  void SetCaption(const std::u16string& text) override;

  // IEditView
  void FocusGrid() override;
  void EditFocusedCell() override;
  void MoveSelectedRows(bool up) override;
  void ShowRow(int row) override;
  void ScrollToTop() override;
  std::u16string ChooseFileToAdd() override;
  std::u16string ChooseCompareFile(const std::u16string& initialName) override;
  bool IsFolder(const std::u16string& path) override;
  bool IsFile(const std::u16string& path) override;
  std::u16string ShortcutTarget(const std::u16string& shortcut) override;
  TFileVersionStrings VersionStrings(const std::u16string& file) override;
  TBitmap AddedRowIcon(const std::u16string& target) override;
  std::optional<TBitmap> ComparedRowIcon(const std::u16string& path, int index) override;
  void StepBusyPicture() override;
  void StartApplicationRoutine(const std::u16string& key, TApplicationRoutine routine,
                               std::function<void(const TRoutineOutcome&)> ended) override;
  void DropFiles(HDROP drop);

  TMainWindowCore core_;
  TImageListHandle images_;
  TCommandBinder binder_;
  bool quitOnClose_;
  HMENU popup_ = nullptr;
  HACCEL shortcuts_ = nullptr;
  HFONT font_ = nullptr;
  HWND status_ = nullptr, bandBar_ = nullptr, toolbar_ = nullptr, searchBar_ = nullptr, updatesCheckBox_ = nullptr;
  // The search bar holds the search button (command cid::Search) and the field.
  std::unique_ptr<TPanel> band2Panel_, controlBar_;
  std::unique_ptr<TSearchEdit> searchEdit_;
  std::unique_ptr<TAnimatedPicture> busy_;
  std::unique_ptr<TListGrid> grid_;
  std::unique_ptr<TListExportPorts> export_;  // save, copy, preview
  std::unique_ptr<TListEditor> editor_;
  std::wstring statusText_;
  HWND hadKeys_ = nullptr;  // the control that had the keys when the window was last active
  bool busyStatus_ = false;  // shown by the status bar and grid made later too
  bool wait_ = false;
  bool busyStepped_ = false;
  DWORD lastBusyStep_ = 0;
};

// Window mode: COM for the thread, the main window over the system's
// collectors, the message loop; returns the exit code (0).
int RunWindowMode();
// The collectors the window lists with: the installed applications, then
// the Windows updates.
TListingSources SystemListingSources();

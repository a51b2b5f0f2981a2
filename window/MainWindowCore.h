#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "inventory/OtherWindows.h"
#include "list/ApplicationRecord.h"
#include "list/ColumnLayout.h"
#include "list/ListStore.h"
#include "list/Listing.h"
#include "window/Action.h"
#include "window/ListState.h"

// What the main window shows of its state; the Win32 window implements it
// and tests fake it.
class IMainWindowView {
public:
  virtual ~IMainWindowView() = default;
  // The status bar's text, in whichever mode it is.
  virtual void SetStatusText(const std::u16string& text) = 0;
  // Busy: two panels with the animated picture; otherwise one text.
  virtual void SetBusyStatus(bool busy) = 0;
  virtual void SetWaitCursor(bool wait) = 0;
  virtual void RepaintList() = 0;
  // The grid over the list follows the list (and its icons).
  virtual void RefreshGrid() = 0;
  // Rows were added at the end of the list and nothing else changed (a
  // listing in progress): the grid counts them in and paints only them.
  virtual void GridRowsAppended() { RefreshGrid(); }
  // Hidden while columns are rebuilt, so the rebuild is not painted.
  virtual void SetListVisible(bool visible) = 0;
  // The grid can take the focus and has a focused row.
  virtual bool GridHasFocusedRow() = 0;
  virtual void SetSearchText(const std::u16string& text) = 0;
  virtual void SetSearchEnabled(bool enabled) = 0;
  // pressed unset: the button keeps its state.
  virtual void SetSearchButton(bool enabled, std::optional<bool> pressed) = 0;
  virtual void ReleaseStillPicture() = 0;
  // Runs the task once the messages that wait in the window's queue have
  // been handled; at once where there is no window.
  virtual void Post(std::function<void()> task) { task(); }
  // Ends an in-place edit in progress, its text kept in the row it was
  // opened on; every change of the rows or their order comes after it.
  virtual void EndCellEdit() = 0;
  virtual void Close() = 0;
  virtual void OpenControlPanel() = 0;
  // The window's title bar.
  virtual void SetCaption(const std::u16string&) {}
};

struct TDesignedColumn {
  TAlignment Alignment;
  std::u16string Caption;
  int Width;
};

// The main window's state and commands, apart from its controls: the list
// store, the command objects, the list state, the refresh and the view
// commands. Its listings run on the runner given (at once without one).
class TMainWindowCore : public TObject, private IListingReceiver {
public:
  TMainWindowCore(IMainWindowView& view, TListingSources sources, std::unique_ptr<IListingRunner> runner = nullptr);

  TListStore List;
  TActionList Commands;      // the list's commands, in table order
  TActionList HelpCommands;  // the Help menu's two entries
  TAction *actProgramsAndFeatures, *actSaveAs, *actPreview, *actCopy, *actShowUpdates, *actAllColumnsView,
      *actRefresh, *actExit;
  TAction *actSelectAll, *actRemoveFromList, *actRename, *actAddFromFile, *actMoveUp, *actMoveDown, *actCompare,
      *actRunModify, *actRunUninstall, *actRunModifyOrUninstall, *actSimpleView, *actCustomView, *actRowNumbers,
      *actAllUsers, *actOtherWindows;
  TAction *actHelpContents, *actAbout;
  std::u16string HelpFile;

  // The construction steps that decide rather than draw.
  // The help file and the control-panel command's naming; returns
  // appwiz.cpl's icon number for the command's image, or -1 to keep the
  // designed image.
  int ChooseHelpAndControlPanel(std::u16string_view versionText, std::u16string_view programPath,
                                const std::function<bool(const std::u16string&)>& exists);
  // The designed columns, and the list's standard columns from them.
  void CaptureColumnHeaders();
  // The saved layout and row-number choice.
  void ApplySavedView();
  void FirstListing();

  // Busy, the rows gone, a listing started; the rows come with the
  // listing's batches, and its end makes the list ready again.
  void actRefreshExecute(TObject* Sender);
  // A listing in progress stops, without an end (the window goes).
  void StopListing() { runner_->Stop(); }
  // Ready again: the routines' buttons and the commands follow the row
  // focused then, and a close asked for meanwhile comes now.
  void SetListState(TListState state);
  TListState State() const { return state_; }
  // The user asks to close the window: true when it may close now; while a
  // listing or an application's routine holds the list it closes once the
  // list is ready again.
  bool CloseRequested();
  void ViewCommandExecute(TObject* Sender);
  void AllUsersExecute(TObject* Sender);
  // Another Windows' list (its folder chosen in the picker), or, while one
  // is shown, this PC's again.
  void OtherWindowsExecute(TObject* Sender);
  // The other Windows shown; null while this PC's list is.
  const TOtherWindows* OtherWindowsShown() const { return other_.get(); }
  // The layout the view commands show: the one checked, else the standard.
  TColumnLayout ShownLayout() const;
  void ListGesture(int gestureId);
  // A row an editing command adds, with the machine values it read once.
  void AddRow(const TApplicationRecord& args, const TMachineValues& machine);
  // The selection or focus changed, or the rows did.
  void SelectionChanged();
  // The Edit menu or the list's pop-up menu opens.
  void MenuOpening();
  void ShowRowCount();
  // The search button or Enter in the search field: the filter by the
  // field's text begins, or the one in force ends.
  void SearchToggle(const std::u16string& text);
  // The text the filter in force searched for; empty without a filter.
  const std::u16string& SearchText() const { return searchText_; }
  const std::vector<TDesignedColumn>& DesignedColumns() const { return designedColumns_; }
  IMainWindowView& View() { return view_; }

  // The column settings dialog (shown modally; true when it ends with OK).
  std::function<bool()> ShowColumnDialog;
  // The folder picker for another Windows' folder; empty when cancelled.
  std::function<std::u16string()> ChooseOtherWindowsFolder;
  // Another Windows is about to be listed: where its icons come from.
  std::function<void(TOtherWindows&)> PrepareOtherWindows;

private:
  void CreateCommands();
  void ApplyLayout(std::optional<TColumnLayout> layout);
  void BindHandlers();
  void ApplyEnabling(const TListStateDecision& decision);
  TListFacts Facts();
  void ShowListOf(std::shared_ptr<TOtherWindows> other);
  // The routines' buttons of the focused row.
  void ShowFocusedRowsRoutines();
  bool routinesUnavailableShown_ = false;  // the status bar says why the focused row has no routines
  // IListingReceiver
  void ListingRowsArrived(TListingBatch batch) override;
  void ListingEnded(std::exception_ptr error) override;

  IMainWindowView& view_;
  TListingSources sources_;
  std::unique_ptr<IListingRunner> runner_;
  std::vector<TDesignedColumn> designedColumns_;
  TListState state_ = TListState::Ready;
  // A close the user asked for while the list was not ready: it comes when
  // the list is ready again.
  bool closeWhenReady_ = false;
  std::u16string searchText_;
  // Another Windows shown, and the machine values it answers meanwhile
  // (its name in the rows, the reports and the save dialog).
  std::shared_ptr<TOtherWindows> other_;
  std::unique_ptr<TOtherWindowsPlatform> otherMachine_;
};

// The status text while the list is being made.
inline constexpr std::u16string_view ListingStatusText = u"一覧を作成しています。お待ちください...";

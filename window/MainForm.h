#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "list/ColumnLayout.h"
#include "list/ListStore.h"
#include "list/ApplicationRecord.h"
#include "window/Action.h"
#include "window/ListState.h"

// What the main window shows of its state; the Win32 window implements it
// and tests fake it.
class IFormView {
public:
  virtual ~IFormView() = default;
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
  // Lets the window handle what waits in its queue, between the steps of a
  // long job.
  virtual void HandleWaitingMessages() {}
  // Ends an in-place edit in progress, its text kept in the row it was
  // opened on; every change of the rows or their order comes after it.
  virtual void EndCellEdit() = 0;
  virtual void Close() = 0;
  virtual void OpenControlPanel() = 0;
};

// The collectors the refresh runs: the installed applications, then (when
// updates are shown) the updates into the same list.
struct TListingSources {
  std::function<void(const TListingEvent& listener)> Applications;
  std::function<void(TListStore& list, const TListingEvent& listener)> Updates;
};

struct TDesignedColumn {
  TAlignment Alignment;
  std::u16string Caption;
  int Width;
};

// The main window's state and commands, apart from its controls: the list
// store, the command objects, the list state, the refresh and the view
// commands.
class TMainForm : public TObject {
public:
  TMainForm(IFormView& view, TListingSources sources);

  TListStore List;
  TActionList Commands;      // the list's commands, in table order
  TActionList HelpCommands;  // the Help menu's two entries
  TAction *actProgramsAndFeatures, *actSaveAs, *actPreview, *actCopy, *actShowUpdates, *actAllColumnsView,
      *actRefresh, *actExit;
  TAction *actSelectAll, *actRemoveFromList, *actRename, *actAddFromFile, *actMoveUp, *actMoveDown, *actCompare,
      *actRunModify, *actRunUninstall, *actRunModifyOrUninstall, *actSimpleView, *actCustomView, *actRowNumbers;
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

  void actRefreshExecute(TObject* Sender);
  // Ready again: the routines' buttons and the commands follow the row
  // focused then, and a close asked for meanwhile comes now.
  void SetListState(TListState state);
  TListState State() const { return state_; }
  // The user asks to close the window: true when it may close now; while a
  // listing or an application's routine holds the list it closes once the
  // list is ready again.
  bool CloseRequested();
  void ViewCommandExecute(TObject* Sender);
  // The layout the view commands show: the one checked, else the standard.
  TColumnLayout ShownLayout() const;
  void ListGesture(int gestureId);
  // A listing's row; the machine values are read at the listing's first row.
  void AddListingRow(TObject* Sender, const TApplicationRecord& ListingArgs);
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
  IFormView& View() { return view_; }

  // The column settings dialog (shown modally; true when it ends with OK).
  std::function<bool()> ShowColumnDialog;

private:
  void CreateCommands();
  void ApplyLayout(std::optional<TColumnLayout> layout);
  void BindHandlers();
  void ApplyEnabling(const TListStateDecision& decision);
  // The routines' buttons of the focused row.
  void ShowFocusedRowsRoutines();
  void EndRefresh();

  IFormView& view_;
  TListingSources sources_;
  std::vector<TDesignedColumn> designedColumns_;
  TListState state_ = TListState::Ready;
  bool closeDue_ = false;
  std::u16string searchText_;
  std::optional<TMachineValues> listingMachine_;
};

// The status text while the list is being made.
inline constexpr std::u16string_view ListingStatusText = u"一覧を作成しています。お待ちください...";

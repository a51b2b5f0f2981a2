#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "inventory/ListingEvent.h"
#include "mainwindow/Action.h"
#include "mainwindow/ListStore.h"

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
  // Hidden while columns are rebuilt, so the rebuild is not painted.
  virtual void SetListVisible(bool visible) = 0;
  // The grid can take the focus and has a focused row.
  virtual bool GridHasFocusedRow() = 0;
  virtual void SetSearchText(const std::u16string& text) = 0;
  virtual void SetSearchEnabled(bool enabled) = 0;
  // pressed unset: the button keeps its state.
  virtual void SetSearchButton(bool enabled, std::optional<bool> pressed) = 0;
  virtual void ReleaseStillPicture() = 0;
  virtual void Close() = 0;
  virtual void OpenControlPanel() = 0;
};

// The collectors the refresh runs: the installed applications, then (when
// updates are shown) the updates into the same list.
struct TListingSources {
  std::function<void(const TListingEvent& listener)> Applications;
  std::function<void(TListView& list, const TListingEvent& listener)> Updates;
};

struct TColHeader {
  TAlignment Alignment;
  std::u16string Caption;
  int Width;
};

// The main window's state and commands, apart from its controls: the list
// store, the command objects, the list state, the refresh and the view
// commands.
class TfrmZIVAR : public TObject {
public:
  TfrmZIVAR(IFormView& view, TListingSources sources);

  TListView ListView1;
  TActionList ActionList1;  // the 21 commands, in list order
  TActionList HelpCommands;  // the Help menu's two entries
  TAction *actAppwiz, *actSaveAs, *actPreview, *actCopy, *actUpdate, *actWide, *actRefresh, *actExit;
  TAction *actSelect, *actRemove, *actRename, *actAdd, *actUp, *actDown, *actOpen, *actModify, *actDelete,
      *actModDel, *actKanso, *actCustom, *actNumber;
  TAction *mnuContents, *mnuAbout;
  std::vector<TColHeader> FColHeader;
  int FGroup = 2;
  std::u16string HelpFile;

  // Construction steps that decide rather than draw, in their order.
  // 1: help file and control-panel naming; returns appwiz.cpl's icon number
  // for image 0, or -1 to keep the designed image.
  int ChooseHelpAndControlPanel(std::u16string_view versionText, std::u16string_view programPath,
                                const std::function<bool(const std::u16string&)>& exists);
  void CaptureColumnHeaders();  // 2
  void ApplySavedView();        // 8 and 9
  void FirstListing();          // 16

  void actRefreshExecute(TObject* Sender);
  void SetListState(int state);
  void ViewCommandExecute(TObject* Sender);
  void ListGesture(int gestureId);
  void AddListingRow(TObject* Sender, const TListingEventArgs& ListingArgs);
  void ListViewChange(TObject* Sender);
  // Opening the Edit menu or the list's pop-up menu.
  void ListCommandExecute(TObject* Sender);
  void ShowRowCount();
  bool Busy() const { return FGroup == 1; }

  // The column settings dialog (shown modally; true when it ends with OK).
  std::function<bool()> ShowColumnDialog;

private:
  void CreateCommands();
  void ApplyLayout(int mode);
  void BindHandlers();
  void SetListingCommands(bool enabled);
  void EndRefresh();

  IFormView& view_;
  TListingSources sources_;
};

// The status text while the list is being made.
inline constexpr std::u16string_view ListingStatusText = u"一覧を作成しています。お待ちください...";

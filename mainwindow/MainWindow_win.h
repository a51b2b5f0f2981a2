#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "mainwindow/AnimatedPicture_win.h"
#include "mainwindow/CommandBinding_win.h"
#include "mainwindow/FKORVU.h"
#include "mainwindow/ImageList_win.h"
#include "mainwindow/VSTUtils_win.h"
#include "mainwindow/Window_win.h"

class TPanel;
class TSearchEdit;

// The main window frmZIVAR: the controls over the window's core (commands,
// list store, refresh, list state).
class TMainWindow : public TWindow, private IFormView {
public:
  // Builds the window (construction steps 1-15), shows it and runs the
  // first listing. quitOnClose ends the message loop when it closes.
  explicit TMainWindow(TListingSources sources, bool quitOnClose = true);
  ~TMainWindow() override;

  TfrmZIVAR& Form() { return form_; }
  // The run-time controls by name: "_CoolBar1", "_FlowPanel1", "_ToolBar3",
  // "_ToolButton11" (its toolbar), "_Edit1", "_ControlBar1", "ToolBar1",
  // "StatusBar1", "VirtualStringTree".
  HWND FindComponent(const std::u16string& name) const;
  // Keyboard shortcuts; true when the message was one.
  bool TranslateShortcut(MSG& msg) const;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
  void Construct();
  void AddDesignedImages();
  void ChooseHelpAndControlPanel();
  void CreateStatusBar();
  void CreateMenus();
  void CreateUninstallButtons();
  void CreateBandBar();
  void CreateToolBar();
  void CreateSearchBar();
  void CreateControlBar();
  void SetWindowFont();
  void MatchButtonHeights();
  void LayoutFlowPanel();
  void Layout();
  bool Command(WPARAM wp);
  bool Notify(NMHDR& hdr, LRESULT& result);
  void InitMenuPopup(HMENU menu);
  void Name(const std::u16string& name, HWND control) { components_[name] = control; }

  // IFormView
  void SetStatusText(const std::u16string& text) override;
  void SetBusyStatus(bool busy) override;
  void SetWaitCursor(bool wait) override;
  void RepaintList() override;
  void RefreshGrid() override;
  void SetListVisible(bool visible) override;
  bool GridHasFocusedRow() override;
  void SetSearchText(const std::u16string& text) override;
  void SetSearchEnabled(bool enabled) override;
  void SetSearchButton(bool enabled, std::optional<bool> pressed) override;
  void ReleaseStillPicture() override {}
  void Close() override;
  void OpenControlPanel() override;

  TfrmZIVAR form_;
  TImageListHandle images_;
  TCommandBinder binder_;
  bool quitOnClose_;
  HMENU popup_ = nullptr;
  HACCEL shortcuts_ = nullptr;
  HFONT font_ = nullptr;
  HWND status_ = nullptr, bands_ = nullptr, toolbar_ = nullptr, searchBar_ = nullptr, checkBox_ = nullptr;
  std::unique_ptr<TPanel> flowPanel_, controlBar_;
  std::unique_ptr<TSearchEdit> search_;
  std::unique_ptr<TAnimatedPicture> busy_;
  std::unique_ptr<TVSTUtils> grid_;
  std::map<std::u16string, HWND> components_;
  std::wstring statusText_;
  bool wait_ = false;
  bool closeDue_ = false;
};

// Window mode: COM for the thread, the main window over the system's
// collectors, the message loop; returns the exit code (0).
int RunWindowMode();
// The collectors the window lists with: the installed applications, then
// the Windows updates.
TListingSources SystemListingSources();

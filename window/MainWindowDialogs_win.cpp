// The main window's commands that open dialogs.
#include "base/IconTitleFont.h"
#include "base/OSVersion.h"
#include "base/WinText_win.h"
#include "window/ColumnDialog_win.h"
#include "window/HelpCommands_win.h"
#include "window/MainWindow_win.h"

void TMainWindow::BindDialogCommands() {
  form_.actAbout->OnExecute = [](TObject*) { ShowAboutBox(); };
  form_.actHelpContents->OnExecute = [this](TObject*) {
    if (!form_.HelpFile.empty()) ShowHelpContents(Handle(), form_.HelpFile);
  };
  // From Windows Vista on the dialog takes the window's font face.
  form_.ShowColumnDialog = [this] {
    std::wstring face = OSVersionNumber() >= 6.0 ? Wide(GetIconTitleFontName()) : std::wstring();
    return ShowColumnDialog(Handle(), form_.List, face);
  };
}

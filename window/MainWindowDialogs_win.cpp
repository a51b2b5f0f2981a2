// The main window's commands that open dialogs.
#include "base/IconTitleFont.h"
#include "base/OSVersion.h"
#include "base/WinText_win.h"
#include "inventory/UserSources_win.h"
#include "win32/FolderDialog_win.h"
#include "window/ColumnDialog_win.h"
#include "window/HelpCommands_win.h"
#include "window/MainWindow_win.h"

void TMainWindow::BindDialogCommands() {
  core_.actAbout->OnExecute = [](TObject*) { ShowAboutBox(); };
  core_.actHelpContents->OnExecute = [this](TObject*) {
    if (!core_.HelpFile.empty()) ShowHelpContents(Handle(), core_.HelpFile);
  };
  // From Windows Vista on the dialog takes the window's font face.
  core_.ShowColumnDialog = [this] {
    std::wstring face = OSVersionNumber() >= 6.0 ? Wide(GetIconTitleFontName()) : std::wstring();
    return ShowColumnDialog(Handle(), core_.List, face);
  };
  core_.ChooseOtherWindowsFolder = [this] {
    return ChooseFolder(Handle(), u"別の Windows のフォルダー (E:\\Windows など) を選んでください");
  };
  core_.PrepareOtherWindows = [](TOtherWindows& other) { other.IconOf = OtherWindowsIcons(other.Folder()); };
}

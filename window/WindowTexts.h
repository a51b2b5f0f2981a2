#pragma once
#include <functional>
#include <string>
#include <string_view>

// Small decisions of the main window that depend only on texts.

// "1,234 件見つかりました。", or "見つかりません。" for no rows.
std::u16string RowCountText(size_t rows);

// The status text while an application's own routine runs ("変更", "削除"
// or "変更と削除"), and the message when its application is no longer
// listed as its row says.
std::u16string RoutineRunningText(std::u16string_view name, std::u16string_view routine);
std::u16string ApplicationNotFoundText(std::u16string_view name);

// The window's caption: the program's title, and while another Windows is
// shown that PC's name and its Windows folder.
std::u16string MainWindowCaption(std::u16string_view otherComputerName, std::u16string_view otherWindowsFolder);
// The message for a folder chosen as another Windows that holds none.
std::u16string NotWindowsFolderText(std::u16string_view folder);

// The control-panel command's caption, hint and image by the Windows
// version text, compared as text.
struct TControlPanelNaming {
  std::u16string Caption, Hint;
  int IconNumber = -1;  // of appwiz.cpl; -1 keeps the designed image
};
TControlPanelNaming ControlPanelNaming(std::u16string_view versionText);

// The help file: the program's name with ".chm", else "ZIVAR.chm" beside it;
// empty when neither exists.
std::u16string ChooseHelpFile(std::u16string_view programPath, const std::function<bool(const std::u16string&)>& exists);

// The about box's eight lines, each ended by CR LF.
std::u16string AboutBoxText(std::u16string_view title, std::u16string_view productVersion,
                            std::u16string_view copyright);

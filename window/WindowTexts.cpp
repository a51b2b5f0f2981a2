/*
 * Builds the main window's Japanese user texts from plain values: the found-row count, status and
 * error messages, the caption and the about box. It also picks the control-panel command's naming
 * and the help file. Each function stands alone and keeps no state.
 */
#include "window/WindowTexts.h"

#include "base/AppMessage.h"
#include "base/Format.h"
#include "base/Text.h"

std::u16string RowCountText(size_t rows) {
  if (rows == 0) return u"見つかりません。";
  return FormatThousands(static_cast<unsigned long long>(rows)) + u" 件見つかりました。";
}

std::u16string RoutineRunningText(std::u16string_view name, std::u16string_view routine) {
  return FormatText(u"「%s」の%sを実行しています。お待ちください...", {name, routine});
}

std::u16string ApplicationNotFoundText(std::u16string_view name) {
  return FormatText(u"「%s」が見つかりません。一覧を最新の情報に更新してください。", {name});
}

std::u16string MainWindowCaption(std::u16string_view computerName, std::u16string_view folder) {
  // An empty folder means no other Windows is shown, so the title stands alone even when a
  // computer name is given.
  if (folder.empty()) return std::u16string(ApplicationTitle);
  if (computerName.empty()) return FormatText(u"%s - (%s)", {ApplicationTitle, folder});
  return FormatText(u"%s - [%s] (%s)", {ApplicationTitle, computerName, folder});
}

std::u16string NotWindowsFolderText(std::u16string_view folder) {
  return FormatText(u"%s は Windows のフォルダーではありません (System32\\config\\SOFTWARE がありません)。\r\n"
                    u"別の PC のディスクにある Windows のフォルダー (E:\\Windows など) を選んでください。",
                    {folder});
}

TControlPanelNaming ControlPanelNaming(std::u16string_view v) {
  const std::u16string caption = u"プログラムの追加と削除(&A)", hint = u"プログラムの追加と削除";
  if (v == u"5.0")
    return {ReplaceAll(caption, u"プログラム", u"アプリケーション"), ReplaceAll(hint, u"プログラム", u"アプリケーション"), 0};
  // Versions are compared as text, not as numbers: "6.1" is at least "6.0" and gets image 3, while
  // "5.1" gets the plain names and -1.
  if (v >= std::u16string_view(u"6.0"))
    return {ReplaceAll(caption, u"の追加と削除", u"と機能"), ReplaceAll(hint, u"の追加と削除", u"と機能"), 3};
  return {caption, hint, -1};
}

std::u16string ChooseHelpFile(std::u16string_view program, const std::function<bool(const std::u16string&)>& exists) {
  constexpr size_t npos = std::u16string_view::npos;
  size_t slash = program.find_last_of(u"\\/");
  size_t nameStart = slash == npos ? 0 : slash + 1;
  size_t dot = program.find_last_of(u'.');
  // A dot only counts if it lies inside the file name, so "C:\a.b\prog" gives "C:\a.b\prog.chm"
  // rather than "C:\a.chm".
  size_t stemEnd = dot != npos && dot >= nameStart ? dot : program.size();
  std::u16string own = std::u16string(program.substr(0, stemEnd)) + u".chm";
  if (exists(own)) return own;
  // The prefix up to nameStart keeps the folder with its trailing slash. With no slash at all, the
  // file name is relative.
  std::u16string zivar = std::u16string(program.substr(0, nameStart)) + u"ZIVAR.chm";
  return exists(zivar) ? zivar : std::u16string();
}

std::u16string AboutBoxText(std::u16string_view title, std::u16string_view productVersion,
                            std::u16string_view copyright) {
  const std::u16string_view lines[] = {u"", u"プログラムの追加と削除（プログラムと機能）で表示される、",
                                       u"アプリケーションの追加と削除の情報を、",
                                       u"CSVファイル、PDFファイル、プリンタ、クリップボード", u"に出力することができます。", u""};
  std::u16string text = std::u16string(title) + u" Version " + std::u16string(productVersion) + u"\r\n";
  // The empty entries become blank lines around the description.
  for (auto line : lines) text += std::u16string(line) + u"\r\n";
  return text + std::u16string(copyright) + u"\r\n";
}

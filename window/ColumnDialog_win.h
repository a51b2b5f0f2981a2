#pragma once
#include <windows.h>

#include <string>

#include "list/ListStore.h"

// The column settings dialog "詳細表示の設定", modal over its owner: the
// schema's columns with check marks, the four buttons, the width field,
// OK and キャンセル. fontFace empty: "ＭＳ Ｐゴシック". True when it ended
// with OK (the custom layout is then saved in the settings).
bool ShowColumnDialog(HWND owner, const TListStore& mainList, const std::wstring& fontFace);

// The dialog's controls, by id.
namespace column_dialog {
enum : int { Intro = 100, DetailsLabel, Columns, Up, Down, Show, Hide, WidthLabel, Width, Line };
constexpr int Ok = IDOK, Cancel = IDCANCEL;
}  // namespace column_dialog

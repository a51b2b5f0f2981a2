#include "window/ColumnDialog_win.h"

#include <commctrl.h>

#include <memory>
#include <vector>

#include "base/WinText_win.h"
#include "win32/Controls_win.h"
#include "win32/ErrorReport.h"
#include "win32/Window_win.h"
#include "window/ColumnDialog.h"

namespace {

using namespace column_dialog;

constexpr SIZE ClientSize{368, 376};

// The width field: digits only, at most three; anything else is refused
// without a sound, also when pasted.
class TWidthField : public TSubclass {
protected:
  LRESULT SubclassMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_CHAR && wp >= 0x20 && TColumnDialog::WidthDigits.find(static_cast<char16_t>(wp)) == std::u16string_view::npos)
      return 0;
    if (msg == WM_PASTE) {
      Paste();
      return 0;
    }
    return Next(msg, wp, lp);
  }

private:
  void Paste() {
    std::wstring digits;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) && OpenClipboard(Control())) {
      if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
          for (const wchar_t* p = text; *p; ++p)
            if (TColumnDialog::WidthDigits.find(static_cast<char16_t>(*p)) != std::u16string_view::npos) digits += *p;
          GlobalUnlock(data);
        }
      }
      CloseClipboard();
    }
    DWORD start = 0, end = 0;
    TEditCtl{Control()}.Selection(start, end);
    const int room = TColumnDialog::WidthMaxLength - (GetWindowTextLengthW(Control()) - static_cast<int>(end - start));
    if (room <= 0) return;
    digits.resize(std::min<size_t>(digits.size(), static_cast<size_t>(room)));
    TEditCtl{Control()}.ReplaceSelection(digits, true);
  }
};

class TColumnDialogWindow {
public:
  TColumnDialogWindow(const TListStore& mainList, std::wstring fontFace) : fontFace_(std::move(fontFace)) {
    model_.Fill(mainList);
  }
  ~TColumnDialogWindow() {
    if (font_) DeleteObject(font_);
  }

  bool Run(HWND owner) {
    // An empty template: the controls are made in pixels when it opens.
    struct alignas(4) {
      DLGTEMPLATE t;
      WORD menu = 0, cls = 0, title = 0;
    } tmpl{};
    tmpl.t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    tmpl.t.cx = 100;
    tmpl.t.cy = 100;
    LoadCommonControls();
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &tmpl.t, owner, Proc, reinterpret_cast<LPARAM>(this)) == IDOK;
  }

private:
  static INT_PTR CALLBACK Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(dlg, DWLP_USER, lp);
    auto* self = reinterpret_cast<TColumnDialogWindow*>(GetWindowLongPtrW(dlg, DWLP_USER));
    if (!self) return FALSE;
    try {
      return self->Message(dlg, msg, wp, lp);
    } catch (...) {
      ShowErrorReport();
      return TRUE;
    }
  }

  INT_PTR Message(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_INITDIALOG: Create(dlg); return FALSE;  // the focus is set in Create
      case WM_COMMAND: Command(LOWORD(wp), HIWORD(wp)); return TRUE;
      case WM_NOTIFY: {
        auto& hdr = *reinterpret_cast<NMHDR*>(lp);
        if (hdr.idFrom == Columns && hdr.code == LVN_ITEMCHANGED) ItemChanged(*reinterpret_cast<NMLISTVIEW*>(lp));
        return TRUE;
      }
    }
    return FALSE;
  }

  HWND Control(int id) const { return GetDlgItem(dlg_, id); }

  void Create(HWND dlg) {
    dlg_ = dlg;
    SetWindowTextW(dlg, L"詳細表示の設定");
    RECT r{0, 0, ClientSize.cx, ClientSize.cy};
    AdjustWindowRectEx(&r, GetWindowLongW(dlg, GWL_STYLE), FALSE, GetWindowLongW(dlg, GWL_EXSTYLE));
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(dlg, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h,
                 SWP_NOZORDER);

    struct TControlPlace {
      int id;
      const wchar_t *cls, *text;
      DWORD style, exStyle;
      RECT at;  // left, top, width, height
    };
    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    const TControlPlace places[] = {
        {Intro, L"STATIC", L"表示する詳細を選択してください。", WS_CHILD | WS_VISIBLE, 0, {8, 8, 300, 14}},
        {DetailsLabel, L"STATIC", L"詳細:", WS_CHILD | WS_VISIBLE, 0, {8, 40, 60, 14}},
        {Columns, WC_LISTVIEWW, L"",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
         WS_EX_CLIENTEDGE, {8, 56, 249, 233}},
        {Up, L"BUTTON", L"上へ(&U)", button, 0, {272, 56, 89, 25}},
        {Down, L"BUTTON", L"下へ(&D)", button, 0, {272, 88, 89, 25}},
        {Show, L"BUTTON", L"表示(&S)", button, 0, {272, 120, 89, 25}},
        {Hide, L"BUTTON", L"非表示(&H)", button, 0, {272, 152, 89, 25}},
        {WidthLabel, L"STATIC", L"選択した列の幅 (ピクセルで)(&W):", WS_CHILD | WS_VISIBLE, 0, {8, 304, 214, 14}},
        {Width, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
         {224, 304, 33, 20}},
        {Line, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, {8, 328, 353, 9}},
        {Ok, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, {168, 344, 89, 25}},
        {Cancel, L"BUTTON", L"キャンセル", button, 0, {272, 344, 89, 25}},
    };
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, fontFace_.empty() ? L"ＭＳ Ｐゴシック" : fontFace_.c_str(), LF_FACESIZE);
    font_ = CreateFontIndirectW(&lf);
    TWindowCtl{dlg}.SetFont(font_, false);
    for (const auto& s : places) {
      HWND c = CreateWindowExW(s.exStyle, s.cls, s.text, s.style, s.at.left, s.at.top, s.at.right, s.at.bottom, dlg,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)), GetModuleHandleW(nullptr), nullptr);
      TWindowCtl{c}.SetFont(font_, false);
    }
    TEditCtl{Control(Width)}.LimitText(TColumnDialog::WidthMaxLength);
    widthField_.Attach(Control(Width));

    HWND list = Control(Columns);
    SetExplorerTheme(list);
    TListViewCtl{list}.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 220;
    TListViewCtl{list}.InsertColumn(0, column);
    ShowRows();
    SetFocus(list);
  }

  // The model's rows into the list, the focused one selected and in view.
  void ShowRows() {
    HWND list = Control(Columns);
    ++updating_;
    TListViewCtl{list}.DeleteAllItems();
    const auto& rows = model_.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
      std::wstring caption = Wide(rows[i].Caption);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = caption.data();
      TListViewCtl{list}.InsertItem(item);
      SetCheck(static_cast<int>(i), rows[i].Checked);
    }
    const int focused = model_.Focused();
    if (focused >= 0) {
      TListViewCtl{list}.SetItemState(focused, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      TListViewCtl{list}.EnsureVisible(focused, false);
    }
    --updating_;
    ShowFocusedRow();
  }

  void SetCheck(int row, bool checked) {
    ++updating_;
    TListViewCtl{Control(Columns)}.SetItemState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
    --updating_;
  }

  // The buttons and the width field follow the focused row.
  void ShowFocusedRow() {
    TColumnDialog::TButtons b = model_.Buttons();
    EnableWindow(Control(Up), b.Up);
    EnableWindow(Control(Down), b.Down);
    EnableWindow(Control(Show), b.Show);
    EnableWindow(Control(Hide), b.Hide);
    ++updating_;
    SetWindowTextW(Control(Width), Wide(model_.WidthText()).c_str());
    --updating_;
  }

  void ItemChanged(const NMLISTVIEW& change) {
    if (updating_ || !(change.uChanged & LVIF_STATE) || change.iItem < 0) return;
    if ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) {
      const bool checked = (change.uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
      model_.SetChecked(change.iItem, checked);
      const bool kept = model_.Rows()[change.iItem].Checked;
      if (kept != checked) SetCheck(change.iItem, kept);
    }
    model_.SetFocused(TListViewCtl{Control(Columns)}.NextItem(-1, LVNI_FOCUSED));
    ShowFocusedRow();
  }

  void Command(int id, int code) {
    switch (id) {
      case Up:
      case Down:
        if (code != BN_CLICKED) return;
        model_.SetFocused(TListViewCtl{Control(Columns)}.NextItem(-1, LVNI_FOCUSED));
        id == Up ? model_.MoveUp() : model_.MoveDown();
        ShowRows();
        SetFocus(Control(Columns));
        return;
      case Show:
      case Hide:
        if (code != BN_CLICKED || model_.Focused() < 0) return;
        id == Show ? model_.Show() : model_.Hide();
        SetCheck(model_.Focused(), model_.Rows()[model_.Focused()].Checked);
        ShowFocusedRow();
        SetFocus(Control(Columns));
        return;
      case Width:
        if (code == EN_CHANGE && !updating_) model_.WidthTextChanged(U(WindowText(Control(Width)).c_str()));
        return;
      case Ok:
        if (model_.Ok() == TColumnDialog::TOkResult::Close) EndDialog(dlg_, IDOK);
        return;
      case Cancel: EndDialog(dlg_, IDCANCEL); return;
    }
  }

  TColumnDialog model_;
  std::wstring fontFace_;
  HWND dlg_ = nullptr;
  HFONT font_ = nullptr;
  TWidthField widthField_;
  int updating_ = 0;
};

}  // namespace

bool ShowColumnDialog(HWND owner, const TListStore& mainList, const std::wstring& fontFace) {
  TColumnDialogWindow dialog(mainList, fontFace);
  return dialog.Run(owner);
}

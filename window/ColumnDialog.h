#pragma once
#include <string>
#include <vector>

#include "list/ListStore.h"

// The column settings dialog apart from its controls: the rows it lists,
// the rules of its buttons and width field, and what OK writes. The Win32
// dialog (ColumnDialog_win) shows this state and passes the user's actions
// on.
class TColumnDialog {
public:
  struct TRow {
    std::u16string Caption;
    bool Checked = false;
    int Width = 0;  // signed; its absolute value is the width in pixels
  };
  struct TButtons {
    bool Up = false, Down = false, Show = false, Hide = false;
  };
  enum class TOkResult { Close, StayOpen };

  // The rows from the settings' column section, or, without one, from the
  // schema with the main list's current columns checked at their widths;
  // the name column first. The first row is focused. A width that is not a
  // whole number throws EConvertError.
  void Fill(const TListStore& mainList);

  const std::vector<TRow>& Rows() const { return rows_; }
  int Focused() const { return focused_; }
  void SetFocused(int row);  // -1: none
  // A row's check mark changed (mouse, space bar); the name row stays checked.
  void SetChecked(int row, bool checked);
  TButtons Buttons() const;
  // The width field's text for the focused row; empty without one.
  std::u16string WidthText() const;
  // The width field changed: the focused row's width (0 for an empty field).
  void WidthTextChanged(const std::u16string& text);
  // The buttons; each acts on the focused row and moves the focus with it.
  void MoveUp();
  void MoveDown();
  void Show();
  void Hide();
  // OK: asks (through the application's message box) before the settings
  // file is first created; writes the column section and the layout mode.
  // StayOpen when the user cancelled the question.
  TOkResult Ok();

  // The width field takes these characters only, at most this many.
  static constexpr std::u16string_view WidthDigits = u"0123456789";
  static constexpr int WidthMaxLength = 3;

private:
  void Move(int from, int to);
  std::vector<TRow> rows_;
  int focused_ = -1;
};

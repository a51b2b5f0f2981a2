#pragma once
#include <windows.h>

#include <functional>

#include "win32/Window_win.h"

// A plain panel that holds controls and passes their notifications on to
// the window that handles them; transparent over a band bar, or opaque.
class TPanel : public TWindow {
public:
  TPanel(HWND parent, HWND target, bool transparent);

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
  void PaintBackground(HDC dc);
  HWND target_;
  bool transparent_;
};

// The search field: Enter goes to OnEnter (and makes no sound).
class TSearchEdit : public TSubclass {
public:
  std::function<void()> OnEnter;

protected:
  LRESULT SubclassMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

#pragma once
#include <windows.h>

#include <functional>
#include <string>

// A window bound to a C++ object: one trampoline for every class of the
// program binds the object at WM_NCCREATE and hands each message to
// HandleMessage. No exception leaves a window procedure: the general error
// report shows it.
class TWindow {
public:
  TWindow() = default;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  virtual ~TWindow();
  HWND Handle() const { return hwnd_; }

protected:
  HWND CreateBound(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* title, HWND parent,
                   HMENU menu, RECT bounds);
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd_, msg, wp, lp); }

private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
};

// Posts a task to a window of this program from any thread: it runs on the
// window's thread, among the window's messages, in the order posted. A
// task for a window that is gone is dropped; so are the tasks still waiting
// when the window's object ends (stop whatever posts them first).
bool PostTask(HWND window, std::function<void()> task);

// A control of the system's classes whose messages an object wants to see
// first; the subclass ends with the control.
class TSubclass {
public:
  TSubclass() = default;
  TSubclass(const TSubclass&) = delete;
  TSubclass& operator=(const TSubclass&) = delete;
  virtual ~TSubclass();
  void Attach(HWND control);
  HWND Control() const { return control_; }

protected:
  virtual LRESULT SubclassMessage(UINT msg, WPARAM wp, LPARAM lp) { return Next(msg, wp, lp); }
  LRESULT Next(UINT msg, WPARAM wp, LPARAM lp);

private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
  HWND control_ = nullptr;
};

// The program module that holds the resources (the program itself, or
// duza.exe loaded as data by a test).
HINSTANCE ResourceModule();
void SetResourceModule(HINSTANCE module);

// Makes the common controls' window classes known (once).
void LoadCommonControls();

// Creates a child control of a system class.
HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, HWND parent, int id = 0,
                   DWORD exStyle = 0);

std::wstring WindowText(HWND hwnd);

// Theme services where the system has them (not on Windows 2000).
void SetExplorerTheme(HWND control);
void DrawParentBackground(HWND child, HDC dc);

#include <windows.h>

#include "mainwindow/MainWindow_win.h"
#include "startup/Entry.h"
#include "textout/ConZivar.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return RunProgram(TConZivar::List, RunWindowMode, reinterpret_cast<const void*>(&TConZivar::List));
}

#include <windows.h>

#include "app/Entry.h"
#include "console/ConsoleListing.h"
#include "window/MainWindow_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return RunProgram(RunConsoleListing, RunWindowMode, reinterpret_cast<const void*>(&RunConsoleListing));
}

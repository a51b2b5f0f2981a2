#include <windows.h>

#include "mainwindow/MainWindow_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return RunWindowMode(); }

#pragma once
// How our registry-backed manager starts an application's own routine: as
// the control panel does, through the shell's execute call with program and
// arguments apart (an uninstaller that asks for administrator rights gets
// the elevation prompt), owned by the window that asked, and waited for on
// a thread that is not that window's.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "inventory/ApplicationCommands.h"

// The files of this machine, and its system folder.
TProgramFiles SystemProgramFiles();

// A REG_EXPAND_SZ text with its environment variables filled in, as the
// system fills them in.
std::u16string ExpandEnvironmentText(const std::u16string& text);

// Starts the program and returns S_OK once it has ended; the calling thread
// handles no messages meanwhile. A program that
// does not exist or does not start is reported in a message box naming it,
// with the system's reason, and its error returned; a start the user
// cancelled (the elevation prompt declined) returns its error unreported.
HRESULT RunProgramAndWait(const TProgramCommand& command, HWND owner);

// The shell's execute call; tests put a recorder in. Returns the one before.
using TShellExecuteCall = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
TShellExecuteCall SetShellExecuteCall(TShellExecuteCall call);

#include "reports/ReportFile.h"

#include "base/WinText_win.h"

// The C library's narrow names are in the ANSI code page; the wide call
// takes every name the user can type.
std::FILE* OpenFileForWriting(const std::u16string& fileName) { return _wfopen(W(fileName), L"r+b"); }

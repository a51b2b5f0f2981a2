#include "win32/FileDialog_win.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "base/WinText_win.h"

// The filter's "|" become the dialog's NUL separators.
bool TFileDialog::Show(HWND owner, bool save) {
  std::wstring filter = Wide(Filter);
  for (wchar_t& c : filter)
    if (c == L'|') c = L'\0';
  filter.push_back(L'\0');
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring initial = Wide(FileName);
  std::copy(initial.begin(), initial.begin() + static_cast<long>(std::min(initial.size(), file.size() - 1)),
            file.begin());
  const std::wstring ext = Wide(DefaultExt);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | Flags;
  if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) {
    Error = CommDlgExtendedError();
    return false;
  }
  Error = 0;
  FileName = U(file.data());
  FilterIndex = static_cast<int>(ofn.nFilterIndex);
  return true;
}

#include "base/WinText_win.h"

std::u16string SystemErrorText(DWORD code) {
  wchar_t* buf = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  std::u16string text = n ? U(buf, n) : std::u16string();
  if (buf) LocalFree(buf);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) text.pop_back();
  return text;
}

// Most keys fit the first buffer, which saves the call that asks for the
// size: on Wine that call does all the work of the second.
std::string LocaleSortKey(LCID locale, DWORD flags, std::u16string_view text) {
  if (text.empty()) return {};
  auto src = reinterpret_cast<const wchar_t*>(text.data());
  const int n = static_cast<int>(text.size());
  char first[512];
  if (int size = LCMapStringW(locale, flags, src, n, reinterpret_cast<wchar_t*>(first), sizeof first); size > 0)
    return std::string(first, size);
  const int size = LCMapStringW(locale, flags, src, n, nullptr, 0);
  std::string key(size > 0 ? size : 0, '\0');
  if (size > 0 && LCMapStringW(locale, flags, src, n, reinterpret_cast<wchar_t*>(key.data()), size) == size) return key;
  return {};
}

#pragma once
// The one place where the program's UTF-16 text meets wchar_t (also UTF-16
// on Windows).
#include <windows.h>

#include <string>
#include <string_view>

inline const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
inline std::u16string U(const wchar_t* s) {
  return s ? std::u16string(reinterpret_cast<const char16_t*>(s)) : std::u16string();
}
inline std::u16string U(const wchar_t* s, size_t n) {
  return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}
inline std::wstring Wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

// LCMapStringW's sort key of the text under `flags` (LCMAP_SORTKEY and
// its options); empty when the system has none (an empty text).
std::string LocaleSortKey(LCID locale, DWORD flags, std::u16string_view text);

// The system's text for an error code (GetLastError, HRESULT), without its
// line break; empty when the system has none.
std::u16string SystemErrorText(DWORD code);

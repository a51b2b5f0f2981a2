#include "base/Com_win.h"

#include "base/Exception.h"
#include "base/Text.h"
#include "base/WinText_win.h"

LPWSTR CoTaskString(std::u16string_view text) {
  size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  auto s = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (!s) return nullptr;
  memcpy(s, text.data(), text.size() * sizeof(wchar_t));
  s[text.size()] = L'\0';
  return s;
}

std::u16string TakeCoString(LPWSTR& s) {
  std::u16string text = U(s);
  if (s) CoTaskMemFree(s);
  s = nullptr;
  return text;
}

void RaiseOleError(HRESULT hr) {
  std::u16string message = SystemErrorText(static_cast<DWORD>(hr));
  if (message.empty()) message = u"OLE エラー " + IntToStr(static_cast<unsigned long>(hr));
  throw EOSError(message, hr, "EOleSysError");
}

std::u16string GuidText(const GUID& guid) {
  std::u16string text;
  auto hex = [&text](unsigned long long value, int digits) {
    for (int i = digits - 1; i >= 0; --i) text += u"0123456789ABCDEF"[(value >> (4 * i)) & 0xF];
  };
  text += u'{';
  hex(guid.Data1, 8);
  text += u'-';
  hex(guid.Data2, 4);
  text += u'-';
  hex(guid.Data3, 4);
  text += u'-';
  for (int i = 0; i < 8; ++i) {
    if (i == 2) text += u'-';
    hex(guid.Data4[i], 2);
  }
  return text + u'}';
}

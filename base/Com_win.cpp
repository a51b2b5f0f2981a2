#include "base/Com_win.h"

#include "base/Exception.h"
#include "base/Text.h"
#include "base/WinText_win.h"

void RaiseOleError(HRESULT hr) {
  std::u16string message = SystemErrorText(static_cast<DWORD>(hr));
  if (message.empty()) message = u"OLE エラー " + IntToStr(static_cast<unsigned long>(hr));
  throw EOSError(message, hr, "EOleSysError");
}

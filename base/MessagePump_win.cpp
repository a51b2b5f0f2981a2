#include "base/MessagePump_win.h"

void ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the message loop
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void WaitForObjectOrMessage(HANDLE object) {
  MSG quit;
  if (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
    WaitForSingleObject(object, INFINITE);
  else
    MsgWaitForMultipleObjectsEx(1, &object, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void WaitHandlingMessages(HANDLE object) {
  while (WaitForSingleObject(object, 0) == WAIT_TIMEOUT) {
    ProcessMessages();
    WaitForObjectOrMessage(object);
  }
}

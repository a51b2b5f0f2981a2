#include "base/MessagePump_win.h"

#include <windows.h>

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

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

namespace {
// Often enough that a window paints and answers without a visible pause,
// even to a caller that sends it several messages one after the other
// (each waits for the next look at the queue); seldom enough that looking
// at the queue (a round trip on Wine) costs nothing next to the work.
constexpr DWORD ResponsiveInterval = 5;
thread_local int responsiveScopes = 0;
thread_local DWORD lastHandled = 0;
}  // namespace

// The first call handles what waits at once: a job that starts answers
// before its first interval has passed.
TResponsiveScope::TResponsiveScope() {
  if (responsiveScopes++ == 0) lastHandled = GetTickCount() - ResponsiveInterval;
}

TResponsiveScope::~TResponsiveScope() { --responsiveScopes; }

void KeepResponsive() {
  if (responsiveScopes == 0) return;
  DWORD now = GetTickCount();
  if (now - lastHandled < ResponsiveInterval) return;
  ProcessMessages();
  lastHandled = GetTickCount();
}

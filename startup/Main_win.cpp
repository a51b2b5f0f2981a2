#include <windows.h>

#include "startup/Entry.h"
#include "textout/ConZivar.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The window mode is not built yet: a start without a listing switch ends here.
  auto windowMode = [] { return 0; };
  return RunProgram(TConZivar::List, windowMode, reinterpret_cast<const void*>(&TConZivar::List));
}

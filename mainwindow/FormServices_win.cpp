#include <windows.h>

#include "mainwindow/FormServices.h"
#include "startup/WinText_win.h"

std::u16string IconTitleFontName() {
  LOGFONTW font{};
  if (!SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) return {};
  return U(font.lfFaceName);
}

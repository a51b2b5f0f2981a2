#include <windows.h>

#include "base/IconTitleFont.h"
#include "base/WinText_win.h"

std::u16string GetIconTitleFontName() {
  LOGFONTW font = {};
  if (!SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) return {};
  return U(font.lfFaceName);
}

#include <windows.h>

#include "startup/AppUtils.h"
#include "startup/WinText_win.h"

std::u16string GetIconTitleFontName() {
  LOGFONTW font = {};
  if (!SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) return {};
  return U(font.lfFaceName);
}

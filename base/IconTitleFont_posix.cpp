#include "base/IconTitleFont.h"

// No system fonts natively; the window that asks exists only on Windows.
std::u16string GetIconTitleFontName() { return {}; }

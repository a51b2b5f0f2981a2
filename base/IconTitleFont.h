#pragma once
#include <string>

// The face name of the system's icon-title font.
std::u16string GetIconTitleFontName();

#pragma once
#include <windows.h>

#include <string>

#include "base/Bitmap.h"

// True when the file holds at least one icon.
bool FileHasIcons(const std::u16string& path);
// Icon number `index` of the file (the small one where there is one) drawn
// at 16 x 16 on a white 24-bit picture; blank when none can be extracted.
TBitmap DrawIconBitmap(const std::u16string& path, int index);
// An icon handle drawn the same way.
TBitmap IconToBitmap(HICON icon, int size = 16);

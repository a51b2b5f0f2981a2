#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "startup/Bitmap.h"
#include "startup/Exception.h"

// A bitmap that cannot become image data.
class EPdfInvalidImageFormat : public Exception {
public:
  explicit EPdfInvalidImageFormat(std::u16string message)
      : Exception(std::move(message), "EPdfInvalidImageFormat") {}
};

// The picture an image object is made from: 1-, 4- and 8-bit pictures become
// 8-bit palette pictures, every other depth 24-bit. Throws for a picture whose
// depth or pixel buffer does not add up.
TBitmap ImageWorkingBitmap(const TBitmap& source);
// Rows from the top, unpadded: palette indices for 8 bits, R G B for 24.
std::vector<uint8_t> ImagePixelRows(const TBitmap& working);
// "<RRGGBB RRGGBB ... >" for all 256 entries of an 8-bit picture's palette.
std::string IndexedPaletteText(const TBitmap& bitmap);

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Bitmap.h"
#include "base/Exception.h"
#include "pdf/PdfDoc.h"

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

// An image factory, found in the class registry by name.
class TPdfImageCreator : public TObject {
public:
  // The image made from a picture; the base makes none.
  virtual std::unique_ptr<TPdfImage> CreateImage(const TBitmap& AImage);
};

// Pictures as image XObjects with raw pixel rows: RGB, or palette indices
// with an indexed colour space. Registered as "Pdf-Bitmap".
class TPdfBitmapImage : public TPdfImageCreator {
public:
  std::unique_ptr<TPdfImage> CreateImage(const TBitmap& AImage) override;
};

// Makes the image through the factory registered under AClassName.
std::unique_ptr<TPdfImage> CreatePdfImage(const TBitmap& AImage, std::u16string_view AClassName);
// [/Indexed /DeviceRGB 255 <...>] for an 8-bit picture's palette.
std::unique_ptr<TPdfArray> MakeIndexedColorSpace(const TBitmap& ABitmap);

void RegisterImageCreators(TPdfClassRegistry& ARegistry);

/*
 * Turns a bitmap into a PDF image XObject. ImageWorkingBitmap checks the source and copies it into
 * an 8-bit palette or 24-bit working picture; ImagePixelRows packs that picture's rows without
 * padding; IndexedPaletteText and MakeIndexedColorSpace turn its palette into an indexed colour
 * space. TPdfBitmapImage::CreateImage runs these steps in that order, and CreatePdfImage finds a
 * creator by the name RegisterImageCreators gave it.
 */
#include "pdf/PdfImages.h"

#include <algorithm>

namespace {

bool HasPalette(int bits) { return bits == 1 || bits == 4 || bits == 8; }

void CheckSource(const TBitmap& b) {
  bool depthOk = HasPalette(b.BitsPerPixel) || b.BitsPerPixel == 24 || b.BitsPerPixel == 32;
  if (!depthOk || b.Width < 0 || b.Height < 0)
    throw EPdfInvalidImageFormat(u"unsupported bitmap format.");
  // The buffer must hold Stride() bytes for each of the Height rows, so the row reads in
  // CopyPixels stay inside it.
  if (b.Pixels.size() < static_cast<size_t>(b.Stride()) * b.Height)
    throw EPdfInvalidImageFormat(u"bitmap data is incomplete.");
}

uint8_t IndexAt(const TBitmap& b, const uint8_t* row, int x) {
  // Indices are packed from the high bits of each byte down: for 4 bits and x = 3, bit is 12, so
  // byte 1 is read with shift 8 - 4 - 4 = 0, its low half; for 1 bit and x = 10, byte 1 with shift
  // 5. At 8 bits the byte is row[x].
  int bit = x * b.BitsPerPixel;
  int shift = 8 - b.BitsPerPixel - bit % 8;
  return static_cast<uint8_t>((row[bit / 8] >> shift) & ((1u << b.BitsPerPixel) - 1));
}

// Pixels are copied through their raw bytes: a palette picture keeps its
// indices (GetPixel would resolve them to colours), a 32-bit one drops alpha.
void CopyPixels(const TBitmap& from, TBitmap& to) {
  for (int y = 0; y < from.Height; ++y) {
    const uint8_t* src = from.Pixels.data() + static_cast<size_t>(y) * from.Stride();
    uint8_t* dst = to.Pixels.data() + static_cast<size_t>(y) * to.Stride();
    for (int x = 0; x < from.Width; ++x) {
      // The working picture is 8-bit exactly when the source has a palette depth.
      if (to.BitsPerPixel == 8) {
        dst[x] = IndexAt(from, src, x);
      } else {
        // A 24-bit pixel steps 3 bytes and a 32-bit one 4; only the first three are kept, in the
        // order they are stored.
        const uint8_t* p = src + x * (from.BitsPerPixel / 8);
        for (int i = 0; i < 3; ++i) dst[x * 3 + i] = p[i];
      }
    }
  }
}

const char kHex[] = "0123456789ABCDEF";

// Writes the low byte of value as two upper-case hex digits, so higher bits do not matter:
// 0x123456 shifted by 8 is 0x1234, giving "34".
void AppendHexByte(std::string& text, uint32_t value) {
  text += kHex[(value >> 4) & 0xF];
  text += kHex[value & 0xF];
}

}  // namespace

TBitmap ImageWorkingBitmap(const TBitmap& source) {
  CheckSource(source);
  int bits = HasPalette(source.BitsPerPixel) ? 8 : 24;
  TBitmap working = TBitmap::Create(source.Width, source.Height, bits);
  if (bits == 8) working.Palette = source.Palette;
  CopyPixels(source, working);
  return working;
}

std::vector<uint8_t> ImagePixelRows(const TBitmap& working) {
  size_t pixelBytes = working.BitsPerPixel == 8 ? 1 : 3;
  std::vector<uint8_t> data(pixelBytes * static_cast<size_t>(std::max(working.Width, 0)) *
                            static_cast<size_t>(std::max(working.Height, 0)));
  uint8_t* out = data.data();
  for (int y = 0; y < working.Height; ++y) {
    const uint8_t* row = working.Pixels.data() + static_cast<size_t>(y) * working.Stride();
    if (pixelBytes == 1) {
      out = std::copy(row, row + working.Width, out);
      continue;
    }
    for (int x = 0; x < working.Width; ++x, out += 3) {
      const uint8_t* p = row + x * 3;
      // The working picture keeps a pixel's bytes in the reverse of R G B, so they are swapped on
      // the way out.
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
    }
  }
  return data;
}

// Entries the palette does not have are written black.
std::string IndexedPaletteText(const TBitmap& bitmap) {
  if (bitmap.BitsPerPixel != 8) throw EPdfInvalidImageFormat(u"only 8 bit color image is allowed.");
  if (bitmap.Palette.empty()) throw EPdfInvalidImageFormat(u"failed to get Palette..");
  std::string text = "<";
  // All 256 entries are written whatever the palette's size, matching the highest index 255 that
  // MakeIndexedColorSpace declares.
  for (size_t i = 0; i < 256; ++i) {
    uint32_t rgb = i < bitmap.Palette.size() ? bitmap.Palette[i] : 0;
    // Each entry gives six hex digits, red from bits 16 to 23: 0xFF8000 becomes "FF8000 ".
    for (int shift : {16, 8, 0}) AppendHexByte(text, rgb >> shift);
    text += ' ';
  }
  return text + ">";
}

// ---------------------------------------------------------------------------
// Image objects

std::unique_ptr<TPdfImage> TPdfImageCreator::CreateImage(const TBitmap&) { return nullptr; }

// The dictionary reads Type, Subtype, ColorSpace, Width, Height,
// BitsPerComponent; a picture without rows has no colour space.
std::unique_ptr<TPdfImage> TPdfBitmapImage::CreateImage(const TBitmap& AImage) {
  auto image = std::make_unique<TPdfImage>(nullptr);
  TPdfDictionary& a = image->Attributes();
  a.AddNameItem(u"Type", u"XObject");
  a.AddNameItem(u"Subtype", u"Image");
  TBitmap working = ImageWorkingBitmap(AImage);
  std::vector<uint8_t> rows = ImagePixelRows(working);
  image->Stream().WriteBuffer(rows.data(), rows.size());
  if (working.BitsPerPixel == 8)
    a.AddItem(u"ColorSpace", MakeIndexedColorSpace(working));
  else if (working.Height > 0)
    a.AddNameItem(u"ColorSpace", u"DeviceRGB");
  a.AddNumberItem(u"Width", working.Width);
  a.AddNumberItem(u"Height", working.Height);
  a.AddNumberItem(u"BitsPerComponent", 8);
  return image;
}

std::unique_ptr<TPdfImage> CreatePdfImage(const TBitmap& AImage, std::u16string_view AClassName) {
  const auto* creatorClass = PdfClassRegistry().FindImageCreator(AClassName);
  if (!creatorClass) throw Exception(u"AddImage --InvalidImageClassName:" + std::u16string(AClassName));
  // A new creator is made for each call and released after it; the base TPdfImageCreator gives
  // nullptr.
  return (*creatorClass)()->CreateImage(AImage);
}

std::unique_ptr<TPdfArray> MakeIndexedColorSpace(const TBitmap& ABitmap) {
  auto table = std::make_unique<TPdfBinary>();
  table->Stream().Write(IndexedPaletteText(ABitmap));
  auto space = TPdfArray::CreateArray(nullptr);
  space->AddItem(TPdfName::CreateName(u"Indexed"));
  space->AddItem(TPdfName::CreateName(u"DeviceRGB"));
  space->AddItem(TPdfNumber::CreateNumber(255));
  space->AddItem(std::move(table));
  return space;
}

void RegisterImageCreators(TPdfClassRegistry& ARegistry) {
  ARegistry.RegisterImageCreator(u"Pdf-Bitmap", [] { return std::make_unique<TPdfBitmapImage>(); });
}

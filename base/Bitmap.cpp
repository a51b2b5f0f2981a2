#include "base/Bitmap.h"

TBitmap TBitmap::Create(int width, int height, int bitsPerPixel) {
  TBitmap b;
  b.Width = width < 0 ? 0 : width;
  b.Height = height < 0 ? 0 : height;
  b.BitsPerPixel = bitsPerPixel;
  b.Pixels.assign(static_cast<size_t>(b.Stride()) * b.Height, 0);
  if (bitsPerPixel <= 8) b.Palette.assign(size_t{1} << bitsPerPixel, 0);
  return b;
}

uint32_t TBitmap::GetPixel(int x, int y) const {
  const uint8_t* row = Pixels.data() + static_cast<size_t>(y) * Stride();
  switch (BitsPerPixel) {
    case 24:
    case 32: {
      const uint8_t* p = row + x * (BitsPerPixel / 8);
      return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    default: {
      int bit = x * BitsPerPixel;
      int shift = 8 - BitsPerPixel - bit % 8;
      unsigned index = (row[bit / 8] >> shift) & ((1u << BitsPerPixel) - 1);
      return index < Palette.size() ? Palette[index] : 0;
    }
  }
}

void TBitmap::SetPixel(int x, int y, uint32_t value) {
  uint8_t* row = Pixels.data() + static_cast<size_t>(y) * Stride();
  if (BitsPerPixel == 24 || BitsPerPixel == 32) {
    uint8_t* p = row + x * (BitsPerPixel / 8);
    p[0] = value & 0xFF;
    p[1] = (value >> 8) & 0xFF;
    p[2] = (value >> 16) & 0xFF;
    if (BitsPerPixel == 32) p[3] = 0xFF;
    return;
  }
  int bit = x * BitsPerPixel;
  int shift = 8 - BitsPerPixel - bit % 8;
  uint8_t mask = static_cast<uint8_t>(((1u << BitsPerPixel) - 1) << shift);
  row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~mask) | ((value << shift) & mask));
}

void TBitmap::Fill(uint32_t rgb) {
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) SetPixel(x, y, rgb);
}

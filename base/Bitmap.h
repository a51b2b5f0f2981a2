#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A device-independent picture: the row icons of a list's image list and the
// images a report draws. Rows run top-down with no padding between them.
// 1, 4 and 8 bits per pixel index Palette; 24 bits are B, G, R; 32 bits are
// B, G, R, A. Palette entries and pixel colours are 0x00RRGGBB.
struct TBitmap {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 24;
  std::vector<uint32_t> Palette;
  std::vector<uint8_t> Pixels;

  static TBitmap Create(int width, int height, int bitsPerPixel = 24);
  int Stride() const { return (Width * BitsPerPixel + 7) / 8; }
  bool Empty() const { return Width <= 0 || Height <= 0; }
  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t rgb);  // 24 and 32 bits: colour; else palette index
  void Fill(uint32_t rgb);
  bool operator==(const TBitmap&) const = default;
};

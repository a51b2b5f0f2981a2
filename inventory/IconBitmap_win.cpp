#include "inventory/IconBitmap_win.h"

#include <shellapi.h>

#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/IconReference.h"

bool FileHasIcons(const std::u16string& path) {
  return reinterpret_cast<UINT_PTR>(ExtractIconW(GetModuleHandleW(nullptr), W(path), static_cast<UINT>(-1))) != 0;
}

TBitmap IconToBitmap(HICON icon, int size) {
  TBitmap picture = TBitmap::Create(size, size, 24);
  picture.Fill(0xFFFFFF);
  if (!icon) return picture;

  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = size;
  bi.bmiHeader.biHeight = -size;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!dc || !dib) {
    if (dc) DeleteDC(dc);
    return picture;
  }
  HGDIOBJ old = SelectObject(dc, dib);
  RECT all = {0, 0, size, size};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  GdiFlush();
  auto src = static_cast<const uint8_t*>(bits);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = src + (y * size + x) * 4;
      picture.SetPixel(x, y, (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]);
    }
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
  return picture;
}

TBitmap DrawIconBitmap(const std::u16string& path, int index) {
  HICON small = nullptr, large = nullptr;
  ExtractIconExW(W(path), index, &large, &small, 1);
  HICON icon = small ? small : large;
  TBitmap picture = IconToBitmap(icon);
  if (small) DestroyIcon(small);
  if (large) DestroyIcon(large);
  return picture;
}

const TBitmap& TIconCache::Icon(const TApplicationRecord& record, const std::u16string& defaultIcon) {
  TIconLocation icon = ParseIconReference(record.Image, record.Image2, defaultIcon);
  if (MovePath) icon.Path = MovePath(icon.Path);
  if (!HasIcons(icon.Path) && !EndsWithText(icon.Path, u".ico")) icon.Path = u"msiexec.exe";
  auto key = std::make_pair(UpperAsciiText(icon.Path), icon.Index);
  auto it = drawn_.find(key);
  if (it == drawn_.end()) it = drawn_.emplace(key, DrawIconBitmap(icon.Path, icon.Index)).first;
  return it->second;
}

bool TIconCache::HasIcons(const std::u16string& path) {
  auto it = hasIcons_.find(UpperAsciiText(path));
  if (it == hasIcons_.end()) it = hasIcons_.emplace(UpperAsciiText(path), FileHasIcons(path)).first;
  return it->second;
}

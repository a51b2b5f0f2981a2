#include "window/ImageList_win.h"

TImageListHandle::TImageListHandle() : list_(ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 16, 64)) {}

TImageListHandle::~TImageListHandle() { ImageList_Destroy(list_); }

void TImageListHandle::Sync(const TImageList& store, int fixed) {
  int have = Count();
  if (store.Count() < have) {
    ImageList_SetImageCount(list_, store.Count() < fixed ? fixed : store.Count());
    have = Count();
  }
  for (int i = have; i < store.Count(); ++i) {
    HBITMAP dib = CreateDib(store[i]);
    ImageList_Add(list_, dib, nullptr);
    DeleteObject(dib);
  }
}

// A 32-bit picture whose alpha is zero everywhere was drawn without alpha:
// it is opaque, not invisible.
static bool HasAlpha(const TBitmap& b) {
  if (b.BitsPerPixel != 32) return false;
  for (size_t i = 3; i < b.Pixels.size(); i += 4)
    if (b.Pixels[i] != 0) return true;
  return false;
}

HBITMAP CreateDib(const TBitmap& b) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = b.Width;
  info.bmiHeader.biHeight = -b.Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return nullptr;
  auto* px = static_cast<uint32_t*>(bits);
  const bool alpha = HasAlpha(b);
  for (int y = 0; y < b.Height; ++y)
    for (int x = 0; x < b.Width; ++x) {
      uint32_t a = alpha ? b.Pixels[y * b.Stride() + x * 4 + 3] : 0xFF;
      px[y * b.Width + x] = b.GetPixel(x, y) | (a << 24);
    }
  return dib;
}

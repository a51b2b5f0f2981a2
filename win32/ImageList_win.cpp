#include "win32/ImageList_win.h"

TImageListHandle::TImageListHandle() : list_(ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 16, 64)) {}

TImageListHandle::~TImageListHandle() { ImageList_Destroy(list_); }

bool TImageListHandle::SetIcon(int index, HICON icon) {
  if (index >= Count()) ImageList_SetImageCount(list_, index + 1);
  return ReplaceIcon(index, icon);
}

void TImageListHandle::Sync(const TImageList& store, int fixed) {
  int have = Count();
  if (store.Count() < have) {
    ImageList_SetImageCount(list_, store.Count() < fixed ? fixed : store.Count());
    have = Count();
  }
  // New pictures side by side in one strip: one bitmap and one call for
  // all of them (each is a round trip on Wine).
  int from = have;
  while (from < store.Count()) {
    int to = from;
    while (to < store.Count() && store[to].Width == 16 && store[to].Height == 16) ++to;
    if (to == from) ++to;  // a picture of another size goes alone
    HBITMAP dib = CreateDib(store, from, to);
    ImageList_Add(list_, dib, nullptr);
    DeleteObject(dib);
    from = to;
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

namespace {

// Pictures [from, to) of the same height side by side in one 32-bit
// top-down DIB section, each opaque where it has no alpha of its own.
template <class At>
HBITMAP CreateStrip(At at, int from, int to) {
  int width = 0;
  for (int i = from; i < to; ++i) width += at(i).Width;
  const int height = to > from ? at(from).Height : 0;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return nullptr;
  auto* px = static_cast<uint32_t*>(bits);
  for (int i = from, left = 0; i < to; left += at(i).Width, ++i) {
    const TBitmap& b = at(i);
    const bool alpha = HasAlpha(b);
    for (int y = 0; y < b.Height && y < height; ++y)
      for (int x = 0; x < b.Width; ++x) {
        uint32_t a = alpha ? b.Pixels[y * b.Stride() + x * 4 + 3] : 0xFF;
        px[y * width + left + x] = b.GetPixel(x, y) | (a << 24);
      }
  }
  return dib;
}

}  // namespace

HBITMAP CreateDib(const TBitmap& b) {
  return CreateStrip([&](int) -> const TBitmap& { return b; }, 0, 1);
}

HBITMAP CreateDib(const TImageList& store, int from, int to) {
  return CreateStrip([&](int i) -> const TBitmap& { return store[i]; }, from, to);
}

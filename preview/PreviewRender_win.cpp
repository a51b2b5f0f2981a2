#include "preview/PreviewRender_win.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <variant>

#include "base/WinText_win.h"

namespace {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

RECT Normalized(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// 32-bit pictures lose their alpha over white paper; the rest keep their
// form, rows padded to four bytes as the system wants them.
void Convert(const TBitmap& b, std::vector<uint8_t>& info, std::vector<uint8_t>& bits) {
  const bool alpha = b.BitsPerPixel == 32;
  const int bpp = alpha ? 24 : b.BitsPerPixel;
  const int colours = bpp <= 8 ? 1 << bpp : 0;
  info.assign(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD), 0);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  *h = {sizeof(BITMAPINFOHEADER), b.Width, -b.Height, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
  auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
  for (int i = 0; i < colours && i < static_cast<int>(b.Palette.size()); ++i) {
    uint32_t c = b.Palette[i];
    table[i] = {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
  }
  const int stride = ((b.Width * bpp + 31) / 32) * 4;
  bits.assign(static_cast<size_t>(stride) * b.Height, 0);
  for (int y = 0; y < b.Height; ++y) {
    const uint8_t* src = b.Pixels.data() + static_cast<size_t>(y) * b.Stride();
    uint8_t* dst = bits.data() + static_cast<size_t>(y) * stride;
    if (!alpha) {
      std::memcpy(dst, src, b.Stride());
      continue;
    }
    for (int x = 0; x < b.Width; ++x, src += 4, dst += 3)
      for (int k = 0; k < 3; ++k) dst[k] = static_cast<uint8_t>((src[k] * src[3] + 255 * (255 - src[3])) / 255);
  }
}

}  // namespace

TPageRenderer::~TPageRenderer() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

int TPageRenderer::X(int v) const { return Origin.x + static_cast<int>(std::lround(v * ScaleX)); }
int TPageRenderer::Y(int v) const { return Origin.y + static_cast<int>(std::lround(v * ScaleY)); }

void TPageRenderer::Draw(HDC dc, const TPreviewPage& page) {
  int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  for (const TPreviewOp& op : page)
    std::visit(Overload{[&](const TTextOp& o) { Text(dc, o); }, [&](const TFillOp& o) { Fill(dc, o); },
                        [&](const TLineOp& o) { Line(dc, o); }, [&](const TBitmapOp& o) { Picture(dc, o); }},
               op);
  RestoreDC(dc, saved);
}

// The recorded height is the character height: a negative font height,
// in pixels down.
HFONT TPageRenderer::Font(const TPreviewFont& font) {
  int height = std::max(1, static_cast<int>(std::lround(font.Height * ScaleY)));
  auto key = std::make_pair(font.Name, height);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  LOGFONTW lf{};
  lf.lfHeight = -height;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  std::wstring face = Wide(font.Name).substr(0, LF_FACESIZE - 1);
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  return fonts_[key] = CreateFontIndirectW(&lf);
}

void TPageRenderer::Text(HDC dc, const TTextOp& op) {
  if (op.Text.empty()) return;
  SelectObject(dc, Font(op.Font));
  SetTextColor(dc, op.Font.Color);
  const std::wstring text = Wide(op.Text);
  const int n = static_cast<int>(text.size());
  const int x = X(op.Rect.Left), y = Y(op.Rect.Top);
  switch (op.Placement) {
    case TTextPlacement::LeftTop:
      SetTextAlign(dc, TA_LEFT | TA_TOP);
      TextOutW(dc, x, y, text.c_str(), n);
      return;
    case TTextPlacement::CenterTop: {
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str(), n, &size);
      SetTextAlign(dc, TA_LEFT | TA_TOP);
      TextOutW(dc, x - (size.cx + 1) / 2, y, text.c_str(), n);
      return;
    }
    case TTextPlacement::RightTop:
      SetTextAlign(dc, TA_RIGHT | TA_TOP);
      TextOutW(dc, x, y, text.c_str(), n);
      return;
    default: break;
  }
  RECT r{x, y, X(op.Rect.Right), Y(op.Rect.Bottom)};
  if (r.left > r.right || r.top > r.bottom) return;
  UINT align = op.Placement == TTextPlacement::RectRight ? DT_RIGHT
               : op.Placement == TTextPlacement::RectCenter ? DT_CENTER
                                                            : DT_LEFT;
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  DrawTextW(dc, text.c_str(), n, &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TPageRenderer::Fill(HDC dc, const TFillOp& op) {
  RECT r = Normalized({X(op.Rect.Left), Y(op.Rect.Top), X(op.Rect.Right), Y(op.Rect.Bottom)});
  HBRUSH brush = CreateSolidBrush(op.Color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A thin line: 0.1 mm wide across its run, at least one device pixel.
void TPageRenderer::Line(HDC dc, const TLineOp& op) {
  const double across = op.Ends.Top == op.Ends.Bottom ? ScaleY : op.Ends.Left == op.Ends.Right ? ScaleX
                                                                                                : std::min(ScaleX, ScaleY);
  HPEN pen = CreatePen(PS_SOLID, std::max(1, static_cast<int>(std::lround(across))), op.Color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, X(op.Ends.Left), Y(op.Ends.Top), nullptr);
  LineTo(dc, X(op.Ends.Right), Y(op.Ends.Bottom));
  SelectObject(dc, old);
  DeleteObject(pen);
}

const TPageRenderer::TDib& TPageRenderer::Dib(const TBitmap& bitmap) {
  auto it = dibs_.find(&bitmap);
  if (it != dibs_.end()) return it->second;
  TDib& dib = dibs_[&bitmap];
  Convert(bitmap, dib.Info, dib.Bits);
  return dib;
}

void TPageRenderer::Picture(HDC dc, const TBitmapOp& op) {
  if (!op.Bitmap || op.Bitmap->Empty()) return;
  if (!dibs_.count(op.Bitmap.get())) held_.push_back(op.Bitmap);
  const TDib& dib = Dib(*op.Bitmap);
  RECT r{X(op.Rect.Left), Y(op.Rect.Top), X(op.Rect.Right), Y(op.Rect.Bottom)};
  StretchDIBits(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, op.Bitmap->Width, op.Bitmap->Height,
                dib.Bits.data(), reinterpret_cast<const BITMAPINFO*>(dib.Info.data()), DIB_RGB_COLORS, SRCCOPY);
}

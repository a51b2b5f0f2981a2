#include "win32/AnimatedPicture_win.h"

#include <objidl.h>
#include <gdiplus.h>

namespace {

constexpr UINT_PTR FrameTimer = 1;

// GDI+ for the whole process, started on first use.
void StartGdiplus() {
  static ULONG_PTR token = [] {
    ULONG_PTR t = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&t, &input, nullptr);
    return t;
  }();
  (void)token;
}

// A stream over a copy of the resource's bytes.
void OpenResourceStream(const wchar_t* type, const wchar_t* name, TComPtr<IStream>& stream) {
  HRSRC res = FindResourceW(ResourceModule(), name, type);
  if (!res) return;
  DWORD size = SizeofResource(ResourceModule(), res);
  const void* data = LockResource(LoadResource(ResourceModule(), res));
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!data || !copy) {
    if (copy) GlobalFree(copy);
    return;
  }
  memcpy(GlobalLock(copy), data, size);
  GlobalUnlock(copy);
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, stream.Put()))) GlobalFree(copy);
}

}  // namespace

TAnimatedPicture::TAnimatedPicture(HWND parent, const wchar_t* type, const wchar_t* name, POINT at) {
  StartGdiplus();
  Load(type, name);
  CreateBound(L"DuzaAnimatedPicture", 0, WS_CHILD | WS_CLIPSIBLINGS, L"", parent, nullptr,
              {at.x, at.y, at.x + 16, at.y + 16});
}

TAnimatedPicture::~TAnimatedPicture() {
  if (Handle()) KillTimer(Handle(), FrameTimer);
  image_.reset();
}

void TAnimatedPicture::Load(const wchar_t* type, const wchar_t* name) {
  OpenResourceStream(type, name, stream_);
  if (!stream_) return;
  image_.reset(Gdiplus::Image::FromStream(stream_.Get()));
  GUID dimension = Gdiplus::FrameDimensionTime;
  UINT frames = image_->GetFrameCount(&dimension);
  delays_.assign(frames ? frames : 1, 100);
  UINT size = image_->GetPropertyItemSize(PropertyTagFrameDelay);
  if (size == 0) return;
  std::vector<BYTE> buffer(size);
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
  if (image_->GetPropertyItem(PropertyTagFrameDelay, size, item) != Gdiplus::Ok) return;
  auto* hundredths = static_cast<const UINT*>(item->value);
  for (size_t i = 0; i < delays_.size() && (i + 1) * sizeof(UINT) <= item->length; ++i)
    delays_[i] = hundredths[i] ? static_cast<int>(hundredths[i]) * 10 : 100;
}

int TAnimatedPicture::Speed() const { return delays_.empty() ? 100 : delays_[frame_ % delays_.size()]; }

void TAnimatedPicture::SetVisible(bool visible) {
  if (visible == Visible()) return;
  ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
  if (visible)
    SetTimer(Handle(), FrameTimer, Speed(), nullptr);
  else
    KillTimer(Handle(), FrameTimer);
}

void TAnimatedPicture::NextFrame() {
  if (!image_ || delays_.empty()) return;
  frame_ = (frame_ + 1) % delays_.size();
  GUID dimension = Gdiplus::FrameDimensionTime;
  image_->SelectActiveFrame(&dimension, frame_);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TAnimatedPicture::Paint(HDC dc) {
  DrawParentBackground(Handle(), dc);
  if (!image_) return;
  Gdiplus::Graphics g(dc);
  g.DrawImage(image_.get(), 0, 0, 16, 16);
}

LRESULT TAnimatedPicture::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      Paint(dc);
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_TIMER:
      if (wp != FrameTimer) break;
      NextFrame();
      SetTimer(Handle(), FrameTimer, Speed(), nullptr);
      return 0;
  }
  return Default(msg, wp, lp);
}

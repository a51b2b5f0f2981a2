#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "base/Com_win.h"
#include "win32/Window_win.h"

namespace Gdiplus {
class Image;
}

// An animated GIF from the program's resources, drawn transparent over its
// parent and stepped by a timer while it is visible.
class TAnimatedPicture : public TWindow {
public:
  TAnimatedPicture(HWND parent, const wchar_t* type, const wchar_t* name, POINT at);
  ~TAnimatedPicture() override;

  void SetVisible(bool visible);
  bool Visible() const { return IsWindowVisible(Handle()) != FALSE; }
  int FrameCount() const { return static_cast<int>(delays_.size()); }
  int Frame() const { return static_cast<int>(frame_); }
  // Milliseconds the current frame stays; 100 when the picture says nothing.
  int Speed() const;
  void NextFrame();

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
  void Load(const wchar_t* type, const wchar_t* name);
  void Paint(HDC dc);

  TComPtr<IStream> stream_;
  std::unique_ptr<Gdiplus::Image> image_;
  std::vector<int> delays_;
  unsigned frame_ = 0;
};

#pragma once
#include <windows.h>
#include <commctrl.h>

#include "list/ListStore.h"

// The window's 16 x 16 image list: the fixed toolbar and menu images, then
// the row icons that the list store holds, copied over as the store grows.
class TImageListHandle {
public:
  TImageListHandle();
  ~TImageListHandle();
  TImageListHandle(const TImageListHandle&) = delete;
  TImageListHandle& operator=(const TImageListHandle&) = delete;

  HIMAGELIST Handle() const { return list_; }
  int Count() const { return ImageList_GetImageCount(list_); }
  bool ReplaceIcon(int index, HICON icon) { return ImageList_ReplaceIcon(list_, index, icon) >= 0; }
  // Puts the icon at that position, growing the list to hold it.
  bool SetIcon(int index, HICON icon);
  COLORREF SetBkColor(COLORREF colour) { return ImageList_SetBkColor(list_, colour); }
  // Makes the list hold exactly the store's images from position `fixed` on.
  void Sync(const TImageList& store, int fixed);

private:
  HIMAGELIST list_;
};

// A 32-bit top-down DIB section of a picture (opaque where the picture has
// no alpha of its own).
HBITMAP CreateDib(const TBitmap& bitmap);
// Pictures [from, to) of the store side by side in one such section.
HBITMAP CreateDib(const TImageList& store, int from, int to);

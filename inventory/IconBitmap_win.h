#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "base/Bitmap.h"
#include "list/ApplicationRecord.h"

// True when the file holds at least one icon.
bool FileHasIcons(const std::u16string& path);
// Icon number `index` of the file (the small one where there is one) drawn
// at 16 x 16 on a white 24-bit picture; blank when none can be extracted.
TBitmap DrawIconBitmap(const std::u16string& path, int index);
// An icon handle drawn the same way.
TBitmap IconToBitmap(HICON icon, int size = 16);

// Icons already drawn during one listing, by file and index: many entries
// share one (every Windows Installer product shows msiexec.exe's), and
// reading an icon out of a file is the slowest step of an entry. A file
// without icons shows msiexec.exe's.
class TIconCache {
public:
  // Where the files an entry names are found (another Windows' disk);
  // unset: as named.
  std::function<std::u16string(const std::u16string&)> MovePath;

  const TBitmap& Icon(const TApplicationRecord& record, const std::u16string& defaultIcon);

private:
  bool HasIcons(const std::u16string& path);
  std::map<std::u16string, bool> hasIcons_;
  std::map<std::pair<std::u16string, int>, TBitmap> drawn_;
};

#include "inventory/FileVersionInfo_win.h"

#include <shellapi.h>

#include "base/WinText_win.h"
#include "inventory/VersionTranslation.h"

TFileVersionInfo::~TFileVersionInfo() { ReleaseIcons(); }

void TFileVersionInfo::ReleaseIcons() {
  if (largeIcon_) DestroyIcon(largeIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
  largeIcon_ = smallIcon_ = nullptr;
}

void TFileVersionInfo::SetFileName(const std::u16string& fileName) {
  fileName_ = fileName;
  block_.clear();
  hasVersionInfo_ = false;
  ReleaseIcons();
  const std::wstring path = Wide(fileName);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0) return;
  block_.resize(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block_.data())) {
    block_.clear();
    return;
  }
  hasVersionInfo_ = true;
  for (UINT kind : {SHGFI_LARGEICON, SHGFI_SMALLICON}) {
    SHFILEINFOW info{};
    if (SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | kind))
      (kind == SHGFI_LARGEICON ? largeIcon_ : smallIcon_) = info.hIcon;
  }
}

std::u16string TFileVersionInfo::Translation(uint16_t language) const {
  if (block_.empty()) return {};
  void* data = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation", &data, &length) || !data) return {};
  std::vector<TTranslation> list;
  const auto* words = static_cast<const WORD*>(data);
  for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) list.push_back({words[i], words[i + 1]});
  return TranslationKey(list, language);
}

std::u16string TFileVersionInfo::GetVersionInfo(std::u16string_view key) const {
  const std::u16string translation = Translation(GetUserDefaultLangID());
  if (translation.empty()) return {};
  const std::wstring query = Wide(u"\\StringFileInfo\\" + translation + u"\\" + std::u16string(key));
  void* data = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block_.data(), query.c_str(), &data, &length) || !data || length == 0) return {};
  const auto* text = static_cast<const wchar_t*>(data);
  std::wstring value(text, length);
  if (const size_t end = value.find(L'\0'); end != std::wstring::npos) value.resize(end);
  return U(value.c_str());
}

#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text fields of a file's version resource, in the string table of the
// user's language where it has one, and the file's shell icons. Setting the
// file name loads everything; a file without version information has empty
// strings and no icons.
class TFileVersionInfo {
public:
  TFileVersionInfo() = default;
  explicit TFileVersionInfo(const std::u16string& fileName) { SetFileName(fileName); }
  ~TFileVersionInfo();
  TFileVersionInfo(const TFileVersionInfo&) = delete;
  TFileVersionInfo& operator=(const TFileVersionInfo&) = delete;

  void SetFileName(const std::u16string& fileName);
  const std::u16string& FileName() const { return fileName_; }
  bool HasVersionInfo() const { return hasVersionInfo_; }
  const std::vector<uint8_t>& VersionInfo() const { return block_; }
  // The string named key; empty without version information, translation
  // list or such a string.
  std::u16string GetVersionInfo(std::u16string_view key) const;

  std::u16string CompanyName() const { return GetVersionInfo(u"CompanyName"); }
  std::u16string FileDescription() const { return GetVersionInfo(u"FileDescription"); }
  std::u16string FileVersion() const { return GetVersionInfo(u"FileVersion"); }
  std::u16string InternalName() const { return GetVersionInfo(u"InternalName"); }
  std::u16string LegalCopyright() const { return GetVersionInfo(u"LegalCopyright"); }
  std::u16string LegalTrademarks() const { return GetVersionInfo(u"LegalTrademarks"); }
  std::u16string OriginalFileName() const { return GetVersionInfo(u"OriginalFileName"); }
  std::u16string ProductName() const { return GetVersionInfo(u"ProductName"); }
  std::u16string ProductVersion() const { return GetVersionInfo(u"ProductVersion"); }
  std::u16string Comments() const { return GetVersionInfo(u"Comments"); }
  // Owned by this object; null when there is none.
  HICON LargeIcon() const { return largeIcon_; }
  HICON SmallIcon() const { return smallIcon_; }

  // The translation key chosen for a language (the user's by default).
  std::u16string Translation(uint16_t language) const;

private:
  void ReleaseIcons();

  std::u16string fileName_;
  std::vector<uint8_t> block_;
  bool hasVersionInfo_ = false;
  HICON largeIcon_ = nullptr, smallIcon_ = nullptr;
};

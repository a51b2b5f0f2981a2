#include "list/ApplicationRecord.h"

#include "base/Format.h"
#include "base/Platform.h"

void ShowEntryWarning(const std::u16string& warning) { AppMessageBox(warning, u"", mb::Ok | mb::IconWarning); }

std::optional<TFilteredOut> ListingFilterVerdict(const TApplicationRecord& args, bool showUpdates) {
  if (showUpdates) return std::nullopt;
  if (!args.PlainApplication) return TFilteredOut::NotInstalled;
  if (!args.ParentKeyName.empty()) return TFilteredOut::HasParent;
  return std::nullopt;
}

std::u16string FormatSize(uint64_t bytes) { return FormatThousands(static_cast<unsigned long long>(bytes)); }

std::u16string FormatSizeMB(uint64_t bytes) {
  constexpr uint64_t mb = 1048576, hundredMB = 104857600, top = 4294967295ULL;
  if (bytes == 0 || bytes > top) return {};
  if (bytes < hundredMB) return FormatThousands2(static_cast<double>(bytes) / mb) + u"MB";
  return FormatThousands(static_cast<unsigned long long>(bytes / mb)) + u".00MB";
}

std::u16string FormatTimesUsed(int32_t count) { return count < 0 ? std::u16string() : FormatThousands(static_cast<long long>(count)); }

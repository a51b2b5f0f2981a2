#include "inventory/WindowsUpdates.h"

#include "base/Exception.h"
#include "base/Text.h"

namespace {

std::u16string Text(IQfeRecord& record, std::u16string_view name) {
  auto value = record.Property(name);
  if (!value) throw Exception(u"バリアント型 (Null) を (String) に変換できません", "EVariantTypeCastError");
  return *value;
}

// Splits at "/" the way a delimited string list does: blanks also separate,
// double quotes group.
std::vector<std::u16string> DelimitedParts(std::u16string_view text) {
  std::vector<std::u16string> parts;
  size_t i = 0, n = text.size();
  auto blank = [&](size_t k) { return k < n && text[k] <= u' '; };
  while (blank(i)) ++i;
  while (i < n) {
    std::u16string part;
    if (text[i] == u'"') {
      for (++i; i < n; ++i) {
        if (text[i] == u'"' && i + 1 < n && text[i + 1] == u'"') part += text[++i];
        else if (text[i] == u'"') { ++i; break; }
        else part += text[i];
      }
    } else {
      while (i < n && text[i] > u' ' && text[i] != u'/') part += text[i++];
    }
    parts.push_back(part);
    while (blank(i)) ++i;
    if (i < n && text[i] == u'/') {
      if (i + 1 == n) parts.emplace_back();
      for (++i; blank(i); ++i) {}
    }
  }
  return parts;
}

// At least two digits after the sign; any 64-bit number, the most negative
// one included.
std::u16string TwoDigits(long long v) {
  std::u16string digits = UIntToStr(v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), u'0');
  return v < 0 ? u"-" + digits : digits;
}

}  // namespace

std::u16string QfeInstallDate(std::u16string_view installedOn) {
  auto parts = DelimitedParts(installedOn);
  long long month = 0, day = 0;
  if (parts.size() != 3 || parts[2].size() != 4 || !TryStrToInt(parts[0], month) || !TryStrToInt(parts[1], day))
    return std::u16string(installedOn);
  return parts[2] + TwoDigits(month) + TwoDigits(day);
}

std::optional<std::u16string> SpecialUpdateName(std::u16string_view id) {
  std::u16string s(id);
  if (SameText(id, u"KB917607") || SameText(id, u"KB956250")) return s;
  if (SameText(id, u"943729")) return u"Update for Microsoft Windows (KB" + s + u")";
  if (SameText(id, u"KB968930")) return u"Windows Management Framework Core (" + s + u")";
  if (SameText(id, u"KB982861")) return u"Internet Explorer 9 ja-JP Language Pack";
  if (SameText(id, u"982861")) return u"Windows Internet Explorer 9";
  if (SameText(id, u"KB2592687")) return u"Update for Microsoft Windows (" + s + u")";
  if (SameText(id, u"KB2685811")) return u"Kernel-Mode Driver Framework v1.11 (" + s + u")";
  if (SameText(id, u"KB2685813")) return u"User-Mode Driver Framework v1.11 (" + s + u")";
  if (id.size() >= 9 && SameText(id.substr(0, 9), u"KB2712101")) return u"Microsoft Camera Codec Pack";
  return std::nullopt;
}

std::optional<std::u16string> UpdateKindName(std::u16string_view id, std::u16string_view description) {
  std::u16string s(id);
  if (SameText(description, u"Hotfix")) return u"Microsoft Windows (" + s + u") の 修正プログラム";
  if (SameText(description, u"Update")) return u"Microsoft Windows (" + s + u") の 更新プログラム";
  if (SameText(description, u"Security Update")) return u"Microsoft Windows (" + s + u") の セキュリティ更新プログラム";
  return std::nullopt;
}

TWindowsUpdates::TWindowsUpdates() : OpenSource(OpenSystemQfeSource), UpdateIcon(SystemUpdateIcon) {}

bool TWindowsUpdates::Listed(std::u16string_view part) const {
  if (!ListedNames || part.empty()) return false;
  for (const auto& name : *ListedNames)
    if (name.find(part) != std::u16string::npos) return true;
  return false;
}

void TWindowsUpdates::List() {
  std::unique_ptr<IQfeSource> source = OpenSource();
  int count = source->Count();
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<IQfeRecord> record = source->Next();
    if (!record) break;
    Visit(*record);
  }
}

void TWindowsUpdates::Visit(IQfeRecord& record) {
  TApplicationRecord args;
  args.PlainApplication = false;
  args.DisplayName = Text(record, u"HotFixID");
  args.Publisher = u"Microsoft Corporation";
  args.SupportUrl = record.Property(u"Caption").value_or(u"");
  args.InstallDate = QfeInstallDate(Text(record, u"InstalledOn"));
  TBitmap icon = UpdateIcon();
  args.Bitmap = &icon;
  args.ParentKeyName = u"Microsoft Windows";
  if (!OnListing) return;

  const std::u16string id = args.DisplayName;
  auto installedBy = record.Property(u"InstalledBy");
  if (installedBy && installedBy->empty()) return;
  if (Listed(id)) return;
  if (auto name = SpecialUpdateName(id)) {
    args.DisplayName = *name;
  } else {
    std::u16string description = Text(record, u"Description");
    if (auto kind = UpdateKindName(id, description)) args.DisplayName = *kind;
    else if (Listed(description)) return;
  }
  OnListing(this, args);
}

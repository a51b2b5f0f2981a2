#include "inventory/RegistryEntry.h"

#include "list/ApplicationRecord.h"

namespace {

bool IsOne(const TRegValues& key, std::u16string_view name) {
  if (auto n = key.Number(name)) return *n == 1;
  auto text = key.Text(name);
  return text && *text == u"1";
}

bool NotEmpty(const TRegValues& key, std::u16string_view name) {
  auto text = key.String(name);
  return text && !text->empty();
}

}  // namespace

std::optional<THiddenReason> EntryHiddenReason(const TRegValues& key) {
  if (!NotEmpty(key, u"DisplayName")) return THiddenReason::NoDisplayName;
  if (IsOne(key, u"SystemComponent")) return THiddenReason::SystemComponent;
  if (!NotEmpty(key, u"UninstallString") && !IsOne(key, u"WindowsInstaller")) return THiddenReason::NoUninstallCommand;
  return std::nullopt;
}

uint32_t PossibleActionsOf(const TRegValues& key) {
  bool msi = IsOne(key, u"WindowsInstaller");
  uint32_t actions = 0;
  if (NotEmpty(key, u"UninstallString") && !IsOne(key, u"NoRemove")) actions |= app_action::Uninstall;
  if ((NotEmpty(key, u"ModifyPath") || msi) && !IsOne(key, u"NoModify")) actions |= app_action::Modify;
  if (msi && !IsOne(key, u"NoRepair")) actions |= app_action::Repair;
  if (key.Exists(u"EstimatedSize")) actions |= app_action::CanGetSize;
  return actions;
}

std::array<std::optional<std::u16string>, EntryTextCount> EntryTexts(const TRegValues& key) {
  static const char16_t* const names[EntryTextCount] = {
      u"DisplayName", u"DisplayVersion", u"Publisher",     u"ProductID", u"RegOwner",        u"RegCompany",
      u"Language",    u"URLInfoAbout",   u"HelpTelephone", u"HelpLink",  u"InstallLocation", u"InstallSource",
      u"InstallDate", u"Contact",        u"Comments",      u"DisplayIcon", u"Readme",        u"URLUpdateInfo"};
  constexpr int LanguageText = 6;
  std::array<std::optional<std::u16string>, EntryTextCount> texts;
  for (int i = 0; i < EntryTextCount; ++i)
    // "Language" is a number in the registry and shows as its decimal text.
    texts[i] = i == LanguageText ? key.Text(names[i]) : key.String(names[i]);
  return texts;
}

TApplicationRecord RecordOfEntry(const TRegValues& key) {
  TApplicationRecord r;
  auto texts = EntryTexts(key);
  std::u16string* fields[EntryTextCount] = {
      &r.DisplayName, &r.Version,          &r.Publisher,       &r.ProductID,       &r.RegisteredOwner,
      &r.RegisteredCompany, &r.Language,   &r.SupportUrl,      &r.SupportTelephone, &r.HelpLink,
      &r.InstallLocation, &r.InstallSource, &r.InstallDate,    &r.Contact,         &r.Comments,
      &r.Image,       &r.ReadmeUrl,        &r.UpdateInfoUrl};
  for (int i = 0; i < EntryTextCount; ++i) *fields[i] = texts[i].value_or(u"");
  r.PossibleActions = PossibleActionsOf(key);
  uint64_t bytes = 0;
  if (auto kilobytes = key.Number(u"EstimatedSize")) {
    bytes = *kilobytes * 1024;
    r.Size = FormatSize(bytes);
    r.Image2 = key.String(u"DisplayIcon").value_or(u"");
  }
  r.SizeMB = FormatSizeMB(bytes);
  return r;
}

TUninstallEntry UninstallEntryOf(std::u16string keyName, const TRegValues& key, const TExpandEnvironment& expand) {
  auto command = [&](std::u16string_view name) {
    std::u16string text = key.String(name).value_or(u"");
    return expand && key.IsExpandable(name) ? expand(text) : text;
  };
  return {std::move(keyName), IsOne(key, u"WindowsInstaller"), command(u"UninstallString"), command(u"ModifyPath")};
}

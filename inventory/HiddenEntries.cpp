#include "inventory/HiddenEntries.h"

std::u16string_view PlaceText(TKeyPlace place) {
  switch (place) {
    case TKeyPlace::Machine: return u"HKLM";
    case TKeyPlace::Machine64: return u"HKLM (64 ビット)";
    case TKeyPlace::Machine32: return u"HKLM (32 ビット)";
    case TKeyPlace::CurrentUser: return u"HKCU";
  }
  return {};
}

std::u16string_view PlaceRoot(TKeyPlace place) { return place == TKeyPlace::CurrentUser ? u"HKCU" : u"HKLM"; }

std::u16string_view PlaceView(TKeyPlace place) {
  switch (place) {
    case TKeyPlace::Machine64: return u"64-bit";
    case TKeyPlace::Machine32: return u"32-bit";
    default: return {};
  }
}

// Each names the registry value it comes from, for the reader who goes to
// look at the key.
std::u16string ReasonText(const THiddenEntry& entry) {
  switch (entry.Reason) {
    case THiddenReason::KeyUnreadable: return u"キーを開けない";
    case THiddenReason::NoDisplayName: return u"表示名 (DisplayName) がない";
    case THiddenReason::SystemComponent: return u"システム コンポーネント (SystemComponent)";
    case THiddenReason::NoUninstallCommand:
      return u"アンインストール コマンド (UninstallString) がない";
    case THiddenReason::UpdateOfParent: return u"「" + entry.Detail + u"」の更新プログラム (ParentKeyName)";
    case THiddenReason::InstallerPatch: return u"Windows Installer の修正プログラム (Installed " + entry.Detail + u")";
  }
  return {};
}

std::u16string_view ReasonCode(THiddenReason reason) {
  static constexpr std::u16string_view codes[] = {u"keyUnreadable",      u"noDisplayName",  u"systemComponent",
                                                  u"noUninstallCommand", u"updateOfParent", u"installerPatch"};
  return codes[static_cast<size_t>(reason)];
}

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The uninstall keys that the listing passes over, and the rule that
// passed over each ("/rh").

enum class THiddenReason {
  KeyUnreadable,       // the key cannot be opened
  NoDisplayName,       // no DisplayName text, or an empty one
  SystemComponent,     // SystemComponent 1
  NoUninstallCommand,  // no UninstallString and no Windows Installer product
  UpdateOfParent,      // its name's ParentKeyName names the product it belongs to
  InstallerPatch,      // its name is a Windows Installer patch's
};

// Where a key is: under the local machine (in one registry view of 64-bit
// Windows) or the current user.
enum class TKeyPlace { Machine, Machine64, Machine32, CurrentUser };

struct THiddenEntry {
  TKeyPlace Place = TKeyPlace::Machine;
  std::u16string KeyName;
  std::u16string DisplayName;
  THiddenReason Reason = THiddenReason::KeyUnreadable;
  std::u16string Detail;  // the parent's name, or the patch's install date
};

// "HKLM", "HKLM (64 ビット)", "HKLM (32 ビット)", "HKCU".
std::u16string_view PlaceText(TKeyPlace place);
// The root and the view on their own, as JSON gives them ("HKLM", "64-bit").
std::u16string_view PlaceRoot(TKeyPlace place);
std::u16string_view PlaceView(TKeyPlace place);  // empty where there are no views
// The reason as the "非表示の理由" column shows it, and as a stable code.
std::u16string ReasonText(const THiddenEntry& entry);
std::u16string_view ReasonCode(THiddenReason reason);

// The listing's uninstall keys that it passes over, in the order the
// listing reads them; with `showUpdates` the entries of other products are
// listed, so not among them. Windows-only: defined in HiddenEntries_win.cpp.
std::vector<THiddenEntry> ListHiddenEntries(bool showUpdates);

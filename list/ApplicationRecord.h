#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Bitmap.h"
#include "base/Object.h"

// Where an entry lives, and so whether this program may start its routines:
// the machine's or the running user's; another user's (his uninstaller would
// run as the wrong user); another Windows (its files are not this system's).
enum class TEntryPlace : uint8_t { Here, OtherUser, OtherWindows };

// One installed application or update as a collector delivers it.
struct TApplicationRecord {
  // False for an entry the shell reports as not installed (its installed
  // query answers 1) and for every Windows update: shown only with updates.
  bool PlainApplication = true;
  std::u16string DisplayName;
  std::u16string Version;
  std::u16string Publisher;
  std::u16string ProductID;
  std::u16string RegisteredOwner;
  std::u16string RegisteredCompany;
  std::u16string Language;
  std::u16string SupportUrl;
  std::u16string SupportTelephone;
  std::u16string HelpLink;
  std::u16string InstallLocation;
  std::u16string InstallSource;
  std::u16string InstallDate;
  std::u16string Contact;
  std::u16string Comments;
  std::u16string Image;
  std::u16string ReadmeUrl;
  std::u16string UpdateInfoUrl;
  std::u16string Size;
  std::u16string LastUsed;
  std::u16string TimesUsed;
  std::u16string Image2;
  std::u16string SizeMB;
  const TBitmap* Bitmap = nullptr;  // the collector's; valid during the call only
  std::u16string ParentKeyName;
  uint32_t PossibleActions = 0;
  // The account of a per-user entry; empty for the machine's entries.
  std::u16string AccountName;
  TEntryPlace Place = TEntryPlace::Here;
};

// Action flag bits of PossibleActions.
namespace app_action {
constexpr uint32_t Uninstall = 0x2, Modify = 0x4, Repair = 0x8, CanGetSize = 0x20;
}

// An application's own routine that the user starts: its modify routine,
// its uninstaller, or the modify routine falling back to the uninstaller.
enum class TApplicationRoutine { Modify, Uninstall, ModifyOrUninstall };

// The listener: called once per entry, synchronously. Empty means unassigned.
using TListingEvent = std::function<void(TObject* Sender, const TApplicationRecord& ListingArgs)>;

// The warning about an entry whose values cannot be had, as the window
// shows it: in a message box with no caption of its own.
void ShowEntryWarning(const std::u16string& warning);

// Why the listing filter leaves a record out: the shell reports it as not
// installed, or it belongs to another product (an update, a patch).
enum class TFilteredOut { NotInstalled, HasParent };
// A record becomes a row when updates are shown, or when it is a plain
// installed application without a parent; otherwise the rule that left it out.
std::optional<TFilteredOut> ListingFilterVerdict(const TApplicationRecord& args, bool showUpdates);
inline bool PassesListingFilter(const TApplicationRecord& args, bool showUpdates) {
  return !ListingFilterVerdict(args, showUpdates);
}

// The size forms: "#,##0" of the bytes; megabytes by the four ranges
// (empty, two decimals, truncated whole ".00MB", empty); uses, empty when negative.
std::u16string FormatSize(uint64_t bytes);
std::u16string FormatSizeMB(uint64_t bytes);
std::u16string FormatTimesUsed(int32_t count);

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/HiveLog.h"
#include "inventory/ReadableKey.h"
#include "list/ApplicationRecord.h"
#include "list/Listing.h"

// Every user's programs: the profiles of ProfileList, each user's uninstall
// entries (from his hive as the system has it loaded, else from the
// NTUSER.DAT in his profile folder) and his per-user Windows Installer
// products. The listing rules (system components, updates under a parent)
// apply to each user's entries among themselves.

struct TUserProfile {
  std::u16string Sid;
  std::u16string ImagePath;  // the profile folder as stored, variables unexpanded
};

// Local and Azure AD accounts (S-1-5-21-..., S-1-12-1-...): not the service
// accounts, not a profile left behind as "<SID>.bak".
bool IsUserAccountSid(std::u16string_view sid);
std::vector<TUserProfile> UserProfiles(const IReadableKey& profileList);
// The profile folder's own name: the user's name when the account cannot
// be looked up.
std::u16string ProfileFolderName(std::u16string_view imagePath);
// "{...}" of the Windows Installer's packed form of a product code (32
// hexadecimal digits, each group reversed); empty for anything else.
std::u16string ProductCodeOfPacked(std::u16string_view packed);

// What is said of a dirty hive read without its logs (empty for others).
std::u16string UnrecoveredHiveWarning(const std::u16string& path, THiveRecovery recovery);

// A user's hive file as it was read.
struct TUserHive {
  std::unique_ptr<IReadableKey> Root;
  std::u16string Path;
  THiveRecovery Recovery = THiveRecovery::NotNeeded;
};

// Where the users' entries are read: the running system, or another Windows.
class IUserSources {
public:
  virtual ~IUserSources() = default;
  // A key below the machine's SOFTWARE key; null when there is none.
  virtual std::unique_ptr<IReadableKey> MachineKey(std::u16string_view path) = 0;
  // The user's hive as the system has it loaded; null when it is not.
  virtual std::unique_ptr<IReadableKey> LoadedUserHive(const std::u16string& sid) = 0;
  // The NTUSER.DAT of a profile folder (its path as ProfileList stores it);
  // throws when it cannot be read.
  virtual TUserHive UserHiveFile(const std::u16string& imagePath) = 0;
  // The account's name; empty when it cannot be looked up.
  virtual std::u16string AccountName(const std::u16string& sid) = 0;
  // The user who runs the program, whose entries the machine's listing
  // already holds; empty when there is none among the profiles.
  virtual std::u16string RunningUserSid() = 0;
  // Where the other users' entries live.
  virtual TEntryPlace UsersPlace() { return TEntryPlace::OtherUser; }
  // A record's icon, kept until the listing ends; none by default.
  virtual const TBitmap* Icon(const TApplicationRecord&) { return nullptr; }
};

using TApplicationsSource = std::function<void(const TListingEvent& listener, const TEntryWarning& warn)>;

// The machine's applications through `machine`, the running user's own
// entries among them marked with his name; then, user by user, every other
// user's entries and every user's installer products not listed yet. A
// user who cannot be read is a warning, and the listing goes on.
void ListEveryUsersApplications(const TApplicationsSource& machine, IUserSources& users,
                                const TListingEvent& listener, const TEntryWarning& warn);

// The listed entries of a Windows' own uninstall keys (both views) and
// the parents its installer's patches name, read from its SOFTWARE key.
void ListMachineEntries(const IReadableKey& software, IUserSources& users, const TListingEvent& listener);

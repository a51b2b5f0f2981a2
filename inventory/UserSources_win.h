#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "inventory/ReadableKey.h"
#include "inventory/UserEntries.h"

// A key of the running system's registry, in a registry view (0: the
// process's own); null when it cannot be opened for reading.
std::unique_ptr<IReadableKey> LiveRegistryKey(HKEY root, const std::u16string& path, REGSAM view = 0);

// The users of the running system: its ProfileList and installer keys, the
// hives it has loaded under HKEY_USERS, the other users' NTUSER.DAT files
// read by our hive reader (nothing is loaded or mounted, no privilege is
// asked for), account names from their SIDs. Icons are drawn when asked for.
std::unique_ptr<IUserSources> SystemUserSources(bool drawIcons);

// The icons of another Windows' rows, from its disk where the files are.
std::function<const TBitmap*(const TApplicationRecord&)> OtherWindowsIcons(const std::u16string& windowsFolder);

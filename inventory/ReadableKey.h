#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/RegistryValues.h"

class THiveFile;
class THiveKey;

// A registry key to read, wherever it lives: in the running system's
// registry, or in a hive file of a user who is not logged on or of a
// Windows that is not running. Reading a damaged hive throws its EHiveError.
class IReadableKey {
public:
  virtual ~IReadableKey() = default;
  virtual std::vector<std::u16string> SubkeyNames() const = 0;
  // A key below this one (parts separated by "\"); null when there is none.
  virtual std::unique_ptr<IReadableKey> Open(std::u16string_view path) const = 0;
  virtual TRegValues Values() const = 0;
};

// A key of a hive file, which it keeps open.
std::unique_ptr<IReadableKey> HiveReadableKey(std::shared_ptr<const THiveFile> hive, const THiveKey& key);
// The root key of a hive file.
std::unique_ptr<IReadableKey> HiveRootKey(std::shared_ptr<const THiveFile> hive);

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exception.h"
#include "base/RegistryValues.h"
#include "inventory/HiveLog.h"

// A registry hive file (NTUSER.DAT, SOFTWARE, ...) read into memory, never
// written, mounted or locked: the entries of a user who is not logged on,
// or of a Windows that is not running. A dirty hive is first brought up to
// date from its .LOG1/.LOG2 files, in memory.
//
// Everything the file says is checked against the file. A damaged hive is
// one EHiveError, thrown where the damage is met (opening, or walking into
// the damaged key), with a message naming the file and what is wrong.

class EHiveError : public Exception {
public:
  explicit EHiveError(std::u16string message) : Exception(std::move(message), "EHiveError") {}
};

struct THiveImage;

// A value as stored: its name ("" for the key's default value), type and bytes.
struct THiveValue {
  std::u16string Name;
  uint32_t Type = 0;
  std::string Data;

  // What the registry functions give for it: text of REG_SZ/REG_EXPAND_SZ,
  // the strings of REG_MULTI_SZ, a REG_DWORD or REG_QWORD number; nothing
  // for a value of another type.
  std::optional<std::u16string> String() const { return StringOfValue(Type, Data); }
  std::optional<std::vector<std::u16string>> Strings() const;
  std::optional<unsigned long long> Number() const { return NumberOfValue(Type, Data); }
};

// One key of an open hive; it keeps the hive's bytes alive.
class THiveKey {
public:
  std::u16string Name() const;
  std::vector<THiveKey> Subkeys() const;
  // Names compare as the registry compares them, letter case ignored.
  std::optional<THiveKey> Subkey(std::u16string_view name) const;
  // A path below this key, parts separated by "\".
  std::optional<THiveKey> Find(std::u16string_view path) const;
  std::vector<THiveValue> Values() const;
  std::optional<THiveValue> Value(std::u16string_view name) const;
  // The values by name, for the uninstall entry rules.
  TRegValues ValueSet() const;

private:
  friend class THiveFile;
  THiveKey(std::shared_ptr<const THiveImage> hive, uint32_t cell, uint32_t depth)
      : hive_(std::move(hive)), cell_(cell), depth_(depth) {}
  std::vector<uint32_t> SubkeyCells() const;

  std::shared_ptr<const THiveImage> hive_;
  uint32_t cell_;   // the key's cell, from the start of the hive bins
  uint32_t depth_;  // levels below the root
};

class THiveFile {
public:
  // Reads the file, and its logs beside it when it is dirty. A file that
  // cannot be read or is no intact hive throws EHiveError.
  static THiveFile Open(std::u16string_view path);
  // A hive already in memory; `name` goes into the messages. `logs` are the
  // contents of its .LOG1 and .LOG2 (nullopt: that file is missing).
  THiveFile(std::string bytes, std::u16string name, std::vector<std::optional<std::string>> logs = {});

  THiveKey Root() const;
  // The per-user or machine Uninstall key, whether the root is the hive's
  // own (Software\Microsoft\...) or a saved Software key (Microsoft\...).
  std::optional<THiveKey> UninstallKey() const;
  THiveRecovery Recovery() const;

private:
  std::shared_ptr<THiveImage> hive_;
};

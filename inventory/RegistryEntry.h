#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/RegistryValues.h"
#include "inventory/ApplicationCommands.h"
#include "inventory/HiddenEntries.h"
#include "list/ApplicationRecord.h"

// How our registry-backed manager reads one uninstall entry. A value of
// the wrong type where text belongs (broken installers write numbers)
// reads as missing, and the entry is judged by the usual rules.

// The control panel lists an entry with a display name, not marked as a
// system component, that can be removed (an uninstall command, or a
// Windows Installer product); otherwise the first of these rules it fails.
std::optional<THiddenReason> EntryHiddenReason(const TRegValues& values);
inline bool IsListedEntry(const TRegValues& values) { return !EntryHiddenReason(values); }

// The app_action flags the entry allows.
uint32_t PossibleActionsOf(const TRegValues& values);

// The entry's texts in the order of the shell's application information
// (display name, version, publisher, ... update information URL).
constexpr int EntryTextCount = 18;
std::array<std::optional<std::u16string>, EntryTextCount> EntryTexts(const TRegValues& values);

// The record of a listed entry read straight from its values, as our
// registry-backed manager's enumeration makes it: its texts, its action
// flags, the size of "EstimatedSize" (kilobytes) with "DisplayIcon" as its
// picture. No icon, no parent, installed.
TApplicationRecord RecordOfEntry(const TRegValues& values);

// What its modify and uninstall routines are; `expand` fills in the
// environment variables of an expandable (REG_EXPAND_SZ) command.
using TExpandEnvironment = std::function<std::u16string(const std::u16string&)>;
TUninstallEntry UninstallEntryOf(std::u16string keyName, const TRegValues& values,
                                 const TExpandEnvironment& expand = {});

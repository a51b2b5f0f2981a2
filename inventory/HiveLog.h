#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Bringing a dirty registry hive up to date from its transaction logs
// (.LOG1, .LOG2), in memory, as the system does when it loads one. A hive is
// dirty when its base block's two sequence numbers differ or its checksum is
// wrong: the newest data is then in the logs, not in the file.

enum class THiveRecovery {
  NotNeeded,     // the file was clean
  Recovered,     // log entries were applied
  LogsMissing,   // dirty, and no log beside it: read as the file holds it
  LogsUnusable,  // dirty, logs there but none applies (damaged, old format, stale)
};

// The XOR-32 checksum of the base block's first 508 bytes, as the system
// stores it at 508.
uint32_t BaseBlockChecksum(std::string_view baseBlock);
bool IsDirtyHive(std::string_view hive);

// Applies the logs' entries to `hive` (base block and hive bins, as read
// from the file). A log given as nullopt was not there.
THiveRecovery ReplayHiveLogs(std::string& hive, const std::vector<std::optional<std::string>>& logs);

// The Marvin32 hash with which log entries guard themselves.
uint64_t Marvin32(std::string_view data, uint64_t seed);

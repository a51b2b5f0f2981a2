#include "inventory/HiveLog.h"

#include <algorithm>
#include <cstring>

#include "inventory/HiveBytes.h"

namespace {

constexpr size_t BaseBlockSize = 4096;
constexpr size_t LogHeaderSize = 512;  // a log keeps the base block's first sector
constexpr size_t EntryHeaderSize = 40;
constexpr uint64_t EntrySeed = 0x82EF4D887A4E55C5;
constexpr uint32_t NewLogFormat = 6;

void PutU32(std::string& bytes, size_t at, uint32_t n) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(n >> (8 * i) & 0xFF);
}

uint32_t RotateLeft(uint32_t n, int bits) { return n << bits | n >> (32 - bits); }

struct TDirtyPage {
  uint32_t offset;  // from the start of the hive bins
  std::string_view bytes;
};

struct TLogEntry {
  uint32_t sequence;
  uint32_t binsSize;
  uint32_t flags;
  std::vector<TDirtyPage> pages;
};

struct TLog {
  std::string_view baseBlock;  // its first sector
  uint32_t sequence;           // of the first entry it holds for the hive
  std::vector<TLogEntry> entries;
};

bool ValidBaseSector(std::string_view sector) {
  return sector.size() >= 512 && HiveTagAt(sector, 0, "regf") && HiveU32(sector, 508) == BaseBlockChecksum(sector);
}

// One entry at the start of `rest`, or nothing when it is not a whole, intact
// entry: the log ends there.
std::optional<TLogEntry> ParseEntry(std::string_view rest) {
  if (rest.size() < EntryHeaderSize || !HiveTagAt(rest, 0, "HvLE")) return std::nullopt;
  const uint32_t size = HiveU32(rest, 4), binsSize = HiveU32(rest, 16), count = HiveU32(rest, 20);
  if (size < EntryHeaderSize || size % 512 != 0 || size > rest.size()) return std::nullopt;
  if (binsSize == 0 || binsSize % 4096 != 0 || count > (size - EntryHeaderSize) / 8) return std::nullopt;
  std::string_view entry = rest.substr(0, size);
  if (Marvin32(entry.substr(EntryHeaderSize), EntrySeed) != HiveU64(entry, 24)) return std::nullopt;
  if (Marvin32(entry.substr(0, 32), EntrySeed) != HiveU64(entry, 32)) return std::nullopt;
  TLogEntry parsed{HiveU32(entry, 12), binsSize, HiveU32(entry, 8), {}};
  size_t at = EntryHeaderSize + size_t{count} * 8;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t offset = HiveU32(entry, EntryHeaderSize + 8 * i), length = HiveU32(entry, EntryHeaderSize + 8 * i + 4);
    if (length > entry.size() - at || offset > binsSize || length > binsSize - offset) return std::nullopt;
    parsed.pages.push_back({offset, entry.substr(at, length)});
    at += length;
  }
  return parsed;
}

std::optional<TLog> ParseLog(std::string_view log) {
  if (!ValidBaseSector(log) || HiveU32(log, 28) != NewLogFormat) return std::nullopt;
  TLog parsed{log.substr(0, LogHeaderSize), HiveU32(log, 4), {}};
  for (size_t at = LogHeaderSize; at < log.size();) {
    auto entry = ParseEntry(log.substr(at));
    if (!entry) break;
    at += HiveU32(log, at + 4);
    parsed.entries.push_back(std::move(*entry));
  }
  return parsed;
}

// A log carries its hive's resource manager and log identities (GUIDs) in
// its copy of the base block: the log of another hive is never applied.
bool SameHive(std::string_view hive, std::string_view logBaseBlock) {
  return hive.substr(112, 32) == logBaseBlock.substr(112, 32);
}

void ApplyEntry(std::string& hive, const TLogEntry& entry) {
  if (hive.size() < BaseBlockSize + entry.binsSize) hive.resize(BaseBlockSize + entry.binsSize, '\0');
  for (const TDirtyPage& page : entry.pages)
    std::memcpy(hive.data() + BaseBlockSize + page.offset, page.bytes.data(), page.bytes.size());
  PutU32(hive, 4, entry.sequence);
  PutU32(hive, 8, entry.sequence);
  PutU32(hive, 40, entry.binsSize);
  PutU32(hive, 144, (HiveU32(hive, 144) & ~1u) | (entry.flags & 1u));
}

}  // namespace

uint32_t BaseBlockChecksum(std::string_view baseBlock) {
  uint32_t sum = 0;
  for (size_t at = 0; at < 508; at += 4) sum ^= HiveU32(baseBlock, at);
  return sum == 0xFFFFFFFF ? 0xFFFFFFFE : sum == 0 ? 1 : sum;
}

bool IsDirtyHive(std::string_view hive) {
  return hive.size() >= BaseBlockSize &&
         (HiveU32(hive, 4) != HiveU32(hive, 8) || HiveU32(hive, 508) != BaseBlockChecksum(hive));
}

uint64_t Marvin32(std::string_view data, uint64_t seed) {
  uint32_t lo = static_cast<uint32_t>(seed), hi = static_cast<uint32_t>(seed >> 32);
  auto mix = [&] {
    hi ^= lo;
    lo = RotateLeft(lo, 20) + hi;
    hi = RotateLeft(hi, 9) ^ lo;
    lo = RotateLeft(lo, 27) + hi;
    hi = RotateLeft(hi, 19);
  };
  size_t at = 0;
  for (; data.size() - at >= 4; at += 4) {
    lo += HiveU32(data, at);
    mix();
  }
  // The tail, then a 0x80 byte, as one last little-endian word.
  uint32_t last = 0x80;
  for (size_t i = data.size(); i > at; --i) last = last << 8 | static_cast<unsigned char>(data[i - 1]);
  lo += last;
  mix();
  mix();
  return static_cast<uint64_t>(hi) << 32 | lo;
}

// Both logs are used, the one holding the earlier entries first; entries
// apply in an unbroken run of sequence numbers that starts at the log's own
// first number (not below what the file already holds) and stops at the
// first entry that is damaged or out of turn. A file whose base block is
// itself damaged takes the base block of the log with the newest entries,
// and only that log.
THiveRecovery ReplayHiveLogs(std::string& hive, const std::vector<std::optional<std::string>>& logs) {
  if (std::none_of(logs.begin(), logs.end(), [](const auto& log) { return log.has_value(); }))
    return THiveRecovery::LogsMissing;
  if (hive.size() < BaseBlockSize) return THiveRecovery::LogsUnusable;
  const bool baseValid = ValidBaseSector(hive);
  std::vector<TLog> usable;
  for (const auto& log : logs)
    if (log)
      if (auto parsed = ParseLog(*log); parsed && (!baseValid || SameHive(hive, parsed->baseBlock)))
        usable.push_back(std::move(*parsed));
  std::sort(usable.begin(), usable.end(), [](const TLog& a, const TLog& b) { return a.sequence < b.sequence; });
  if (!baseValid && !usable.empty()) usable.erase(usable.begin(), usable.end() - 1);

  std::optional<uint32_t> next;
  const uint32_t held = baseValid ? HiveU32(hive, 8) : 0;
  bool applied = false;
  for (const TLog& log : usable) {
    for (const TLogEntry& entry : log.entries) {
      const bool inTurn = next ? entry.sequence == *next : entry.sequence == log.sequence && entry.sequence >= held;
      if (!inTurn) break;
      if (!applied && !baseValid) {
        std::memcpy(hive.data(), log.baseBlock.data(), LogHeaderSize);
        PutU32(hive, 28, 0);
      }
      ApplyEntry(hive, entry);
      applied = true;
      next = entry.sequence + 1;
    }
  }
  if (!applied) return THiveRecovery::LogsUnusable;
  PutU32(hive, 508, BaseBlockChecksum(hive));
  return THiveRecovery::Recovered;
}

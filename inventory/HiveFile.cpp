#include "inventory/HiveFile.h"

#include <algorithm>

#include "base/Files.h"
#include "base/Text.h"
#include "inventory/HiveBytes.h"

struct THiveImage {
  std::string bytes;  // base block, then the hive bins
  std::u16string name;
  std::string_view bins;  // the hive bins, as long as the base block says
  uint32_t minorVersion = 0;
  uint32_t rootCell = 0;
  THiveRecovery recovery = THiveRecovery::NotNeeded;
};

namespace {

constexpr size_t BaseBlockSize = 4096;
constexpr uint32_t NoCell = 0xFFFFFFFF;
constexpr uint32_t MaxDepth = 512;          // the deepest a registry key can be
constexpr uint32_t BigDataSegment = 16344;  // one segment of a value stored in pieces
constexpr uint32_t KeyNodeSize = 76, ValueNodeSize = 20;
constexpr uint32_t LatinKeyName = 0x20, LatinValueName = 1;

std::u16string Hex(uint32_t n) {
  std::u16string text(8, u'0');
  for (size_t i = text.size(); i > 0; --i, n >>= 4) text[i - 1] = u"0123456789ABCDEF"[n & 0xF];
  return u"0x" + text;
}

[[noreturn]] void Fail(const THiveImage& hive, std::u16string_view reason) {
  throw EHiveError(u"レジストリ ハイブ " + hive.name + u" を読めません。" + std::u16string(reason));
}

// The data of the cell at `offset` (past its size field).
std::string_view Cell(const THiveImage& hive, uint32_t offset) {
  const std::string_view bins = hive.bins;
  if (offset == NoCell || bins.size() < 4 || offset > bins.size() - 4)
    Fail(hive, u"セル " + Hex(offset) + u" がハイブの外を指しています。");
  const auto raw = static_cast<int32_t>(HiveU32(bins, offset));
  const uint64_t size = raw < 0 ? -static_cast<int64_t>(raw) : raw;
  if (size < 4 || size > bins.size() - offset) Fail(hive, u"セル " + Hex(offset) + u" の大きさが壊れています。");
  return bins.substr(offset + 4, size - 4);
}

std::string_view KeyNode(const THiveImage& hive, uint32_t offset) {
  std::string_view key = Cell(hive, offset);
  if (key.size() < KeyNodeSize || !HiveTagAt(key, 0, "nk") || HiveU16(key, 72) > key.size() - KeyNodeSize)
    Fail(hive, u"セル " + Hex(offset) + u" はキーではありません。");
  return key;
}

std::string_view ValueNode(const THiveImage& hive, uint32_t offset) {
  std::string_view value = Cell(hive, offset);
  if (value.size() < ValueNodeSize || !HiveTagAt(value, 0, "vk") || HiveU16(value, 2) > value.size() - ValueNodeSize)
    Fail(hive, u"セル " + Hex(offset) + u" は値ではありません。");
  return value;
}

// Names are Latin-1 bytes ("compressed") or UTF-16.
std::u16string NameOf(std::string_view bytes, bool latin) {
  std::u16string name;
  if (latin) {
    name.reserve(bytes.size());
    for (char c : bytes) name += static_cast<char16_t>(static_cast<unsigned char>(c));
  } else {
    name.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) name += static_cast<char16_t>(HiveU16(bytes, i));
  }
  return name;
}

std::u16string KeyName(std::string_view key) {
  return NameOf(key.substr(KeyNodeSize, HiveU16(key, 72)), HiveU16(key, 2) & LatinKeyName);
}

std::u16string ValueName(std::string_view value) {
  return NameOf(value.substr(ValueNodeSize, HiveU16(value, 2)), HiveU16(value, 16) & LatinValueName);
}

// The registry's letter case: one upper-case letter for each lower-case one
// of the alphabets Windows folds (Latin, Greek, Cyrillic, Armenian, full-width).
char16_t UpperName(char16_t c) {
  if (c < 0x80) return c >= u'a' && c <= u'z' ? c - 0x20 : c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
      (c >= 0x430 && c <= 0x44F) || (c >= 0xFF41 && c <= 0xFF5A))
    return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0x561 && c <= 0x586) return c - 0x30;
  const bool oddIsLower = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177) ||
                          (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F);
  if (oddIsLower) return c & 1 ? c - 1 : c;
  const bool evenIsLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) || (c >= 0x4C1 && c <= 0x4CE);
  if (evenIsLower) return c & 1 ? c : c - 1;
  return c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && UpperName(a[i]) != UpperName(b[i])) return false;
  return true;
}

// The key cells of one subkey list: a leaf (li, lf, lh), or an index root
// (ri) of leaves. An index root inside an index root is a list that nests
// too deep, or loops.
void CollectSubkeys(const THiveImage& hive, uint32_t offset, bool inRoot, std::vector<uint32_t>& cells) {
  std::string_view list = Cell(hive, offset);
  if (list.size() < 4) Fail(hive, u"セル " + Hex(offset) + u" はサブキーの一覧ではありません。");
  const uint32_t count = HiveU16(list, 2);
  const bool root = HiveTagAt(list, 0, "ri"), leaf = HiveTagAt(list, 0, "li");
  const size_t width = root || leaf ? 4 : 8;
  if (!root && !leaf && !HiveTagAt(list, 0, "lf") && !HiveTagAt(list, 0, "lh"))
    Fail(hive, u"セル " + Hex(offset) + u" はサブキーの一覧ではありません。");
  if (root && inRoot) Fail(hive, u"サブキーの一覧 " + Hex(offset) + u" が入れ子になりすぎているか、循環しています。");
  if (count > (list.size() - 4) / width) Fail(hive, u"サブキーの一覧 " + Hex(offset) + u" の数がセルを超えています。");
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t entry = HiveU32(list, 4 + i * width);
    if (root)
      CollectSubkeys(hive, entry, true, cells);
    else
      cells.push_back(entry);
  }
}

// A value's bytes: in its own field (4 bytes or fewer), in one cell, or in
// the segments of a big data cell (db).
std::string ValueData(const THiveImage& hive, std::string_view value, uint32_t offset) {
  const uint32_t rawSize = HiveU32(value, 4), size = rawSize & 0x7FFFFFFF, dataCell = HiveU32(value, 8);
  auto damaged = [&] { Fail(hive, u"値 " + Hex(offset) + u" のデータが壊れています。"); };
  if (rawSize & 0x80000000) {
    if (size > 4) damaged();
    return std::string(value.substr(8, size));
  }
  if (size == 0) return {};
  std::string_view cell = Cell(hive, dataCell);
  if (size > BigDataSegment && hive.minorVersion > 3 && HiveTagAt(cell, 0, "db")) {
    if (cell.size() < 8) damaged();
    const uint32_t segments = HiveU16(cell, 2);
    std::string_view list = Cell(hive, HiveU32(cell, 4));
    if (segments > list.size() / 4 || uint64_t{segments} * BigDataSegment < size) damaged();
    std::string data;
    data.reserve(size);
    for (uint32_t i = 0; i < segments && data.size() < size; ++i) {
      std::string_view segment = Cell(hive, HiveU32(list, i * 4));
      const size_t wanted = std::min<size_t>(size - data.size(), BigDataSegment);
      if (segment.size() < wanted) damaged();
      data.append(segment.substr(0, wanted));
    }
    return data;
  }
  if (size > cell.size()) damaged();
  return std::string(cell.substr(0, size));
}

std::vector<uint32_t> ValueCells(const THiveImage& hive, std::string_view key, uint32_t keyCell) {
  const uint32_t count = HiveU32(key, 36);
  if (count == 0) return {};
  std::string_view list = Cell(hive, HiveU32(key, 40));
  if (count > list.size() / 4) Fail(hive, u"キー " + Hex(keyCell) + u" の値の数がセルを超えています。");
  std::vector<uint32_t> cells(count);
  for (uint32_t i = 0; i < count; ++i) cells[i] = HiveU32(list, i * 4);
  return cells;
}

THiveValue ReadValue(const THiveImage& hive, uint32_t offset) {
  std::string_view value = ValueNode(hive, offset);
  return THiveValue{ValueName(value), HiveU32(value, 12), ValueData(hive, value, offset)};
}

// The base block and the hive bins it announces: each bin where the one
// before ends, with its own offset, a whole number of 4 KB pages.
void CheckLayout(THiveImage& hive) {
  const std::string_view bytes = hive.bytes;
  if (bytes.size() < BaseBlockSize) Fail(hive, u"ファイルが短すぎます。");
  if (!HiveTagAt(bytes, 0, "regf")) Fail(hive, u"レジストリ ハイブのファイルではありません。");
  if (HiveU32(bytes, 20) != 1) Fail(hive, u"ハイブの形式 (バージョン) が分かりません。");
  const uint32_t binsSize = HiveU32(bytes, 40);
  if (binsSize > bytes.size() - BaseBlockSize)
    Fail(hive, u"ファイルが途中で切れています (" + UIntToStr(bytes.size()) + u" バイト)。");
  hive.bins = bytes.substr(BaseBlockSize, binsSize);
  hive.minorVersion = HiveU32(bytes, 24);
  hive.rootCell = HiveU32(bytes, 36);
  for (uint32_t at = 0; at < binsSize;) {
    const uint32_t size = binsSize - at >= 32 ? HiveU32(hive.bins, at + 8) : 0;
    if (!HiveTagAt(hive.bins, at, "hbin") || HiveU32(hive.bins, at + 4) != at || size == 0 || size % 4096 != 0 ||
        size > binsSize - at)
      Fail(hive, u"ハイブ ビン " + Hex(at) + u" が壊れています。");
    at += size;
  }
}

std::vector<std::optional<std::string>> ReadLogs(std::u16string_view path) {
  std::vector<std::optional<std::string>> logs;
  for (const char16_t* suffix : {u".LOG1", u".LOG2"}) {
    std::u16string reason;
    const std::u16string logPath = std::u16string(path) + suffix;
    // A log that is there but cannot be read counts as unusable, not missing.
    logs.push_back(FileExists(logPath) ? ReadFileSharingAll(logPath, reason).value_or(std::string()) : std::optional<std::string>());
  }
  return logs;
}

}  // namespace

std::optional<std::vector<std::u16string>> THiveValue::Strings() const {
  if (Type != reg_type::MultiString) return std::nullopt;
  // The strings end at an empty one (the closing double NUL) or at the end
  // of the data, whichever comes first.
  std::vector<std::u16string> strings;
  std::u16string current;
  for (size_t i = 0; i < Data.size(); i += 2) {
    const unsigned high = i + 1 < Data.size() ? static_cast<unsigned char>(Data[i + 1]) : 0;
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(Data[i]) | high << 8);
    if (unit != 0) {
      current += unit;
    } else {
      if (current.empty()) break;
      strings.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) strings.push_back(std::move(current));
  return strings;
}

std::u16string THiveKey::Name() const { return KeyName(KeyNode(*hive_, cell_)); }

// A subkey must name this key as its parent and appear once: a list that
// leads back up the tree or repeats itself ends in an error at the latest
// at the registry's deepest level, never in an endless walk.
std::vector<uint32_t> THiveKey::SubkeyCells() const {
  std::string_view key = KeyNode(*hive_, cell_);
  const uint32_t count = HiveU32(key, 20);
  if (count == 0) return {};
  if (depth_ >= MaxDepth) Fail(*hive_, u"キーの階層が深すぎます (キー " + Hex(cell_) + u")。");
  std::vector<uint32_t> cells;
  cells.reserve(std::min<size_t>(count, hive_->bins.size() / 8));
  CollectSubkeys(*hive_, HiveU32(key, 28), false, cells);
  if (cells.size() != count) Fail(*hive_, u"キー " + Hex(cell_) + u" のサブキーの数が一覧と合いません。");
  std::vector<uint32_t> sorted = cells;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
    Fail(*hive_, u"キー " + Hex(cell_) + u" のサブキーの一覧が同じキーを重ねて持っています。");
  for (uint32_t cell : cells)
    if (HiveU32(KeyNode(*hive_, cell), 16) != cell_)
      Fail(*hive_, u"キー " + Hex(cell) + u" の親がサブキーの一覧と合いません。");
  return cells;
}

std::vector<THiveKey> THiveKey::Subkeys() const {
  std::vector<THiveKey> keys;
  for (uint32_t cell : SubkeyCells()) keys.push_back(THiveKey(hive_, cell, depth_ + 1));
  return keys;
}

std::optional<THiveKey> THiveKey::Subkey(std::u16string_view name) const {
  for (uint32_t cell : SubkeyCells())
    if (SameName(KeyName(KeyNode(*hive_, cell)), name)) return THiveKey(hive_, cell, depth_ + 1);
  return std::nullopt;
}

std::optional<THiveKey> THiveKey::Find(std::u16string_view path) const {
  std::optional<THiveKey> key = *this;
  for (const std::u16string& part : Split(path, u'\\')) {
    if (part.empty()) continue;
    key = key->Subkey(part);
    if (!key) break;
  }
  return key;
}

std::vector<THiveValue> THiveKey::Values() const {
  std::vector<THiveValue> values;
  for (uint32_t cell : ValueCells(*hive_, KeyNode(*hive_, cell_), cell_)) values.push_back(ReadValue(*hive_, cell));
  return values;
}

std::optional<THiveValue> THiveKey::Value(std::u16string_view name) const {
  for (uint32_t cell : ValueCells(*hive_, KeyNode(*hive_, cell_), cell_))
    if (SameName(ValueName(ValueNode(*hive_, cell)), name)) return ReadValue(*hive_, cell);
  return std::nullopt;
}

TRegValues THiveKey::ValueSet() const {
  TRegValues set;
  for (THiveValue& value : Values()) set.Add(value.Name, value.Type, std::move(value.Data));
  return set;
}

THiveFile THiveFile::Open(std::u16string_view path) {
  std::u16string reason;
  std::optional<std::string> bytes = ReadFileSharingAll(path, reason);
  if (!bytes) throw EHiveError(u"レジストリ ハイブ " + std::u16string(path) + u" を読めません。" + reason);
  std::vector<std::optional<std::string>> logs;
  if (IsDirtyHive(*bytes)) logs = ReadLogs(path);
  return THiveFile(std::move(*bytes), std::u16string(path), std::move(logs));
}

THiveFile::THiveFile(std::string bytes, std::u16string name, std::vector<std::optional<std::string>> logs)
    : hive_(std::make_shared<THiveImage>()) {
  hive_->bytes = std::move(bytes);
  hive_->name = std::move(name);
  if (hive_->bytes.size() >= BaseBlockSize && HiveTagAt(hive_->bytes, 0, "regf") && IsDirtyHive(hive_->bytes))
    hive_->recovery = ReplayHiveLogs(hive_->bytes, logs);
  CheckLayout(*hive_);
  KeyNode(*hive_, hive_->rootCell);
}

THiveKey THiveFile::Root() const { return THiveKey(hive_, hive_->rootCell, 0); }

std::optional<THiveKey> THiveFile::UninstallKey() const {
  const THiveKey root = Root();
  if (auto key = root.Find(u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")) return key;
  return root.Find(u"Microsoft\\Windows\\CurrentVersion\\Uninstall");
}

THiveRecovery THiveFile::Recovery() const { return hive_->recovery; }

#include "inventory/HiveFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "base/Text.h"
#include "tests/support/ExpectError.h"

// The hives come from real machines and from a registry parser's test set
// (cmake/Native.cmake unpacks them into the build folder); what is in them
// comes from their READMEs and from python3-hivex's reading of them
// (tests/data/hives/uninstall-hivex.txt, written by tools/hive-oracle.py).

namespace {

std::string HivePath(const std::string& name) { return std::string(DUZA_HIVE_DIR) + "/" + name; }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "missing test hive " << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

THiveFile OpenHive(const std::string& name) { return THiveFile::Open(FromUtf8(HivePath(name))); }

std::string Hex(std::string_view bytes) {
  std::string text;
  for (unsigned char c : bytes) text += {"0123456789abcdef"[c >> 4], "0123456789abcdef"[c & 15]};
  return text;
}

// Every key below `key` with its values, one line each, in the file's order.
void Walk(const THiveKey& key, const std::string& path, const std::function<void(const std::string&)>& line) {
  line(path);
  for (const THiveValue& value : key.Values())
    line(path + "\t" + ToUtf8(value.Name) + "\t" + std::to_string(value.Type) + "\t" + Hex(value.Data));
  for (const THiveKey& subkey : key.Subkeys()) Walk(subkey, path + "\\" + ToUtf8(subkey.Name()), line);
}

std::vector<std::string> Tree(const THiveKey& key) {
  std::vector<std::string> lines;
  Walk(key, ToUtf8(key.Name()), [&](const std::string& line) { lines.push_back(line); });
  return lines;
}

std::vector<std::u16string> SubkeyNames(const THiveKey& key) {
  std::vector<std::u16string> names;
  for (const THiveKey& subkey : key.Subkeys()) names.push_back(subkey.Name());
  return names;
}

uint32_t U32(const std::string& bytes, size_t at) {
  uint32_t n = 0;
  for (size_t i = 4; i-- > 0;) n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
  return n;
}
void PutU32(std::string& bytes, size_t at, uint32_t n) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(n >> (8 * i));
}
std::u16string HexCell(uint32_t cell) {
  std::u16string text = u"0x";
  for (int shift = 28; shift >= 0; shift -= 4) text += u"0123456789ABCDEF"[cell >> shift & 15];
  return text;
}
// File position of a cell's data (past its size field).
size_t CellAt(uint32_t cell) { return 4096 + cell + 4; }

}  // namespace

// Each real hive's uninstall entries read value for value, byte for byte,
// as hivex reads them, and the whole tree holds as many keys and values.
// Dirty hives are compared as the file holds them (hivex replays no logs).
TEST(HiveFile, RealHivesReadAsHivexReadsThem) {
  std::ifstream oracle(std::string(DUZA_SOURCE_DIR) + "/tests/data/hives/uninstall-hivex.txt");
  std::map<std::string, std::vector<std::string>> expected;
  for (std::string line; std::getline(oracle, line);) expected[line.substr(0, line.find('\t'))].push_back(line);
  ASSERT_EQ(expected.size(), 5u);

  for (const auto& [name, lines] : expected) {
    SCOPED_TRACE(name);
    const THiveFile hive(ReadBytes(HivePath(name)), FromUtf8(name));
    size_t keys = 0, values = 0;
    Walk(hive.Root(), "", [&](const std::string& line) { ++(line.find('\t') == std::string::npos ? keys : values); });
    std::vector<std::string> ours{name + "\t\t" + std::to_string(keys) + "\t" + std::to_string(values)};
    const auto uninstall = hive.UninstallKey();
    ours.push_back(name + "\t\t" + (uninstall ? ToUtf8(uninstall->Name()) : "-"));
    for (const THiveKey& entry : uninstall ? uninstall->Subkeys() : std::vector<THiveKey>{}) {
      const std::string prefix = name + "\t" + ToUtf8(entry.Name());
      const auto entryValues = entry.Values();
      if (entryValues.empty()) ours.push_back(prefix);
      for (const THiveValue& v : entryValues)
        ours.push_back(prefix + "\t" + ToUtf8(v.Name) + "\t" + std::to_string(v.Type) + "\t" + Hex(v.Data));
    }
    EXPECT_EQ(ours, lines);
  }
}

// What the listing will ask of an entry: its values by name, letter case
// ignored, as text and numbers.
TEST(HiveFile, UninstallEntryValuesAsTheListingReadsThem) {
  const THiveFile hive = OpenHive("regipy_ntuser_software_partial");
  ASSERT_EQ(hive.Root().Name(), u"Software");
  const auto code = hive.UninstallKey()->Subkey(u"{771fd6b0-fa20-440a-a002-3b3bac16dc50}_IS1");
  ASSERT_TRUE(code);
  const TRegValues values = code->ValueSet();
  EXPECT_EQ(values.String(u"displayname"), u"Microsoft Visual Studio Code (User)");
  EXPECT_EQ(values.Number(u"EstimatedSize"), 209231u);
  EXPECT_EQ(code->Value(u"INSTALLDATE")->String(), u"20190417");
  EXPECT_FALSE(code->Value(u"NoSuchValue"));
}

TEST(HiveFile, CleanAndDirtyHivesSayWhetherTheyWereRecovered) {
  EXPECT_EQ(OpenHive("dfwinreg_NTUSER.DAT").Recovery(), THiveRecovery::NotNeeded);
  // Dirty, and its logs were not kept.
  EXPECT_EQ(OpenHive("regipy_NTUSER_BAGMRU.DAT").Recovery(), THiveRecovery::LogsMissing);

  const THiveFile replayed = OpenHive("regipy_transactions_NTUSER.DAT");
  EXPECT_EQ(replayed.Recovery(), THiveRecovery::Recovered);
  EXPECT_NO_THROW(Tree(replayed.Root()));
  const auto oneDrive = replayed.UninstallKey()->Subkey(u"OneDriveSetup.exe");
  ASSERT_TRUE(oneDrive);
  EXPECT_EQ(oneDrive->Value(u"DisplayName")->String(), u"Microsoft OneDrive");
}

// The dirty hive with its logs reads as the copy Windows 10 recovered from
// them; alone it shows its stale keys and says the logs are missing.
TEST(HiveFile, DirtyHiveReplaysItsLogsAsWindowsDid) {
  const THiveFile replayed = OpenHive("gpl3-yarp/NewDirtyHive1/NewDirtyHive");
  const THiveFile windows = OpenHive("gpl3-yarp/NewDirtyHive1/RecoveredHive_Windows10");
  EXPECT_EQ(replayed.Recovery(), THiveRecovery::Recovered);
  EXPECT_EQ(Tree(replayed.Root()), Tree(windows.Root()));
  EXPECT_EQ(SubkeyNames(replayed.Root()), std::vector<std::u16string>{u"Key3"});

  const std::string stale = ReadBytes(HivePath("gpl3-yarp/NewDirtyHive1/NewDirtyHive"));
  const THiveFile alone(stale, u"NewDirtyHive");
  EXPECT_EQ(alone.Recovery(), THiveRecovery::LogsMissing);
  EXPECT_EQ(SubkeyNames(alone.Root()), (std::vector<std::u16string>{u"Key1", u"Key2"}));

  // Logs that hold nothing for it (empty, another hive's, cut inside the
  // first entry) leave it as it is.
  std::string cut = ReadBytes(HivePath("gpl3-yarp/NewDirtyHive1/NewDirtyHive.LOG1")).substr(0, 4096);
  const THiveFile unusable(stale, u"NewDirtyHive",
                           {std::string(), ReadBytes(HivePath("regipy_transactions_NTUSER.DAT.LOG2")), cut});
  EXPECT_EQ(unusable.Recovery(), THiveRecovery::LogsUnusable);
  EXPECT_EQ(SubkeyNames(unusable.Root()), (std::vector<std::u16string>{u"Key1", u"Key2"}));
}

// An entry whose hash does not match ends the replay before it: the hive
// holds the entries up to there, as if the rest had never been logged.
TEST(HiveFile, ReplayStopsAtADamagedEntry) {
  const std::string stale = ReadBytes(HivePath("gpl3-yarp/NewDirtyHive1/NewDirtyHive"));
  const std::string log1 = ReadBytes(HivePath("gpl3-yarp/NewDirtyHive1/NewDirtyHive.LOG1"));
  std::string log2 = ReadBytes(HivePath("gpl3-yarp/NewDirtyHive1/NewDirtyHive.LOG2"));
  log2[600] ^= 1;  // inside the pages of its first entry (sequence 3)
  const THiveFile damaged(stale, u"NewDirtyHive", {log1, log2});
  const THiveFile firstOnly(stale, u"NewDirtyHive", {log1, std::nullopt});
  EXPECT_EQ(damaged.Recovery(), THiveRecovery::Recovered);
  EXPECT_EQ(Tree(damaged.Root()), Tree(firstOnly.Root()));
  EXPECT_NE(Tree(damaged.Root()), Tree(OpenHive("gpl3-yarp/NewDirtyHive1/RecoveredHive_Windows10").Root()));
}

TEST(HiveFile, BigDataValuesAreJoinedFromTheirSegments) {
  const auto key = OpenHive("gpl3-yarp/BigDataHive").Root().Find(u"key_with_bigdata");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Value(u"")->Data, std::string(16345, '1'));
  EXPECT_EQ(key->Value(u"V")->Data, std::string(81725, '2'));
  EXPECT_EQ(key->Value(u"V")->Type, reg_type::Binary);
}

// Names compare as the registry compares them: letter case ignored, in
// UTF-16 names (Cyrillic), Latin-1 ones and through an index root.
TEST(HiveFile, LookupIgnoresLetterCase) {
  const THiveFile many = OpenHive("gpl3-yarp/ManySubkeysHive");
  EXPECT_EQ(many.Root().Find(u"key_with_many_subkeys")->Subkeys().size(), 5000u);
  EXPECT_EQ(many.Root().Find(u"KEY_WITH_MANY_SUBKEYS\\2119\\Find_Me")->Name(), u"find_me");
  EXPECT_FALSE(many.Root().Find(u"key_with_many_subkeys\\5001"));

  const auto unicode = OpenHive("gpl3-yarp/UnicodeHive").Root().Find(u"привет\\КЛЮЧ");
  ASSERT_TRUE(unicode);
  EXPECT_EQ(unicode->Name(), u"Ключ");

  const auto latin = OpenHive("gpl3-yarp/ExtendedASCIIHive").Root().Find(u"ËIGENAARDIG");
  ASSERT_TRUE(latin);
  EXPECT_EQ(latin->Name(), u"ëigenaardig");
  EXPECT_EQ(latin->Value(u"ËigenaardiG")->String(), u"ëigenaardig");
}

TEST(HiveFile, StringsReadAsTheRegistryGivesThem) {
  const auto key = OpenHive("gpl3-yarp/StringValuesHive").Root().Find(u"key");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Value(u"")->String(), u"test тест");
  EXPECT_EQ(key->Value(u"1")->String(), std::nullopt);  // REG_BINARY
  EXPECT_EQ(key->Value(u"2")->String(), u"test тест");   // REG_EXPAND_SZ
  EXPECT_EQ(key->Value(u"3")->String(), u"test тест ");

  const auto multi = OpenHive("gpl3-yarp/MultiSzHive").Root().Find(u"key");
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->Value(u"1")->Strings(), std::vector<std::u16string>{});
  EXPECT_EQ(multi->Value(u"2")->Strings(), (std::vector<std::u16string>{u"привет", u"как дела?"}));
  EXPECT_EQ(multi->Value(u"2")->String(), std::nullopt);
}

TEST(HiveFile, MultiStringEndsAtAnEmptyStringOrTheData) {
  struct Case {
    std::string data;
    std::vector<std::u16string> strings;
  };
  const Case cases[] = {
      {std::string("a\0\0\0b\0\0\0\0\0", 10), {u"a", u"b"}},
      {std::string("a\0\0\0\0\0b\0\0\0", 10), {u"a"}},  // what follows the double NUL is not read
      {std::string("a\0b", 3), {u"ab"}},                // no terminator, an odd last byte
      {std::string(), {}},
  };
  for (const Case& c : cases) EXPECT_EQ((THiveValue{u"", reg_type::MultiString, c.data}.Strings()), c.strings);
  EXPECT_EQ((THiveValue{u"", reg_type::Dword, std::string("\x2a\0\0\0", 4)}.Number()), 42u);
}

// A damaged hive is one error naming the file and the damage, never a
// crash or an endless walk.
TEST(HiveFile, DamagedHivesGiveOneClearError) {
  const std::string truncated = HivePath("gpl3-yarp/TruncatedHive");
  ExpectError<EHiveError>([&] { THiveFile::Open(FromUtf8(truncated)); },
                          u"レジストリ ハイブ " + FromUtf8(truncated) + u" を読めません。ファイルが途中で切れています (12288 バイト)。");

  const std::string unicode = ReadBytes(HivePath("gpl3-yarp/UnicodeHive"));
  const uint32_t root = U32(unicode, 36);
  const uint32_t rootList = U32(unicode, CellAt(root) + 28);
  const uint32_t child = U32(unicode, CellAt(rootList) + 4);  // Привет
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    std::u16string reason;
  };
  const Case cases[] = {
      {"list past the end", [&](std::string& b) { PutU32(b, CellAt(root) + 28, 0x7FFFFFF0); },
       u"セル 0x7FFFFFF0 がハイブの外を指しています。"},
      {"huge count in a list", [&](std::string& b) { b[CellAt(rootList) + 2] = b[CellAt(rootList) + 3] = '\xFF'; },
       u"サブキーの一覧 " + HexCell(rootList) + u" の数がセルを超えています。"},
      {"huge value count", [&](std::string& b) {
         PutU32(b, CellAt(root) + 36, 0xFFFFFFFF);
         PutU32(b, CellAt(root) + 40, rootList);
       },
       u"キー " + HexCell(root) + u" の値の数がセルを超えています。"},
      {"subkey list leading back to the root", [&](std::string& b) { PutU32(b, CellAt(rootList) + 4, root); },
       u"キー " + HexCell(root) + u" の親がサブキーの一覧と合いません。"},
      {"not a key", [&](std::string& b) { b[CellAt(child)] = 'x'; }, u"セル " + HexCell(child) + u" はキーではありません。"},
      {"a bin out of place", [&](std::string& b) { PutU32(b, 4096 + 4, 4096); }, u"ハイブ ビン 0x00000000 が壊れています。"},
      {"not a hive", [&](std::string& b) { b[0] = 'R'; }, u"レジストリ ハイブのファイルではありません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = unicode;
    c.damage(damaged);
    ExpectError<EHiveError>([&] { Tree(THiveFile(damaged, u"damaged.dat").Root()); },
                            u"レジストリ ハイブ damaged.dat を読めません。" + c.reason);
  }
}

// An index root that lists itself is a list that loops.
TEST(HiveFile, IndexRootThatLoopsIsAnError) {
  std::string many = ReadBytes(HivePath("gpl3-yarp/ManySubkeysHive"));
  const uint32_t key = U32(many, CellAt(U32(many, 36)) + 28);  // the root's list: one key
  const uint32_t keyCell = U32(many, CellAt(key) + 4);
  const uint32_t indexRoot = U32(many, CellAt(keyCell) + 28);
  ASSERT_EQ(many.substr(CellAt(indexRoot), 2), "ri");
  PutU32(many, CellAt(indexRoot) + 4, indexRoot);
  ExpectError<EHiveError>([&] { THiveFile(many, u"many").Root().Subkeys()[0].Subkeys(); },
                          u"レジストリ ハイブ many を読めません。サブキーの一覧 " + HexCell(indexRoot) +
                              u" が入れ子になりすぎているか、循環しています。");
}

#include "inventory/UserEntries.h"

#include <set>
#include <utility>

#include "base/Exception.h"
#include "base/Platform.h"
#include "base/Text.h"
#include "inventory/ParentMap.h"
#include "inventory/RegistryEntry.h"

namespace {

constexpr std::u16string_view ProfileListPath = u"Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
constexpr std::u16string_view UserDataPath = u"Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\";
constexpr std::u16string_view UninstallBelowSoftware = u"Microsoft\\Windows\\CurrentVersion\\Uninstall";

struct TEntry {
  std::u16string KeyName;
  TRegValues Values;
};

// The subkeys of one uninstall key, with their values; none when the key is missing.
void ReadEntries(const IReadableKey* uninstall, std::vector<TEntry>& entries) {
  if (!uninstall) return;
  for (auto& name : uninstall->SubkeyNames())
    if (auto key = uninstall->Open(name)) entries.push_back({std::move(name), key->Values()});
}

// The uninstall entries below a SOFTWARE key: its own, then the 32-bit
// programs' of a 64-bit Windows.
std::vector<TEntry> SoftwareEntries(const IReadableKey* software) {
  std::vector<TEntry> entries;
  if (!software) return entries;
  ReadEntries(software->Open(UninstallBelowSoftware).get(), entries);
  ReadEntries(software->Open(u"Wow6432Node\\" + std::u16string(UninstallBelowSoftware)).get(), entries);
  return entries;
}

std::u16string RowKey(const std::u16string& name, const std::u16string& version) { return name + u"\t" + version; }

std::string UpperKey(std::u16string_view text) {
  const std::u16string upper = Platform().UpperLocale(text);
  return std::string(reinterpret_cast<const char*>(upper.data()), upper.size() * 2);
}

TParentMap NewParentMap() {
  return TParentMap([](std::u16string_view a, std::u16string_view b) { return UpperKey(a) == UpperKey(b) ? 0 : 1; },
                    UpperKey);
}

void AddEntryParents(TParentMap& parents, const std::vector<TEntry>& entries) {
  for (const TEntry& e : entries)
    parents.Add(e.Values.String(u"DisplayName").value_or(u""), e.Values.String(u"ParentKeyName").value_or(u""));
}

// The installer's products of one account (S-1-5-18: the machine's) not
// listed under their product code in `listedCodes`, and their patches as
// parent lines (display name, date installed).
std::vector<TEntry> InstallerProducts(IUserSources& users, const std::u16string& sid,
                                      const std::set<std::u16string>& listedCodes, TParentMap& parents) {
  std::vector<TEntry> products;
  auto all = users.MachineKey(std::u16string(UserDataPath) + sid + u"\\Products");
  if (!all) return products;
  for (const auto& packed : all->SubkeyNames()) {
    auto product = all->Open(packed);
    if (!product) continue;
    if (auto patches = product->Open(u"Patches"))
      for (const auto& name : patches->SubkeyNames())
        if (auto patch = patches->Open(name)) {
          const TRegValues v = patch->Values();
          parents.Add(v.String(u"DisplayName").value_or(u""), v.String(u"Installed").value_or(u""));
        }
    const std::u16string code = ProductCodeOfPacked(packed);
    if (sid == u"S-1-5-18" || (!code.empty() && listedCodes.count(UpperAsciiText(code)))) continue;
    if (auto properties = product->Open(u"InstallProperties")) products.push_back({code, properties->Values()});
  }
  return products;
}

std::set<std::u16string> KeyNames(const std::vector<TEntry>& entries) {
  std::set<std::u16string> names;
  for (const TEntry& e : entries) names.insert(UpperAsciiText(e.KeyName));
  return names;
}

// The rows of one set of entries, each with its parent, whose they are and its icon.
class TRecords {
public:
  TRecords(IUserSources& users, std::u16string account, TEntryPlace place)
      : users_(users), account_(std::move(account)), place_(place) {}

  void Add(const std::vector<TEntry>& entries, TParentMap& parents,
           const std::set<std::u16string>* listedKeys = nullptr) {
    for (const TEntry& e : entries) {
      if (!IsListedEntry(e.Values)) continue;
      TApplicationRecord r = RecordOfEntry(e.Values);
      if (listedKeys && listedKeys->count(RowKey(r.DisplayName, r.Version))) continue;
      r.ParentKeyName = parents.Value(r.DisplayName);
      r.AccountName = account_;
      r.Place = place_;
      records_.push_back(std::move(r));
    }
  }
  void Deliver(const TListingEvent& listener) {
    for (TApplicationRecord& r : records_) {
      r.Bitmap = users_.Icon(r);
      if (listener) listener(nullptr, r);
    }
  }

private:
  IUserSources& users_;
  std::u16string account_;
  TEntryPlace place_;
  std::vector<TApplicationRecord> records_;
};

std::u16string HiveWarning(const std::u16string& account, const TUserHive& hive) {
  std::u16string warning = UnrecoveredHiveWarning(hive.Path, hive.Recovery);
  return warning.empty() ? warning : u"ユーザー " + account + u" の" + warning;
}

// One user who is not the running one: his hive, loaded or from its file,
// and his installer products, all read before the first of his rows goes.
void ListUser(IUserSources& users, const TUserProfile& profile, const std::u16string& account,
              const TListingEvent& listener, const TEntryWarning& warn) {
  std::unique_ptr<IReadableKey> root = users.LoadedUserHive(profile.Sid);
  if (!root) {
    TUserHive hive = users.UserHiveFile(profile.ImagePath);
    if (auto warning = HiveWarning(account, hive); !warning.empty()) warn(warning);
    root = std::move(hive.Root);
  }
  const std::vector<TEntry> entries = SoftwareEntries(root ? root->Open(u"Software").get() : nullptr);
  TParentMap parents = NewParentMap();
  AddEntryParents(parents, entries);
  const std::vector<TEntry> products = InstallerProducts(users, profile.Sid, KeyNames(entries), parents);
  TRecords records(users, account, users.UsersPlace());
  records.Add(entries, parents);
  records.Add(products, parents);
  records.Deliver(listener);
}

std::u16string AccountOf(IUserSources& users, const TUserProfile& profile) {
  std::u16string name = users.AccountName(profile.Sid);
  return name.empty() ? ProfileFolderName(profile.ImagePath) : name;
}

}  // namespace

std::u16string UnrecoveredHiveWarning(const std::u16string& path, THiveRecovery recovery) {
  if (recovery != THiveRecovery::LogsMissing && recovery != THiveRecovery::LogsUnusable) return {};
  return u"レジストリ ハイブ " + path + u" は書き込みの途中で閉じられていて、" +
         (recovery == THiveRecovery::LogsMissing ? u"ログ ファイルがありません" : u"ログ ファイルを使えません") +
         u"。最後の変更が一覧にないことがあります。";
}

bool IsUserAccountSid(std::u16string_view sid) {
  if (EndsWithText(sid, u".bak")) return false;
  for (std::u16string_view prefix : {u"S-1-5-21-", u"S-1-12-1-"})
    if (sid.size() > prefix.size() && SameText(sid.substr(0, prefix.size()), prefix)) return true;
  return false;
}

std::vector<TUserProfile> UserProfiles(const IReadableKey& profileList) {
  std::vector<TUserProfile> profiles;
  for (auto& sid : profileList.SubkeyNames()) {
    if (!IsUserAccountSid(sid)) continue;
    auto key = profileList.Open(sid);
    if (!key) continue;
    profiles.push_back({std::move(sid), key->Values().String(u"ProfileImagePath").value_or(u"")});
  }
  return profiles;
}

std::u16string ProfileFolderName(std::u16string_view imagePath) {
  while (!imagePath.empty() && (imagePath.back() == u'\\' || imagePath.back() == u'/')) imagePath.remove_suffix(1);
  const size_t slash = imagePath.find_last_of(u"\\/");
  return std::u16string(slash == std::u16string_view::npos ? imagePath : imagePath.substr(slash + 1));
}

std::u16string ProductCodeOfPacked(std::u16string_view packed) {
  if (packed.size() != 32) return {};
  for (char16_t c : packed)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))) return {};
  std::u16string code = u"{";
  auto reversed = [&](size_t at, size_t n) {
    for (size_t i = n; i > 0; --i) code += packed[at + i - 1];
  };
  reversed(0, 8), code += u'-', reversed(8, 4), code += u'-', reversed(12, 4), code += u'-';
  for (size_t at = 16; at < 32; at += 2) {
    if (at == 20) code += u'-';
    reversed(at, 2);
  }
  return UpperAsciiText(code + u"}");
}

void ListEveryUsersApplications(const TApplicationsSource& machine, IUserSources& users,
                                const TListingEvent& listener, const TEntryWarning& warn) {
  std::vector<TUserProfile> profiles;
  if (auto list = users.MachineKey(ProfileListPath)) profiles = UserProfiles(*list);
  const std::u16string running = users.RunningUserSid();
  std::u16string runningAccount;
  std::vector<TEntry> runningEntries;
  if (!running.empty()) {
    runningAccount = users.AccountName(running);
    for (const auto& p : profiles)
      if (p.Sid == running && runningAccount.empty()) runningAccount = ProfileFolderName(p.ImagePath);
    if (auto own = users.LoadedUserHive(running)) runningEntries = SoftwareEntries(own->Open(u"Software").get());
  }
  std::set<std::u16string> ownKeys, listedKeys;
  for (const TEntry& e : runningEntries)
    if (IsListedEntry(e.Values))
      ownKeys.insert(RowKey(e.Values.String(u"DisplayName").value_or(u""), e.Values.String(u"DisplayVersion").value_or(u"")));
  if (machine)
    machine([&](TObject* sender, const TApplicationRecord& record) {
      const std::u16string key = RowKey(record.DisplayName, record.Version);
      listedKeys.insert(key);
      if (!ownKeys.count(key) || !listener) return listener ? listener(sender, record) : void();
      TApplicationRecord own = record;
      own.AccountName = runningAccount;
      listener(sender, own);
    }, warn);

  for (const TUserProfile& profile : profiles) {
    const std::u16string account = AccountOf(users, profile);
    try {
      if (profile.Sid != running) {
        ListUser(users, profile, account, listener, warn);
        continue;
      }
      // The running user's entries are the machine listing's; his installer
      // products only where it has none of that name and version.
      TParentMap parents = NewParentMap();
      AddEntryParents(parents, runningEntries);
      TRecords records(users, account, TEntryPlace::Here);
      records.Add(InstallerProducts(users, profile.Sid, KeyNames(runningEntries), parents), parents, &listedKeys);
      records.Deliver(listener);
    } catch (const Exception& e) {
      warn(u"ユーザー " + account + u" のプログラムを読み取れません。" + e.Message());
    }
  }
}

void ListMachineEntries(const IReadableKey& software, IUserSources& users, const TListingEvent& listener) {
  const std::vector<TEntry> entries = SoftwareEntries(&software);
  TParentMap parents = NewParentMap();
  AddEntryParents(parents, entries);
  InstallerProducts(users, u"S-1-5-18", {}, parents);
  TRecords records(users, u"", TEntryPlace::OtherWindows);
  records.Add(entries, parents);
  records.Deliver(listener);
}

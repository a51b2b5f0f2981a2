#include "inventory/OtherWindows.h"

#include "base/Text.h"
#include "inventory/HiveFile.h"

namespace {

constexpr std::u16string_view CurrentVersionPath = u"Microsoft\\Windows NT\\CurrentVersion";

std::u16string_view WithoutTrailingSlash(std::u16string_view path) {
  while (path.size() > 1 && (path.back() == u'\\' || path.back() == u'/')) path.remove_suffix(1);
  return path;
}

bool StartsWithText(std::u16string_view text, std::u16string_view head) {
  return text.size() >= head.size() && SameText(text.substr(0, head.size()), head);
}

std::u16string StringValue(const IReadableKey* key, std::u16string_view name) {
  return key ? key->Values().String(name).value_or(u"") : std::u16string();
}

// The computer name of the control set the system starts with (its
// Select\Current).
std::u16string ComputerNameOf(const IReadableKey& system) {
  auto select = system.Open(u"Select");
  const unsigned long long current = select ? select->Values().Number(u"Current").value_or(1) : 1;
  std::u16string set = UIntToStr(current);
  while (set.size() < 3) set.insert(set.begin(), u'0');
  auto name = system.Open(u"ControlSet" + set + u"\\Control\\ComputerName\\ComputerName");
  return StringValue(name.get(), u"ComputerName");
}

std::shared_ptr<const THiveFile> OpenHive(const std::u16string& path) {
  return std::make_shared<const THiveFile>(THiveFile::Open(path));
}


}  // namespace

std::u16string MoveToOtherWindows(std::u16string_view path, std::u16string_view windowsFolder) {
  const std::u16string_view folder = WithoutTrailingSlash(windowsFolder);
  const size_t slash = folder.find_last_of(u"\\/");
  const std::u16string root(slash == std::u16string_view::npos ? std::u16string_view() : folder.substr(0, slash + 1));
  for (std::u16string_view variable : {u"%SystemRoot%", u"%windir%"})
    if (StartsWithText(path, variable)) return std::u16string(folder) + std::u16string(path.substr(variable.size()));
  if (StartsWithText(path, u"%SystemDrive%")) {
    path.remove_prefix(13);
    if (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
    return root + std::u16string(path);
  }
  const bool drive = path.size() >= 3 && path[1] == u':' && path[2] == u'\\' &&
                     ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
  return drive ? root + std::u16string(path.substr(3)) : std::u16string(path);
}

std::u16string MachineHivePath(std::u16string_view windowsFolder, std::u16string_view hive) {
  return std::u16string(WithoutTrailingSlash(windowsFolder)) + u"\\System32\\config\\" + std::u16string(hive);
}

TOtherWindows::TOtherWindows(std::u16string windowsFolder) : folder_(WithoutTrailingSlash(windowsFolder)) {
  software_ = OpenHive(MachineHivePath(folder_, u"SOFTWARE"));
  auto system = OpenHive(MachineHivePath(folder_, u"SYSTEM"));
  machine_.ComputerName = ComputerNameOf(*HiveRootKey(system));
  auto version = MachineKey(CurrentVersionPath);
  machine_.ProductName = StringValue(version.get(), u"ProductName");
  machine_.CSDVersion = StringValue(version.get(), u"CSDVersion");
  machine_.RegisteredOwner = StringValue(version.get(), u"RegisteredOwner");
  machine_.RegisteredOrganization = StringValue(version.get(), u"RegisteredOrganization");
}

TOtherWindows::~TOtherWindows() = default;

std::unique_ptr<IReadableKey> TOtherWindows::MachineKey(std::u16string_view path) {
  return HiveRootKey(software_)->Open(path);
}

TUserHive TOtherWindows::UserHiveFile(const std::u16string& imagePath) {
  TUserHive hive;
  hive.Path = MoveToOtherWindows(imagePath, folder_) + u"\\NTUSER.DAT";
  auto file = OpenHive(hive.Path);
  hive.Recovery = file->Recovery();
  hive.Root = HiveRootKey(std::move(file));
  return hive;
}

void TOtherWindows::ListApplications(const TListingEvent& listener, const TEntryWarning& warn) {
  auto machine = [this](const TListingEvent& listener, const TEntryWarning& warn) {
    const std::u16string path = MachineHivePath(folder_, u"SOFTWARE");
    if (auto warning = UnrecoveredHiveWarning(path, software_->Recovery()); !warning.empty()) warn(warning);
    ListMachineEntries(*HiveRootKey(software_), *this, listener);
  };
  ListEveryUsersApplications(machine, *this, listener, warn);
}

TOtherWindowsPlatform::TOtherWindowsPlatform(TOtherWindows& other)
    : other_(other), machine_(other.Machine()), inner_(&Platform()) {
  SetPlatform(this);
}

TOtherWindowsPlatform::~TOtherWindowsPlatform() { SetPlatform(inner_); }

std::u16string TOtherWindowsPlatform::MachineRegistryString(std::u16string_view key, std::u16string_view name) {
  if (!StartsWithText(key, u"SOFTWARE\\")) return {};
  return StringValue(other_.MachineKey(key.substr(9)).get(), name);
}

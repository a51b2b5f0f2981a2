#include "inventory/UserSources_win.h"

#include <sddl.h>

#include "base/Registry_win.h"
#include "base/WinText_win.h"
#include "inventory/HiveFile.h"
#include "inventory/IconBitmap_win.h"
#include "inventory/OtherWindows.h"
#include "inventory/ProgramStart_win.h"

namespace {

class TLiveKey : public IReadableKey {
public:
  TLiveKey(TRegKey key, REGSAM view) : key_(std::move(key)), view_(view) {}
  std::vector<std::u16string> SubkeyNames() const override { return key_.SubKeyNames(); }
  std::unique_ptr<IReadableKey> Open(std::u16string_view path) const override {
    return LiveRegistryKey(key_.Handle(), std::u16string(path), view_);
  }
  TRegValues Values() const override { return ReadAllValues(key_); }

private:
  TRegKey key_;
  REGSAM view_;
};

// A SID's account as LookupAccountSid names it, without its domain.
std::u16string LookUpAccount(const std::u16string& sidText) {
  PSID sid = nullptr;
  if (!ConvertStringSidToSidW(W(sidText), &sid)) return {};
  wchar_t name[256], domain[256];
  DWORD nameSize = 256, domainSize = 256;
  SID_NAME_USE use;
  const bool found = LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use);
  LocalFree(sid);
  return found ? U(name) : std::u16string();
}

std::u16string ProcessUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  std::u16string text;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size ? size : 1);
  wchar_t* sidText = nullptr;
  if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sidText)) {
    text = U(sidText);
    LocalFree(sidText);
  }
  CloseHandle(token);
  return text;
}

// The system's own registry view: ProfileList, the installer's keys and a
// user's Software are one in both views on Windows, but Wine redirects a
// 32-bit process's reading of a user's Software; in the native view the
// two uninstall keys of a user are read as they are stored.
REGSAM MachineView() { return Is64BitWindows() ? KEY_WOW64_64KEY : 0; }

class TSystemUsers : public IUserSources {
public:
  explicit TSystemUsers(bool drawIcons) : drawIcons_(drawIcons) {}
  std::unique_ptr<IReadableKey> MachineKey(std::u16string_view path) override {
    return LiveRegistryKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\" + std::u16string(path), MachineView());
  }
  std::unique_ptr<IReadableKey> LoadedUserHive(const std::u16string& sid) override {
    return LiveRegistryKey(HKEY_USERS, sid, MachineView());
  }
  TUserHive UserHiveFile(const std::u16string& imagePath) override {
    TUserHive hive;
    hive.Path = ExpandEnvironmentText(imagePath) + u"\\NTUSER.DAT";
    auto file = std::make_shared<THiveFile>(THiveFile::Open(hive.Path));
    hive.Recovery = file->Recovery();
    hive.Root = HiveRootKey(std::move(file));
    return hive;
  }
  std::u16string AccountName(const std::u16string& sid) override { return LookUpAccount(sid); }
  std::u16string RunningUserSid() override { return ProcessUserSid(); }
  const TBitmap* Icon(const TApplicationRecord& record) override {
    return drawIcons_ ? &icons_.Icon(record, u"msiexec.exe") : nullptr;
  }

private:
  bool drawIcons_;
  TIconCache icons_;
};

}  // namespace

std::unique_ptr<IReadableKey> LiveRegistryKey(HKEY root, const std::u16string& path, REGSAM view) {
  TRegKey key;
  if (!key.Open(root, path, KEY_READ | view)) return nullptr;
  return std::make_unique<TLiveKey>(std::move(key), view);
}

std::unique_ptr<IUserSources> SystemUserSources(bool drawIcons) { return std::make_unique<TSystemUsers>(drawIcons); }

std::function<const TBitmap*(const TApplicationRecord&)> OtherWindowsIcons(const std::u16string& windowsFolder) {
  auto icons = std::make_shared<TIconCache>();
  icons->MovePath = [windowsFolder](const std::u16string& path) { return MoveToOtherWindows(path, windowsFolder); };
  return [icons](const TApplicationRecord& record) { return &icons->Icon(record, u"msiexec.exe"); };
}

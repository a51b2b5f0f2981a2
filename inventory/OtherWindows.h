#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Platform.h"
#include "inventory/UserEntries.h"

class THiveFile;

// Another Windows that is not running: its Windows folder (E:\Windows of a
// disk taken out of a PC, or of a mounted image). Its list is read from its
// own hives as if it were listed there with every user: the SOFTWARE hive
// (both views), the computer name from its SYSTEM hive, its profiles with
// their paths moved to this disk, each profile's NTUSER.DAT.

// A path of that Windows ("C:\Users\bob", "%SystemDrive%\Users\bob",
// "%SystemRoot%\System32\x.dll") where it is now: its system drive is the
// Windows folder's parent. Relative paths stay as they are.
std::u16string MoveToOtherWindows(std::u16string_view path, std::u16string_view windowsFolder);
// One of that Windows' machine hives ("SOFTWARE", "SYSTEM") in its folder.
std::u16string MachineHivePath(std::u16string_view windowsFolder, std::u16string_view hive);

class TOtherWindows : public IUserSources {
public:
  // Reads its SOFTWARE and SYSTEM hives (System32\config); throws
  // EHiveError when one cannot be read.
  explicit TOtherWindows(std::u16string windowsFolder);
  ~TOtherWindows() override;

  const std::u16string& Folder() const { return folder_; }
  // Its name and registration, as the rows and reports show them.
  const TMachineValues& Machine() const { return machine_; }
  // Its applications and every user's, as a listing's applications: all of
  // them another Windows' entries.
  void ListApplications(const TListingEvent& listener, const TEntryWarning& warn);
  // The icon of a record's row; none unless set.
  std::function<const TBitmap*(const TApplicationRecord&)> IconOf;

  std::unique_ptr<IReadableKey> MachineKey(std::u16string_view path) override;
  std::unique_ptr<IReadableKey> LoadedUserHive(const std::u16string&) override { return nullptr; }
  TUserHive UserHiveFile(const std::u16string& imagePath) override;
  // Its accounts are its own: the profile folder names them.
  std::u16string AccountName(const std::u16string&) override { return {}; }
  std::u16string RunningUserSid() override { return {}; }
  TEntryPlace UsersPlace() override { return TEntryPlace::OtherWindows; }
  const TBitmap* Icon(const TApplicationRecord& record) override { return IconOf ? IconOf(record) : nullptr; }

private:
  std::u16string folder_;
  std::shared_ptr<const THiveFile> software_;
  TMachineValues machine_;
};

// While it lives, the computer name and the machine's registry values come
// from another Windows; everything else from the platform it replaced.
class TOtherWindowsPlatform : public IPlatform {
public:
  explicit TOtherWindowsPlatform(TOtherWindows& other);
  ~TOtherWindowsPlatform() override;
  TOtherWindowsPlatform(const TOtherWindowsPlatform&) = delete;
  TOtherWindowsPlatform& operator=(const TOtherWindowsPlatform&) = delete;

  std::u16string ComputerName() override { return machine_.ComputerName; }
  std::u16string MachineRegistryString(std::u16string_view key, std::u16string_view name) override;
  TLocaleFormat LocaleFormat() override { return inner_->LocaleFormat(); }
  TDateTime Now() override { return inner_->Now(); }
  bool OSVersion(unsigned& major, unsigned& minor) override { return inner_->OSVersion(major, minor); }
  int CompareLocale(std::u16string_view a, std::u16string_view b) override { return inner_->CompareLocale(a, b); }
  std::string SortKey(std::u16string_view text) override { return inner_->SortKey(text); }
  std::u16string UpperLocale(std::u16string_view text) override { return inner_->UpperLocale(text); }
  std::u16string GetEnv(std::u16string_view name) override { return inner_->GetEnv(name); }
  std::u16string ProgramFileName() override { return inner_->ProgramFileName(); }
  bool IsWow64() override { return inner_->IsWow64(); }
  int MsgBox(std::u16string_view text, std::u16string_view caption, unsigned flags) override {
    return inner_->MsgBox(text, caption, flags);
  }

private:
  TOtherWindows& other_;
  TMachineValues machine_;
  IPlatform* inner_;
};

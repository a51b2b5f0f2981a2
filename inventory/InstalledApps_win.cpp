#include "inventory/InstalledApps.h"

#include <windows.h>

#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "base/PhaseTimes.h"
#include "base/Platform.h"
#include "base/Registry_win.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/IconBitmap_win.h"
#include "inventory/IconReference.h"
#include "inventory/ParentMap.h"
#include "inventory/ShellAppManager_win.h"
#include "inventory/UninstallKeys.h"
#include "inventory/UninstallSnapshot_win.h"

namespace {

const std::u16string PatchProductsKey(PatchProductsKeyPath);

int CompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()),
                        static_cast<int>(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                        static_cast<int>(b.size())) -
         CSTR_EQUAL;
}

// The sort key of the same comparison: equal keys exactly for names that
// compare equal, so the parent map finds a name by one hash probe.
std::string IgnoringCaseKey(std::u16string_view text) {
  std::string key = LocaleSortKey(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, text);
  if (!key.empty()) return key;
  // No sort key: the text itself, marked so it meets no sort key.
  return "\x01" + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// A top key is opened for reading, else with full access; its subkeys are
// then opened with the access that worked.
bool OpenTop(TRegKey& key, const std::u16string& path, REGSAM view, REGSAM& access) {
  access = KEY_READ | view;
  if (key.Open(HKEY_LOCAL_MACHINE, path, access)) return true;
  access = KEY_ALL_ACCESS | view;
  return key.Open(HKEY_LOCAL_MACHINE, path, access);
}

// The parent map's lines in their order, handed out key by key: the
// uninstall entries of the process's own registry view, then (on 64-bit
// Windows) of the other view, so that updates of 64-bit products are known
// as updates to this 32-bit program too; then the installer's patches.
class TParentLines {
public:
  TParentLines() {
    views_.push_back(0);
    if (Is64BitWindows()) views_.push_back(sizeof(void*) == 4 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY);
  }

  // Adds the next line, if its key can be read; false once all are read.
  bool operator()(TParentMap& map) {
    while (view_ < views_.size()) {
      if (!keys_) keys_ = ReadUninstallKeys(HKEY_LOCAL_MACHINE, views_[view_]);
      if (keys_->Has(next_)) {
        if (auto values = keys_->Values(next_++))
          map.Add(values->String(u"DisplayName").value_or(u""), values->String(u"ParentKeyName").value_or(u""));
        return true;
      }
      keys_.reset();
      next_ = 0;
      ++view_;
    }
    return NextPatch(map);
  }

private:
  bool NextPatch(TParentMap& map) {
    TPhaseScope phase(TPhase::Registry);
    if (!productsRead_) {
      productsRead_ = true;
      TRegKey products;
      if (OpenTop(products, PatchProductsKey, 0, access_)) productNames_ = products.SubKeyNames();
    }
    while (patch_ >= patchNames_.size()) {
      if (product_ >= productNames_.size()) return false;
      patchesPath_ = PatchProductsKey + u"\\" + productNames_[product_++] + u"\\Patches";
      TRegKey patches(HKEY_LOCAL_MACHINE, patchesPath_, access_);
      patchNames_ = patches.SubKeyNames();
      patch_ = 0;
    }
    TRegKey key(HKEY_LOCAL_MACHINE, patchesPath_ + u"\\" + patchNames_[patch_++], access_);
    if (key.IsOpen()) map.Add(key.ReadString(u"DisplayName"), key.ReadString(u"Installed"), true);
    return true;
  }

  std::vector<REGSAM> views_;
  size_t view_ = 0;
  std::shared_ptr<const TUninstallKeys> keys_;
  size_t next_ = 0;
  bool productsRead_ = false;
  REGSAM access_ = KEY_READ;
  std::vector<std::u16string> productNames_;
  size_t product_ = 0;
  std::u16string patchesPath_;
  std::vector<std::u16string> patchNames_;
  size_t patch_ = 0;
};


std::u16string FileTimeToLocalDateTime(FILETIME utc) {
  FILETIME local;
  SYSTEMTIME st;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return {};
  return FormatDateTime({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds});
}

// Size and usage: the shell's cached answer first, the computed one only
// when there is none. Returns the size in bytes (0 when unknown).
uint64_t ReadSizeAndUsage(IShellApp* app, TApplicationRecord& args) {
  SLOWAPPINFO info;
  std::u16string image;
  HRESULT hr = ReadCachedSlowAppInfo(app, info, image);
  if (hr != S_OK) {
    ZeroMemory(&info, sizeof info);
    hr = app->GetSlowAppInfo(&info);
    image = TakeCoString(info.pszImage);
  }
  if (hr != S_OK) return 0;
  args.Size = FormatSize(info.ullSize);
  if (LastUsedKnown(info.ftLastUsed.dwLowDateTime, info.ftLastUsed.dwHighDateTime))
    args.LastUsed = FileTimeToLocalDateTime(info.ftLastUsed);
  args.TimesUsed = FormatTimesUsed(info.iTimesUsed);
  args.Image2 = image;
  return info.ullSize;
}

}  // namespace

// Read as far as lookups need: an entry's lookup, in the order the
// registry-backed manager enumerates, reads up to the entry's own key.
TParentMap GetParentKeyNames() {
  auto lines = std::make_shared<TParentLines>();
  return TParentMap(CompareIgnoringCase, IgnoringCaseKey, [lines](TParentMap& map) { return (*lines)(map); });
}

namespace {

std::u16string UnreadableEntryWarning(const std::u16string& name) { return name + u" の値が取得できません。"; }

}  // namespace

// The uninstall keys are read once for the parent map and the registry-
// backed manager.
void TInstalledApps::List() {
  TUninstallSnapshot snapshot;
  TParentMap parents = GetParentKeyNames();
  TEnumInstalledApps apps;
  bool alternative = false;
  OpenInstalledApps(apps, alternative);
  const std::u16string defaultIcon = alternative ? u"user32.dll" : u"msiexec.exe";
  TIconCache icons;

  TComPtr<IShellApp> app;
  while (apps.Next(app) == S_OK) {
    std::u16string texts[AppInfoTextCount];
    try {
      if (!ReadAppInfo(app.Get(), texts) || texts[0].empty()) continue;
      TApplicationRecord args;
      args.PlainApplication = app->IsInstalled() != S_FALSE;
      std::u16string* fields[AppInfoTextCount] = {
          &args.DisplayName, &args.Version,          &args.Publisher,       &args.ProductID,
          &args.RegisteredOwner, &args.RegisteredCompany, &args.Language,   &args.SupportUrl,
          &args.SupportTelephone, &args.HelpLink,    &args.InstallLocation, &args.InstallSource,
          &args.InstallDate, &args.Contact,          &args.Comments,        &args.Image,
          &args.ReadmeUrl,   &args.UpdateInfoUrl};
      // The name stays for the warning of an entry that fails later on.
      for (int i = 0; i < AppInfoTextCount; ++i) *fields[i] = i == 0 ? texts[i] : std::move(texts[i]);
      DWORD actions = 0;
      args.PossibleActions = SUCCEEDED(app->GetPossibleActions(&actions)) ? actions : 0;
      args.SizeMB = FormatSizeMB(ReadSizeAndUsage(app.Get(), args));
      if (DrawIcons) args.Bitmap = &icons.Icon(args, defaultIcon);
      args.ParentKeyName = parents.Value(args.DisplayName);
      if (OnListing) OnListing(this, args);
    } catch (const std::exception&) {
      Warn(UnreadableEntryWarning(texts[0]));
    }
  }
}

void TInstalledApps::Warn(const std::u16string& warning) {
  if (OnEntryWarning) OnEntryWarning(warning);
  else ShowEntryWarning(warning);
}

namespace {

// Walks the enumeration until `visit` answers true for an application
// whose row key is `title`; whether one had that key.
template <class Visit>
bool FindByRowKey(const std::u16string& title, Visit visit) {
  TEnumInstalledApps apps;
  bool alternative = false;
  OpenInstalledApps(apps, alternative);
  bool found = false;
  TComPtr<IShellApp> app;
  while (apps.Next(app) == S_OK) {
    std::u16string texts[AppInfoTextCount];
    if (!ReadAppInfo(app.Get(), texts) || texts[0] + u"\t" + texts[1] != title) continue;
    found = true;
    if (visit(app.Get())) break;
  }
  return found;
}

}  // namespace

bool TInstalledApps::UninstallActions(const std::u16string& title, TApplicationRoutine routine, void* hwnd) {
  HWND owner = static_cast<HWND>(hwnd);
  return FindByRowKey(title, [&](IShellApp* app) {
    switch (routine) {
      case TApplicationRoutine::Modify: app->Modify(owner); return true;
      case TApplicationRoutine::Uninstall: app->Uninstall(owner); return true;
      case TApplicationRoutine::ModifyOrUninstall: {
        const HRESULT modified = app->Modify(owner);
        if (modified != S_OK && modified != HRESULT_FROM_WIN32(ERROR_CANCELLED)) app->Uninstall(owner);
        return true;
      }
    }
    return false;
  });
}

// The thread is left to itself: it ends with the routine, whether or not
// anyone still waits for the outcome.
void TInstalledApps::StartUninstallActions(const std::u16string& title, TApplicationRoutine routine, void* hwnd,
                                           std::function<void(const TRoutineOutcome&)> ended) {
  std::thread([title, routine, hwnd, ended = std::move(ended)] {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TRoutineOutcome outcome;
    try {
      outcome.Found = UninstallActions(title, routine, hwnd);
      outcome.StillInstalled = outcome.Found && IsInstalled(title);
    } catch (...) {
      outcome.Error = std::current_exception();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    ended(outcome);
  }).detach();
}

bool TInstalledApps::IsInstalled(const std::u16string& title) {
  return FindByRowKey(title, [](IShellApp*) { return true; });
}

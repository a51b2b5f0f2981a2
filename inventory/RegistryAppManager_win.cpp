#include "inventory/RegistryAppManager_win.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Registry_win.h"
#include "inventory/ApplicationCommands.h"
#include "inventory/ProgramStart_win.h"
#include "inventory/RegistryEntry.h"
#include "inventory/ShellAppManager_win.h"
#include "inventory/UninstallSnapshot_win.h"

namespace {

struct Entry {
  std::u16string name;
  std::shared_ptr<const TRegValues> values;  // read once, when the entry is reached
};

// Walks the listed entries of every source, reading each key when it is
// reached.
class TEntryWalk {
public:
  bool Next(Entry& entry) {
    for (;;) {
      if (!keys_) {
        if (source_ >= sources_.size()) return false;
        keys_ = ReadUninstallKeys(sources_[source_].first, sources_[source_].second);
        next_ = 0;
      }
      while (keys_->Has(next_)) {
        size_t i = next_++;
        auto values = keys_->Values(i);
        if (values && IsListedEntry(*values)) {
          entry = {keys_->Name(i), std::move(values)};
          return true;
        }
      }
      keys_.reset();  // nothing is held after the last entry
      ++source_;
    }
  }

private:
  std::vector<std::pair<HKEY, REGSAM>> sources_ = UninstallSources();
  size_t source_ = 0;
  std::shared_ptr<const TUninstallKeys> keys_;
  size_t next_ = 0;
};

// An entry's routine: the program its command line names, started as the
// control panel starts it.
HRESULT RunRoutine(const std::optional<std::u16string>& commandLine, HWND owner) {
  if (!commandLine) return E_FAIL;
  return RunProgramAndWait(ProgramOfCommandLine(*commandLine, SystemProgramFiles()), owner);
}

// A counted object that answers for IUnknown and its own interface.
template <class Interface>
class TComObject : public TRefCounted<Interface> {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != Own()) return E_NOINTERFACE;
    *out = static_cast<Interface*>(this);
    this->AddRef();
    return S_OK;
  }

protected:
  virtual const IID& Own() const = 0;
};

class RegistryApp : public TComObject<IRegistryApp> {
public:
  explicit RegistryApp(Entry entry) : entry_(std::move(entry)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out && iid == IID_IShellApp) {
      *out = static_cast<IShellApp*>(this);
      AddRef();
      return S_OK;
    }
    return TComObject<IRegistryApp>::QueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE GetAppInfo(APPINFODATA* pai) override {
    static_assert(EntryTextCount == AppInfoTextCount);
    if (!pai) return E_FAIL;
    LPWSTR* strings = &pai->pszDisplayName;
    auto texts = EntryTexts(Values());
    for (int i = 0; i < AppInfoTextCount; ++i) strings[i] = texts[i] ? CoTaskString(*texts[i]) : nullptr;
    return S_OK;
  }
  void Texts(std::u16string (&out)[AppInfoTextCount]) override {
    auto texts = EntryTexts(Values());
    for (int i = 0; i < AppInfoTextCount; ++i) out[i] = texts[i] ? std::move(*texts[i]) : std::u16string();
  }
  bool CachedSize(ULONGLONG& bytes, std::u16string& image) override {
    auto kilobytes = Values().Number(u"EstimatedSize");
    if (!kilobytes) return false;
    bytes = *kilobytes * 1024;
    image = Values().String(u"DisplayIcon").value_or(u"");
    return true;
  }
  HRESULT STDMETHODCALLTYPE GetPossibleActions(DWORD* actions) override {
    if (!actions) return E_FAIL;
    *actions = PossibleActionsOf(Values());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSlowAppInfo(SLOWAPPINFO*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCachedSlowAppInfo(SLOWAPPINFO* info) override {
    ULONGLONG bytes = 0;
    std::u16string image;
    if (!info || !CachedSize(bytes, image)) return E_FAIL;
    info->ullSize = bytes;
    info->ftLastUsed = {0, 0};
    info->iTimesUsed = -1;
    info->pszImage = image.empty() ? nullptr : CoTaskString(image);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsInstalled() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Uninstall(HWND owner) override { return RunRoutine(UninstallCommand(Commands()), owner); }
  HRESULT STDMETHODCALLTYPE Modify(HWND owner) override { return RunRoutine(ModifyCommand(Commands()), owner); }

protected:
  const IID& Own() const override { return IID_IRegistryApp; }

private:
  const TRegValues& Values() const { return *entry_.values; }
  TUninstallEntry Commands() const { return UninstallEntryOf(entry_.name, Values(), ExpandEnvironmentText); }
  Entry entry_;
};

class RegistryEnumerator : public TComObject<IEnumInstalledApps> {
public:
  HRESULT STDMETHODCALLTYPE Next(IShellApp** app) override {
    if (!app) return E_POINTER;
    *app = nullptr;
    Entry entry;
    if (!walk_.Next(entry)) return S_FALSE;
    *app = new RegistryApp(std::move(entry));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    walk_ = TEntryWalk();
    return S_OK;
  }

protected:
  const IID& Own() const override { return IID_IEnumInstalledApps; }

private:
  TEntryWalk walk_;
};

class RegistryManager : public TComObject<IShellAppManager> {
public:
  HRESULT STDMETHODCALLTYPE GetNumberOfInstalledApps(DWORD* count) override {
    if (!count) return E_POINTER;
    DWORD n = 0;
    TEntryWalk walk;
    for (Entry entry; walk.Next(entry);) ++n;
    *count = n;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumInstalledApps(IEnumInstalledApps** out) override {
    if (!out) return E_POINTER;
    *out = new RegistryEnumerator;
    return S_OK;
  }

protected:
  const IID& Own() const override { return IID_IShellAppManager; }
};

}  // namespace

// The order in which a listing's parent map reads HKLM, so that each
// entry's lookup needs only keys read before it.
std::vector<std::pair<HKEY, REGSAM>> UninstallSources() {
  std::vector<std::pair<HKEY, REGSAM>> sources{{HKEY_LOCAL_MACHINE, 0}};
  if (Is64BitWindows()) sources.push_back({HKEY_LOCAL_MACHINE, sizeof(void*) == 4 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY});
  sources.push_back({HKEY_CURRENT_USER, 0});
  return sources;
}

HRESULT CreateRegistryAppManager(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = static_cast<IShellAppManager*>(new RegistryManager);
  return S_OK;
}

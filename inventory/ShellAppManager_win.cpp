#include "inventory/ShellAppManager_win.h"

#include <string>

#include "base/Exception.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/RegistryAppManager_win.h"

const CLSID CLSID_ShellAppManager = {0x352EC2B7, 0x8B9A, 0x11D1, {0xB8, 0xAE, 0x00, 0x60, 0x08, 0x05, 0x93, 0x82}};
const IID IID_IShellAppManager = {0x352EC2B8, 0x8B9A, 0x11D1, {0xB8, 0xAE, 0x00, 0x60, 0x08, 0x05, 0x93, 0x82}};
const IID IID_IShellAppManagerAlt = {0xC257690D, 0x85DE, 0x417C, {0xB9, 0x64, 0xC2, 0x2B, 0x1A, 0x6B, 0xB5, 0xF7}};
const CLSID CLSID_EnumInstalledApps = {0x0B124F8F, 0x91F0, 0x11D1, {0xB8, 0xB5, 0x00, 0x60, 0x08, 0x05, 0x93, 0x82}};
const IID IID_IEnumInstalledApps = {0x1BC752E1, 0x9046, 0x11D1, {0xB8, 0xB3, 0x00, 0x60, 0x08, 0x05, 0x93, 0x82}};
const IID IID_IShellApp = {0xA3E14960, 0x935F, 0x11D1, {0xB8, 0xB8, 0x00, 0x60, 0x08, 0x05, 0x93, 0x82}};
// Our own interface, known only inside this program.
const IID IID_IRegistryApp = {0x5D0A7C21, 0x3B6E, 0x4F0D, {0x9A, 0x41, 0x2C, 0x7E, 0x18, 0xB3, 0x60, 0xD5}};

static_assert(sizeof(void*) != 4 || sizeof(APPINFODATA) == 80, "APPINFODATA is 80 bytes");
static_assert(sizeof(void*) != 4 || sizeof(SLOWAPPINFO) == 24, "SLOWAPPINFO is 24 bytes");

namespace {

// Asking COM for a class it does not know costs more than a second on Wine
// (it starts the service that answers for local servers), so the registry is
// asked first.
bool ClassRegistered(const CLSID& clsid) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, W(u"CLSID\\" + GuidText(clsid)), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

HRESULT CreateSystemManager(IUnknown** out) {
  if (!SystemAppManagerRegistered()) return CreateRegistryAppManager(out);
  HRESULT hr = CoCreateInstance(CLSID_ShellAppManager, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IUnknown, reinterpret_cast<void**>(out));
  if (hr == REGDB_E_CLASSNOTREG) return CreateRegistryAppManager(out);
  return hr;
}

HRESULT CreateSystemEnumerator(IEnumInstalledApps** out) {
  return CoCreateInstance(CLSID_EnumInstalledApps, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                          IID_IEnumInstalledApps, reinterpret_cast<void**>(out));
}

TAppManagerFactory factory = {CreateSystemManager, CreateSystemEnumerator};

}  // namespace

bool SystemAppManagerRegistered() { return ClassRegistered(CLSID_ShellAppManager); }

TAppManagerFactory DefaultAppManagerFactory() { return {CreateSystemManager, CreateSystemEnumerator}; }

TAppManagerFactory SetAppManagerFactory(const TAppManagerFactory& f) {
  TAppManagerFactory previous = factory;
  factory = f;
  return previous;
}

void TEnumInstalledApps::Connect() {
  if (enumerator_) return;
  HRESULT hr = factory.CreateEnumerator(enumerator_.Put());
  if (FAILED(hr)) RaiseOleError(hr);
}

void TEnumInstalledApps::ConnectTo(IEnumInstalledApps* svrIntf) {
  enumerator_.Release();
  if (svrIntf) svrIntf->AddRef();
  enumerator_.Attach(svrIntf);
}

IEnumInstalledApps* TEnumInstalledApps::DefaultInterface() const {
  if (!enumerator_)
    throw Exception(
        u"DefaultInterface が NULL です。コンポーネントはサーバーに接続できませんでした。"
        u"操作を始める前に 'Connect' または 'ConnectTo' を呼ぶ必要があります。");
  return enumerator_.Get();
}

HRESULT TEnumInstalledApps::Next(TComPtr<IShellApp>& pia) {
  pia.Release();
  Connect();
  return DefaultInterface()->Next(pia.Put());
}

HRESULT TEnumInstalledApps::Reset() {
  Connect();
  return DefaultInterface()->Reset();
}

void OpenInstalledApps(TEnumInstalledApps& apps, bool& alternative) {
  TComPtr<IUnknown> manager;
  HRESULT hr = factory.CreateManager(manager.Put());
  if (FAILED(hr)) RaiseOleError(hr);

  TComPtr<IShellAppManager> shell;
  alternative = false;
  if (FAILED(manager->QueryInterface(IID_IShellAppManager, reinterpret_cast<void**>(shell.Put())))) {
    TComPtr<IUnknown> alt;
    if (FAILED(manager->QueryInterface(IID_IShellAppManagerAlt, reinterpret_cast<void**>(alt.Put()))))
      throw Exception(u"インターフェイスはサポートされていません", "EIntfCastError");
    alternative = true;
    return;  // the wrapper connects itself at its first Next
  }
  // The wrapper holds the enumerator for its walk only: one made on a
  // listing's thread is released there, before that thread's apartment ends.
  TComPtr<IEnumInstalledApps> enumerator;
  shell->EnumInstalledApps(enumerator.Put());
  apps.ConnectTo(enumerator.Get());
}

namespace {
TComPtr<IRegistryApp> RegistryAppOf(IShellApp* app) {
  TComPtr<IRegistryApp> direct;
  if (FAILED(app->QueryInterface(IID_IRegistryApp, reinterpret_cast<void**>(direct.Put())))) direct.Release();
  return direct;
}
}  // namespace

bool ReadAppInfo(IShellApp* app, std::u16string (&texts)[AppInfoTextCount]) {
  if (auto direct = RegistryAppOf(app)) {
    direct->Texts(texts);
    return true;
  }
  APPINFODATA info;
  ZeroMemory(&info, sizeof info);
  info.cbSize = sizeof info;
  info.dwMask = 0xFFFFFFFF;
  HRESULT hr = app->GetAppInfo(&info);
  LPWSTR* strings = &info.pszDisplayName;
  for (int i = 0; i < AppInfoTextCount; ++i) texts[i] = TakeCoString(strings[i]);
  return hr == S_OK;
}

HRESULT ReadCachedSlowAppInfo(IShellApp* app, SLOWAPPINFO& info, std::u16string& image) {
  ZeroMemory(&info, sizeof info);
  if (auto direct = RegistryAppOf(app)) {
    if (!direct->CachedSize(info.ullSize, image)) return E_FAIL;
    info.iTimesUsed = -1;
    return S_OK;
  }
  HRESULT hr = app->GetCachedSlowAppInfo(&info);
  image = TakeCoString(info.pszImage);
  return hr;
}

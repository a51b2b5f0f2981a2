#pragma once
// The shell's installed-application manager, as far as this program calls it:
// the identifiers, the operations in their slot order, the two structures it
// fills, and the one way every user opens the enumeration.
#include <objbase.h>
#include <windows.h>

#include <string>

#include "base/Com_win.h"

extern const CLSID CLSID_ShellAppManager;
extern const IID IID_IShellAppManager;
extern const IID IID_IShellAppManagerAlt;  // only whether it is granted matters
extern const CLSID CLSID_EnumInstalledApps;
extern const IID IID_IEnumInstalledApps;
extern const IID IID_IShellApp;

// 80 bytes on 32-bit Windows; every string from the task allocator.
struct APPINFODATA {
  DWORD cbSize;
  DWORD dwMask;
  LPWSTR pszDisplayName, pszVersion, pszPublisher, pszProductID, pszRegisteredOwner, pszRegisteredCompany,
      pszLanguage, pszSupportUrl, pszSupportTelephone, pszHelpLink, pszInstallLocation, pszInstallSource,
      pszInstallDate, pszContact, pszComments, pszImage, pszReadmeUrl, pszUpdateInfoUrl;
};
constexpr int AppInfoTextCount = 18;

// 24 bytes on 32-bit Windows.
struct SLOWAPPINFO {
  ULONGLONG ullSize;
  FILETIME ftLastUsed;
  int iTimesUsed;
  LPWSTR pszImage;
};

// The application object as the enumerator yields it; Uninstall and Modify
// sit in the two slots right after IsInstalled.
struct IShellApp : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetAppInfo(APPINFODATA* pai) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPossibleActions(DWORD* pdwActions) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSlowAppInfo(SLOWAPPINFO* psaid) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedSlowAppInfo(SLOWAPPINFO* psaid) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsInstalled() = 0;
  virtual HRESULT STDMETHODCALLTYPE Uninstall(HWND hwnd) = 0;
  virtual HRESULT STDMETHODCALLTYPE Modify(HWND hwndParent) = 0;
};

// An application of our registry-backed manager also hands its texts and its
// cached size and icon over directly: the same values as GetAppInfo and
// GetCachedSlowAppInfo, without the task allocator's copies (nor loading
// COM's library for them).
struct IRegistryApp : IShellApp {
  virtual void Texts(std::u16string (&texts)[AppInfoTextCount]) = 0;
  // False where GetCachedSlowAppInfo fails; it knows no last use nor count.
  virtual bool CachedSize(ULONGLONG& bytes, std::u16string& image) = 0;
};
extern const IID IID_IRegistryApp;

struct IEnumInstalledApps : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Next(IShellApp** pia) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
};

struct IShellAppManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetNumberOfInstalledApps(DWORD* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumInstalledApps(IEnumInstalledApps** ppeia) = 0;
};

// Wrapper around one enumerator: connects itself to a new instance of the
// enumerator class when it was handed none.
class TEnumInstalledApps {
public:
  void Connect();
  void ConnectTo(IEnumInstalledApps* svrIntf);
  void Disconnect() { enumerator_.Release(); }
  HRESULT Next(TComPtr<IShellApp>& pia);
  HRESULT Reset();
  IEnumInstalledApps* DefaultInterface() const;

private:
  TComPtr<IEnumInstalledApps> enumerator_;
};

// How the manager and the enumerator class are created: the system's by
// default (our registry-backed manager where the shell's class is not
// registered); tests put their own in.
struct TAppManagerFactory {
  HRESULT (*CreateManager)(IUnknown** out);
  HRESULT (*CreateEnumerator)(IEnumInstalledApps** out);
};
TAppManagerFactory SetAppManagerFactory(const TAppManagerFactory& factory);
TAppManagerFactory DefaultAppManagerFactory();
// Whether the system has the shell's application manager (it needs COM);
// without it our registry-backed one serves.
bool SystemAppManagerRegistered();

// Opens the enumeration; `alternative` tells whether it came through the
// alternative manager interface. Throws on failure.
void OpenInstalledApps(TEnumInstalledApps& apps, bool& alternative);

// The application's information; false when it cannot be had. Frees the
// shell's strings.
bool ReadAppInfo(IShellApp* app, std::u16string (&texts)[AppInfoTextCount]);
// The cached size-and-usage information, its image text taken out of the
// structure (which then holds no string to free).
HRESULT ReadCachedSlowAppInfo(IShellApp* app, SLOWAPPINFO& info, std::u16string& image);


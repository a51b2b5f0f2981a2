#pragma once
// Our own installed-application manager, used where the shell's class is not
// registered (Wine). It serves the same interfaces from the uninstall keys:
// HKLM in the 64-bit view (64-bit Windows only), HKLM in the 32-bit view,
// then HKCU; an entry has a display name, is no system component, and has
// an uninstall command or is a Windows Installer product.
#include <objbase.h>

HRESULT CreateRegistryAppManager(IUnknown** out);

#pragma once
// Our own installed-application manager, used where the shell's class is not
// registered (Wine). It serves the same interfaces from the uninstall keys:
// HKLM in the process's own view, HKLM in the other view (64-bit Windows
// only), then HKCU, each key read when the enumeration reaches it; an entry
// has a display name, is no system component, and has an uninstall command
// or is a Windows Installer product.
#include <objbase.h>

#include <utility>
#include <vector>

HRESULT CreateRegistryAppManager(IUnknown** out);

// The uninstall keys it reads, in its order: HKLM in the process's own view,
// then (on 64-bit Windows) in the other view, then HKCU.
std::vector<std::pair<HKEY, REGSAM>> UninstallSources();

#pragma once
#include <string_view>

// Where Windows keeps what the control panel lists, under the local machine
// (and, for per-user installations, the current user).
inline constexpr std::u16string_view UninstallKeyPath = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The Windows Installer's per-machine products, whose patches carry the
// date they were installed.
inline constexpr std::u16string_view PatchProductsKeyPath =
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products";

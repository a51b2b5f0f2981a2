#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "base/IniFile.h"

// The one settings file of the program: where it lives and the process's
// object of it.

// The application object's name; empty until the settings file names it.
std::u16string& ApplicationName();

// Where the settings file lives: beside the program (its name with ".ini")
// or under APPDATA in a folder named after the program's folder.
struct TSettingsLocations {
  std::u16string ProgramSide;
  std::u16string PerUser;
};
TSettingsLocations SettingsLocations(std::u16string_view programFile, std::u16string_view appData);

struct TFileProbe {
  std::function<bool(std::u16string_view)> Exists;
  // Writes an empty file and removes it again; true when the write worked.
  std::function<bool(std::u16string_view)> TryWrite;
};
TFileProbe RealFileProbe();
std::u16string ChooseSettingsPath(double osVersion, const TSettingsLocations& places, const TFileProbe& probe);

// The process's settings, made on the first call. The file on disk is
// never created here.
TMemIniFile& GetSettingsFile();
// Writes the settings out when the file exists; true when it did.
bool WriteSettingsIfPresent();
// Drops the process's settings object, so the next call decides afresh.
void ReleaseSettingsFile();

#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/IniFile.h"

// The small functions every part of the program shares, and the one
// settings file.

// The caption of the program's message boxes.
inline constexpr std::u16string_view ApplicationTitle = u"duza";
// The application object's name; empty until the settings file names it.
std::u16string& ApplicationName();

// The pattern with each "%s" or "%d" replaced by the next argument in turn
// ("%%" is a percent sign).
std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);

// A message box captioned with the application title, the information icon
// added to the buttons; returns the button pressed.
int ShowAppMessage(std::u16string_view text, unsigned buttons);
int ShowAppMessage(std::u16string_view pattern, std::initializer_list<std::u16string_view> args, unsigned buttons);

// "major.minor" of the running Windows; empty when the query fails.
std::u16string GetOSVersionText();
// The version text as a number, read with a point whatever the locale.
double OSVersionNumber();
// The face name of the system's icon-title font.
std::u16string GetIconTitleFontName();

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

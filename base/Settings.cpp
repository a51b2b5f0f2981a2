#include "base/Settings.h"

#include <memory>

#include "base/Files.h"
#include "base/OSVersion.h"
#include "base/Platform.h"

namespace {
std::unique_ptr<TMemIniFile> settings;
}

std::u16string& ApplicationName() {
  static std::u16string name;
  return name;
}

TSettingsLocations SettingsLocations(std::u16string_view programFile, std::u16string_view appData) {
  std::u16string folderName = ExtractFileName(ExtractFileDir(programFile));
  std::u16string iniName = ChangeFileExt(ExtractFileName(programFile), u".ini");
  return {ChangeFileExt(programFile, u".ini"),
          IncludeTrailingPathDelimiter(appData) + folderName + u"\\" + iniName};
}

TFileProbe RealFileProbe() {
  return {[](std::u16string_view path) { return FileExists(path); },
          [](std::u16string_view path) {
            if (!CreateEmptyFile(path)) return false;
            DeleteFileAt(path);
            return true;
          }};
}

std::u16string ChooseSettingsPath(double osVersion, const TSettingsLocations& places, const TFileProbe& probe) {
  if (osVersion < 6.0) return places.ProgramSide;
  if (probe.Exists(places.ProgramSide)) return places.ProgramSide;
  if (probe.Exists(places.PerUser)) return places.PerUser;
  return probe.TryWrite(places.ProgramSide) ? places.ProgramSide : places.PerUser;
}

TMemIniFile& GetSettingsFile() {
  if (settings) return *settings;
  IPlatform& p = Platform();
  std::u16string path = ChooseSettingsPath(OSVersionNumber(), SettingsLocations(p.ProgramFileName(), p.GetEnv(u"APPDATA")),
                                           RealFileProbe());
  if (!ApplicationName().empty())
    path = IncludeTrailingPathDelimiter(ExtractFileDir(path)) + ApplicationName() + u".ini";
  else
    ApplicationName() = ChangeFileExt(ExtractFileName(path), u"");
  std::u16string dir = ExtractFileDir(path);
  if (!dir.empty() && !DirectoryExists(dir)) ForceDirectories(dir);
  settings = std::make_unique<TMemIniFile>(path);
  return *settings;
}

bool WriteSettingsIfPresent() {
  TMemIniFile& ini = GetSettingsFile();
  if (!FileExists(ini.FileName())) return false;
  ini.UpdateFile();
  return true;
}

void ReleaseSettingsFile() {
  settings.reset();
  ApplicationName().clear();
}

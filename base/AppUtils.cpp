#include "base/AppUtils.h"

#include <memory>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Platform.h"
#include "base/Text.h"

namespace {
std::unique_ptr<TMemIniFile> settings;
}

std::u16string& ApplicationName() {
  static std::u16string name;
  return name;
}

std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args) {
  std::u16string out;
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    char16_t kind = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
    if (c == u'%' && (kind == u's' || kind == u'd')) {
      if (next != args.end()) out += *next++;
      ++i;
    } else {
      out += c;
      if (c == u'%' && kind == u'%') ++i;
    }
  }
  return out;
}

int ShowAppMessage(std::u16string_view text, unsigned buttons) {
  return AppMessageBox(text, ApplicationTitle, buttons | mb::IconInformation);
}

int ShowAppMessage(std::u16string_view pattern, std::initializer_list<std::u16string_view> args, unsigned buttons) {
  return ShowAppMessage(FormatText(pattern, args), buttons);
}

std::u16string GetOSVersionText() {
  unsigned major = 0, minor = 0;
  if (!Platform().OSVersion(major, minor)) return {};
  return IntToStr(major) + u"." + IntToStr(minor);
}

// TextToNumber reads the point as the decimal mark in every locale, so a
// system with a decimal comma still reads "6.1" as 6.1.
double OSVersionNumber() { return TextToNumber(GetOSVersionText()); }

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

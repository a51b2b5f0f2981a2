#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/Ansi.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "tests/support/FakePlatform.h"

// A program folder of its own in the temporary directory, the fake platform
// pointing at it, and a fresh settings object: GetSettingsFile() resolves
// to <folder>/duza.ini (Vista or later, writable folder).
class SettingsSandbox {
public:
  FakePlatform Platform;
  std::filesystem::path Folder;

  SettingsSandbox() {
    std::random_device rd;
    Folder = std::filesystem::temp_directory_path() / ("duza-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(Folder);
    Platform.Program = FromUtf8((Folder / "duza.exe").string());
    ReleaseSettingsFile();
  }
  ~SettingsSandbox() {
    ReleaseSettingsFile();
    std::error_code ec;
    std::filesystem::remove_all(Folder, ec);
  }
  SettingsSandbox(const SettingsSandbox&) = delete;
  SettingsSandbox& operator=(const SettingsSandbox&) = delete;

  std::filesystem::path IniPath() const { return Folder / "duza.ini"; }
  bool IniExists() const { return std::filesystem::exists(IniPath()); }
  // Writes the settings file: raw bytes, or a text in the ANSI code page.
  void WriteIni(const std::string& bytes) const { std::ofstream(IniPath(), std::ios::binary) << bytes; }
  void WriteIniText(std::u16string_view text) const { WriteIni(ToAnsi(text)); }
  std::string ReadIni() const {
    std::ifstream in(IniPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

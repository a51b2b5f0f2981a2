#pragma once
#include <map>
#include <string>
#include <vector>

#include "base/Platform.h"

// A platform whose answers a test sets. Installed for the scope of the object.
class FakePlatform : public IPlatform {
public:
  TLocaleFormat Format;
  TDateTime Clock{2026, 12, 13, 9, 5, 7, 0};
  int OffsetMinutes = 540;
  std::u16string Computer = u"PC-01";
  std::map<std::u16string, std::u16string> Registry;  // key + u"\\" + name -> value
  bool VersionOk = true;
  unsigned Major = 6, Minor = 1;
  int Answer = mb::IdOk;
  std::map<std::u16string, std::u16string> Environment;
  std::u16string Program = u"C:\\Tools\\Lister\\Lister.exe";
  bool Wow64 = true;
  struct Shown {
    std::u16string Text, Caption;
    unsigned Flags;
  };
  std::vector<Shown> Messages;

  FakePlatform() : previous_(SetPlatform(this)) {}
  ~FakePlatform() override { SetPlatform(previous_); }
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  TLocaleFormat LocaleFormat() override { return Format; }
  TDateTime Now() override { return Clock; }
  int UtcOffsetMinutes() override { return OffsetMinutes; }
  std::u16string ComputerName() override { return Computer; }
  std::u16string MachineRegistryString(std::u16string_view key, std::u16string_view name) override {
    auto it = Registry.find(std::u16string(key) + u"\\" + std::u16string(name));
    return it == Registry.end() ? std::u16string() : it->second;
  }
  bool OSVersion(unsigned& major, unsigned& minor) override {
    major = Major;
    minor = Minor;
    return VersionOk;
  }
  int CompareLocale(std::u16string_view a, std::u16string_view b) override { return a.compare(b) < 0 ? -1 : a == b ? 0 : 1; }
  std::u16string GetEnv(std::u16string_view name) override {
    auto it = Environment.find(std::u16string(name));
    return it == Environment.end() ? std::u16string() : it->second;
  }
  std::u16string ProgramFileName() override { return Program; }
  bool IsWow64() override { return Wow64; }
  int MsgBox(std::u16string_view text, std::u16string_view caption, unsigned flags) override {
    Messages.push_back({std::u16string(text), std::u16string(caption), flags});
    return Answer;
  }

private:
  IPlatform* previous_;
};

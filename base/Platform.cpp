#include "base/Platform.h"

IPlatform& SystemPlatform();  // Platform_win.cpp or Platform_posix.cpp

namespace {
IPlatform* current = nullptr;
}

IPlatform& Platform() { return current ? *current : SystemPlatform(); }

IPlatform* SetPlatform(IPlatform* platform) {
  IPlatform* previous = current ? current : &SystemPlatform();
  current = platform;
  return previous;
}

TMachineValues ReadMachineValues() {
  IPlatform& p = Platform();
  auto registration = p.MachineRegistryStrings(u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                                               {u"ProductName", u"CSDVersion", u"RegisteredOwner", u"RegisteredOrganization"});
  return {p.ComputerName(), registration[0], registration[1], registration[2], registration[3]};
}

std::vector<std::u16string> IPlatform::MachineRegistryStrings(std::u16string_view key,
                                                              std::initializer_list<std::u16string_view> names) {
  std::vector<std::u16string> values;
  for (auto name : names) values.push_back(MachineRegistryString(key, name));
  return values;
}

std::string IPlatform::SortKey(std::u16string_view text) {
  std::string key;
  key.reserve(text.size() * 2);
  for (char16_t c : text) key += static_cast<char>(c >> 8), key += static_cast<char>(c & 0xFF);
  return key;
}

std::u16string IPlatform::UpperLocale(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
      c = static_cast<char16_t>(c - 0x20);
    else if (c >= 0x450 && c <= 0x45F)
      c = static_cast<char16_t>(c - 0x50);
    else if (c >= 0xFF41 && c <= 0xFF5A)
      c = static_cast<char16_t>(c - 0x20);
  }
  return upper;
}

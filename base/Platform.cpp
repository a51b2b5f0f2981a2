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

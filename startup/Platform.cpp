#include "startup/Platform.h"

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

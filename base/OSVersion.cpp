#include "base/OSVersion.h"

#include "base/Format.h"
#include "base/Platform.h"
#include "base/Text.h"

std::u16string GetOSVersionText() {
  unsigned major = 0, minor = 0;
  if (!Platform().OSVersion(major, minor)) return {};
  return IntToStr(major) + u"." + IntToStr(minor);
}

// TextToNumber reads the point as the decimal mark in every locale, so a
// system with a decimal comma still reads "6.1" as 6.1.
double OSVersionNumber() { return TextToNumber(GetOSVersionText()); }

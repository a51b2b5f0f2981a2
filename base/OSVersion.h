#pragma once
#include <string>

// "major.minor" of the running Windows; empty when the query fails.
std::u16string GetOSVersionText();
// The version text as a number, read with a point whatever the locale.
double OSVersionNumber();

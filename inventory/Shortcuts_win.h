#pragma once
#include <string>

// What a shell shortcut file points at. Windows Installer advertised
// shortcuts give the installed component's path when the component is
// installed locally.
struct TShortcutTarget {
  std::u16string Path, WorkingDirectory, Arguments;
};

// A bad or missing file gives empty texts; failing to create the shell link
// object throws. COM must be initialised on the calling thread.
TShortcutTarget ResolveShortcut(const std::u16string& shortcut);

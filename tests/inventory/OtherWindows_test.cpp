#include "inventory/OtherWindows.h"

#include <gtest/gtest.h>

#include "base/Text.h"

TEST(OtherWindows, PathsMoveToItsDisk) {
  struct Case {
    std::u16string_view Path, Folder, Moved;
  } cases[] = {
      {u"C:\\Users\\bob", u"E:\\Windows", u"E:\\Users\\bob"},
      {u"c:\\Users\\bob", u"E:\\Windows\\", u"E:\\Users\\bob"},
      {u"%SystemDrive%\\Users\\bob", u"E:\\Windows", u"E:\\Users\\bob"},
      {u"%systemdrive%\\Documents and Settings\\bob", u"E:\\WINDOWS", u"E:\\Documents and Settings\\bob"},
      {u"%SystemRoot%\\System32\\shell32.dll", u"E:\\Windows", u"E:\\Windows\\System32\\shell32.dll"},
      {u"%windir%\\regedit.exe", u"E:\\Windows", u"E:\\Windows\\regedit.exe"},
      // A mounted image in a folder: its system drive is the Windows folder's parent.
      {u"C:\\Users\\bob", u"D:\\mnt\\pc01\\Windows", u"D:\\mnt\\pc01\\Users\\bob"},
      {u"D:\\Games\\x.exe", u"E:\\Windows", u"E:\\Games\\x.exe"},
      {u"msiexec.exe", u"E:\\Windows", u"msiexec.exe"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveToOtherWindows(c.Path, c.Folder), c.Moved) << ToUtf8(c.Path);
}

// The settings file as a user or another program may leave it: any bytes,
// any encoding. Reading it and choosing the column layout from it never
// fails except with the conversion error of a bad custom width, and its
// text form reads back to itself.
#include <optional>

#include "base/Exception.h"
#include "base/IniFile.h"
#include "base/Settings.h"
#include "list/ColumnLayout.h"
#include "list/ListStore.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/SettingsSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SettingsSandbox sandbox;  // the file itself is never written: it does not exist
  static TMemIniFile& ini = GetSettingsFile();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  TTextEncoding encoding;
  std::u16string text = DecodeText(bytes, encoding);
  ini.SetText(text);

  for (const auto& section : ini.ReadSections()) {
    for (const auto& name : ini.ReadSection(section)) {
      FUZZ_CHECK(ini.ValueExists(section, name));
      ini.ReadString(section, name, u"");
      ini.ReadInteger(section, name, 7);
      ini.ReadBool(section, name, true);
    }
    ini.ReadSectionValues(section);
  }

  TListStore list;
  SavedColumnLayout();
  for (bool saved : {true, false}) {
    try {
      if (saved)
        ApplySavedColumnLayout(list);
      else
        ApplyColumnLayout(list, TColumnLayout::Custom);
    } catch (const EConvertError&) {
      // a custom width that is not a whole number: the error the user sees
    }
  }
  ForgetColumnWidths();

  const std::u16string once = ini.Text();
  TMemIniFile again(u"");
  again.SetText(once);
  FUZZ_CHECK(again.Text() == once);
  if (encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE) {
    TTextEncoding back;
    FUZZ_CHECK(DecodeText(EncodeText(once, encoding), back) == once);
    FUZZ_CHECK(back == encoding);
  }
  return 0;
}

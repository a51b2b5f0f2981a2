// The update collector's date rule and names: any text from the system's
// update records gives a text, never a fault.
#include "inventory/WindowsUpdates.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  std::u16string id = in.Units(16);
  std::u16string text = in.RestAsUnits();
  QfeInstallDate(text);
  SpecialUpdateName(text);
  UpdateKindName(id, text);
  return 0;
}

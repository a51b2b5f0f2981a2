#include "reports/ReportFile.h"

#include "base/Text.h"

std::FILE* CreateFileForWriting(const std::u16string& fileName) {
  return std::fopen(ToUtf8(fileName).c_str(), "wb");
}

#include "reports/ReportFile.h"

#include "base/Text.h"

std::FILE* OpenFileForWriting(const std::u16string& fileName) {
  return std::fopen(ToUtf8(fileName).c_str(), "r+b");
}

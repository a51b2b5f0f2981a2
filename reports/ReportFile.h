#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "pdf/PdfTypes.h"

// A file created, or emptied when it exists, for a report to be saved into.
// Failures carry the file's name in the message the user sees.
class TReportFile : public TByteStream {
public:
  explicit TReportFile(const std::u16string& fileName);
  void WriteBuffer(const void* data, size_t size) override;
  int64_t Position() const override { return position_; }
  void SetPosition(int64_t position) override;
  void Truncate() override;
  void Close();

private:
  struct TCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  [[noreturn]] void WriteFailed() const;

  std::u16string name_;
  std::unique_ptr<std::FILE, TCloser> file_;
  int64_t position_ = 0;
  int64_t size_ = 0;
};

// Opens a file by its UTF-16 name for binary writing, emptied; nullptr on
// failure (ReportFile_win.cpp, ReportFile_posix.cpp).
std::FILE* CreateFileForWriting(const std::u16string& fileName);

#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "pdf/PdfTypes.h"

// The file a report is saved into. It is written beside the target into a
// new temporary file of its own (CreateTempBeside) and renamed over the
// target by Close, so that a save that fails half-way (disk full, a share
// gone) leaves an earlier file of that name whole. Without Close the
// temporary file is removed. Failures carry the file's name in the message
// the user sees.
class TReportFile : public TByteStream {
public:
  explicit TReportFile(const std::u16string& fileName);
  ~TReportFile() override;
  TReportFile(const TReportFile&) = delete;
  TReportFile& operator=(const TReportFile&) = delete;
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
  void Flush();

  std::u16string name_, temp_;
  std::unique_ptr<std::FILE, TCloser> file_;
  // The writer hands over a few bytes at a time; they are gathered here and
  // written in large pieces.
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  int64_t position_ = 0;
  int64_t size_ = 0;
  bool done_ = false;
};

// Opens an existing file by its UTF-16 name for binary writing from its
// start; nullptr on failure (ReportFile_win.cpp, ReportFile_posix.cpp).
std::FILE* OpenFileForWriting(const std::u16string& fileName);

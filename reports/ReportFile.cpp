#include "reports/ReportFile.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/Exception.h"
#include "base/Files.h"

namespace {
constexpr size_t BufferSize = 1 << 16;
}

TReportFile::TReportFile(const std::u16string& fileName)
    : name_(fileName), temp_(CreateTempBeside(fileName)), file_(OpenFileForWriting(temp_)) {
  if (!file_) {
    DeleteFileAt(temp_);
    throw Exception(u"ファイル \"" + name_ + u"\" を作成できません。", "EFCreateError");
  }
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  buffer_ = std::make_unique<char[]>(BufferSize);
}

TReportFile::~TReportFile() {
  if (done_) return;
  file_.reset();
  DeleteFileAt(temp_);
}

void TReportFile::WriteFailed() const {
  throw Exception(u"ファイル \"" + name_ + u"\" に書き込めません。", "EWriteError");
}

void TReportFile::Flush() {
  if (used_ == 0) return;
  size_t count = used_;
  used_ = 0;
  if (!file_ || std::fwrite(buffer_.get(), 1, count, file_.get()) != count) WriteFailed();
}

void TReportFile::WriteBuffer(const void* data, size_t size) {
  if (!file_) WriteFailed();
  if (used_ + size > BufferSize) Flush();
  if (size >= BufferSize) {
    if (std::fwrite(data, 1, size, file_.get()) != size) WriteFailed();
  } else {
    std::memcpy(buffer_.get() + used_, data, size);
    used_ += size;
  }
  position_ += static_cast<int64_t>(size);
  if (position_ > size_) size_ = position_;
}

void TReportFile::SetPosition(int64_t position) {
  if (position == position_) return;
  Flush();
  if (!file_ || std::fseek(file_.get(), static_cast<long>(position), SEEK_SET) != 0) WriteFailed();
  position_ = position;
}

// A save rewrites the file from its start; only a shorter second save
// leaves bytes to cut off.
void TReportFile::Truncate() {
  if (position_ >= size_) return;
  Flush();
  if (!file_ || std::fflush(file_.get()) != 0) WriteFailed();
  std::error_code error;
  std::filesystem::resize_file(std::filesystem::path(temp_), static_cast<uintmax_t>(position_), error);
  if (error) WriteFailed();
  size_ = position_;
}

// The target is replaced only once every byte is written and the file
// closed; a failed rename has removed the temporary file and says why.
void TReportFile::Close() {
  if (!file_) return;
  Flush();
  std::FILE* f = file_.release();
  if (std::fclose(f) != 0) WriteFailed();
  done_ = true;
  RenameFileReplacing(temp_, name_);
}

#include "reports/ReportFile.h"

#include <filesystem>
#include <system_error>

#include "startup/Exception.h"

TReportFile::TReportFile(const std::u16string& fileName) : name_(fileName) {
  out_.open(std::filesystem::path(fileName), std::ios::binary | std::ios::trunc);
  if (!out_) throw Exception(u"ファイル \"" + name_ + u"\" を作成できません。", "EFCreateError");
}

void TReportFile::WriteFailed() const {
  throw Exception(u"ファイル \"" + name_ + u"\" に書き込めません。", "EWriteError");
}

void TReportFile::WriteBuffer(const void* data, size_t size) {
  out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out_) WriteFailed();
  position_ += static_cast<int64_t>(size);
  if (position_ > size_) size_ = position_;
}

void TReportFile::SetPosition(int64_t position) {
  if (position == position_) return;
  out_.seekp(position);
  if (!out_) WriteFailed();
  position_ = position;
}

// A save rewrites the file from its start; only a shorter second save
// leaves bytes to cut off.
void TReportFile::Truncate() {
  if (position_ >= size_) return;
  out_.flush();
  std::error_code error;
  std::filesystem::resize_file(std::filesystem::path(name_), static_cast<uintmax_t>(position_), error);
  if (!out_ || error) WriteFailed();
  size_ = position_;
}

void TReportFile::Close() {
  out_.close();
  if (!out_) WriteFailed();
}

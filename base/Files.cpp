#include "base/Files.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>

#include "base/Exception.h"
#include "base/Text.h"

// The system's side (Files_win.cpp, Files_posix.cpp). Error codes are the
// system's own, 0 for success.
bool CreateOneDirectory(std::u16string_view path);  // one folder whose parent exists
long CreateNewFile(std::u16string_view path);       // fails when the name exists
bool IsNameTakenError(long code);
long WriteExistingFile(std::u16string_view path, std::string_view bytes);  // all of it, flushed to disk
long RenameOverFile(std::u16string_view from, std::u16string_view to);
bool IsAccessDeniedError(long code);
std::u16string FileErrorText(long code);
long ReadSharedFile(std::u16string_view path, std::string& bytes);  // others may write, rename, delete

namespace {

bool IsDelimiter(char16_t c) { return c == u'\\' || c == u'/'; }

size_t LastDelimiter(std::u16string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsDelimiter(path[i - 1]) || path[i - 1] == u':') return i - 1;
  return std::u16string_view::npos;
}

}  // namespace

std::u16string ExtractFileDir(std::u16string_view path) {
  size_t at = LastDelimiter(path);
  if (at == std::u16string_view::npos) return {};
  // Keep the root's separator ("C:\") and a drive's colon.
  if (at > 0 && IsDelimiter(path[at]) && path[at - 1] != u':' && !IsDelimiter(path[at - 1]))
    return std::u16string(path.substr(0, at));
  return std::u16string(path.substr(0, at + 1));
}

std::u16string ExtractFileName(std::u16string_view path) {
  size_t at = LastDelimiter(path);
  return std::u16string(at == std::u16string_view::npos ? path : path.substr(at + 1));
}

std::u16string ChangeFileExt(std::u16string_view path, std::u16string_view ext) {
  size_t name = LastDelimiter(path);
  name = name == std::u16string_view::npos ? 0 : name + 1;
  size_t dot = path.rfind(u'.');
  if (dot == std::u16string_view::npos || dot < name) dot = path.size();
  return std::u16string(path.substr(0, dot)) + std::u16string(ext);
}

std::u16string IncludeTrailingPathDelimiter(std::u16string_view path) {
  std::u16string out(path);
  if (out.empty() || !IsDelimiter(out.back())) out += u'\\';
  return out;
}


// A trailing separator goes, except the one of a root (C:\ or /).
bool ForceDirectories(std::u16string_view path) {
  std::u16string dir(path);
  while (dir.size() > 1 && IsDelimiter(dir.back()) && dir[dir.size() - 2] != u':') dir.pop_back();
  if (dir.empty() || DirectoryExists(dir)) return !dir.empty();
  std::u16string parent = ExtractFileDir(dir);
  if (parent != dir && !parent.empty() && !ForceDirectories(parent)) return false;
  return CreateOneDirectory(dir);
}

bool CreateEmptyFile(std::u16string_view path) { return CreateNewFile(path) == 0; }

namespace {

// Eight hexadecimal digits that another run, or another save of this run,
// does not repeat: the system's random source, mixed with a count and the
// clock for a system that has none.
std::u16string RandomPart() {
  static std::atomic<uint32_t> count{0};
  uint32_t bits = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  bits ^= ++count * 0x9E3779B9u;
  try {
    bits ^= std::random_device()();
  } catch (const std::exception&) {
  }
  std::u16string text(8, u'0');
  for (size_t i = text.size(); i > 0; --i, bits >>= 4) text[i - 1] = u"0123456789abcdef"[bits & 0xF];
  return text;
}

// The target, the step that failed, the system's reason, then what the
// user can do about it.
[[noreturn]] void ThrowSaveError(std::u16string_view target, std::u16string_view step, long code,
                                 std::u16string_view notes = {}) {
  throw EOSError(u"ファイル " + std::u16string(target) + u" を作成できません。" + std::u16string(step) + u" " +
                     FileErrorText(code) + std::u16string(notes),
                 code, "EFCreateError");
}

}  // namespace

std::u16string CreateTempBeside(std::u16string_view target) {
  long code = 0;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::u16string temp = std::u16string(target) + u"." + RandomPart() + u".tmp";
    code = CreateNewFile(temp);
    if (code == 0) return temp;
    if (!IsNameTakenError(code)) break;
  }
  ThrowSaveError(target, u"そのフォルダーに一時ファイルを作成できません。", code);
}

void RenameFileReplacing(std::u16string_view temp, std::u16string_view target) {
  const long code = RenameOverFile(temp, target);
  if (code == 0) return;
  std::u16string notes;
  if (IsAccessDeniedError(code)) notes += u"置き換えにはフォルダーのファイルを削除する権利が必要です。";
  if (!DeleteFileAt(temp)) notes += u"一時ファイル " + std::u16string(temp) + u" が残っています。";
  ThrowSaveError(target, u"書き終えた一時ファイルで置き換えられません。", code, notes);
}

void WriteFileReplacing(std::u16string_view path, std::string_view bytes) {
  const std::u16string temp = CreateTempBeside(path);
  if (long code = WriteExistingFile(temp, bytes)) {
    DeleteFileAt(temp);
    ThrowSaveError(path, u"一時ファイルに書き込めません。", code);
  }
  RenameFileReplacing(temp, path);
}

std::optional<std::string> ReadFileSharingAll(std::u16string_view path, std::u16string& reason) {
  std::string bytes;
  if (long code = ReadSharedFile(path, bytes)) {
    reason = FileErrorText(code);
    return std::nullopt;
  }
  return bytes;
}

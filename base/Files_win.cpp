#include <windows.h>

#include <algorithm>
#include <cstring>

#include "base/Files.h"
#include "base/WinText_win.h"

namespace {

DWORD Attributes(std::u16string_view path) { return GetFileAttributesW(Wide(path).c_str()); }

class Handle {
public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (Valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return h_; }
  bool Close() {
    bool ok = CloseHandle(h_) != FALSE;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

private:
  HANDLE h_;
};

bool WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = bytes.size() > 0x100000 ? 0x100000 : static_cast<DWORD>(bytes.size()), written = 0;
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool FileExists(std::u16string_view path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(std::u16string_view path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateOneDirectory(std::u16string_view path) {
  return CreateDirectoryW(Wide(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

long CreateNewFile(std::u16string_view path) {
  Handle h(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  return h.Valid() ? 0 : static_cast<long>(GetLastError());
}

bool IsNameTakenError(long code) { return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS; }
bool IsAccessDeniedError(long code) { return code == ERROR_ACCESS_DENIED; }
std::u16string FileErrorText(long code) { return SystemErrorText(static_cast<DWORD>(code)); }

bool DeleteFileAt(std::u16string_view path) { return DeleteFileW(Wide(path).c_str()) != FALSE; }

std::optional<std::string> ReadFileBytes(std::u16string_view path) {
  Handle h(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.Valid()) return std::nullopt;
  std::string bytes;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(h.Get(), buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  return bytes;
}

long ReadSharedFile(std::u16string_view path, std::string& bytes) {
  Handle h(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.Valid()) return static_cast<long>(GetLastError());
  // Straight into a buffer of the file's size; a file that grows meanwhile
  // is read to its new end.
  LARGE_INTEGER size{};
  bytes.resize(GetFileSizeEx(h.Get(), &size) && size.QuadPart > 0 && size.QuadPart < 0x40000000
                   ? static_cast<size_t>(size.QuadPart) : 65536);
  // Only a read past the expected end makes room for more, so a file that
  // keeps its size is never copied.
  size_t got = 0;
  for (;;) {
    char more[4096];
    const bool full = got == bytes.size();
    const DWORD wanted = full ? sizeof more : static_cast<DWORD>(std::min<size_t>(bytes.size() - got, 0x100000));
    DWORD n = 0;
    if (!ReadFile(h.Get(), full ? more : bytes.data() + got, wanted, &n, nullptr))
      return static_cast<long>(GetLastError());
    if (n == 0) break;
    if (full) {
      bytes.resize(2 * bytes.size());
      std::memcpy(bytes.data() + got, more, n);
    }
    got += n;
  }
  bytes.resize(got);
  return 0;
}

// Every byte is on disk before the file can replace an old one.
long WriteExistingFile(std::u16string_view path, std::string_view bytes) {
  Handle h(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.Valid()) return static_cast<long>(GetLastError());
  SetLastError(ERROR_WRITE_FAULT);  // what a write that takes nothing leaves
  DWORD code = WriteAll(h.Get(), bytes) && FlushFileBuffers(h.Get()) ? 0 : GetLastError();
  if (!h.Close() && code == 0) code = GetLastError();
  return static_cast<long>(code);
}

long RenameOverFile(std::u16string_view from, std::u16string_view to) {
  if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  return static_cast<long>(GetLastError());
}

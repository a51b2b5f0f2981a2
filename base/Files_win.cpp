#include <windows.h>

#include "base/Exception.h"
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

[[noreturn]] void ThrowCreateError(std::u16string_view path, DWORD code) {
  throw EOSError(u"ファイル " + std::u16string(path) + u" を作成できません。" + SystemErrorText(code),
                 static_cast<long>(code), "EFCreateError");
}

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

bool CreateEmptyFile(std::u16string_view path) {
  Handle h(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  return h.Valid();
}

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

bool MoveFileReplacing(std::u16string_view from, std::u16string_view to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void WriteFileReplacing(std::u16string_view path, std::string_view bytes) {
  std::u16string temp = ReplacingTempName(path);
  std::wstring wtemp = Wide(temp);
  Handle h(CreateFileW(wtemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.Valid()) ThrowCreateError(path, GetLastError());
  // The old file is replaced only after every byte of the new one is on disk.
  bool ok = WriteAll(h.Get(), bytes) && FlushFileBuffers(h.Get());
  DWORD code = ok ? 0 : GetLastError();
  ok = h.Close() && ok;
  if (ok && !MoveFileReplacing(temp, path)) {
    ok = false;
    code = GetLastError();
  }
  if (!ok) {
    DeleteFileW(wtemp.c_str());
    ThrowCreateError(path, code ? code : ERROR_WRITE_FAULT);
  }
}

void RenameFileReplacing(std::u16string_view from, std::u16string_view to) {
  std::wstring wfrom = Wide(from), wto = Wide(to);
  if (MoveFileExW(wfrom.c_str(), wto.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return;
  DWORD code = GetLastError();
  DeleteFileW(wfrom.c_str());
  ThrowCreateError(to, code);
}

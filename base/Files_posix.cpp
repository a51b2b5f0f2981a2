// The native build keeps paths as UTF-8 and files as POSIX files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Files.h"
#include "base/Text.h"

namespace {

std::string Native(std::u16string_view path) { return ToUtf8(path); }

bool StatMode(std::u16string_view path, mode_t kind) {
  struct stat st {};
  return stat(Native(path).c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool FileExists(std::u16string_view path) { return StatMode(path, S_IFREG); }
bool DirectoryExists(std::u16string_view path) { return StatMode(path, S_IFDIR); }

bool CreateOneDirectory(std::u16string_view path) {
  return mkdir(Native(path).c_str(), 0777) == 0 || errno == EEXIST;
}

long CreateNewFile(std::u16string_view path) {
  int fd = open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

bool IsNameTakenError(long code) { return code == EEXIST; }
bool IsAccessDeniedError(long code) { return code == EACCES || code == EPERM; }
std::u16string FileErrorText(long code) { return FromUtf8(std::strerror(static_cast<int>(code))); }

bool DeleteFileAt(std::u16string_view path) { return unlink(Native(path).c_str()) == 0; }

std::optional<std::string> ReadFileBytes(std::u16string_view path) {
  if (!FileExists(path)) return std::nullopt;
  int fd = open(Native(path).c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(n));
  close(fd);
  return bytes;
}

long ReadSharedFile(std::u16string_view path, std::string& bytes) {
  if (StatMode(path, S_IFDIR)) return EISDIR;
  int fd = open(Native(path).c_str(), O_RDONLY);
  if (fd < 0) return errno;
  // Straight into a buffer of the file's size; a file that grows meanwhile
  // is read to its new end.
  struct stat st {};
  size_t got = 0;
  bytes.resize(fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 65536);
  ssize_t n;
  while ((n = read(fd, bytes.data() + got, bytes.size() - got)) > 0) {
    got += static_cast<size_t>(n);
    if (got < bytes.size()) continue;
    char more[4096];
    if ((n = read(fd, more, sizeof more)) <= 0) break;
    bytes.resize(2 * bytes.size());
    std::memcpy(bytes.data() + got, more, static_cast<size_t>(n));
    got += static_cast<size_t>(n);
  }
  const long code = n < 0 ? errno : 0;
  bytes.resize(got);
  close(fd);
  return code;
}

long WriteExistingFile(std::u16string_view path, std::string_view bytes) {
  int fd = open(Native(path).c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return errno;
  errno = 0;
  long code = WriteAll(fd, bytes) && fsync(fd) == 0 ? 0 : (errno ? errno : EIO);
  if (close(fd) != 0 && code == 0) code = errno;
  return code;
}

long RenameOverFile(std::u16string_view from, std::u16string_view to) {
  return std::rename(Native(from).c_str(), Native(to).c_str()) == 0 ? 0 : errno;
}

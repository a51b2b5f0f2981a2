#include "base/Files.h"

// One folder whose parent exists (Files_win.cpp, Files_posix.cpp).
bool CreateOneDirectory(std::u16string_view path);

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

std::u16string ReplacingTempName(std::u16string_view path) { return std::u16string(path) + u".tmp"; }

// A trailing separator goes, except the one of a root (C:\ or /).
bool ForceDirectories(std::u16string_view path) {
  std::u16string dir(path);
  while (dir.size() > 1 && IsDelimiter(dir.back()) && dir[dir.size() - 2] != u':') dir.pop_back();
  if (dir.empty() || DirectoryExists(dir)) return !dir.empty();
  std::u16string parent = ExtractFileDir(dir);
  if (parent != dir && !parent.empty() && !ForceDirectories(parent)) return false;
  return CreateOneDirectory(dir);
}

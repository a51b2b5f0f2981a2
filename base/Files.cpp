#include "base/Files.h"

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

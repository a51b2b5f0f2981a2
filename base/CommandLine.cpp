#include "base/CommandLine.h"

namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
}  // namespace

std::optional<std::vector<std::u16string>> SplitCommandLine(std::u16string_view line) {
  if (line.empty()) return std::nullopt;
  std::vector<std::u16string> args;
  size_t i = 0;
  if (line[0] == u'"') {
    size_t close = line.find(u'"', 1);
    args.emplace_back(line.substr(1, close == line.npos ? line.npos : close - 1));
    i = close == line.npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && !IsBlank(line[i])) ++i;
    args.emplace_back(line.substr(0, i));
  }
  if (line.substr(i).find(u"\"\"") != line.npos) return std::nullopt;

  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    std::u16string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      size_t backslashes = 0;
      while (i < line.size() && line[i] == u'\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == u'"') {
        arg.append(backslashes / 2, u'\\');
        if (backslashes % 2) arg += u'"';
        else quoted = !quoted;
        ++i;
      } else {
        arg.append(backslashes, u'\\');
        if (i < line.size() && (quoted || !IsBlank(line[i]))) arg += line[i++];
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

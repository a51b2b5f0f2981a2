#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <random>

#include "base/CommandLine.h"
#include "base/WinText_win.h"

namespace {

std::vector<std::u16string> SystemSplit(const std::u16string& line) {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(W(line), &count);
  std::vector<std::u16string> args;
  for (int i = 0; argv && i < count; ++i) args.push_back(U(argv[i]));
  LocalFree(argv);
  return args;
}

// Every line the splitter answers, it answers as the system does.
TEST(CommandLine, AgreesWithTheSystem) {
  std::mt19937 random(20261213);
  const char16_t alphabet[] = u"ab \t\\\"/あ";
  int answered = 0;
  for (int n = 0; n < 20000; ++n) {
    std::u16string line = random() % 2 ? u"\"C:\\Program Files\\duza.exe\"" : u"duza.exe";
    for (int length = random() % 14; length > 0; --length) line += alphabet[random() % (std::size(alphabet) - 1)];
    auto args = SplitCommandLine(line);
    if (!args) continue;
    ++answered;
    ASSERT_EQ(*args, SystemSplit(line)) << testing::PrintToString(line);
  }
  EXPECT_GT(answered, 10000);
}

}  // namespace

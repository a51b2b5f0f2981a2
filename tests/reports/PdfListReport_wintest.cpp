// The PDF report written on Windows, to a file whose name is Japanese, as
// users name their files.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/WinText_win.h"
#include "reports/ReportSetup.h"
#include "tests/reports/ReportFixture.h"

namespace {

std::u16string TempFile(std::u16string_view name) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return U(dir) + std::u16string(name);
}

std::string ReadAll(const std::u16string& path) {
  std::string bytes;
  HANDLE h = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return bytes;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(h);
  return bytes;
}

// Wine stores file names in the Unix locale's character set: without a
// UTF-8 locale on the host it cannot create a Japanese name at all.
bool CanCreate(const std::u16string& path) {
  HANDLE h = CreateFileW(W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  DeleteFileW(W(path));
  return true;
}

}  // namespace

TEST(PdfListReportOnWindows, WritesToAJapaneseFileNameAndOverwrites) {
  TListStore list = ReportList(31);
  TReportSource s;
  s.Caption = u"インストール一覧";
  s.ComputerName = u"HOST";
  s.List = &list;
  std::u16string path = TempFile(u"一覧表 (テスト).pdf");
  ASSERT_TRUE(CanCreate(path));
  WritePdfReport(s, path);
  std::string first = ReadAll(path);
  ASSERT_EQ(first.rfind("%PDF-1.2 \r\n", 0), 0u);
  EXPECT_NE(first.find("/Count 2\r\n"), std::string::npos);
  EXPECT_EQ(first.substr(first.size() - 7), "%%EOF\r\n");

  list = ReportList(1);
  WritePdfReport(s, path);
  std::string second = ReadAll(path);
  EXPECT_LT(second.size(), first.size()) << "an existing file is replaced, not written over in place";
  EXPECT_EQ(second.substr(second.size() - 7), "%%EOF\r\n");
  EXPECT_TRUE(DeleteFileW(W(path)));
}

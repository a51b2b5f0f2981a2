// The system's answers to the questions the portable code asks, under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/IconTitleFont.h"
#include "base/OSVersion.h"
#include "base/Platform.h"

namespace {

// Sets values of a machine key for the test and puts the old ones back.
class TMachineValueSwap {
public:
  explicit TMachineValueSwap(const wchar_t* path) {
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_);
  }
  ~TMachineValueSwap() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->existed)
        RegSetValueExW(key_, it->name.c_str(), 0, it->type, it->data.data(), static_cast<DWORD>(it->data.size()));
      else
        RegDeleteValueW(key_, it->name.c_str());
    }
    if (key_) RegCloseKey(key_);
  }
  bool Open() const { return key_ != nullptr; }
  void SetNumber(const wchar_t* name, DWORD value) {
    Saved old{name};
    DWORD size = 0;
    old.existed = RegQueryValueExW(key_, name, nullptr, &old.type, nullptr, &size) == ERROR_SUCCESS;
    old.data.resize(size);
    if (old.existed) RegQueryValueExW(key_, name, nullptr, &old.type, old.data.data(), &size);
    saved_.push_back(old);
    RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  }

private:
  struct Saved {
    std::wstring name;
    bool existed = false;
    DWORD type = 0;
    std::vector<BYTE> data;
  };
  HKEY key_ = nullptr;
  std::vector<Saved> saved_;
};

}  // namespace

TEST(SystemAnswers, IconTitleFontAndVersionText) {
  EXPECT_FALSE(GetIconTitleFontName().empty());
  std::u16string version = GetOSVersionText();
  ASSERT_EQ(version.size(), 3u);
  EXPECT_TRUE(version[0] == u'5' || version[0] == u'6');
  EXPECT_EQ(version[1], u'.');
  EXPECT_GE(OSVersionNumber(), 5.0);
}

TEST(SystemAnswers, MachineValuesOfAnotherTypeThanTextAreEmpty) {
  TMachineValueSwap swap(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
  ASSERT_TRUE(swap.Open());
  swap.SetNumber(L"CSDVersion", 1);
  swap.SetNumber(L"RegisteredOrganization", 1);
  TMachineValues machine = ReadMachineValues();
  EXPECT_EQ(machine.CSDVersion, u"");
  EXPECT_EQ(machine.RegisteredOrganization, u"");
  EXPECT_FALSE(machine.ProductName.empty());  // the texts beside them still read
  EXPECT_FALSE(machine.ComputerName.empty());
}

namespace {

// The list's order is lstrcmpW's, also for names with letter case, kana,
// punctuation and a NUL inside; and the sort keys order the same way.
TEST(PlatformCompareLocale, OrdersAsLstrcmp) {
  std::mt19937 random(1213);
  const char16_t alphabet[] = u"aAbB -_.1あアｱ漢\u00e9\0";
  auto sign = [](int n) { return (n > 0) - (n < 0); };
  for (int n = 0; n < 20000; ++n) {
    std::u16string a, b;
    for (int length = random() % 6; length > 0; --length) a += alphabet[random() % (std::size(alphabet) - 1)];
    for (int length = random() % 6; length > 0; --length) b += alphabet[random() % (std::size(alphabet) - 1)];
    int expected = lstrcmpW(reinterpret_cast<const wchar_t*>(a.c_str()), reinterpret_cast<const wchar_t*>(b.c_str()));
    ASSERT_EQ(sign(Platform().CompareLocale(a, b)), sign(expected))
        << testing::PrintToString(a) << " " << testing::PrintToString(b);
    ASSERT_EQ(sign(Platform().SortKey(a).compare(Platform().SortKey(b))), sign(expected))
        << testing::PrintToString(a) << " " << testing::PrintToString(b);
  }
}

}  // namespace

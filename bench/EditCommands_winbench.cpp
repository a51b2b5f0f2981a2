// Under Wine: comparing a 10,000-line CSV file into a 2,000-row list, and
// adding 100 dropped program files, with the system's file, version and
// icon functions; medians of five runs in milliseconds.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/Files.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/FileVersionInfo_win.h"
#include "inventory/IconBitmap_win.h"
#include "inventory/InstalledApps.h"
#include "inventory/Shortcuts_win.h"
#include "list/CsvText.h"
#include "tests/support/QuietMainWindowView.h"
#include "tests/support/RecordBuilder.h"
#include "window/EditCommands.h"

namespace {

class SystemFiles : public IEditView {
public:
  void FocusGrid() override {}
  void EditFocusedCell() override {}
  void MoveSelectedRows(bool) override {}
  void ShowRow(int) override {}
  void ScrollToTop() override {}
  std::u16string ChooseFileToAdd() override { return {}; }
  std::u16string ChooseCompareFile(const std::u16string&) override { return {}; }
  bool IsFolder(const std::u16string& p) override { return DirectoryExists(p); }
  bool IsFile(const std::u16string& p) override { return FileExists(p); }
  std::u16string ShortcutTarget(const std::u16string& p) override { return ResolveShortcut(p).Path; }
  TFileVersionStrings VersionStrings(const std::u16string& file) override {
    TFileVersionInfo info(file);
    return {info.ProductVersion(), info.FileVersion(), info.CompanyName(), info.LegalCopyright(), info.FileDescription()};
  }
  TBitmap AddedRowIcon(const std::u16string& t) override { return DrawIconBitmap(t, 0); }
  std::optional<TBitmap> ComparedRowIcon(const std::u16string& p, int i) override {
    if (!FileExists(p)) return std::nullopt;
    return DrawIconBitmap(p, i);
  }
  void StepBusyPicture() override {}
  bool RunApplicationAction(const std::u16string&, TApplicationRoutine) override { return true; }
  bool IsApplicationInstalled(const std::u16string&) override { return true; }
};

TApplicationRecord App(int i) {
  return TRecordBuilder(u"ベンチ アプリ " + IntToStr(i)).Version(u"1." + IntToStr(i)).Publisher(u"Bench, Inc.");
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::u16string csv = U(temp) + u"duza-compare-bench.csv";
  {  // 10,000 lines: every other one names a listed row, the rest are gone.
    QuietMainWindowView view;
    TMainWindowCore core(view, {});
    core.CaptureColumnHeaders();
    const TMachineValues machine = ReadMachineValues();
    for (int i = 0; i < 10000; ++i) core.AddRow(App(i % 2 ? 100000 + i : i / 5), machine);
    WriteFileReplacing(csv, CsvFileBytes(core.List, false));
  }
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  std::vector<std::u16string> dropped;
  for (const wchar_t* name : {L"notepad.exe", L"regedit.exe", L"msiexec.exe", L"cmd.exe", L"reg.exe"})
    for (int i = 0; i < 20; ++i) dropped.push_back(U(system) + u"\\" + U(name));

  std::vector<double> compare, drop;
  int refreshes = 0;
  size_t rows = 0;
  for (int run = 0; run < 5; ++run) {
    QuietMainWindowView view;
    SystemFiles files;
    TListingSources sources;
    sources.Applications = [](const TListingEvent& listener, const TEntryWarning&) {
      TInstalledApps collector;
      for (int i = 0; i < 2000; ++i) listener(&collector, App(i));
    };
    TMainWindowCore core(view, sources);
    core.CaptureColumnHeaders();
    core.FirstListing();
    TListEditor editor(core, files);
    LARGE_INTEGER f, a, b;
    QueryPerformanceFrequency(&f);
    view.GridRefreshes = 0;
    QueryPerformanceCounter(&a);
    editor.CompareWith(csv);
    QueryPerformanceCounter(&b);
    refreshes = view.GridRefreshes;
    rows = core.List.Items.size();
    compare.push_back(1000.0 * (b.QuadPart - a.QuadPart) / f.QuadPart);
    QueryPerformanceCounter(&a);
    editor.AddDropped(dropped);
    QueryPerformanceCounter(&b);
    drop.push_back(1000.0 * (b.QuadPart - a.QuadPart) / f.QuadPart);
  }
  std::printf("compare 10,000 lines into 2,000 rows: median %.0f ms, %u rows after, grid refreshed %d time(s)\n",
              Median(compare), static_cast<unsigned>(rows), refreshes);
  std::printf("100 dropped program files: median %.0f ms\n", Median(drop));
  DeleteFileW(Wide(csv).c_str());
  CoUninitialize();
  return 0;
}

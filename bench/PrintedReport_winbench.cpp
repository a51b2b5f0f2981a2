// The printed report of 10,000 rows under Wine: Run, the preview's first
// page on the screen, and turning pages. Run by hand under Xvfb:
//   wine build/win/PrintedReport_winbench.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "base/Text.h"
#include "bench/LongReportList.h"
#include "preview/PreviewWindow_win.h"
#include "reports/PrintedListReport.h"
#include "reports/ReportSetup.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

TListStore LongList() { return LongReportList(10000, true); }

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

int main() {
  TListStore list = LongList();
  TReportSource s;
  s.Caption = u"インストールされているアプリケーション";
  s.ComputerName = u"BENCH-PC";
  s.List = &list;
  for (int round = 0; round < 3; ++round) {
    auto t0 = Clock::now();
    auto report = RunPrintReport(s);
    auto t1 = Clock::now();
    int pages = report->PageCount();
    TPreviewWindow preview(nullptr, std::move(report));
    UpdateWindow(preview.PageView());
    Pump();
    auto t2 = Clock::now();
    std::vector<double> turns;
    for (int i = 0; i < 20; ++i) {
      auto a = Clock::now();
      preview.Execute(TPreviewWindow::cmdNext);
      UpdateWindow(preview.PageView());
      turns.push_back(Ms(a, Clock::now()));
    }
    std::sort(turns.begin(), turns.end());
    std::printf("pages %d  Run %.0f ms  first page shown %.0f ms  (together %.0f ms)  page turn median %.1f ms, max %.1f ms\n",
                pages, Ms(t0, t1), Ms(t1, t2), Ms(t0, t2), turns[turns.size() / 2], turns.back());
  }
  return 0;
}

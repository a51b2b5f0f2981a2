// The print preview over a laid-out report: paging and zoom by keyboard,
// what it draws, printing without a printer, and closing.
#include "preview/PreviewWindow_win.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Text.h"
#include "base/WinText_win.h"
#include "preview/PreviewRender_win.h"
#include "reports/PrintedListReport.h"
#include "reports/ReportSetup.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/Capture_win.h"
#include "tests/support/WindowTest_win.h"

using namespace wintest;

namespace {

std::unique_ptr<TPrintedListReport> Report(const TListStore& list) {
  TReportSource s;
  s.Caption = u"インストール一覧";
  s.ComputerName = u"HOST";
  s.List = &list;
  return RunPrintReport(s);
}

void Key(HWND view, UINT key) {
  SendMessageW(view, WM_KEYDOWN, key, 0);
  Pump();
}

// A page drawn at one pixel per 0.1 mm across and `down` pixels per 0.1 mm
// down, read back pixel by pixel.
class PageImage {
public:
  PageImage(TPrintedListReport& report, int page, double down = 1) {
    const int height = static_cast<int>(report.PaperHeight() * down);
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, report.PaperWidth(), height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, report.PaperWidth(), height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TPageRenderer renderer;
    renderer.ScaleY = down;
    renderer.Draw(dc_, report.RenderPage(page));
  }
  ~PageImage() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Dark pixels in a rectangle: where text stands.
  int Ink(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += GetRValue(At(x, y)) < 128;
    return n;
  }

private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

}  // namespace

// A4 landscape, margins top 100 and left 200, rows 55 high: the heading band
// in slot 3, shaded even slots, and the page number drawn at rendering.
TEST(PageRenderer, DrawsTheRecordedGeometryAtTheGivenScale) {
  UseProgramResources();
  TListStore list = ReportList(31);
  auto report = Report(list);
  ASSERT_EQ(report->PageCount(), 2);
  PageImage second(*report, 2);
  EXPECT_EQ(second.At(1300, 100 + 3 * 55 + 5), RGB(0xE0, 0xE0, 0xE0)) << "heading band";
  EXPECT_EQ(second.At(1300, 100 + 6 * 55 + 27), RGB(0xF0, 0xF0, 0xF0)) << "an empty shaded slot";
  EXPECT_EQ(second.At(1300, 100 + 7 * 55 + 27), RGB(0xFF, 0xFF, 0xFF)) << "an empty plain slot";
  EXPECT_EQ(second.At(1240, 100 + 7 * 55 + 27), RGB(0, 0, 0)) << "column line";
  EXPECT_GT(second.Ink(2200, 155, 2820, 210), 50) << "page number and date in slot 1, right";
  EXPECT_GT(second.Ink(260, 320, 1200, 375), 50) << "the one row of page 2";
  EXPECT_EQ(second.Ink(260, 378, 1200, 428), 0) << "nothing below it";
  EXPECT_EQ(second.At(230, 345), RGB(0x33, 0x66, 0xCC)) << "the icon, stretched into its cell";
}

// A device that resolves down half as finely as across (600 x 300 dpi)
// gets every length down at half the pixels, the lengths across unchanged.
TEST(PageRenderer, ScalesAcrossAndDownEachByItsOwnResolution) {
  UseProgramResources();
  TListStore list = ReportList(31);
  auto report = Report(list);
  PageImage half(*report, 2, 0.5);
  EXPECT_EQ(half.At(1300, (100 + 3 * 55 + 5) / 2), RGB(0xE0, 0xE0, 0xE0)) << "heading band";
  EXPECT_EQ(half.At(1300, (100 + 6 * 55 + 27) / 2), RGB(0xF0, 0xF0, 0xF0)) << "an empty shaded slot";
  EXPECT_EQ(half.At(1300, (100 + 7 * 55 + 27) / 2), RGB(0xFF, 0xFF, 0xFF)) << "an empty plain slot";
  EXPECT_EQ(half.At(1240, (100 + 7 * 55 + 27) / 2), RGB(0, 0, 0)) << "column line";
  EXPECT_EQ(half.At(1240, (100 + 33 * 55 + 27) / 2), RGB(0, 0, 0)) << "column line in the last slot";
  EXPECT_EQ(half.At(1300, (100 + 34 * 55) / 2), RGB(0, 0, 0)) << "the table's bottom line";
  EXPECT_GT(half.Ink(260, 320 / 2, 1200, 375 / 2), 20) << "the one row of page 2";
  EXPECT_EQ(half.Ink(260, 380 / 2, 1200, 428 / 2), 0) << "nothing below it";
  EXPECT_EQ(half.At(230, 345 / 2), RGB(0x33, 0x66, 0xCC)) << "the icon, stretched into its cell";
}

TEST(PreviewWindow, PagesAndZoomsByKeyboardAndReleasesItsReportWhenClosed) {
  UseProgramResources();
  QuietPlatform platform;
  TListStore list = ReportList(65);
  TPreviewWindow preview(nullptr, Report(list));
  ASSERT_TRUE(preview.Open());
  Pump();
  EXPECT_EQ(WindowText(preview.Handle()), L"インストール一覧 - [HOST]");
  EXPECT_EQ(preview.PageCount(), 3);
  EXPECT_EQ(preview.Page(), 1);
  EXPECT_EQ(GetFocus(), preview.PageView());

  HWND view = preview.PageView();
  Key(view, VK_NEXT);
  EXPECT_EQ(preview.Page(), 2);
  Key(view, VK_END);
  EXPECT_EQ(preview.Page(), 3);
  Key(view, VK_NEXT);
  EXPECT_EQ(preview.Page(), 3) << "no page after the last";
  Key(view, VK_HOME);
  EXPECT_EQ(preview.Page(), 1);
  Key(view, VK_PRIOR);
  EXPECT_EQ(preview.Page(), 1);

  EXPECT_EQ(preview.Zoom().Mode, TZoomMode::WholePage);
  const double whole = preview.Scale();
  SendMessageW(view, WM_CHAR, L'+', 0);
  EXPECT_EQ(preview.Zoom().Mode, TZoomMode::Percent);
  EXPECT_GT(preview.Scale(), whole);
  SendMessageW(view, WM_CHAR, L'-', 0);
  SendMessageW(view, WM_CHAR, L'-', 0);
  EXPECT_LT(preview.Scale(), whole);
  preview.Execute(TPreviewWindow::cmdPageWidth);
  EXPECT_EQ(preview.Zoom().Mode, TZoomMode::PageWidth);

  Key(view, VK_ESCAPE);
  EXPECT_FALSE(preview.Open());
  EXPECT_EQ(preview.Report(), nullptr);
}

namespace {

using capture::Painted;
using capture::TPixels;

// What the window's client area shows on the screen.
TPixels OnScreen(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  POINT at{0, 0};
  ClientToScreen(window, &at);
  return Painted(client.right, client.bottom, [&](HDC dc, HDC screen) {
    BitBlt(dc, 0, 0, client.right, client.bottom, screen, at.x, at.y, SRCCOPY);
  });
}

// A recorded page drawn by itself at the scale, as large as the paper.
TPixels Rendered(TPrintedListReport& report, int page, double scale) {
  return Painted(static_cast<int>(std::lround(report.PaperWidth() * scale)),
                 static_cast<int>(std::lround(report.PaperHeight() * scale)), [&](HDC dc, HDC) {
                   TPageRenderer renderer;
                   renderer.SetScale(scale);
                   renderer.Draw(dc, report.RenderPage(page));
                 });
}

// The page's corner in the view: the first pixel, row by row, where its
// black frame runs both right and down.
POINT PageCorner(const TPixels& view) {
  for (int y = 0; y + 1 < view.Height; ++y)
    for (int x = 0; x + 1 < view.Width; ++x)
      if (view.At(x, y) == 0 && view.At(x + 1, y) == 0 && view.At(x, y + 1) == 0) return {x, y};
  return {-1, -1};
}

// Pixels inside the frame that differ from the page drawn by itself.
int Differences(const TPixels& view, POINT corner, const TPixels& page) {
  int n = 0;
  for (int y = 1; y + 1 < page.Height && corner.y + y < view.Height; ++y)
    for (int x = 1; x + 1 < page.Width && corner.x + x < view.Width; ++x)
      n += view.At(corner.x + x, corner.y + y) != page.At(x, y);
  return n;
}

}  // namespace

// The preview shows the recorded page as the renderer draws it at the
// preview's scale, at whole page and at page width; the captures are kept
// for a person to look at.
TEST(PreviewWindow, ShowsTheRecordedPageAtWholePageAndPageWidth) {
  UseProgramResources();
  TListStore list = ReportList(40);
  list.Items[0].Value(TColumnId::DisplayName) = u"マイクロソフト オフィス 個人用 2010";
  auto report = Report(list);
  TPrintedListReport& pages = *report;
  TPreviewWindow preview(nullptr, std::move(report));
  ASSERT_TRUE(preview.Open());
  for (auto [command, name] : {std::pair{TPreviewWindow::cmdWholePage, L"preview-whole-page.png"},
                               std::pair{TPreviewWindow::cmdPageWidth, L"preview-page-width.png"}}) {
    preview.Execute(command);
    SetForegroundWindow(preview.Handle());
    RedrawWindow(preview.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    Sleep(300);
    Pump();
    TPixels view = OnScreen(preview.PageView());
    POINT corner = PageCorner(view);
    ASSERT_GE(corner.x, 0) << "no page in the view";
    const double scale = preview.Scale();
    EXPECT_EQ(Differences(view, corner, Rendered(pages, 1, scale)), 0) << ToUtf8(U(name));
    EXPECT_GT(Differences(view, corner, Rendered(pages, 2, scale)), 1000) << "the measure tells pages apart";
    std::wstring path = ExeDir() + name;
    EXPECT_TRUE(capture::SaveWindowPng(preview.Handle(), path));
    std::printf("capture: %s\n", ToUtf8(U(path.c_str())).c_str());
  }
}

TEST(PreviewWindow, PrintingWithoutAPrinterSaysSo) {
  UseProgramResources();
  if (PrinterInstalled()) GTEST_SKIP() << "this machine has a printer";
  QuietPlatform platform;
  TListStore list = ReportList(3);
  TPreviewWindow preview(nullptr, Report(list));
  ASSERT_TRUE(preview.Open());
  preview.Execute(TPreviewWindow::cmdPrint);
  preview.Execute(TPreviewWindow::cmdPrinterSetup);
  ASSERT_EQ(platform.Messages.size(), 2u);
  EXPECT_EQ(platform.Messages[0], NoPrinterText);
  EXPECT_TRUE(preview.Open());
}

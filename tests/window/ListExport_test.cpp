#include "window/ListExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Ansi.h"
#include "base/Text.h"
#include "reports/PrintedListReport.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/QuietMainWindowView.h"
#include "window/MainWindowCore.h"

namespace {

// The user's answers to the save dialog, and what reached the window.
class ExportView : public IListExportView {
public:
  std::optional<std::u16string> Answer;
  int Filter = 1;
  std::vector<TSaveDialogRequest> Requests;
  std::u16string Clipboard, Status;
  std::unique_ptr<TPrintedListReport> Preview;

  bool ChooseSaveFile(const TSaveDialogRequest& request, std::u16string& fileName, int& filterIndex) override {
    Requests.push_back(request);
    if (!Answer) return false;
    fileName = *Answer;
    filterIndex = Filter;
    return true;
  }
  void SetClipboardText(const std::u16string& text) override { Clipboard = text; }
  TReportSource WindowReportSource() override {
    TReportSource s;
    s.Caption = u"duza";
    s.SearchText = u"office";
    return s;
  }
  void ShowPreview(std::unique_ptr<TPrintedListReport> report) override { Preview = std::move(report); }
  void SetStatusText(const std::u16string& text) override { Status = text; }
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ListExportTest : public testing::Test {
protected:
  ListExportTest() : core(formView, {}), commands(core, view) {
    core.List = ReportList(2);
    std::filesystem::create_directories(dir);
  }
  ~ListExportTest() override { std::filesystem::remove_all(dir); }

  std::u16string Save(const std::string& name, int filter = 1) {
    view.Answer = (dir / name).u16string();
    view.Filter = filter;
    core.actSaveAs->Execute();
    return *view.Answer;
  }

  FakePlatform platform;
  QuietMainWindowView formView;
  TMainWindowCore core;
  ExportView view;
  TListExport commands;
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                              (std::string("duza-export-") + testing::UnitTest::GetInstance()->current_test_info()->name());
};

}  // namespace

TEST(ListExportDecisions, PdfByNameInAnyCaseElseCsvByFilter) {
  struct Case {
    const char16_t* name;
    int filter;
    TSaveForm form;
  } cases[] = {
      {u"C:\\a\\list.pdf", 1, TSaveForm::Pdf},      {u"C:\\a\\LIST.PDF", 1, TSaveForm::Pdf},
      {u"C:\\a\\list.Pdf", Utf8CsvFilter, TSaveForm::Pdf}, {u"C:\\a\\list.csv", 2, TSaveForm::AnsiCsv},
      {u"C:\\a\\list.txt", 1, TSaveForm::AnsiCsv},  {u"C:\\a\\list.txt", Utf8CsvFilter, TSaveForm::Utf8Csv},
      {u"C:\\a\\pdf", 1, TSaveForm::AnsiCsv},       {u"C:\\a\\list.pdf.csv", 1, TSaveForm::AnsiCsv},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseSaveForm(c.name, c.filter), c.form) << ToUtf8(c.name);
}

TEST_F(ListExportTest, DialogStartsWithTheComputerNameAndCancelWritesNothing) {
  platform.Computer = u"HOST123";
  core.actSaveAs->Execute();
  ASSERT_EQ(view.Requests.size(), 1u);
  const TSaveDialogRequest& r = view.Requests[0];
  EXPECT_EQ(r.FileName, u"HOST123");
  EXPECT_EQ(r.DefaultExt, u"csv");
  EXPECT_EQ(r.Filter, u"CSV (カンマ区切り) (*.csv)|*.csv|Adobe PDF ファイル (*.pdf)|*.pdf|"
                      u"CSV UTF-8 (コンマ区切り) (*.csv)|*.csv");
  EXPECT_TRUE(r.OverwritePrompt);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_EQ(view.Status, u"");
}

TEST_F(ListExportTest, CsvFormsFollowTheNameAndFilter) {
  core.List.Items[0].Value(TColumnId::DisplayName) = u"Heindörfer, GmbH";
  core.List.Items[1].Value(TColumnId::Version) = u"记事本";
  core.actRowNumbers->SetChecked(true);

  std::u16string ansi = Save("list.txt");
  EXPECT_EQ(ReadFile(ansi), ToAnsi(u"No.,表示名,バージョン,発行元,インストール日,サイズ,最終使用日,使用頻度\r\n"
                                    u"1,\"Heindörfer, GmbH\",r1c1,r1c2,r1c3,r1c4,r1c5,r1c6\r\n"
                                    u"2,アプリ2,记事本,r2c2,r2c3,r2c4,r2c5,r2c6\r\n"));
  EXPECT_EQ(view.Status, ChangedFieldsNote(2));
  EXPECT_NE(view.Status.find(u"2 個の項目"), std::u16string::npos);

  view.Status.clear();
  std::u16string utf8 = Save("list-utf8.csv", Utf8CsvFilter);
  std::string bytes = ReadFile(utf8);
  ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_NE(bytes.find(ToUtf8(u"1,\"Heindörfer, GmbH\",r1c1")), std::string::npos);
  EXPECT_NE(bytes.find(ToUtf8(u"2,アプリ2,记事本,")), std::string::npos);
  EXPECT_EQ(view.Status, u"") << "nothing changed in the UTF-8 form";

  std::filesystem::directory_iterator files(dir);
  EXPECT_EQ(std::distance(files, {}), 2) << "no temporary file left";
}

TEST_F(ListExportTest, PdfNameWritesTheReportWithTheWindowsState) {
  core.actSimpleView->SetChecked(true);
  std::u16string pdf = Save("Report.PDF");
  std::string bytes = ReadFile(pdf);
  ASSERT_EQ(bytes.rfind("%PDF-1.2 \r\n", 0), 0u);
  EXPECT_NE(bytes.find("/MediaBox [0 0 595 842 ]"), std::string::npos) << "the simple layout prints portrait";

  core.actSimpleView->SetChecked(false);
  core.List.SavedItems.emplace();
  TReportSource s = commands.ReportSource();
  EXPECT_EQ(s.Layout, TColumnLayout::Standard);
  EXPECT_TRUE(s.FilterInForce);
  EXPECT_EQ(s.SearchText, core.SearchText()) << "what the filter searched for, not the field's text now";
  EXPECT_EQ(s.ComputerName, u"PC-01");
  EXPECT_EQ(s.List, &core.List);
  core.actCustomView->SetChecked(true);
  EXPECT_EQ(commands.ReportSource().Layout, TColumnLayout::Custom);
  core.actCustomView->SetChecked(false);
  core.actAllColumnsView->SetChecked(true);
  EXPECT_EQ(commands.ReportSource().Layout, TColumnLayout::AllColumns);
}

TEST_F(ListExportTest, CopyPutsTheTabSeparatedRowsWithTheNumberingOption) {
  core.actCopy->Execute();
  EXPECT_EQ(view.Clipboard.substr(0, view.Clipboard.find(u"\r\n")), u"表示名\tバージョン\t発行元\tインストール日\tサイズ\t最終使用日\t使用頻度");
  core.actRowNumbers->SetChecked(true);
  core.List.Items[0].Value(TColumnId::DisplayName) = u"Heindörfer, GmbH";
  core.actCopy->Execute();
  EXPECT_NE(view.Clipboard.find(u"\r\n1\tHeindörfer, GmbH\tr1c1\t"), std::u16string::npos);
  EXPECT_EQ(view.Clipboard.substr(view.Clipboard.size() - 2), u"\r\n");
}

TEST_F(ListExportTest, PreviewHandsTheLaidOutReportToTheWindow) {
  core.List = ReportList(31);
  core.actPreview->Execute();
  ASSERT_TRUE(view.Preview);
  EXPECT_EQ(view.Preview->PageCount(), 2);
  EXPECT_EQ(view.Preview->Title(), u"duza - [PC-01]");
  EXPECT_EQ(view.Preview->Orientation(), TPrinterOrientation::Landscape);
}

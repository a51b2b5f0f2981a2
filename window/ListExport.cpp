#include "window/ListExport.h"

#include "base/Files.h"
#include "base/Platform.h"
#include "base/Text.h"
#include "list/CsvText.h"
#include "reports/PrintedListReport.h"
#include "window/MainWindowCore.h"

TSaveDialogRequest ListSaveDialogRequest(std::u16string_view computerName) {
  TSaveDialogRequest r;
  r.DefaultExt = u"csv";
  r.Filter = u"CSV (カンマ区切り) (*.csv)|*.csv|Adobe PDF ファイル (*.pdf)|*.pdf|CSV UTF-8 (コンマ区切り) (*.csv)|*.csv";
  r.OverwritePrompt = true;
  r.FileName = computerName;
  return r;
}

TSaveForm ChooseSaveForm(std::u16string_view fileName, int filterIndex) {
  if (fileName.size() >= 4 && SameText(fileName.substr(fileName.size() - 4), u".pdf")) return TSaveForm::Pdf;
  return filterIndex == Utf8CsvFilter ? TSaveForm::Utf8Csv : TSaveForm::AnsiCsv;
}

std::u16string ChangedFieldsNote(int fields) {
  return FormatText(u"%d 個の項目で、このコード ページにない文字を置き換えて保存しました。"
                    u"「CSV UTF-8 (コンマ区切り)」で保存すると元の文字のまま残ります。",
                    {IntToStr(fields)});
}

TListExport::TListExport(TMainWindowCore& core, IListExportView& view) : core_(core), view_(view) {
  core_.actSaveAs->OnExecute = [this](TObject* s) { SaveAsExecute(s); };
  core_.actCopy->OnExecute = [this](TObject* s) { CopyExecute(s); };
  core_.actPreview->OnExecute = [this](TObject* s) { PreviewExecute(s); };
}

// The file is written beside its target and renamed over it once complete,
// so a failed save keeps an earlier file whole.
void TListExport::SaveAsExecute(TObject*) {
  std::u16string name;
  int filter = 1;
  if (!view_.ChooseSaveFile(ListSaveDialogRequest(Platform().ComputerName()), name, filter)) return;
  const bool numbered = core_.actRowNumbers->Checked();
  switch (ChooseSaveForm(name, filter)) {
    case TSaveForm::Pdf: WritePdfReport(ReportSource(), name); break;
    case TSaveForm::Utf8Csv: WriteFileReplacing(name, CsvFileBytesUtf8(core_.List, numbered)); break;
    case TSaveForm::AnsiCsv: {
      WriteFileReplacing(name, CsvFileBytes(core_.List, numbered));
      if (int changed = FieldsChangedByAnsi(core_.List)) view_.SetStatusText(ChangedFieldsNote(changed));
      break;
    }
  }
}

void TListExport::CopyExecute(TObject*) {
  view_.SetClipboardText(ClipboardText(core_.List, core_.actRowNumbers->Checked()));
}

void TListExport::PreviewExecute(TObject*) { view_.ShowPreview(RunPrintReport(ReportSource())); }

TReportSource TListExport::ReportSource() {
  TReportSource s = view_.WindowReportSource();
  s.SearchText = core_.SearchText();  // what the filter in force searched for
  s.Layout = core_.ShownLayout();
  s.FilterInForce = core_.List.FilterInForce();
  s.List = &core_.List;
  ReadMachineState(s);
  return s;
}

#include "window/ListExport.h"

#include "base/Files.h"
#include "base/Platform.h"
#include "base/Text.h"
#include "list/CsvText.h"
#include "reports/PrintedListReport.h"
#include "window/MainForm.h"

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

TListExport::TListExport(TMainForm& form, IListExportView& view) : form_(form), view_(view) {
  form_.actSaveAs->OnExecute = [this](TObject* s) { SaveAsExecute(s); };
  form_.actCopy->OnExecute = [this](TObject* s) { CopyExecute(s); };
  form_.actPreview->OnExecute = [this](TObject* s) { PreviewExecute(s); };
}

// The file is written beside its target and renamed over it once complete,
// so a failed save keeps an earlier file whole.
void TListExport::SaveAsExecute(TObject*) {
  std::u16string name;
  int filter = 1;
  if (!view_.ChooseSaveFile(ListSaveDialogRequest(Platform().ComputerName()), name, filter)) return;
  const bool numbered = form_.actRowNumbers->Checked();
  switch (ChooseSaveForm(name, filter)) {
    case TSaveForm::Pdf: WritePdfReport(ReportState(), name); break;
    case TSaveForm::Utf8Csv: WriteFileReplacing(name, CsvFileBytesUtf8(form_.List, numbered)); break;
    case TSaveForm::AnsiCsv: {
      WriteFileReplacing(name, CsvFileBytes(form_.List, numbered));
      if (int changed = FieldsChangedByAnsi(form_.List)) view_.SetStatusText(ChangedFieldsNote(changed));
      break;
    }
  }
}

void TListExport::CopyExecute(TObject*) {
  view_.SetClipboardText(ClipboardText(form_.List, form_.actRowNumbers->Checked()));
}

void TListExport::PreviewExecute(TObject*) { view_.ShowPreview(RunPrintReport(ReportState())); }

TReportWindowState TListExport::ReportState() {
  TReportWindowState s = view_.WindowState();
  s.SearchText = form_.SearchText();  // what the filter in force searched for
  s.Layout = form_.ShownLayout();
  s.FilterInForce = form_.List.FilterInForce();
  s.List = &form_.List;
  ReadMachineState(s);
  return s;
}

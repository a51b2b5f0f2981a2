#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "reports/ReportSetup.h"
#include "reports/SaveDialog.h"

class TMainWindowCore;
class TObject;
class TPrintedListReport;

// The commands that carry the list out of the window: save as CSV or PDF,
// copy as text, print preview.

enum class TSaveForm { AnsiCsv, Utf8Csv, Pdf };

// The save dialog: the computer's name to start with, "csv" appended to a
// name without extension, the CSV, PDF and UTF-8 CSV filters, and the
// question before an existing file is replaced.
TSaveDialogRequest ListSaveDialogRequest(std::u16string_view computerName);
inline constexpr int Utf8CsvFilter = 3;  // 1-based, as the dialog counts
// A name ending in ".pdf" in any letter case is the PDF report, whatever
// the filter; any other name is CSV, in UTF-8 under the UTF-8 filter.
TSaveForm ChooseSaveForm(std::u16string_view fileName, int filterIndex);
// The status bar's note after a code-page save that changed fields.
std::u16string ChangedFieldsNote(int fields);

// What the window shows that the commands need, and the places they put
// the list.
class IListExportView {
public:
  virtual ~IListExportView() = default;
  // The save dialog; false when the user cancels. filterIndex is the
  // chosen filter (from 1).
  virtual bool ChooseSaveFile(const TSaveDialogRequest& request, std::u16string& fileName, int& filterIndex) = 0;
  // Replaces the clipboard's content with the text (UTF-16 text only).
  virtual void SetClipboardText(const std::u16string& text) = 0;
  // The program's title (the window's caption without the other Windows it
  // may show: the report adds the computer's name itself) and the
  // button-face colour as it is now.
  virtual TReportSource WindowReportSource() = 0;
  // Opens a preview window over the report, which it then owns.
  virtual void ShowPreview(std::unique_ptr<TPrintedListReport> report) = 0;
  virtual void SetStatusText(const std::u16string& text) = 0;
};

class TListExport {
public:
  // Binds the save, copy and preview commands of the window's core.
  TListExport(TMainWindowCore& core, IListExportView& view);

  void SaveAsExecute(TObject* Sender);
  void CopyExecute(TObject* Sender);
  void PreviewExecute(TObject* Sender);
  // What a report job reads of the window at this moment: caption, layout,
  // search state, the list with its on-screen widths, the machine.
  TReportSource ReportSource();

private:
  TMainWindowCore& core_;
  IListExportView& view_;
};

#pragma once
#include <string>

// The save-file dialog a report shows when it has no file name yet. The
// window supplies one that is owned by its form.
struct TSaveDialogRequest {
  std::u16string DefaultExt;  // without the point
  std::u16string Filter;      // "description|pattern" pairs joined by "|"
  bool OverwritePrompt = false;
  std::u16string FileName;    // the name the dialog starts with
};

class IReportSaveDialog {
public:
  virtual ~IReportSaveDialog() = default;
  // True with the chosen path when the user confirms.
  virtual bool Execute(const TSaveDialogRequest& request, std::u16string& fileName) = 0;
};

#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/ListExport.h"

class TPreviewWindow;

// The save, copy and preview commands on Windows: the system's save
// dialog and clipboard, and the preview windows the commands open.
class TListExportPorts : private IListExportView {
public:
  struct TWindowParts {
    std::function<void(const std::u16string&)> SetStatusText;
  };
  TListExportPorts(HWND owner, TMainWindowCore& core, TWindowParts parts);
  ~TListExportPorts() override;
  TListExportPorts(const TListExportPorts&) = delete;
  TListExportPorts& operator=(const TListExportPorts&) = delete;

private:
  bool ChooseSaveFile(const TSaveDialogRequest& request, std::u16string& fileName, int& filterIndex) override;
  void SetClipboardText(const std::u16string& text) override;
  TReportSource WindowReportSource() override;
  void ShowPreview(std::unique_ptr<TPrintedListReport> report) override;
  void SetStatusText(const std::u16string& text) override;

  HWND owner_;
  TWindowParts parts_;
  TListExport commands_;
  std::vector<std::unique_ptr<TPreviewWindow>> previews_;  // closed ones go at the next preview
};

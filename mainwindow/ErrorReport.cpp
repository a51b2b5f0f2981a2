#include "mainwindow/ErrorReport.h"

#include "mainwindow/FormText.h"
#include "startup/AppUtils.h"
#include "startup/Exception.h"
#include "startup/Platform.h"
#include "startup/Text.h"

void ShowErrorReport() noexcept {
  try {
    std::u16string message;
    try {
      throw;
    } catch (const Exception& e) {
      message = e.Message();
    } catch (const std::exception& e) {
      message = FromUtf8(e.what());
    } catch (...) {
      message = u"不明なエラーです。";
    }
    AppMessageBox(ErrorReportText(message), ApplicationTitle, mb::Ok | mb::IconError);
  } catch (...) {
    // Nothing sensible is left to do when the report itself fails.
  }
}

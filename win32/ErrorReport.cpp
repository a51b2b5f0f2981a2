#include "win32/ErrorReport.h"

#include "base/AppMessage.h"
#include "base/Exception.h"
#include "base/Platform.h"
#include "base/Text.h"

std::u16string ErrorReportText(std::u16string_view message) {
  std::u16string text(message);
  if (!text.empty() && text.back() > u'.' && text.back() != u'。') text += u'.';
  return text;
}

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

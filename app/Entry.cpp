#include "app/Entry.h"

#include <cstdint>
#include <new>

#include "base/Exception.h"
#include "base/Files.h"
#include "base/Platform.h"
#include "base/Text.h"
#include "base/Text.h"

namespace {

std::u16string Address(const void* address) {
  auto value = reinterpret_cast<uintptr_t>(address);
  std::u16string text(sizeof(void*) * 2, u'0');
  for (size_t i = text.size(); i > 0; --i, value >>= 4) text[i - 1] = u"0123456789ABCDEF"[value & 0xF];
  return text;
}

int ReportLastResort(std::u16string_view kind, std::u16string_view message, const void* address) {
  std::u16string module = ExtractFileName(Platform().ProgramFileName());
  AppMessageBox(LastResortText(kind, module, address, message), u"アプリケーションエラー",
                mb::Ok | mb::IconError | mb::TaskModal);
  return 1;
}

}  // namespace

bool IsSupportedOS() {
  unsigned major = 0, minor = 0;
  return Platform().OSVersion(major, minor) && (major == 5 || major == 6);
}

std::u16string LastResortText(std::u16string_view kind, std::u16string_view module, const void* address,
                              std::u16string_view message) {
  std::u16string text = FormatText(u"%s がモジュール %s の %s で発生しました。", {kind, module, Address(address)});
  std::u16string second(message);
  if (second.empty() || (second.back() != u'.' && second.back() != u'。')) second += u'.';
  return text + u"\r\n" + second + u"\r\n";
}

int RunProgram(const std::function<bool()>& consoleList, const std::function<int()>& windowMode,
               const void* address) {
  if (!IsSupportedOS()) {
    AppMessageBox(u"サポートされていない Windows です。", u"エラー", mb::Ok | mb::IconError);
    return 0;
  }
  try {
    return consoleList() ? 0 : windowMode();
  } catch (const Exception& e) {
    return ReportLastResort(FromUtf8(e.Kind()), e.Message(), address);
  } catch (const std::bad_alloc&) {
    return ReportLastResort(u"EOutOfMemory", u"メモリが不足しています", address);
  } catch (const std::exception& e) {
    return ReportLastResort(u"Exception", FromUtf8(e.what()), address);
  }
}

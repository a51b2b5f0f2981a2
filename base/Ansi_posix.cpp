// The native build stands in CP932 for the ANSI code page, through iconv.
#include <iconv.h>

#include <cerrno>

#include "base/Ansi.h"

namespace {

class Converter {
public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  // Converts one unit; false when it cannot be represented.
  bool Convert(const char* in, size_t inSize, std::string& out) {
    char buf[16];
    char* src = const_cast<char*>(in);
    char* dst = buf;
    size_t left = sizeof buf;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &src, &inSize, &dst, &left) == static_cast<size_t>(-1)) return false;
    out.append(buf, dst);
    return true;
  }

private:
  iconv_t cd_;
};

}  // namespace

std::string ToAnsi(std::u16string_view text) {
  static thread_local Converter conv("CP932", "UTF-16LE");
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t units = (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size()) ? 2 : 1;
    char in[4];
    for (size_t k = 0; k < units; ++k) {
      in[2 * k] = static_cast<char>(text[i + k] & 0xFF);
      in[2 * k + 1] = static_cast<char>(text[i + k] >> 8);
    }
    if (!conv.Convert(in, units * 2, out)) out += '?';
    i += units - 1;
  }
  return out;
}

std::u16string FromAnsi(std::string_view bytes) {
  static thread_local Converter conv("UTF-16LE", "CP932");
  std::u16string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = bytes[i];
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    size_t n = (lead && i + 1 < bytes.size()) ? 2 : 1;
    std::string wide;
    if (conv.Convert(bytes.data() + i, n, wide) && wide.size() >= 2) {
      for (size_t k = 0; k + 1 < wide.size(); k += 2)
        out += static_cast<char16_t>(static_cast<unsigned char>(wide[k]) | (static_cast<unsigned char>(wide[k + 1]) << 8));
    } else {
      out += u'\u30FB';
    }
    i += n - 1;
  }
  return out;
}

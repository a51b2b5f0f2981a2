// The PDF writer's text paths with any UTF-16 text, lone surrogates and
// NULs included: strings and text strings stay one token each, hex text
// reads back to the same units, names hold the text's UTF-8 bytes (and
// refuse NUL), drawing text in cells, with and without wrapping, in Latin
// and Japanese fonts, never faults, and Japanese fonts never show a
// surrogate code.
#include <string>

#include "base/Text.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfDoc.h"
#include "pdf/PdfLineBreak.h"
#include "pdf/PdfTypes.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/FakePlatform.h"

namespace {

// Where a literal string that starts at 0 ends, by the PDF reading rules
// (backslash escapes, balanced parentheses); npos when it does not end.
size_t LiteralEnd(const std::string& s) {
  if (s.empty() || s[0] != '(') return std::string::npos;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\') ++i;
    else if (s[i] == '(') ++depth;
    else if (s[i] == ')' && --depth == 0) return i;
  }
  return std::string::npos;
}

std::string Written(TPdfObject& object) {
  TMemoryStream out;
  object.WriteDirect(out);
  return out.Bytes();
}

std::u16string FromHex(std::string_view hex) {
  std::u16string units;
  for (size_t i = 0; i + 4 <= hex.size(); i += 4) units += static_cast<char16_t>(std::stoul(std::string(hex.substr(i, 4)), nullptr, 16));
  return units;
}

// A written name's bytes: "#XX" undone.
std::string NameBytes(const std::string& name) {
  std::string bytes;
  for (size_t i = 0; i < name.size(); ++i) {
    FUZZ_CHECK(name[i] > ' ' && name[i] < 127);
    if (name[i] != '#') {
      bytes += name[i];
      continue;
    }
    FUZZ_CHECK(i + 2 < name.size());
    bytes += static_cast<char>(std::stoul(name.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return bytes;
}

void CheckName(const std::u16string& text) {
  if (text.find(u'\0') != text.npos) {
    bool refused = false;
    try {
      EscapeName(text);
    } catch (const EPdfInvalidValue&) {
      refused = true;
    }
    FUZZ_CHECK(refused);
    return;
  }
  FUZZ_CHECK(NameBytes(EscapeName(text)) == ToUtf8(text));
}

// A Japanese font's codes come from its CMap's code space, which has no
// surrogates.
void CheckNoSurrogateCodes(const std::string& contents) {
  for (size_t open = contents.find('<'); open != std::string::npos; open = contents.find('<', open + 1)) {
    size_t close = contents.find('>', open);
    FUZZ_CHECK(close != std::string::npos && (close - open - 1) % 4 == 0);
    for (char16_t code : FromHex(std::string_view(contents).substr(open + 1, close - open - 1)))
      FUZZ_CHECK(code < 0xD800 || code > 0xDFFF);
  }
}

void CheckOneToken(const std::string& bytes) {
  FUZZ_CHECK(!bytes.empty());
  if (bytes[0] == '<') {
    FUZZ_CHECK(bytes.back() == '>');
    FUZZ_CHECK(bytes.find_first_not_of("0123456789ABCDEF", 1) == bytes.size() - 1);
  } else {
    FUZZ_CHECK(LiteralEnd(bytes) == bytes.size() - 1);
  }
}

struct TDrawing {
  FakePlatform platform;
  TPdfDoc doc;
  TDrawing() {
    doc.SetDefaultPageWidth(842);
    doc.SetDefaultPageHeight(595);
    doc.NewDoc();
    doc.AddPage();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TDrawing drawing;
  TFuzzInput in(data, size);
  const uint8_t shape = in.Byte();
  const float width = static_cast<float>(in.Byte()) * 2 - 40;  // negative, zero and wide cells
  const std::u16string text = in.RestAsUnits();

  TPdfString string(text);
  CheckOneToken(Written(string));
  TPdfText info(text);
  std::string infoBytes = Written(info);
  CheckOneToken(infoBytes);
  if (infoBytes.rfind("<FEFF", 0) == 0) FUZZ_CHECK(FromHex(std::string_view(infoBytes).substr(5, infoBytes.size() - 6)) == text);
  FUZZ_CHECK(FromHex(TextToHex(text)) == text);
  CheckName(text);

  TPdfCanvas& canvas = drawing.doc.Canvas();
  canvas.SetFont(shape & 1 ? u"PGothic" : u"Arial", 4 + (shape >> 1 & 7));
  const TPdfRect cell = MakePdfRect(10, 20, 10 + width, 60);
  switch (shape >> 4 & 3) {
    case 0: canvas.TextOut(10, 30, text); break;
    case 1: canvas.TextRect(cell, text, static_cast<TPdfAlignment>((shape >> 6) % 3), shape & 0x40); break;
    default: canvas.MultilineTextRect(cell, text, shape & 0x20); break;
  }
  if (shape & 1) CheckNoSurrogateCodes(canvas.Contents()->Stream().Bytes());
  size_t at = 0;
  while (at < text.size()) {
    size_t before = at;
    canvas.GetNextWord(text, at);
    FUZZ_CHECK(at > before || text[at] == u'\r' || text[at] == u'\n');
    if (at == before) ++at;
  }
  canvas.Contents()->Stream().Clear();
  return 0;
}

#include "pdf/PdfLineBreak.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kClosing =
    u"、。，．・：；？！‐ー～）」』】〕〉》｝］〙〗’”ゝゞヽヾ々"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    u"｡｣､･ｰｧｨｩｪｫｯｬｭｮ゛゜ﾞﾟ)]},.;:!?%";
constexpr std::u16string_view kOpening = u"（「『【〔〈《｛［〘〖‘“｢([{";

bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool IsClosing(char16_t c) { return kClosing.find(c) != std::u16string_view::npos; }
bool IsOpening(char16_t c) { return kOpening.find(c) != std::u16string_view::npos; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Characters after which a line may break even without a blank: kana,
// ideographs, CJK punctuation, full-width and half-width forms, and the
// supplementary planes (reached through surrogates).
bool IsIdeographic(char16_t c) {
  return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsWordChar(char16_t c) {
  return !IsLineEnd(c) && !IsBlank(c) && !IsIdeographic(c) && !IsOpening(c);
}

size_t SkipWhile(std::u16string_view text, size_t pos, bool (*test)(char16_t)) {
  while (pos < text.size() && test(text[pos])) ++pos;
  return pos;
}

// One Japanese character (a surrogate pair counts as one) or one Latin word.
size_t SkipCore(std::u16string_view text, size_t pos) {
  if (pos >= text.size() || IsLineEnd(text[pos]) || IsBlank(text[pos])) return pos;
  if (!IsIdeographic(text[pos])) return std::max(pos + 1, SkipWhile(text, pos, IsWordChar));
  bool pair = IsHighSurrogate(text[pos]) && pos + 1 < text.size();
  return pos + (pair ? 2 : 1);
}

std::u16string_view TrimRight(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool AllBlank(std::u16string_view s) { return TrimRight(s).empty(); }

// Never splits a surrogate pair, and always takes at least one character so
// that a column narrower than one glyph still makes progress.
size_t CutPoint(std::u16string_view unit, float width, const TLineMeasure& m) {
  size_t n = std::min(m.FittingChars(unit, width), unit.size());
  if (n > 0 && n < unit.size() && IsHighSurrogate(unit[n - 1])) --n;
  if (n == 0) n = IsHighSurrogate(unit[0]) && unit.size() > 1 ? 2 : 1;
  return n;
}

class TLineBuilder {
public:
  TLineBuilder(float width, const TLineMeasure& m, std::vector<std::u16string>& lines)
      : width_(width), measure_(m), lines_(lines) {}

  void Add(std::u16string_view unit) {
    if (Fits(line_ + std::u16string(unit))) {
      line_ += unit;
      return;
    }
    if (!line_.empty()) Flush();
    if (AllBlank(unit)) return;
    while (!Fits(std::u16string(unit))) {
      size_t n = CutPoint(unit, width_, measure_);
      if (n >= unit.size()) break;  // one glyph wider than the column keeps a line of its own
      lines_.emplace_back(TrimRight(unit.substr(0, n)));
      unit.remove_prefix(n);
    }
    line_ = unit;
  }

  void Flush() {
    lines_.emplace_back(TrimRight(line_));
    line_.clear();
  }

private:
  bool Fits(const std::u16string& s) const { return measure_.Width(TrimRight(s)) <= width_; }

  float width_;
  const TLineMeasure& measure_;
  std::vector<std::u16string>& lines_;
  std::u16string line_;
};

// Splits at line feeds, carriage returns and CR LF pairs.
std::vector<std::u16string_view> Paragraphs(std::u16string_view text) {
  std::vector<std::u16string_view> result;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsLineEnd(text[i])) continue;
    result.push_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  result.push_back(text.substr(start));
  return result;
}

}  // namespace

std::u16string_view NextBreakUnit(std::u16string_view text, size_t& APos) {
  size_t start = std::min(APos, text.size());
  size_t pos = SkipWhile(text, start, IsOpening);
  pos = SkipCore(text, pos);
  pos = SkipWhile(text, pos, IsClosing);
  pos = SkipWhile(text, pos, IsBlank);
  APos = pos;
  return text.substr(start, pos - start);
}

std::vector<std::u16string> BreakLines(std::u16string_view text, float AWidth, bool AWordWrap,
                                       const TLineMeasure& measure) {
  std::vector<std::u16string> lines;
  for (std::u16string_view paragraph : Paragraphs(text)) {
    if (!AWordWrap) {
      lines.emplace_back(paragraph);
      continue;
    }
    TLineBuilder builder(AWidth, measure, lines);
    for (size_t pos = 0; pos < paragraph.size();) builder.Add(NextBreakUnit(paragraph, pos));
    builder.Flush();
  }
  return lines;
}

/*
 * Measures and encodes text for composite fonts and builds the Japanese fonts on them. A
 * TPdfJpFont constructor writes the Type0 dictionary, its CID font with DW and W, and the
 * descriptor, then passes the Type0 dictionary to TPdfType0Font::SetData, which reads the W runs
 * back; Finish then sets the encoding and the code-to-CID function. GetCharWidth measures codes
 * through that function and the runs, caching per code, and AppendHexCodes marks shown codes for
 * the ToUnicode CMap BeforeSaving writes.
 */
#include "pdf/PdfJpFonts.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// Composite fonts: widths from the descendant's W array

TPdfType0Font::TPdfType0Font(TPdfXref& AXref, std::u16string AName) : TPdfFont(AXref, std::move(AName)) {}

namespace {

TPdfNumber* AsNumber(TPdfObject* AObject) { return dynamic_cast<TPdfNumber*>(AObject); }

// W holds "c [w1 w2 ...]" (one width per CID from c on) and "c e w" (one
// width for c to e), in any mix.
std::vector<TPdfCIDWidthItem> ReadWidthRuns(const TPdfArray& W) {
  std::vector<TPdfCIDWidthItem> runs;
  // i moves by 3 past a "c e w" triple and by 2 past "c [...]": [1 [305 219] 631 700 500] gives
  // the runs 1..1 at 305, 2..2 at 219 and 631..700 at 500.
  for (int i = 0; i < W.ItemCount();) {
    TPdfNumber* start = AsNumber(W.Items(i));
    if (!start) throw EPdfInvalidValue(u"invalid W array start pos..");
    // A start number that is the array's last item ends the reading without adding a run.
    if (i == W.ItemCount() - 1) break;
    TPdfObject* next = W.Items(i + 1);
    if (TPdfNumber* end = AsNumber(next)) {
      TPdfNumber* width = AsNumber(W.Items(i + 2));
      if (!width) throw EPdfInvalidValue(u"invalid W array end pos..");
      runs.push_back({start->Value(), end->Value(), static_cast<uint16_t>(width->Value())});
      i += 3;
    } else if (auto* widths = dynamic_cast<TPdfArray*>(next)) {
      int32_t cid = start->Value();
      // A bracketed list becomes one single-CID run per width; an entry that is not a number adds
      // no run and does not advance the CID.
      for (int k = 0; k < widths->ItemCount(); ++k)
        if (TPdfNumber* w = AsNumber(widths->Items(k))) {
          runs.push_back({cid, cid, static_cast<uint16_t>(w->Value())});
          ++cid;
        }
      i += 2;
    } else {
      throw EPdfInvalidValue(u"invalid W array value..");
    }
  }
  return runs;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// A low surrogate counts as a second half only right after a high one; a lone low surrogate is
// shown by itself.
bool IsSecondHalfOfPair(std::u16string_view AText, size_t AIndex) {
  return AIndex > 0 && IsLowSurrogate(AText[AIndex]) && IsHighSurrogate(AText[AIndex - 1]);
}

char16_t ShownCode(std::u16string_view AText, size_t AIndex) {
  char16_t unit = AText[AIndex];
  // Control characters are checked first, then surrogates, then the backslash, so each unit gets
  // at most one substitution.
  if (unit < 0x20) return u' ';
  if (unit >= 0xD800 && unit <= 0xDFFF) return u'\u3013';
  return unit == u'\\' ? u'\u00A5' : unit;
}

// The runs are read completely before any field changes, so a malformed
// array leaves the font as it was.
void TPdfType0Font::SetData(TPdfDictionary* Value) {
  // A null dictionary, no DescendantFonts, or a first descendant that is not a dictionary leaves
  // no runs and DW at 1000, so every CID measures 1000.
  TPdfArray* descendants = Value ? Value->PdfArrayByName(u"DescendantFonts") : nullptr;
  auto* cidFont = descendants ? dynamic_cast<TPdfDictionary*>(descendants->Items(0)) : nullptr;
  std::vector<TPdfCIDWidthItem> runs;
  if (TPdfArray* w = cidFont ? cidFont->PdfArrayByName(u"W") : nullptr) runs = ReadWidthRuns(*w);
  TPdfFont::SetData(Value);
  TPdfNumber* dw = cidFont ? cidFont->PdfNumberByName(u"DW") : nullptr;
  FDW = static_cast<uint16_t>(dw ? dw->Value() : 1000);
  FArray = std::move(runs);
  // Cached code widths were measured with the old runs and DW, so they are dropped.
  FCodeWidths.clear();
  // Sorted means every run has its start not above its end and ends before the next starts: runs
  // 1..95 then 326..389 qualify, 1..5 then 3..4 does not.
  FRunsSorted = std::all_of(FArray.begin(), FArray.end(), [](const auto& r) { return r.FStrCID <= r.FEndCID; }) &&
                std::adjacent_find(FArray.begin(), FArray.end(),
                                   [](const auto& a, const auto& b) { return a.FEndCID >= b.FStrCID; }) == FArray.end();
}

// The first run that holds the CID gives its width; a CID no run holds
// takes DW. Runs in order and apart (as every font here has them) are
// searched by halves with the same answer.
int TPdfType0Font::CIDWidth(int32_t ACID) const {
  auto holds = [&](const TPdfCIDWidthItem& run) { return run.FStrCID <= ACID && ACID <= run.FEndCID; };
  // lower_bound gives the first run ending at or after the CID, the only sorted run that can hold
  // it. For CID 200 it finds 326..389, which does not hold 200, so DW is returned.
  auto it = FRunsSorted ? std::lower_bound(FArray.begin(), FArray.end(), ACID,
                                           [](const TPdfCIDWidthItem& run, int32_t cid) { return run.FEndCID < cid; })
                        : std::find_if(FArray.begin(), FArray.end(), holds);
  return it != FArray.end() && holds(*it) ? it->FWidth : FDW;
}

void TPdfType0Font::SetCharToCMap(TCharToCMap AFunc) {
  FCharToCMap = AFunc;
  // The CID of each code may change with the function, so the cached widths go.
  FCodeWidths.clear();
}

// The width of the CID that the font's CMap gives a code.
int TPdfType0Font::CodeWidth(char16_t ACode) const {
  // The 65536-entry table, one per code, is made on the first measurement and again after each
  // clear.
  if (FCodeWidths.empty()) FCodeWidths.assign(0x10000, kUnmeasured);
  uint16_t& w = FCodeWidths[ACode];
  // Without a code-to-CID function every code measures as CID 0.
  if (w == kUnmeasured) w = static_cast<uint16_t>(CIDWidth(FCharToCMap ? FCharToCMap(ACode) : 0));
  return w;
}

// The width of the code the character is shown with; the second half of a
// surrogate pair has none of its own.
int TPdfType0Font::GetCharWidth(std::u16string_view AText, int APos) const {
  // APos counts from 1; a position outside the text measures 0.
  if (APos < 1 || APos > static_cast<int>(AText.size())) return 0;
  auto index = static_cast<size_t>(APos - 1);
  return IsSecondHalfOfPair(AText, index) ? 0 : CodeWidth(ShownCode(AText, index));
}

void TPdfType0Font::AppendHexCodes(std::u16string_view AText, std::string& AHex) {
  if (FShown.empty()) FShown.resize(0x10000);
  for (size_t i = 0; i < AText.size(); ++i) {
    // The pair's first half already gave the geta code, so the second half adds nothing.
    if (IsSecondHalfOfPair(AText, i)) continue;
    char16_t code = ShownCode(AText, i);
    FShown[code] = true;
    AppendHex(AHex, code, 4);
  }
}

void TPdfType0Font::BeforeSaving(TPdfXref& AXref) {
  if (!FToUnicode) {
    FToUnicode = AXref.Add(TPdfStream::CreateStream(&AXref));
    Data()->AddItem(u"ToUnicode", *FToUnicode);
  }
  // The stream is cleared before writing so a later save replaces the map instead of adding a
  // second one after it.
  FToUnicode->Stream().Clear();
  FToUnicode->Stream().Write(ToUnicodeCMap(FShown));
}

char16_t CodeText(char16_t ACode) { return ACode == u'\u00A5' ? u'\\' : ACode; }

// Runs of shown codes that give back consecutive characters, within one
// high byte as a range must be, a hundred ranges to a block.
std::string ToUnicodeCMap(const std::vector<bool>& AShown) {
  std::vector<std::pair<unsigned, unsigned>> runs;
  for (unsigned code = 0; code < AShown.size(); ++code) {
    if (!AShown[code]) continue;
    // A code extends the last run only when it follows that run's end, does not start a new high
    // byte, and its text follows the previous code's text. Shown 0x41 to 0x43 make one run; 0xA5
    // after 0xA4 starts its own, its text being 0x5C, and so does 0xA6; 0x100 starts one after
    // 0xFF.
    bool extends = !runs.empty() && runs.back().second == code - 1 && (code & 0xFF) != 0 &&
                   CodeText(static_cast<char16_t>(code)) == CodeText(static_cast<char16_t>(code - 1)) + 1;
    if (extends)
      runs.back().second = code;
    else
      runs.push_back({code, code});
  }
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // 250 runs make blocks of 100, 100 and 50.
  for (size_t first = 0; first < runs.size(); first += 100) {
    size_t count = std::min<size_t>(100, runs.size() - first);
    cmap += std::to_string(count) + " beginbfrange\n";
    for (size_t i = first; i < first + count; ++i) {
      auto [low, high] = runs[i];
      cmap += '<';
      AppendHex(cmap, low, 4);
      cmap += "> <";
      AppendHex(cmap, high, 4);
      cmap += "> <";
      // Only the first code's text is written; a reader gives the range's later codes the
      // following characters, which the run building made true.
      AppendHex(cmap, CodeText(static_cast<char16_t>(low)), 4);
      cmap += ">\n";
    }
    cmap += "endbfrange\n";
  }
  return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// ---------------------------------------------------------------------------
// The Japanese fonts

TPdfJpFont::TPdfJpFont(TPdfXref& AXref, std::u16string AName, const TPdfJpFontFace& AFace, TWidthsBuilder AWidths)
    : TPdfType0Font(AXref, std::move(AName)), FBaseFont(AFace.BaseFont) {
  // The Type0 dictionary, the CID font and the descriptor are added to the cross-reference in this
  // order, which fixes their numbering.
  auto* type0 = AXref.Add(TPdfDictionary::CreateDictionary(&AXref));
  type0->AddNameItem(u"BaseFont", FBaseFont);
  auto* cidFont = AXref.Add(TPdfDictionary::CreateDictionary(&AXref));
  auto descendants = TPdfArray::CreateArray(&AXref);
  descendants->AddItem(*cidFont);
  type0->AddItem(u"DescendantFonts", std::move(descendants));

  cidFont->AddNameItem(u"Type", u"Font");
  cidFont->AddNameItem(u"Subtype", u"CIDFontType2");
  cidFont->AddNameItem(u"WinCharSet", u"128");
  cidFont->AddNameItem(u"BaseFont", FBaseFont);
  auto systemInfo = TPdfDictionary::CreateDictionary(&AXref);
  systemInfo->AddItem(u"Registry", TPdfText::CreateText(u"Adobe"));
  systemInfo->AddItem(u"Ordering", TPdfText::CreateText(u"Japan1"));
  systemInfo->AddNumberItem(u"Supplement", 2);
  cidFont->AddItem(u"CIDSystemInfo", std::move(systemInfo));
  cidFont->AddNumberItem(u"DW", 1000);
  // The W array comes from the builder the subclass passed, since the fixed and proportional
  // designs differ only here and in Finish.
  cidFont->AddItem(u"W", AWidths(&AXref));

  auto* descriptor = AXref.Add(TPdfDictionary::CreateDictionary(&AXref));
  SetDescriptorItems(*descriptor, AFace);
  cidFont->AddItem(u"FontDescriptor", *descriptor);
  // SetData reads back the DW and W just written, so measured widths match what the file declares.
  TPdfType0Font::SetData(type0);
}

// The metrics every design shares, with the style's own flags, slant and
// stem between MissingWidth and FontBBox. A reader looks the font up by
// FontName; BaseFont stays beside it.
void TPdfJpFont::SetDescriptorItems(TPdfDictionary& ADescriptor, const TPdfJpFontFace& AFace) const {
  ADescriptor.AddNameItem(u"Type", u"FontDescriptor");
  ADescriptor.AddNameItem(u"BaseFont", FBaseFont);
  ADescriptor.AddNameItem(u"FontName", FBaseFont);
  // Ascent 859 and descent -141 span 1000 units, the same height FontBBox gives.
  ADescriptor.AddNumberItem(u"Ascent", 859);
  ADescriptor.AddNumberItem(u"CapHeight", 859);
  ADescriptor.AddNumberItem(u"Descent", -141);
  ADescriptor.AddNumberItem(u"MissingWidth", 500);
  ADescriptor.AddNumberItem(u"Flags", AFace.Flags);
  ADescriptor.AddNumberItem(u"ItalicAngle", AFace.ItalicAngle);
  ADescriptor.AddNumberItem(u"StemV", AFace.StemV);
  ADescriptor.AddItem(u"FontBBox", TPdfArray::CreateNumArray(ADescriptor.ObjectMgr(), {0, -141, 1000, 859}));
}

void TPdfJpFont::Finish(std::u16string_view AEncoding, TCharToCMap ACharToCMap) {
  Data()->AddNameItem(u"Type", u"Font");
  Data()->AddNameItem(u"Subtype", u"Type0");
  Data()->AddNameItem(u"Encoding", std::u16string(AEncoding));
  SetCharToCMap(ACharToCMap);
}

std::unique_ptr<TPdfArray> FixedWidthsArray(TPdfObjectMgr* AObjectMgr) {
  // One "c e w" run: CIDs 1 to 631 are 500 wide, and every other CID takes DW 1000.
  return TPdfArray::CreateNumArray(AObjectMgr, {1, 631, 500});
}

std::unique_ptr<TPdfArray> ProportionalWidthsArray(TPdfObjectMgr* AObjectMgr) {
  auto w = TPdfArray::CreateArray(AObjectMgr);
  for (const TPdfCIDWidthBlock& block : ProportionalWidthBlocks()) {
    // Each block adds "StartCID [widths]", the form ReadWidthRuns turns into one run per CID.
    w->AddItem(TPdfNumber::CreateNumber(block.StartCID));
    auto widths = TPdfArray::CreateArray(AObjectMgr);
    for (uint16_t width : block.Widths) widths->AddItem(TPdfNumber::CreateNumber(width));
    w->AddItem(std::move(widths));
  }
  return w;
}

TPdfJpFixedFont::TPdfJpFixedFont(TPdfXref& AXref, std::u16string AName, const TPdfJpFontFace& AFace)
    : TPdfJpFont(AXref, std::move(AName), AFace, FixedWidthsArray) {
  Finish(u"UniJIS-UCS2-HW-H", FixedCharToCID);
}

TPdfJpProportionalFont::TPdfJpProportionalFont(TPdfXref& AXref, std::u16string AName, const TPdfJpFontFace& AFace)
    : TPdfJpFont(AXref, std::move(AName), AFace, ProportionalWidthsArray) {
  Finish(u"UniJIS-UCS2-H", ProportionalCharToCID);
}

// Flags: fixed pitch 1, serif 2, symbolic 4, force bold 262144. Bold is the
// name suffix, the force-bold flag and a doubled stem; italic the suffix and
// a slant of -11 degrees.
const TPdfJpFontFace kGothicFace{u"MS-Gothic", 5, 0, 78};
// 262149 is 262144 + 1 + 4: force bold added to the upright Gothic's fixed pitch and symbolic
// flags.
const TPdfJpFontFace kGothicBoldFace{u"MS-Gothic,Bold", 262149, 0, 156};
const TPdfJpFontFace kGothicItalicFace{u"MS-Gothic,Italic", 5, -11, 78};
const TPdfJpFontFace kGothicBoldItalicFace{u"MS-Gothic,BoldItalic", 262149, -11, 156};
// 7 is 1 + 2 + 4: Mincyo adds serif to the Gothic flags.
const TPdfJpFontFace kMincyoFace{u"MS-Mincyo", 7, 0, 78};
const TPdfJpFontFace kMincyoBoldFace{u"MS-Mincyo,Bold", 262151, 0, 156};
const TPdfJpFontFace kMincyoItalicFace{u"MS-Mincyo,Italic", 7, -11, 78};
const TPdfJpFontFace kMincyoBoldItalicFace{u"MS-Mincyo,BoldItalic", 262151, -11, 156};
const TPdfJpFontFace kPGothicFace{u"MS-PGothic", 4, 0, 78};
const TPdfJpFontFace kPGothicBoldFace{u"MS-PGothic,Bold", 262148, 0, 156};
const TPdfJpFontFace kPGothicItalicFace{u"MS-PGothic,Italic", 4, -11, 78};
const TPdfJpFontFace kPGothicBoldItalicFace{u"MS-PGothic,BoldItalic", 262148, -11, 156};
const TPdfJpFontFace kPMincyoFace{u"MS-PMincyo", 6, 0, 78};
const TPdfJpFontFace kPMincyoBoldFace{u"MS-PMincyo,Bold", 262150, 0, 156};
const TPdfJpFontFace kPMincyoItalicFace{u"MS-PMincyo,Italic", 6, -11, 78};
const TPdfJpFontFace kPMincyoBoldItalicFace{u"MS-PMincyo,BoldItalic", 262150, -11, 156};

void RegisterJpFonts(TPdfClassRegistry& ARegistry) {
  // Each name maps to the class whose face has the same BaseFont with "MS-" before it.
  ARegistry.RegisterFont<TPdfGothic>(u"Gothic");
  ARegistry.RegisterFont<TPdfGothicBold>(u"Gothic,Bold");
  ARegistry.RegisterFont<TPdfGothicItalic>(u"Gothic,Italic");
  ARegistry.RegisterFont<TPdfGothicBoldItalic>(u"Gothic,BoldItalic");
  ARegistry.RegisterFont<TPdfMincyo>(u"Mincyo");
  ARegistry.RegisterFont<TPdfMincyoBold>(u"Mincyo,Bold");
  ARegistry.RegisterFont<TPdfMincyoItalic>(u"Mincyo,Italic");
  ARegistry.RegisterFont<TPdfMincyoBoldItalic>(u"Mincyo,BoldItalic");
  ARegistry.RegisterFont<TPdfPGothic>(u"PGothic");
  ARegistry.RegisterFont<TPdfPGothicBold>(u"PGothic,Bold");
  ARegistry.RegisterFont<TPdfPGothicItalic>(u"PGothic,Italic");
  ARegistry.RegisterFont<TPdfPGothicBoldItalic>(u"PGothic,BoldItalic");
  ARegistry.RegisterFont<TPdfPMincyo>(u"PMincyo");
  ARegistry.RegisterFont<TPdfPMincyoBold>(u"PMincyo,Bold");
  ARegistry.RegisterFont<TPdfPMincyoItalic>(u"PMincyo,Italic");
  ARegistry.RegisterFont<TPdfPMincyoBoldItalic>(u"PMincyo,BoldItalic");
}

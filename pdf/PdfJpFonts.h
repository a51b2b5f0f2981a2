#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/PdfFonts.h"
#include "pdf/PdfJpCMap.h"

// One run of the W array: CIDs FStrCID..FEndCID share the width FWidth
// (thousandths of the font size).
struct TPdfCIDWidthItem {
  int32_t FStrCID;
  int32_t FEndCID;
  uint16_t FWidth;
};

// A composite font: text goes in as two-byte codes, which the CMap the font
// names turns into CIDs; widths come from the W array of its descendant CID
// font, and DW for a CID the array leaves out, as a reader takes them.
class TPdfType0Font : public TPdfFont {
public:
  TPdfType0Font(TPdfXref& AXref, std::u16string AName);
  // Reads DW and the W runs; throws EPdfInvalidValue for a malformed W array.
  void SetData(TPdfDictionary* Value) override;
  int GetCharWidth(std::u16string_view AText, int APos) const override;
  // Remembers every code it shows, for the ToUnicode map.
  void AppendHexCodes(std::u16string_view AText, std::string& AHex) override;
  // Gives the font its ToUnicode map of the codes shown so far: a stream
  // numbered on the first save, rewritten on every later one.
  void BeforeSaving(TPdfXref& AXref) override;
  virtual void SetCharToCMap(TCharToCMap AFunc);
  const std::vector<TPdfCIDWidthItem>& WidthRuns() const { return FArray; }

private:
  int CIDWidth(int32_t ACID) const;
  int CodeWidth(char16_t ACode) const;

  TCharToCMap FCharToCMap = nullptr;
  std::vector<TPdfCIDWidthItem> FArray;
  uint16_t FDW = 1000;
  bool FRunsSorted = true;
  // Each code's width once it was measured (kUnmeasured before): a long
  // report measures the same few hundred codes over and over.
  static constexpr uint16_t kUnmeasured = 0xFFFF;
  mutable std::vector<uint16_t> FCodeWidths;
  std::vector<bool> FShown;  // by code, once the font shows text
  TPdfStream* FToUnicode = nullptr;
};

// The code that shows the character at AText[AIndex] in a Japanese font: its
// UTF-16 unit, except that the backslash shows as the yen sign (00A5), as
// Japanese Windows draws it; a character beyond the Basic Multilingual Plane
// (a surrogate pair) or a lone surrogate, which the CMaps have no code for,
// shows as the geta mark "〓" (3013), a pair as one code at its first half;
// and a control character, which the CMaps leave to a notdef range that
// readers measure differently, shows as the space.
char16_t ShownCode(std::u16string_view AText, size_t AIndex);
bool IsSecondHalfOfPair(std::u16string_view AText, size_t AIndex);
// The character a shown code gives back to a reader who copies the text:
// the code itself, but the backslash for the yen sign's code, because the
// writer draws every backslash with it (a yen sign of the text shares that
// code and comes back as the backslash too, as code page 932 has it).
char16_t CodeText(char16_t ACode);
// The ToUnicode CMap of the codes marked in AShown (indexed by code).
std::string ToUnicodeCMap(const std::vector<bool>& AShown);

// What each of the sixteen Japanese fonts writes of its own.
struct TPdfJpFontFace {
  std::u16string_view BaseFont;
  int32_t Flags;
  int32_t ItalicAngle;
  int32_t StemV;
};

// A Windows Japanese font by name, never embedded: the Type0 font, its
// CIDFontType2 descendant and the descriptor, numbered in that order. The
// per-font values arrive as data because a constructor cannot reach a
// derived class's overrides.
class TPdfJpFont : public TPdfType0Font {
public:
  using TWidthsBuilder = std::unique_ptr<TPdfArray> (*)(TPdfObjectMgr* AObjectMgr);

  TPdfJpFont(TPdfXref& AXref, std::u16string AName, const TPdfJpFontFace& AFace, TWidthsBuilder AWidths);
  const std::u16string& GetBaseFontName() const { return FBaseFont; }

protected:
  // The last step of making the font: Type, Subtype, Encoding and the
  // character-to-CID function of the fixed or proportional design.
  void Finish(std::u16string_view AEncoding, TCharToCMap ACharToCMap);

private:
  void SetDescriptorItems(TPdfDictionary& ADescriptor, const TPdfJpFontFace& AFace) const;
  std::u16string FBaseFont;
};

// [1 631 500] and "UniJIS-UCS2-HW-H".
std::unique_ptr<TPdfArray> FixedWidthsArray(TPdfObjectMgr* AObjectMgr);
// The proportional W array and "UniJIS-UCS2-H".
std::unique_ptr<TPdfArray> ProportionalWidthsArray(TPdfObjectMgr* AObjectMgr);

class TPdfJpFixedFont : public TPdfJpFont {
public:
  TPdfJpFixedFont(TPdfXref& AXref, std::u16string AName, const TPdfJpFontFace& AFace);
};

class TPdfJpProportionalFont : public TPdfJpFont {
public:
  TPdfJpProportionalFont(TPdfXref& AXref, std::u16string AName, const TPdfJpFontFace& AFace);
};

extern const TPdfJpFontFace kGothicFace, kGothicBoldFace, kGothicItalicFace, kGothicBoldItalicFace;
extern const TPdfJpFontFace kMincyoFace, kMincyoBoldFace, kMincyoItalicFace, kMincyoBoldItalicFace;
extern const TPdfJpFontFace kPGothicFace, kPGothicBoldFace, kPGothicItalicFace, kPGothicBoldItalicFace;
extern const TPdfJpFontFace kPMincyoFace, kPMincyoBoldFace, kPMincyoItalicFace, kPMincyoBoldItalicFace;

// The bold and italic proportional styles derive from their upright font,
// hence the protected constructor that passes another face through.
#define DUZA_PDF_JP_FONT(Class, Base, Face)                                                   \
  class Class : public Base {                                                                 \
  public:                                                                                     \
    Class(TPdfXref& AXref, std::u16string AName) : Base(AXref, std::move(AName), Face) {}     \
                                                                                              \
  protected:                                                                                  \
    Class(TPdfXref& AXref, std::u16string AName, const TPdfJpFontFace& AFace)                 \
        : Base(AXref, std::move(AName), AFace) {}                                             \
  };

DUZA_PDF_JP_FONT(TPdfGothic, TPdfJpFixedFont, kGothicFace)
DUZA_PDF_JP_FONT(TPdfGothicBold, TPdfJpFixedFont, kGothicBoldFace)
DUZA_PDF_JP_FONT(TPdfGothicItalic, TPdfJpFixedFont, kGothicItalicFace)
DUZA_PDF_JP_FONT(TPdfGothicBoldItalic, TPdfJpFixedFont, kGothicBoldItalicFace)
DUZA_PDF_JP_FONT(TPdfMincyo, TPdfJpFixedFont, kMincyoFace)
DUZA_PDF_JP_FONT(TPdfMincyoBold, TPdfJpFixedFont, kMincyoBoldFace)
DUZA_PDF_JP_FONT(TPdfMincyoItalic, TPdfJpFixedFont, kMincyoItalicFace)
DUZA_PDF_JP_FONT(TPdfMincyoBoldItalic, TPdfJpFixedFont, kMincyoBoldItalicFace)
DUZA_PDF_JP_FONT(TPdfPGothic, TPdfJpProportionalFont, kPGothicFace)
DUZA_PDF_JP_FONT(TPdfPGothicBold, TPdfPGothic, kPGothicBoldFace)
DUZA_PDF_JP_FONT(TPdfPGothicItalic, TPdfPGothic, kPGothicItalicFace)
DUZA_PDF_JP_FONT(TPdfPGothicBoldItalic, TPdfPGothic, kPGothicBoldItalicFace)
DUZA_PDF_JP_FONT(TPdfPMincyo, TPdfJpProportionalFont, kPMincyoFace)
DUZA_PDF_JP_FONT(TPdfPMincyoBold, TPdfPMincyo, kPMincyoBoldFace)
DUZA_PDF_JP_FONT(TPdfPMincyoItalic, TPdfPMincyo, kPMincyoItalicFace)
DUZA_PDF_JP_FONT(TPdfPMincyoBoldItalic, TPdfPMincyo, kPMincyoBoldItalicFace)
#undef DUZA_PDF_JP_FONT

// Registers the sixteen under "Gothic", "Mincyo", "PGothic", "PMincyo" and
// their ",Bold", ",Italic", ",BoldItalic" styles.
void RegisterJpFonts(TPdfClassRegistry& ARegistry);

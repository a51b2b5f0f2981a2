#include "pdf/PdfCanvas.h"

#include "pdf/PdfDoc.h"
#include "pdf/PdfFonts.h"

TPdfCanvas::TPdfCanvas(TPdfDoc* APdfDoc) : FPdfDoc(APdfDoc), FAttr(std::make_unique<TPdfCanvasAttribute>()) {}

TPdfCanvas::~TPdfCanvas() = default;

void TPdfCanvas::SetPage(TPdfDictionary* APage) {
  FPage = APage;
  FContents = APage ? dynamic_cast<TPdfStream*>(APage->ValueByName(u"Contents")) : nullptr;
  if (APage) RestoreState();
}

void TPdfCanvas::ClearPage() {
  FPage = nullptr;
  FContents = nullptr;
  FAttr->SetFont(nullptr);
}

// Every new page begins in "Arial" at 10 points, so its contents start with
// that font's selection.
void TPdfCanvas::RestoreState() {
  FAttr->SetFont(nullptr);
  SetFont(u"Arial", 10);
}

void TPdfCanvas::SetFont(std::u16string_view AName, float ASize) {
  TPdfFont* font = FPdfDoc->GetFont(AName);
  if (font == FAttr->Font() && ASize == FAttr->FontSize()) return;
  std::u16string resource = font->Data()->PdfNameByName(u"Name")->Value();
  TPdfDictionary* fonts = Page().PdfDictionaryByName(u"Resources")->PdfDictionaryByName(u"Font");
  if (!fonts->ValueByName(resource)) fonts->AddItem(resource, *font->Data());
  if (FContents) SetFontAndSize(u"/" + resource, ASize);
  FAttr->SetFont(font);
  FAttr->SetFontSize(ASize);
}

void TPdfCanvas::SetFontAndSize(std::u16string_view AFontName, float ASize) {
  std::u16string text(AFontName);
  text += u' ';
  for (char c : FormatPdfNumber(ASize)) text += static_cast<char16_t>(c);
  text += u" Tf\n";
  if (!FIsVirtual && FContents) WriteText(text, FContents->Stream());
}

void TPdfCanvas::WriteString(std::string_view S) {
  if (!FIsVirtual && FContents) WriteText(S, FContents->Stream());
}

TPdfDictionary& TPdfCanvas::Page() const {
  if (!FPage) throw EPdfInvalidOperation(u"GetPage --the Page is nil");
  return *FPage;
}

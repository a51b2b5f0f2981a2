#include "pdf/PdfDoc.h"
#include "pdf/PdfFonts.h"
#include "pdf/PdfImages.h"
#include "pdf/PdfJpFonts.h"

// Every class the writer can make by name. Each font or image module adds
// its one registration call here.
void RegisterPdfClasses(TPdfClassRegistry& ARegistry) {
  RegisterType1Fonts(ARegistry);
  RegisterJpFonts(ARegistry);
  RegisterImageCreators(ARegistry);
}

#include "pdf/PdfDoc.h"

#include <gtest/gtest.h>

#include "pdf/PdfCanvas.h"
#include "pdf/PdfFonts.h"
#include "tests/pdf/PdfReadBack.h"
#include "tests/support/FakePlatform.h"

namespace {

std::string Save(TPdfDoc& doc) {
  TMemoryStream out;
  doc.SaveToStream(out);
  return out.Bytes();
}

template <class E>
void ExpectError(const std::function<void()>& action, const std::u16string& message) {
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

class PdfDocTest : public testing::Test {
protected:
  FakePlatform platform;
  TPdfDoc doc;
};

}  // namespace

// The whole file of a one-page document, byte for byte.
TEST_F(PdfDocTest, OnePageDocumentLayout) {
  platform.Clock = {2012, 3, 4, 15, 30, 9, 0};
  doc.NewDoc();
  doc.AddPage();
  platform.Clock = {2012, 3, 4, 15, 30, 10, 0};
  std::string objects =
      "1 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 3 0 R\r\n>>\r\nendobj\r\n"
      "2 0 obj\r\n<<\r\n/Producer (Quarnet version 0.9)\r\n/CreationDate (D:20120304153009)\r\n"
      "/ModDate (D:20120304153010)\r\n>>\r\nendobj\r\n"
      "3 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids [4 0 R ]\r\n/Count 1\r\n>>\r\nendobj\r\n"
      "4 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 596 842 ]\r\n/Resources <<\r\n"
      "/Font <<\r\n/F0 6 0 R\r\n>>\r\n/XObject <<\r\n>>\r\n/ProcSet [/PDF /Text /ImageC ]\r\n>>\r\n"
      "/Contents 5 0 R\r\n>>\r\nendobj\r\n"
      "5 0 obj\r\n<<\r\n/Length 10\r\n/Filter []\r\n>>\r\nstream\r\n/F0 10 Tf\n\nendstream\r\nendobj\r\n"
      "6 0 obj\r\n<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/Encoding /WinAnsiEncoding\r\n/FirstChar 32\r\n"
      "/LastChar 255\r\n/BaseFont /Helvetica\r\n/Name /F0\r\n>>\r\nendobj\r\n";
  std::string pdf = Save(doc);
  std::string expected = "%PDF-1.2 \r\n" + objects + "xref\r\n0 7\r\n0000000000 65535 f\r\n";
  for (int i = 1; i <= 6; ++i) {
    std::string offset = std::to_string(11 + objects.find(std::to_string(i) + " 0 obj"));
    expected += std::string(10 - offset.size(), '0') + offset + " 00000 n\r\n";
  }
  expected += "trailer\r\n<<\r\n/Size 7\r\n/Root 1 0 R\r\n/Info 2 0 R\r\n>>\r\nstartxref\r\n" +
              std::to_string(11 + objects.size()) + "\r\n%%EOF\r\n";
  EXPECT_EQ(pdf, expected);
  std::vector<long> offsets = ReadBackXref(pdf);
  ASSERT_EQ(offsets.size(), 7u);
  EXPECT_EQ(offsets[1], 11);
}

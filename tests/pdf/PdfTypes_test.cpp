#include "pdf/PdfTypes.h"

#include <gtest/gtest.h>

#include <functional>

#include "pdf/PdfDoc.h"
#include "tests/support/ExpectError.h"

namespace {

std::string Direct(TPdfObject& object) {
  TMemoryStream out;
  object.WriteToStream(out);
  return out.Bytes();
}

std::string Direct(std::unique_ptr<TPdfObject> object) { return Direct(*object); }

}  // namespace

TEST(PdfTypes, DirectForms) {
  struct Case {
    std::function<std::unique_ptr<TPdfObject>()> make;
    std::string written;
  };
  const Case cases[] = {
      {[] { return std::make_unique<TPdfNull>(); }, "null"},
      {[] { return TPdfBoolean::CreateBoolean(true); }, "true"},
      {[] { return TPdfBoolean::CreateBoolean(false); }, "false"},
      {[] { return std::make_unique<TPdfNumber>(); }, "0"},
      {[] { return TPdfNumber::CreateNumber(-42); }, "-42"},
      {[] { return TPdfNumber::CreateNumber(2147483647); }, "2147483647"},
      {[] { return TPdfReal::CreateReal(0.5); }, "0.5"},
      {[] { return TPdfReal::CreateReal(-12.25); }, "-12.25"},
      {[] { return TPdfReal::CreateReal(842); }, "842"},
      {[] { return TPdfReal::CreateReal(1.0 / 3); }, "0.333333333333333"},
      {[] { return TPdfReal::CreateReal(1e20); }, "100000000000000000000"},
      {[] { return TPdfText::CreateText(u"abc"); }, "(abc)"},
      {[] { return TPdfText::CreateText(u"一覧"); }, "<FEFF4E0089A7>"},
      {[] { return TPdfText::CreateText(u"a\\b"); }, "(a\\\\b)"},
      {[] { return TPdfString::CreateString(u"a(b)c"); }, "(a\\(b\\)c)"},
      {[] { return TPdfString::CreateString(u"\\あ"); }, "<00A53042>"},
      {[] { return TPdfString::CreateString(u"\r\n\t\b\f"); }, "(\\r\\n\\t\\b\\f)"},
      {[] { return TPdfString::CreateString(u""); }, "()"},
      // the yen sign is the backslash byte in code page 932: a literal would escape the next character
      {[] { return TPdfText::CreateText(u"Price \u00A5)"); }, "<FEFF00500072006900630065002000A50029>"},
      {[] { return TPdfString::CreateString(u"\u00A5("); }, "<00A50028>"},
      // a reader takes literal text strings as PDFDocEncoding, which is not Latin-1
      {[] { return TPdfText::CreateText(u"Café ±×"); }, "<FEFF00430061006600E9002000B100D7>"},
      {[] { return TPdfText::CreateText(u"a\x01\x7F"); }, "<FEFF00610001007F>"},
      {[] { return TPdfText::CreateText(u"a\tb\r\n"); }, "(a\\tb\\r\\n)"},
      {[] { return TPdfName::CreateName(u"A B"); }, "/A#20B"},
      {[] { return TPdfName::CreateName(u"128"); }, "/128"},
      // beyond ASCII: one #XX for every byte of the UTF-8 form
      {[] { return TPdfName::CreateName(u"xあ"); }, "/x#E3#81#82"},
      {[] { return TPdfName::CreateName(u"#%()/<>[]{}"); }, "/#23#25#28#29#2F#3C#3E#5B#5D#7B#7D"},
      {[] { return TPdfName::CreateName(u"\x7f\x01~!"); }, "/#7F#01~!"},
      {[] { return TPdfName::CreateName(u"\u0100\u00E9"); }, "/#C4#80#C3#A9"},
      {[] { return TPdfName::CreateName(u"\U00020BB7"); }, "/#F0#A0#AE#B7"},
      {[] { return TPdfArray::CreateArray(nullptr); }, "[]"},
      {[] { return TPdfArray::CreateNumArray(nullptr, {0, 0, 842, 595}); }, "[0 0 842 595 ]"},
      {[] { return TPdfDictionary::CreateDictionary(nullptr); }, "<<\r\n>>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Direct(c.make()), c.written);
}

// A literal string holds ASCII only: beyond it, the bytes of the ANSI code
// page would be read as another encoding, or lost (CP932 has no e-acute).
TEST(PdfTypes, StringsBeyondAsciiAreWrittenAsHex) {
  EXPECT_EQ(Direct(TPdfString::CreateString(u"\u00E9")), "<00E9>");
  EXPECT_EQ(Direct(TPdfString::CreateString(u"\x7F")), "(\x7F)");
  TMemoryStream out;
  WriteText(std::u16string_view(u"ｱ"), out);  // half-width katakana: one byte in CP932
  EXPECT_EQ(out.Bytes(), "\xB1");
}

// A name cannot hold the byte 0, not even escaped.
TEST(PdfTypes, NamesRefuseNul) {
  TPdfName name(std::u16string(u"a\0b", 3));
  TMemoryStream out;
  ExpectError<EPdfInvalidValue>([&] { name.WriteToStream(out); }, u"EscapeName --a name cannot contain NUL.");
  EXPECT_EQ(out.Bytes(), "");
}

TEST(PdfTypes, HexForms) {
  EXPECT_FALSE(HasWideChar(u"\u00FF"));
  EXPECT_TRUE(HasWideChar(u"a\u0100"));
  EXPECT_EQ(TextToHex(u"\\A\U0001F600"), "005C0041D83DDE00");
  EXPECT_EQ(StringToHex(u"\\A"), "00A50041");
  EXPECT_EQ(EscapeText(u"(x)\\"), u"\\(x\\)\\\\");
}

// Hundredths, halves away from zero: a negative number is written as its
// positive counterpart with a minus sign, so whole numbers come out exactly.
TEST(PdfTypes, FormatPdfNumberRoundsToHundredths) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {0.3L, "0.3"},
      {842, "842"},
      {543.35L, "543.35"},
      {10, "10"},
      {128.0L / 255, "0.5"},
      {224.0L / 255, "0.88"},
      {240.0L / 255, "0.94"},
      {0.125L, "0.13"},
      {0.05L, "0.05"},
      {-15, "-15"},
      {-16, "-16"},
      {-3.456L, "-3.46"},
      {-1.004L, "-1"},
      {-0.125L, "-0.13"},
      {-0.004L, "0"},
      {1e30L, "9000000000000000"},
      {-1e30L, "-9000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPdfNumber(c.value), c.text) << static_cast<double>(c.value);
  // Single-precision operands are widened exactly as the canvas computes them.
  float top = 551, size = 9;
  EXPECT_EQ(FormatPdfNumber(top - 0.85L * size), "543.35");
  EXPECT_EQ(FormatPdfNumber(-(top - 0.85L * size)), "-543.35");
}

TEST(PdfTypes, FormatPdfDate) {
  EXPECT_EQ(FormatPdfDate({2012, 3, 4, 15, 30, 9, 500}), "D:20120304153009");
  EXPECT_EQ(FormatPdfDate({987, 12, 31, 0, 0, 0, 0}), "D:09871231000000");
}

TEST(PdfTypes, IndirectObjectsAreWrittenAsReferencesAndDefinitions) {
  TPdfNumber number(7);
  TMemoryStream out;
  EXPECT_THROW(number.WriteValueToStream(out), EPdfInvalidOperation);
  number.SetObjectNumber(12);
  EXPECT_EQ(number.ObjectType(), otIndirectObject);
  EXPECT_EQ(Direct(number), "12 0 R");
  number.WriteValueToStream(out);
  EXPECT_EQ(out.Bytes(), "12 0 obj\r\n7\r\nendobj\r\n");
  number.SetObjectNumber(0);
  EXPECT_EQ(number.ObjectType(), otDirectObject);
  try {
    number.WriteValueToStream(out);
    FAIL();
  } catch (const EPdfInvalidOperation& e) {
    EXPECT_EQ(e.Message(), u"internal error wrong object type");
  }
}

TEST(PdfTypes, VirtualObjectsComeOnlyFromCreateVirtual) {
  try {
    TPdfVirtualObject plain;
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"virtualObject must be create by CreateVirtual method.");
  }
  auto placeholder = TPdfVirtualObject::CreateVirtual(9);
  EXPECT_EQ(placeholder->ObjectType(), otVirtualObject);
  EXPECT_EQ(Direct(*placeholder), "9 0 R");
}

// A fixture with a real manager: the cross-reference table.
class PdfContainers : public testing::Test {
protected:
  TPdfXref xref;
  TPdfDictionary* indirect = xref.Add(TPdfDictionary::CreateDictionary(&xref));
};

TEST_F(PdfContainers, ArraysReferToNumberedObjectsThroughPlaceholders) {
  TPdfArray array(&xref);
  array.AddItem(*indirect);
  array.AddItem(*indirect);  // two references, one object
  auto name = TPdfName::CreateName(u"N");
  TPdfName* direct = name.get();
  array.AddItem(std::move(name));
  array.AddItem(*direct);  // already an item: not added again
  EXPECT_EQ(array.ItemCount(), 3);
  EXPECT_EQ(Direct(array), "[1 0 R 1 0 R /N ]");
  EXPECT_EQ(array.Items(0), indirect);
  EXPECT_EQ(array.Items(3), nullptr);
  EXPECT_EQ(array.Items(-1), nullptr);
  EXPECT_EQ(array.FindName(u"N"), direct);
  EXPECT_EQ(array.FindName(u"n"), nullptr);
  EXPECT_TRUE(array.RemoveName(u"N"));
  EXPECT_FALSE(array.RemoveName(u"N"));
  EXPECT_EQ(Direct(array), "[1 0 R 1 0 R ]");
  TPdfArray unmanaged;
  unmanaged.AddItem(*indirect);
  EXPECT_EQ(unmanaged.Items(0), nullptr);  // nothing to resolve it through
}

TEST_F(PdfContainers, DictionariesKeepInsertionOrderAndMoveReaddedKeys) {
  TPdfDictionary dict(&xref);
  dict.AddNameItem(u"Type", u"Page");
  dict.AddItem(u"Parent", *indirect);
  dict.AddNumberItem(u"Count", 1);
  dict.AddInternalItem(u"_Font", TPdfName::CreateName(u"Arial"));
  dict.AddNameItem(u"Type", u"Pages");
  EXPECT_EQ(Direct(dict), "<<\r\n/Parent 1 0 R\r\n/Count 1\r\n/Type /Pages\r\n>>");
  EXPECT_EQ(dict.PdfNameByName(u"_Font")->Value(), u"Arial");
  EXPECT_EQ(dict.ValueByName(u"Parent"), indirect);
  EXPECT_EQ(dict.PdfNumberByName(u"Count")->Value(), 1);
  EXPECT_EQ(dict.PdfNumberByName(u"Type"), nullptr);  // another kind
  EXPECT_EQ(dict.ValueByName(u"count"), nullptr);
  EXPECT_EQ(GetTypeName(&dict), u"Pages");
  dict.RemoveItem(u"Type");
  dict.RemoveItem(u"Missing");
  EXPECT_EQ(GetTypeName(&dict), u"");
  EXPECT_EQ(dict.ItemCount(), 3);
}

TEST_F(PdfContainers, RefusedEntriesLeaveTheDictionaryAsItWas) {
  TPdfDictionary dict(&xref);
  dict.AddNumberItem(u"A", 1);
  try {
    dict.AddItem(u"A", std::unique_ptr<TPdfObject>());
    FAIL();
  } catch (const EPdfInvalidValue& e) {
    EXPECT_EQ(e.Message(), u"internal error. wrong object.");
  }
  TPdfNumber loose(3);  // direct, owned by nobody here: cannot be referred to
  EXPECT_THROW(dict.AddItem(u"A", loose), EPdfInvalidValue);
  EXPECT_THROW(TPdfDictionaryElement(u"K", nullptr), EPdfInvalidValue);
  EXPECT_EQ(Direct(dict), "<<\r\n/A 1\r\n>>");
}

TEST_F(PdfContainers, StreamsWriteLengthAndAnEmptyFilter) {
  auto* stream = xref.Add(TPdfStream::CreateStream(&xref));
  TMemoryStream out;
  stream->WriteValueToStream(out);
  EXPECT_EQ(out.Bytes(), "2 0 obj\r\n<<\r\n/Length 0\r\n/Filter []\r\n>>\r\nstream\r\n\nendstream\r\nendobj\r\n");
  stream->Stream().Write("q\nQ\n");
  stream->Attributes().PdfArrayByName(u"Filter")->AddItem(TPdfName::CreateName(u"FlateDecode"));
  out.Clear();
  stream->WriteValueToStream(out);
  EXPECT_EQ(out.Bytes(),
            "2 0 obj\r\n<<\r\n/Length 4\r\n/Filter []\r\n>>\r\nstream\r\nq\nQ\n\nendstream\r\nendobj\r\n");
}

TEST(PdfTypes, BinaryIsWrittenAsStored) {
  TPdfBinary binary;
  binary.Stream().Write("<00 FF >");
  EXPECT_EQ(Direct(binary), "<00 FF >");
}

TEST(PdfTypes, MemoryStreamOverwritesFromItsPosition) {
  TMemoryStream s;
  s.Write("abcdef");
  s.SetPosition(2);
  s.Write("XY");
  EXPECT_EQ(s.Bytes(), "abXYef");
  s.Truncate();
  EXPECT_EQ(s.Bytes(), "abXY");
  s.SetPosition(6);
  EXPECT_EQ(s.Size(), 6);
}

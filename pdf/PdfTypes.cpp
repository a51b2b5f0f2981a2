/*
 * Provides the object model that a PDF file is written from, the byte stream it is written into,
 * and the helpers that format text, names and numbers. Each object writes its own syntax through
 * WriteDirect. WriteToStream writes a direct object inline and any other object as an "N G R"
 * reference. WriteValueToStream frames a numbered object's body as "N G obj … endobj". Arrays and
 * dictionaries own their values. A numbered value is held as a virtual object that carries only
 * its number, and the object manager resolves that number back to the object when the value is
 * looked up.
 */
#include "pdf/PdfTypes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Ansi.h"
#include "base/Text.h"

namespace {

std::string IntText(long long value) {
  char buf[24];
  // 24 bytes cover every long long, since the longest, the minimum value, takes 20 characters with
  // its sign.
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

[[noreturn]] void WrongObject() { throw EPdfInvalidValue(u"internal error. wrong object."); }

// A numbered object can only be referred to; one still owned by the caller
// would be written nowhere.
void CheckOwnable(const TPdfObject* AObject) {
  // A null value is refused here, so later code can dereference every stored item.
  if (!AObject) WrongObject();
  if (AObject->ObjectType() == otIndirectObject)
    throw EPdfInvalidOperation(u"internal error wrong object type");
}

TPdfObject* Resolve(TPdfObject* AObject, const TPdfObjectMgr* AObjectMgr) {
  // A virtual object is only a number, so with no manager there is nothing to resolve it to and
  // the caller gets null.
  if (!AObject || AObject->ObjectType() != otVirtualObject) return AObject;
  return AObjectMgr ? AObjectMgr->GetObject(AObject->ObjectNumber()) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Byte streams

void TMemoryStream::WriteBuffer(const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  // Appending is the common case; otherwise the bytes overwrite in place and extend the buffer
  // past its end. For example, 10 bytes held, position 8 and 5 written give 13 bytes and position
  // 13.
  if (FPosition == FBytes.size()) {
    FBytes.append(bytes, size);
  } else {
    if (FPosition + size > FBytes.size()) FBytes.resize(FPosition + size);
    std::copy(bytes, bytes + size, FBytes.begin() + static_cast<std::ptrdiff_t>(FPosition));
  }
  FPosition += size;
}

// A position past the end grows the stream with zero bytes, as writing there would.
void TMemoryStream::SetPosition(int64_t position) {
  // A negative position is taken as 0.
  FPosition = static_cast<size_t>(std::max<int64_t>(position, 0));
  if (FPosition > FBytes.size()) FBytes.resize(FPosition, '\0');
}

void TMemoryStream::Clear() {
  FBytes.clear();
  FPosition = 0;
}

// ---------------------------------------------------------------------------
// Objects

void TPdfObject::WriteDirect(TByteStream&) {}

void TPdfObject::SetObjectNumber(int Value) {
  FObjectNumber = Value;
  // Zero or a negative number makes the object direct again, so it is written inline.
  FObjectType = Value > 0 ? otIndirectObject : otDirectObject;
}

void TPdfObject::WriteToStream(TByteStream& AStream) {
  // Virtual objects take the reference branch as well, with their own number.
  if (FObjectType == otDirectObject) {
    WriteDirect(AStream);
    return;
  }
  WriteText(IntText(FObjectNumber) + ' ' + IntText(FGenerationNumber) + " R", AStream);
}

void TPdfObject::WriteValueToStream(TByteStream& AStream) {
  // Only numbered objects have a body of their own in the file; a direct object is written inside
  // its container.
  if (FObjectType != otIndirectObject) throw EPdfInvalidOperation(u"internal error wrong object type");
  WriteText(IntText(FObjectNumber) + ' ' + IntText(FGenerationNumber) + " obj\r\n", AStream);
  WriteDirect(AStream);
  WriteText(std::string_view("\r\nendobj\r\n"), AStream);
}

TPdfVirtualObject::TPdfVirtualObject() {
  // Construction goes through CreateVirtual, which sets the type and number together.
  throw Exception(u"virtualObject must be create by CreateVirtual method.");
}

TPdfVirtualObject::TPdfVirtualObject(Tag, int AObjectId) {
  FObjectType = otVirtualObject;
  FObjectNumber = AObjectId;
}

std::unique_ptr<TPdfVirtualObject> TPdfVirtualObject::CreateVirtual(int AObjectId) {
  return std::unique_ptr<TPdfVirtualObject>(new TPdfVirtualObject(Tag{}, AObjectId));
}

void TPdfNull::WriteDirect(TByteStream& AStream) { WriteText(std::string_view("null"), AStream); }

std::unique_ptr<TPdfBoolean> TPdfBoolean::CreateBoolean(bool AValue) { return std::make_unique<TPdfBoolean>(AValue); }

void TPdfBoolean::WriteDirect(TByteStream& AStream) {
  WriteText(std::string_view(FValue ? "true" : "false"), AStream);
}

std::unique_ptr<TPdfNumber> TPdfNumber::CreateNumber(int32_t AValue) { return std::make_unique<TPdfNumber>(AValue); }

void TPdfNumber::WriteDirect(TByteStream& AStream) { WriteText(IntText(FValue), AStream); }

std::unique_ptr<TPdfReal> TPdfReal::CreateReal(double AValue) { return std::make_unique<TPdfReal>(AValue); }

// Fifteen significant digits; magnitudes that would need an exponent are
// written in positional form, the only one PDF readers accept.
void TPdfReal::WriteDirect(TByteStream& AStream) {
  char buf[400];
  // Infinities and NaN have no PDF form and are written as 0.
  double value = std::isfinite(FValue) ? FValue : 0;
  auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
  // General format switches to an exponent for large and tiny magnitudes. For example, 1e20 comes
  // out as "1e+20" and is rewritten in fixed form as "100000000000000000000". The 400-byte buffer
  // leaves room for that longer fixed form.
  if (std::find(buf, end, 'e') != end) end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed).ptr;
  WriteText(std::string_view(buf, static_cast<size_t>(end - buf)), AStream);
}

std::unique_ptr<TPdfString> TPdfString::CreateString(std::u16string AValue) {
  return std::make_unique<TPdfString>(std::move(AValue));
}

namespace {

// A literal string holds ASCII only. Beyond it the bytes would be those of
// the ANSI code page, which loses what it cannot hold and turns the yen sign
// into the backslash byte that escapes the character after it.
bool StringNeedsHex(std::u16string_view Value) {
  // Hex output is four digits for each UTF-16 unit, written by StringToHex.
  return std::any_of(Value.begin(), Value.end(), [](char16_t c) { return c >= 0x80; });
}

// A reader decodes a literal text string as PDFDocEncoding, which agrees
// with Unicode only on printable ASCII, tab, line feed and carriage return.
bool TextNeedsHex(std::u16string_view Value) {
  return std::any_of(Value.begin(), Value.end(), [](char16_t c) {
    // Tab, line feed and carriage return stay literal because EscapeText writes them as escapes.
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c >= 0x7F;
  });
}

}  // namespace

void TPdfString::WriteDirect(TByteStream& AStream) {
  // Any non-ASCII unit sends the whole string to hex. A pure ASCII string stays literal, with
  // parentheses and backslashes escaped.
  if (StringNeedsHex(FValue))
    WriteText('<' + StringToHex(FValue) + '>', AStream);
  else
    WriteText(u'(' + EscapeText(FValue) + u')', AStream);
}

std::unique_ptr<TPdfText> TPdfText::CreateText(std::u16string AValue) {
  return std::make_unique<TPdfText>(std::move(AValue));
}

void TPdfText::WriteDirect(TByteStream& AStream) {
  // The FEFF prefix marks the hex digits as UTF-16 big-endian, which readers take instead of
  // PDFDocEncoding.
  if (TextNeedsHex(FValue))
    WriteText("<FEFF" + TextToHex(FValue) + '>', AStream);
  else
    WriteText(u'(' + EscapeText(FValue) + u')', AStream);
}

std::unique_ptr<TPdfName> TPdfName::CreateName(std::u16string AValue) {
  return std::make_unique<TPdfName>(std::move(AValue));
}

void TPdfName::WriteDirect(TByteStream& AStream) { WriteText('/' + EscapeName(FValue), AStream); }

// ---------------------------------------------------------------------------
// Arrays

std::unique_ptr<TPdfArray> TPdfArray::CreateArray(TPdfObjectMgr* AObjectMgr) {
  return std::make_unique<TPdfArray>(AObjectMgr);
}

std::unique_ptr<TPdfArray> TPdfArray::CreateNumArray(TPdfObjectMgr* AObjectMgr,
                                                     std::initializer_list<int32_t> AValues) {
  auto array = CreateArray(AObjectMgr);
  for (int32_t value : AValues) array->AddItem(TPdfNumber::CreateNumber(value));
  return array;
}

void TPdfArray::AddItem(std::unique_ptr<TPdfObject> AItem) {
  // Numbered objects are refused, because an array may hold them only as references.
  CheckOwnable(AItem.get());
  FArray.push_back(std::move(AItem));
}

void TPdfArray::AddItem(TPdfObject& AItem) {
  // A numbered object is stored as a reference, so the array never owns it.
  if (AItem.ObjectType() != otDirectObject) {
    FArray.push_back(TPdfVirtualObject::CreateVirtual(AItem.ObjectNumber()));
    return;
  }
  // A direct object is accepted only if this array already holds it, in which case nothing
  // changes.
  for (const auto& item : FArray)
    if (item.get() == &AItem) return;
  WrongObject();
}

TPdfObject* TPdfArray::Items(int Index) const {
  if (Index < 0 || Index >= ItemCount()) return nullptr;
  // Out of range gives null, and a stored reference is resolved through the manager.
  return Resolve(FArray[static_cast<size_t>(Index)].get(), FObjectMgr);
}

TPdfName* TPdfArray::FindName(std::u16string_view AName) const {
  for (const auto& item : FArray) {
    auto* name = dynamic_cast<TPdfName*>(item.get());
    if (name && name->Value() == AName) return name;
  }
  return nullptr;
}

bool TPdfArray::RemoveName(std::u16string_view AName) {
  TPdfName* name = FindName(AName);
  if (!name) return false;
  // Only the first item with that name is removed.
  FArray.erase(std::find_if(FArray.begin(), FArray.end(), [&](const auto& item) { return item.get() == name; }));
  return true;
}

void TPdfArray::WriteDirect(TByteStream& AStream) {
  // Every item, the last one included, is followed by a space, e.g. "[1 2 ]".
  WriteText(std::string_view("["), AStream);
  for (const auto& item : FArray) {
    item->WriteToStream(AStream);
    WriteText(std::string_view(" "), AStream);
  }
  WriteText(std::string_view("]"), AStream);
}

// ---------------------------------------------------------------------------
// Dictionaries

namespace {

// Keys found in this table are pointed at directly rather than copied, which saves an allocation
// for most keys.
constexpr std::u16string_view kCommonKeys[] = {
    u"Type", u"Subtype", u"Name", u"Length", u"Filter", u"Width", u"Height", u"BitsPerComponent", u"ColorSpace",
    u"Count", u"Kids", u"Parent", u"Pages", u"MediaBox", u"Resources", u"Contents", u"Font", u"XObject", u"ProcSet",
    u"Annots", u"BaseFont", u"Encoding", u"FirstChar", u"LastChar", u"Widths", u"MissingWidth", u"FontDescriptor",
    u"DescendantFonts", u"W", u"DW", u"CIDSystemInfo", u"Registry", u"Ordering", u"Supplement", u"Flags", u"FontBBox",
    u"ItalicAngle", u"Ascent", u"Descent", u"CapHeight", u"StemV", u"Size", u"Root", u"Info", u"Title", u"Producer",
    u"ViewerPreferences", u"PageMode", u"PageLayout", u"NonFullScreenPageMode", u"OpenAction", u"Outlines", u"First",
    u"Last", u"Next", u"Prev", u"Dest", u"Rect", u"WinCharSet", u"FontName"};

const char16_t* CommonKey(std::u16string_view AKey) {
  for (std::u16string_view key : kCommonKeys)
    if (key == AKey) return key.data();
  return nullptr;
}

}  // namespace

// FOwnsKey is true exactly when the key was copied to the heap, and the destructor frees only such
// keys.
TPdfDictionaryElement::TPdfDictionaryElement(std::u16string_view AKey, std::unique_ptr<TPdfObject> AValue,
                                             bool AIsInternal)
    : FKey(CommonKey(AKey)),
      FKeyLength(static_cast<uint32_t>(AKey.size())),
      FOwnsKey(FKey == nullptr),
      FIsInternal(AIsInternal),
      FValue(std::move(AValue)) {
  if (!FValue) WrongObject();
  if (FOwnsKey) {
    auto* copy = new char16_t[AKey.size() + 1];
    std::copy(AKey.begin(), AKey.end(), copy);
    FKey = copy;
  }
}

TPdfDictionaryElement::TPdfDictionaryElement(TPdfDictionaryElement&& AOther) noexcept
    : FKey(AOther.FKey),
      FKeyLength(AOther.FKeyLength),
      FOwnsKey(AOther.FOwnsKey),
      FIsInternal(AOther.FIsInternal),
      FValue(std::move(AOther.FValue)) {
  // Ownership of a copied key passes to the new element, so only one of the two frees it.
  AOther.FOwnsKey = false;
}

TPdfDictionaryElement& TPdfDictionaryElement::operator=(TPdfDictionaryElement&& AOther) noexcept {
  if (this == &AOther) return *this;
  // The key held before the move is freed first so it is not lost when overwritten.
  if (FOwnsKey) delete[] FKey;
  FKey = AOther.FKey;
  FKeyLength = AOther.FKeyLength;
  FOwnsKey = AOther.FOwnsKey;
  FIsInternal = AOther.FIsInternal;
  FValue = std::move(AOther.FValue);
  AOther.FOwnsKey = false;
  return *this;
}

TPdfDictionaryElement::~TPdfDictionaryElement() {
  if (FOwnsKey) delete[] FKey;
}

std::unique_ptr<TPdfDictionary> TPdfDictionary::CreateDictionary(TPdfObjectMgr* AObjectMgr) {
  return std::make_unique<TPdfDictionary>(AObjectMgr);
}

// The new element is built before the old one goes, so a refused value
// leaves the dictionary as it was.
void TPdfDictionary::AddItem(std::u16string_view AKey, std::unique_ptr<TPdfObject> AValue) {
  // Null and numbered values are refused before anything else happens.
  CheckOwnable(AValue.get());
  Append({AKey, std::move(AValue)});
}

void TPdfDictionary::AddItem(std::u16string_view AKey, TPdfObject& AValue) {
  // A direct object cannot be shared by reference, since only numbered objects have a place in the
  // file of their own.
  if (AValue.ObjectType() == otDirectObject) WrongObject();
  Append({AKey, TPdfVirtualObject::CreateVirtual(AValue.ObjectNumber())});
}

void TPdfDictionary::AddNumberItem(std::u16string_view AKey, int32_t AValue) {
  AddItem(AKey, TPdfNumber::CreateNumber(AValue));
}

void TPdfDictionary::AddNameItem(std::u16string_view AKey, std::u16string AValue) {
  AddItem(AKey, TPdfName::CreateName(std::move(AValue)));
}

void TPdfDictionary::AddInternalItem(std::u16string_view AKey, std::unique_ptr<TPdfObject> AValue) {
  CheckOwnable(AValue.get());
  // An internal item can be looked up like any other but is never written to the file.
  Append({AKey, std::move(AValue), true});
}

// Grows by half instead of doubling: most dictionaries stop at a few
// entries (an image's at nine), and the room left over adds up.
void TPdfDictionary::Append(TPdfDictionaryElement AElement) {
  // Removing first keeps keys unique. A replaced key moves to the end, so the written order
  // follows the latest write. Capacity grows 4, 6, 9, 13, so a nine-entry dictionary fits after
  // three reservations.
  RemoveItem(AElement.Key());
  if (FArray.size() == FArray.capacity()) FArray.reserve(std::max<size_t>(4, FArray.size() * 3 / 2));
  FArray.push_back(std::move(AElement));
}

void TPdfDictionary::RemoveItem(std::u16string_view AKey) {
  auto it = std::find_if(FArray.begin(), FArray.end(), [&](const auto& e) { return e.Key() == AKey; });
  if (it != FArray.end()) FArray.erase(it);
}

TPdfObject* TPdfDictionary::ValueByName(std::u16string_view AKey) const {
  // The first match wins; Append keeps at most one match anyway. A referenced value is returned as
  // the object it refers to.
  for (const auto& element : FArray)
    if (element.Key() == AKey) return Resolve(element.Value(), FObjectMgr);
  return nullptr;
}

TPdfBoolean* TPdfDictionary::PdfBooleanByName(std::u16string_view AKey) const {
  // These getters give null both when the key is absent and when its value has another type.
  return dynamic_cast<TPdfBoolean*>(ValueByName(AKey));
}
TPdfNumber* TPdfDictionary::PdfNumberByName(std::u16string_view AKey) const {
  return dynamic_cast<TPdfNumber*>(ValueByName(AKey));
}
TPdfText* TPdfDictionary::PdfTextByName(std::u16string_view AKey) const {
  return dynamic_cast<TPdfText*>(ValueByName(AKey));
}
TPdfReal* TPdfDictionary::PdfRealByName(std::u16string_view AKey) const {
  return dynamic_cast<TPdfReal*>(ValueByName(AKey));
}
TPdfString* TPdfDictionary::PdfStringByName(std::u16string_view AKey) const {
  return dynamic_cast<TPdfString*>(ValueByName(AKey));
}
TPdfName* TPdfDictionary::PdfNameByName(std::u16string_view AKey) const {
  return dynamic_cast<TPdfName*>(ValueByName(AKey));
}
TPdfDictionary* TPdfDictionary::PdfDictionaryByName(std::u16string_view AKey) const {
  return dynamic_cast<TPdfDictionary*>(ValueByName(AKey));
}
TPdfArray* TPdfDictionary::PdfArrayByName(std::u16string_view AKey) const {
  return dynamic_cast<TPdfArray*>(ValueByName(AKey));
}

const TPdfDictionaryElement* TPdfDictionary::Items(int Index) const {
  // Out of range gives null rather than throwing.
  if (Index < 0 || Index >= ItemCount()) return nullptr;
  return &FArray[static_cast<size_t>(Index)];
}

namespace {

// "/Key ": a plain key goes straight from a buffer on the stack.
void WriteKey(std::u16string_view AKey, TByteStream& AStream) {
  char text[40];
  // Only alphanumeric keys of up to 38 characters take the fast path. The buffer needs two more
  // bytes for the slash and the trailing space.
  bool plain = AKey.size() + 2 <= sizeof text && std::all_of(AKey.begin(), AKey.end(), [](char16_t c) {
                 return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
               });
  if (!plain) {
    WriteText('/' + EscapeName(AKey) + ' ', AStream);
    return;
  }
  text[0] = '/';
  for (size_t i = 0; i < AKey.size(); ++i) text[i + 1] = static_cast<char>(AKey[i]);
  text[AKey.size() + 1] = ' ';
  AStream.WriteBuffer(text, AKey.size() + 2);
}

}  // namespace

void TPdfDictionary::WriteDirect(TByteStream& AStream) {
  WriteText(std::string_view("<<\r\n"), AStream);
  for (const auto& element : FArray) {
    // Internal items are skipped here, so they stay out of the file.
    if (element.IsInternal()) continue;
    WriteKey(element.Key(), AStream);
    element.Value()->WriteToStream(AStream);
    WriteText(std::string_view("\r\n"), AStream);
  }
  WriteText(std::string_view(">>"), AStream);
}

// ---------------------------------------------------------------------------
// Streams and raw bytes

TPdfStream::TPdfStream(TPdfObjectMgr* AObjectMgr)
    : FAttributes(AObjectMgr) {
  // The two entries are placeholders; WriteDirect sets Length to the real byte count.
  FAttributes.AddNumberItem(u"Length", 0);
  FAttributes.AddItem(u"Filter", TPdfArray::CreateArray(AObjectMgr));
}

std::unique_ptr<TPdfStream> TPdfStream::CreateStream(TPdfObjectMgr* AObjectMgr) {
  return std::make_unique<TPdfStream>(AObjectMgr);
}

// Nothing is ever compressed, so a FlateDecode filter would lie about the data.
void TPdfStream::WriteDirect(TByteStream& AStream) {
  if (TPdfArray* filter = FAttributes.PdfArrayByName(u"Filter")) filter->RemoveName(u"FlateDecode");
  // Length must be set before the attributes are written, because readers take the data length
  // from it. The count is cast to int32_t.
  auto size = static_cast<int32_t>(FStream.Size());
  if (TPdfNumber* length = FAttributes.PdfNumberByName(u"Length"))
    length->SetValue(size);
  else
    FAttributes.AddNumberItem(u"Length", size);
  FAttributes.WriteDirect(AStream);
  WriteText(std::string_view("\r\nstream\r\n"), AStream);
  AStream.Write(FStream.Bytes());
  // A line feed always precedes "endstream", and it is not counted in Length.
  WriteText(std::string_view("\nendstream"), AStream);
}

// Only the raw bytes are written, with no dictionary or stream keywords around them.
void TPdfBinary::WriteDirect(TByteStream& AStream) { AStream.Write(FStream->Bytes()); }

// ---------------------------------------------------------------------------
// Helpers

TPdfRect MakePdfRect(float Left, float Top, float Right, float Bottom) { return {Left, Top, Right, Bottom}; }

void WriteText(std::u16string_view Text, TByteStream& AStream) {
  // ASCII text maps unit for unit to bytes; anything else goes through the ANSI conversion.
  bool ascii = std::all_of(Text.begin(), Text.end(), [](char16_t c) { return c < 0x80; });
  if (!ascii) {
    AStream.Write(ToAnsi(Text));
    return;
  }
  std::string bytes(Text.size(), '\0');
  std::transform(Text.begin(), Text.end(), bytes.begin(), [](char16_t c) { return static_cast<char>(c); });
  AStream.Write(bytes);
}

void WriteText(std::string_view Ascii, TByteStream& AStream) { AStream.Write(Ascii); }

// Escaping the parentheses keeps a literal string balanced, so its closing parenthesis is found
// where it is meant to be.
std::u16string EscapeText(std::u16string_view Value) {
  std::u16string out;
  out.reserve(Value.size());
  for (char16_t c : Value) {
    switch (c) {
      case u'(': out += u"\\("; break;
      case u')': out += u"\\)"; break;
      case u'\\': out += u"\\\\"; break;
      case u'\r': out += u"\\r"; break;
      case u'\n': out += u"\\n"; break;
      case u'\t': out += u"\\t"; break;
      case u'\b': out += u"\\b"; break;
      case u'\f': out += u"\\f"; break;
      default: out += c;
    }
  }
  return out;
}

// Names are bytes, read as UTF-8: every byte that is not a plain visible
// ASCII character goes as "#" and two hex digits. The byte 0 cannot be
// written at all.
std::string EscapeName(std::u16string_view Value) {
  static const std::string_view special = "#%()/<>[]{}";
  // The check happens before any output, so nothing partial is returned.
  if (Value.find(u'\0') != Value.npos) throw EPdfInvalidValue(u"EscapeName --a name cannot contain NUL.");
  std::string out;
  out.reserve(Value.size());
  for (char c : ToUtf8(Value)) {
    auto byte = static_cast<unsigned char>(c);
    // Delimiters and "#" itself are escaped even though they are visible. For example, "A B"
    // becomes "A#20B".
    if (byte >= 33 && byte <= 126 && special.find(c) == std::string_view::npos) {
      out += c;
      continue;
    }
    out += '#';
    AppendHex(out, byte, 2);
  }
  return out;
}

bool HasWideChar(std::u16string_view Value) {
  return std::any_of(Value.begin(), Value.end(), [](char16_t c) { return c > 0xFF; });
}

std::string StringToHex(std::u16string_view Value) {
  std::string out;
  out.reserve(Value.size() * 4);
  // A backslash unit is written as 00A5.
  for (char16_t c : Value) AppendHex(out, c == u'\\' ? 0x00A5 : c, 4);
  return out;
}

std::string TextToHex(std::u16string_view Value) {
  std::string out;
  out.reserve(Value.size() * 4);
  for (char16_t c : Value) AppendHex(out, c, 4);
  return out;
}

// Hundredths, halves away from zero: the magnitude is cut after adding a
// half, in extended precision so that 551 - 0.85 * 9 comes out as 543.35, not
// 543.34, and a negative number is its positive counterpart with a minus
// sign, so that -16 stays -16. The digits are written from the whole number
// of hundredths, so no locale and no binary fraction can reach the text.
char* PutPdfNumber(char* Out, long double Value) {
  long double y = std::fabs(Value) * 100 + 0.5L;
  // Overflow to infinity and NaN are written as "0".
  if (!std::isfinite(y)) {
    *Out = '0';
    return Out + 1;
  }
  // The clamp at 9e17 keeps the cast within unsigned long long. For example, 12.345 gives y =
  // 1235.0, so m = 1235 and the text is "12.35". 3.1 gives m = 310 and the text is "3.1". -0.001
  // gives m = 0, so no minus sign is written.
  auto m = static_cast<unsigned long long>(std::min(std::trunc(y), 9.0e17L));
  if (Value < 0 && m != 0) *Out++ = '-';
  Out = std::to_chars(Out, Out + 20, m / 100).ptr;
  unsigned cents = static_cast<unsigned>(m % 100);
  if (cents != 0) {
    *Out++ = '.';
    *Out++ = static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) *Out++ = static_cast<char>('0' + cents % 10);
  }
  return Out;
}

std::string FormatPdfNumber(long double Value) {
  char buf[PdfNumberRoom];
  return std::string(buf, PutPdfNumber(buf, Value));
}

std::string FormatPdfDate(const TDateTime& Value) {
  char buf[32];
  auto put = [&](char* at, int value, int width) {
    // Negative fields are written as zeros; a value too wide keeps only its low digits, so year
    // 12345 gives "2345".
    value = std::max(value, 0);
    for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
  };
  buf[0] = 'D';
  buf[1] = ':';
  put(buf + 2, Value.Year, 4);
  put(buf + 6, Value.Month, 2);
  put(buf + 8, Value.Day, 2);
  put(buf + 10, Value.Hour, 2);
  put(buf + 12, Value.Minute, 2);
  put(buf + 14, Value.Second, 2);
  // The result is "D:YYYYMMDDHHmmSS", 16 characters with no time zone part.
  return std::string(buf, 16);
}

std::u16string GetTypeName(const TPdfDictionary* ADictionary) {
  // Gives an empty string for a null dictionary, a missing Type, or a Type that is not a name.
  TPdfName* name = ADictionary ? ADictionary->PdfNameByName(u"Type") : nullptr;
  return name ? name->Value() : std::u16string();
}

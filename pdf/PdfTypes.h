#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exception.h"
#include "base/Object.h"
#include "base/Platform.h"

// <windows.h> defines some of the writer's method names as macros; a file
// that includes both must not have them renamed.
#undef GetObject
#undef CreateFont
#undef GetCharWidth
#undef TextOut

// ---------------------------------------------------------------------------
// Byte streams. The writer builds everything in memory and writes the file in
// one pass into a TByteStream: a TMemoryStream here and in tests, the caller's
// file where the report is saved.

class TByteStream {
public:
  virtual ~TByteStream() = default;
  // Writes at the current position, overwriting or growing the stream.
  virtual void WriteBuffer(const void* data, size_t size) = 0;
  virtual int64_t Position() const = 0;
  virtual void SetPosition(int64_t position) = 0;
  // Drops everything after the current position.
  virtual void Truncate() = 0;
  void Write(std::string_view bytes) { WriteBuffer(bytes.data(), bytes.size()); }
};

class TMemoryStream : public TByteStream {
public:
  void WriteBuffer(const void* data, size_t size) override;
  int64_t Position() const override { return static_cast<int64_t>(FPosition); }
  void SetPosition(int64_t position) override;
  void Truncate() override { FBytes.resize(FPosition); }
  int64_t Size() const { return static_cast<int64_t>(FBytes.size()); }
  const std::string& Bytes() const { return FBytes; }
  void Clear();
  // Gives back the room kept for growth: for a stream that is complete.
  void Compact() { FBytes.shrink_to_fit(); }

private:
  std::string FBytes;
  size_t FPosition = 0;
};

// ---------------------------------------------------------------------------
// Errors of the writer; their messages are the writer's own English texts.

class EPdfInvalidValue : public Exception {
public:
  explicit EPdfInvalidValue(std::u16string message) : Exception(std::move(message), "EPdfInvalidValue") {}
};

class EPdfInvalidOperation : public Exception {
public:
  explicit EPdfInvalidOperation(std::u16string message) : Exception(std::move(message), "EPdfInvalidOperation") {}
};

// ---------------------------------------------------------------------------
// Objects. An object is direct (written where it stands) until an object
// manager numbers it; from then on the manager owns it and containers hold
// placeholders (TPdfVirtualObject) that write "N 0 R".

enum TPdfObjectType { otDirectObject = 0, otIndirectObject = 1, otVirtualObject = 2 };

class TPdfObjectMgr;

class TPdfObject : public TObject {
public:
  TPdfObject() = default;
  TPdfObject(const TPdfObject&) = delete;
  TPdfObject& operator=(const TPdfObject&) = delete;

  virtual void WriteDirect(TByteStream& AStream);
  // Where the object is used: a reference when it is numbered, else its direct form.
  void WriteToStream(TByteStream& AStream);
  // Its definition at the top level of the file: "N 0 obj ... endobj".
  void WriteValueToStream(TByteStream& AStream);

  int ObjectNumber() const { return FObjectNumber; }
  int GenerationNumber() const { return FGenerationNumber; }
  TPdfObjectType ObjectType() const { return FObjectType; }
  void SetObjectNumber(int Value);

protected:
  TPdfObjectType FObjectType = otDirectObject;
  int FObjectNumber = -1;
  int FGenerationNumber = 0;
};

class TPdfVirtualObject : public TPdfObject {
public:
  // Placeholders stand for a numbered object; only CreateVirtual makes them.
  TPdfVirtualObject();
  static std::unique_ptr<TPdfVirtualObject> CreateVirtual(int AObjectId);

private:
  struct Tag {};
  TPdfVirtualObject(Tag, int AObjectId);
};

class TPdfNull : public TPdfObject {
public:
  void WriteDirect(TByteStream& AStream) override;
};

class TPdfBoolean : public TPdfObject {
public:
  explicit TPdfBoolean(bool AValue = false) : FValue(AValue) {}
  static std::unique_ptr<TPdfBoolean> CreateBoolean(bool AValue);
  bool Value() const { return FValue; }
  void SetValue(bool AValue) { FValue = AValue; }
  void WriteDirect(TByteStream& AStream) override;

private:
  bool FValue;
};

class TPdfNumber : public TPdfObject {
public:
  explicit TPdfNumber(int32_t AValue = 0) : FValue(AValue) {}
  static std::unique_ptr<TPdfNumber> CreateNumber(int32_t AValue);
  int32_t Value() const { return FValue; }
  void SetValue(int32_t AValue) { FValue = AValue; }
  void WriteDirect(TByteStream& AStream) override;

private:
  int32_t FValue;
};

class TPdfReal : public TPdfObject {
public:
  explicit TPdfReal(double AValue = 0) : FValue(AValue) {}
  static std::unique_ptr<TPdfReal> CreateReal(double AValue);
  double Value() const { return FValue; }
  void SetValue(double AValue) { FValue = AValue; }
  void WriteDirect(TByteStream& AStream) override;

private:
  double FValue;
};

// A plain string: literal while it is ASCII, else plain UTF-16BE hex.
class TPdfString : public TPdfObject {
public:
  explicit TPdfString(std::u16string AValue = {}) : FValue(std::move(AValue)) {}
  static std::unique_ptr<TPdfString> CreateString(std::u16string AValue);
  const std::u16string& Value() const { return FValue; }
  void SetValue(std::u16string AValue) { FValue = std::move(AValue); }
  void WriteDirect(TByteStream& AStream) override;

private:
  std::u16string FValue;
};

// A text string (document information): literal while a reader would take
// it for the same text, else UTF-16BE hex with the byte-order mark FEFF.
class TPdfText : public TPdfObject {
public:
  explicit TPdfText(std::u16string AValue = {}) : FValue(std::move(AValue)) {}
  static std::unique_ptr<TPdfText> CreateText(std::u16string AValue);
  const std::u16string& Value() const { return FValue; }
  void SetValue(std::u16string AValue) { FValue = std::move(AValue); }
  void WriteDirect(TByteStream& AStream) override;

private:
  std::u16string FValue;
};

// A name; the value has no leading slash.
class TPdfName : public TPdfObject {
public:
  explicit TPdfName(std::u16string AValue = {}) : FValue(std::move(AValue)) {}
  static std::unique_ptr<TPdfName> CreateName(std::u16string AValue);
  const std::u16string& Value() const { return FValue; }
  void SetValue(std::u16string AValue) { FValue = std::move(AValue); }
  void WriteDirect(TByteStream& AStream) override;

private:
  std::u16string FValue;
};

class TPdfArray : public TPdfObject {
public:
  explicit TPdfArray(TPdfObjectMgr* AObjectMgr = nullptr) : FObjectMgr(AObjectMgr) {}
  static std::unique_ptr<TPdfArray> CreateArray(TPdfObjectMgr* AObjectMgr);
  static std::unique_ptr<TPdfArray> CreateNumArray(TPdfObjectMgr* AObjectMgr, std::initializer_list<int32_t> AValues);

  // Takes a new object (a placeholder stays as it is).
  void AddItem(std::unique_ptr<TPdfObject> AItem);
  // Refers to a numbered object; a direct object already in this array is
  // left alone.
  void AddItem(TPdfObject& AItem);
  // Placeholders come back resolved through the manager; nullptr when absent.
  TPdfObject* Items(int Index) const;
  int ItemCount() const { return static_cast<int>(FArray.size()); }
  TPdfObjectMgr* ObjectMgr() const { return FObjectMgr; }
  TPdfName* FindName(std::u16string_view AName) const;
  bool RemoveName(std::u16string_view AName);
  void WriteDirect(TByteStream& AStream) override;

private:
  std::vector<std::unique_ptr<TPdfObject>> FArray;
  TPdfObjectMgr* FObjectMgr;
};

class TPdfDictionaryElement {
public:
  TPdfDictionaryElement(std::u16string_view AKey, std::unique_ptr<TPdfObject> AValue, bool AIsInternal = false);
  TPdfDictionaryElement(TPdfDictionaryElement&& AOther) noexcept;
  TPdfDictionaryElement& operator=(TPdfDictionaryElement&& AOther) noexcept;
  ~TPdfDictionaryElement();
  std::u16string_view Key() const { return {FKey, FKeyLength}; }
  TPdfObject* Value() const { return FValue.get(); }
  bool IsInternal() const { return FIsInternal; }

private:
  // A long document has hundreds of thousands of entries, nearly all under
  // a few dozen keys: those point into a table of the keys the writer uses,
  // any other key is a copy the element owns.
  const char16_t* FKey;
  uint32_t FKeyLength;
  bool FOwnsKey;
  bool FIsInternal;
  std::unique_ptr<TPdfObject> FValue;
};

class TPdfDictionary : public TPdfObject {
public:
  explicit TPdfDictionary(TPdfObjectMgr* AObjectMgr = nullptr) : FObjectMgr(AObjectMgr) {}
  static std::unique_ptr<TPdfDictionary> CreateDictionary(TPdfObjectMgr* AObjectMgr);

  // Adding a key that exists drops the old entry; the new one goes last.
  void AddItem(std::u16string_view AKey, std::unique_ptr<TPdfObject> AValue);
  void AddItem(std::u16string_view AKey, TPdfObject& AValue);  // a numbered object, as a reference
  void AddNumberItem(std::u16string_view AKey, int32_t AValue);
  void AddNameItem(std::u16string_view AKey, std::u16string AValue);
  // Looked up like any entry, never written.
  void AddInternalItem(std::u16string_view AKey, std::unique_ptr<TPdfObject> AValue);
  void RemoveItem(std::u16string_view AKey);

  // nullptr for a missing key, an unresolvable placeholder, or (typed forms)
  // a value of another kind.
  TPdfObject* ValueByName(std::u16string_view AKey) const;
  TPdfBoolean* PdfBooleanByName(std::u16string_view AKey) const;
  TPdfNumber* PdfNumberByName(std::u16string_view AKey) const;
  TPdfText* PdfTextByName(std::u16string_view AKey) const;
  TPdfReal* PdfRealByName(std::u16string_view AKey) const;
  TPdfString* PdfStringByName(std::u16string_view AKey) const;
  TPdfName* PdfNameByName(std::u16string_view AKey) const;
  TPdfDictionary* PdfDictionaryByName(std::u16string_view AKey) const;
  TPdfArray* PdfArrayByName(std::u16string_view AKey) const;

  const TPdfDictionaryElement* Items(int Index) const;
  int ItemCount() const { return static_cast<int>(FArray.size()); }
  TPdfObjectMgr* ObjectMgr() const { return FObjectMgr; }
  void WriteDirect(TByteStream& AStream) override;

private:
  void Append(TPdfDictionaryElement AElement);
  // The entries themselves, not pointers to them: a long document has
  // hundreds of thousands. Items' pointers last until the next change.
  std::vector<TPdfDictionaryElement> FArray;
  TPdfObjectMgr* FObjectMgr;
};

enum TPdfCompressionMethod { cmNone };

// Raw bytes: the attribute dictionary (Length, Filter first), then the data.
class TPdfStream : public TPdfObject {
public:
  explicit TPdfStream(TPdfObjectMgr* AObjectMgr = nullptr);
  static std::unique_ptr<TPdfStream> CreateStream(TPdfObjectMgr* AObjectMgr);
  TPdfDictionary& Attributes() const { return FAttributes; }
  TMemoryStream& Stream() const { return FStream; }
  void WriteDirect(TByteStream& AStream) override;

private:
  mutable TPdfDictionary FAttributes;
  mutable TMemoryStream FStream;
};

class TPdfXObject : public TPdfStream {
public:
  using TPdfStream::TPdfStream;
};

class TPdfImage : public TPdfXObject {
public:
  using TPdfXObject::TPdfXObject;
};

// Bytes written exactly as stored (a hex colour table, for one).
class TPdfBinary : public TPdfObject {
public:
  TPdfBinary() : FStream(std::make_unique<TMemoryStream>()) {}
  TMemoryStream& Stream() const { return *FStream; }
  void WriteDirect(TByteStream& AStream) override;

private:
  std::unique_ptr<TMemoryStream> FStream;
};

// Numbers objects and owns them from then on; the document's cross-reference
// table is the one implementation.
class TPdfObjectMgr {
public:
  virtual ~TPdfObjectMgr() = default;
  virtual void AddObject(std::unique_ptr<TPdfObject> AObject) = 0;
  virtual TPdfObject* GetObject(int ObjectID) const = 0;
  // AddObject that hands back the object, typed.
  template <class T>
  T* Add(std::unique_ptr<T> AObject) {
    T* object = AObject.get();
    AddObject(std::move(AObject));
    return object;
  }
};

// ---------------------------------------------------------------------------
// Shared small types and text helpers.

struct TPdfRect {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TPdfRect MakePdfRect(float Left, float Top, float Right, float Bottom);

enum TPdfAlignment { paLeftJustify = 0, paRightJustify = 1, paCenter = 2 };

// Text in the ANSI code page; ASCII passes straight through.
void WriteText(std::u16string_view Text, TByteStream& AStream);
// Bytes the writer generated itself (ASCII), as they stand.
void WriteText(std::string_view Ascii, TByteStream& AStream);

std::u16string EscapeText(std::u16string_view Value);
std::string EscapeName(std::u16string_view Value);
// ACode as ADigits uppercase hex digits, most significant first.
inline void AppendHex(std::string& AHex, unsigned ACode, int ADigits) {
  char digits[8];
  for (int i = ADigits - 1; i >= 0; --i, ACode >>= 4) digits[i] = "0123456789ABCDEF"[ACode & 0xF];
  AHex.append(digits, static_cast<size_t>(ADigits));
}
bool HasWideChar(std::u16string_view Value);
std::string StringToHex(std::u16string_view Value);
std::string TextToHex(std::u16string_view Value);
// Content-stream numbers: two decimals at most, halves away from zero.
std::string FormatPdfNumber(long double Value);
// The same written at Out, which has room for PdfNumberRoom characters;
// returns the end.
constexpr size_t PdfNumberRoom = 24;
char* PutPdfNumber(char* Out, long double Value);
// "D:yyyymmddhhnnss".
std::string FormatPdfDate(const TDateTime& Value);
// The dictionary's Type name, or the empty text.
std::u16string GetTypeName(const TPdfDictionary* ADictionary);

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/PdfTypes.h"

class TPdfCanvas;
class TPdfFont;
class TPdfImageCreator;
class TPdfDestination;
class TPdfOutlineRoot;

// ---------------------------------------------------------------------------
// File layout: header line, cross-reference table, trailer.

class TPdfHeader : public TObject {
public:
  // "%PDF-1.2", and the binary comment line when ABinary.
  void WriteToStream(TByteStream& AStream, bool ABinary);
};

class TPdfTrailer : public TObject {
public:
  explicit TPdfTrailer(TPdfObjectMgr* AObjectMgr);
  TPdfDictionary& Attributes() const { return *FAttributes; }
  int32_t XrefAddress() const { return FXrefAddress; }
  void SetXrefAddress(int32_t Value) { FXrefAddress = Value; }
  void WriteToStream(TByteStream& AStream);

private:
  std::unique_ptr<TPdfDictionary> FAttributes;
  int32_t FXrefAddress = 0;
};

class TPdfXrefEntry : public TObject {
public:
  // An entry in use owns its object; the free entry 0 has none.
  explicit TPdfXrefEntry(std::unique_ptr<TPdfObject> AValue);
  char16_t EntryType() const { return FEntryType; }
  int32_t ByteOffset() const { return FByteOffset; }
  void SetByteOffset(int32_t Value) { FByteOffset = Value; }
  int32_t GenerationNumber() const { return FGenerationNumber; }
  void SetGenerationNumber(int32_t Value) { FGenerationNumber = Value; }
  // "0000000011 00000 n": offset, generation, type.
  std::string AsString() const;
  TPdfObject* Value() const { return FValue.get(); }

private:
  char16_t FEntryType;
  int32_t FByteOffset = -1;
  int32_t FGenerationNumber = 0;
  std::unique_ptr<TPdfObject> FValue;
};

// Object number k is entry k; entry 0 is the free one.
class TPdfXref : public TPdfObjectMgr {
public:
  TPdfXref();
  void AddObject(std::unique_ptr<TPdfObject> AObject) override;
  TPdfObject* GetObject(int ObjectID) const override;
  TPdfXrefEntry* GetItem(int ObjectID) const;
  TPdfXrefEntry* Items(int ObjectID) const { return GetItem(ObjectID); }
  int ItemCount() const { return static_cast<int>(FXrefEntries.size()); }

private:
  std::vector<std::unique_ptr<TPdfXrefEntry>> FXrefEntries;
};

// ---------------------------------------------------------------------------
// Wrappers: typed views of a dictionary that the cross-reference table owns.

class TPdfDictionaryWrapper : public TObject {
public:
  virtual void SetData(TPdfDictionary* Value) { FData = Value; }
  TPdfDictionary* Data() const { return FData; }
  bool HasData() const { return FData != nullptr; }

private:
  TPdfDictionary* FData = nullptr;
};

// The document information; every value is a text string in the dictionary.
class TPdfInfo : public TPdfDictionaryWrapper {
public:
  std::u16string Author() const { return Text(u"Author"); }
  void SetAuthor(std::u16string Value) { SetText(u"Author", std::move(Value)); }
  std::u16string Creator() const { return Text(u"Creator"); }
  void SetCreator(std::u16string Value) { SetText(u"Creator", std::move(Value)); }
  std::u16string Keywords() const { return Text(u"Keywords"); }
  void SetKeywords(std::u16string Value) { SetText(u"Keywords", std::move(Value)); }
  std::u16string Subject() const { return Text(u"Subject"); }
  void SetSubject(std::u16string Value) { SetText(u"Subject", std::move(Value)); }
  std::u16string Title() const { return Text(u"Title"); }
  void SetTitle(std::u16string Value) { SetText(u"Title", std::move(Value)); }
  TDateTime CreationDate() const { return Date(u"CreationDate"); }
  void SetCreationDate(const TDateTime& Value) { SetDate(u"CreationDate", Value); }
  TDateTime ModDate() const { return Date(u"ModDate"); }
  void SetModDate(const TDateTime& Value) { SetDate(u"ModDate", Value); }

private:
  std::u16string Text(std::u16string_view AKey) const;
  void SetText(std::u16string_view AKey, std::u16string Value);
  TDateTime Date(std::u16string_view AKey) const;
  void SetDate(std::u16string_view AKey, const TDateTime& Value);
};

enum TPdfPageLayout { plSinglePage, plOneColumn, plTwoColumnLeft, plTwoColumnRight };
enum TPdfPageMode { pmUseNone, pmUseOutlines, pmUseThumbs, pmFullScreen };
enum TPdfViewerPreference { vpHideToolbar = 1, vpHideMenubar = 2, vpHideWindowUI = 4, vpFitWindow = 8, vpCenterWindow = 16 };
using TPdfViewerPreferences = unsigned;  // TPdfViewerPreference flags

class TPdfCatalog : public TPdfDictionaryWrapper {
public:
  TPdfDestination* OpenAction() const { return FOpenAction; }
  void SetOpenAction(TPdfDestination* Value) { FOpenAction = Value; }
  TPdfPageLayout PageLayout() const;
  void SetPageLayout(TPdfPageLayout Value);
  TPdfPageMode PageMode() const;
  void SetPageMode(TPdfPageMode Value);
  TPdfPageMode NonFullScreenPageMode() const;
  void SetNonFullScreenPageMode(TPdfPageMode Value);
  TPdfViewerPreferences ViewerPreference() const;
  void SetViewerPreference(TPdfViewerPreferences Value);
  TPdfDictionary& Pages() const;
  void SetPages(TPdfDictionary& Value);
  // Writes the OpenAction entry, or removes it when there is no destination.
  void SaveOpenAction();

private:
  TPdfDictionary& ViewerPreferences();
  TPdfDestination* FOpenAction = nullptr;
};

// ---------------------------------------------------------------------------
// The class registry: fonts and image factories found by their names.

class TPdfClassRegistry {
public:
  using TFontClass = std::function<std::unique_ptr<TPdfFont>(TPdfXref& AXref, const std::u16string& AName)>;
  using TImageCreatorClass = std::function<std::unique_ptr<TPdfImageCreator>()>;

  void RegisterFont(std::u16string AName, TFontClass AClass);
  void RegisterImageCreator(std::u16string AName, TImageCreatorClass AClass);
  template <class T>
  void RegisterFont(std::u16string AName) {
    RegisterFont(std::move(AName), [](TPdfXref& x, const std::u16string& n) { return std::make_unique<T>(x, n); });
  }
  // nullptr when the name is not registered as that kind of class.
  const TFontClass* FindFont(std::u16string_view AName) const;
  const TImageCreatorClass* FindImageCreator(std::u16string_view AName) const;

private:
  struct TEntry {
    TFontClass Font;
    TImageCreatorClass ImageCreator;
  };
  std::map<std::u16string, TEntry, std::less<>> FClasses;
};

// The process's registry, filled with every font and image factory the
// writer has on first use (RegisterPdfClasses, PdfClasses.cpp).
TPdfClassRegistry& PdfClassRegistry();
void RegisterPdfClasses(TPdfClassRegistry& ARegistry);

// ---------------------------------------------------------------------------
// The document. It owns every object through its cross-reference table and
// its lists; callers get pointers that stay valid until FreeDoc.

enum TPdfAnnotationSubType { asTextNotes, asLink };

class TPdfDoc : public TObject {
public:
  TPdfDoc();
  ~TPdfDoc() override;
  TPdfDoc(const TPdfDoc&) = delete;
  TPdfDoc& operator=(const TPdfDoc&) = delete;

  void NewDoc();
  void AddPage();
  TPdfFont* GetFont(std::u16string_view FontName);
  // Numbers an image and registers it under the name; returns it.
  TPdfStream* AddXObject(std::u16string_view AName, std::unique_ptr<TPdfObject> AXObject);
  TPdfStream* GetXObject(std::u16string_view AName) const;
  // For an XObject not numbered yet (the document takes it) or one numbered
  // by this document already.
  void RegisterXObject(std::unique_ptr<TPdfObject> AObject, std::u16string_view AName);
  void RegisterXObject(TPdfObject* AObject, std::u16string_view AName);
  void SaveToStream(TByteStream& AStream);
  void FreeDoc();
  void SetVirtualMode();

  TPdfDestination* CreateDestination();
  TPdfDictionary* CreateAnnotation(TPdfAnnotationSubType AType, const TPdfRect& ARect);

  bool HasDoc() const { return FHasDoc; }
  TPdfCanvas& Canvas() const;
  TPdfInfo& Info();
  TPdfCatalog& Root() const;
  TPdfOutlineRoot& OutlineRoot() const;
  TPdfXref& Xref() const;
  uint16_t DefaultPageWidth() const { return FDefaultPageWidth; }
  void SetDefaultPageWidth(uint16_t Value) { FDefaultPageWidth = Value; }
  uint16_t DefaultPageHeight() const { return FDefaultPageHeight; }
  void SetDefaultPageHeight(uint16_t Value) { FDefaultPageHeight = Value; }
  TPdfCompressionMethod CompressionMethod() const { return FCompressionMethod; }
  void SetCompressionMethod(TPdfCompressionMethod Value) { FCompressionMethod = Value; }
  bool UseOutlines() const { return FUseOutlines; }
  void SetUseOutlines(bool Value) { FUseOutlines = Value; }

private:
  void CreateCatalog();
  void CreateOutlines();
  void CreateInfo();
  void CreatePages();
  void AddKid(TPdfDictionary& APage);
  TPdfFont* CreateFont(std::u16string_view FontName);
  bool HoldsImageData() const;
  void WriteObjects(TByteStream& AStream);
  void WriteXref(TByteStream& AStream);

  TPdfCatalog* FRoot = nullptr;
  TPdfDictionary* FCurrentPages = nullptr;
  std::unique_ptr<TPdfCanvas> FCanvas;
  std::unique_ptr<TPdfHeader> FHeader;
  std::unique_ptr<TPdfTrailer> FTrailer;
  std::unique_ptr<TPdfXref> FXref;
  TPdfInfo* FInfo = nullptr;
  bool FHasDoc = false;
  std::vector<std::unique_ptr<TPdfFont>> FFontList;
  std::vector<std::unique_ptr<TObject>> FObjectList;
  std::unique_ptr<TPdfOutlineRoot> FOutlineRoot;
  // The same images by name, so that a report with an icon on every row
  // finds each one at once.
  std::map<std::u16string, TPdfStream*, std::less<>> FXObjectIndex;
  uint16_t FDefaultPageWidth = 596;
  uint16_t FDefaultPageHeight = 842;
  TPdfCompressionMethod FCompressionMethod = cmNone;
  bool FUseOutlines = false;
};

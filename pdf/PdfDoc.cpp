/*
 * Builds a PDF file in memory and writes it out. TPdfXref numbers and owns every indirect object.
 * NewDoc must run first; it creates the catalog, info and page tree. AddPage then adds pages and
 * points the shared canvas at each one, GetFont and the XObject calls add fonts and images on
 * demand, and the catalog wrapper holds the layout, mode and viewer flags. SaveToStream needs a
 * current page: it finishes the catalog, outlines and fonts, then writes the header, the numbered
 * objects in order, the cross-reference table and the trailer, recording each object's byte offset
 * as it goes. FHasDoc guards the calls that need a document.
 */
#include "pdf/PdfDoc.h"

#include <algorithm>
#include <charconv>

#include "base/Text.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfFonts.h"
#include "pdf/PdfOutlines.h"

namespace {

// Decimal digits of v, "0" when v is negative, left-padded with "0" to width
// characters and never cut.
std::string PadNumber(long long v, size_t width) {
  // Example: PadNumber(42, 10) gives "0000000042", and a 12-digit value stays 12 digits at width
  // 10. Twenty-four bytes fit any long long.
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, v < 0 ? 0 : v).ptr;
  std::string digits(buf, end);
  return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

std::string IntText(long long v) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

TDateTime Now() { return Platform().Now(); }

}  // namespace

// ---------------------------------------------------------------------------
// File layout

// A file that carries binary data says so in a comment of bytes above 127
// right after the version, so that no transfer takes it for text.
void TPdfHeader::WriteToStream(TByteStream& AStream, bool ABinary) {
  // The header names PDF version 1.2.
  WriteText(std::string_view("%PDF-1.2 \r\n"), AStream);
  if (ABinary) WriteText(std::string_view("%\xE2\xE3\xCF\xD3\r\n"), AStream);
}

TPdfTrailer::TPdfTrailer(TPdfObjectMgr* AObjectMgr) : FAttributes(TPdfDictionary::CreateDictionary(AObjectMgr)) {
  // Size starts at 0; SaveToStream sets it to the table's count just before the trailer is
  // written.
  FAttributes->AddNumberItem(u"Size", 0);
}

void TPdfTrailer::WriteToStream(TByteStream& AStream) {
  WriteText(std::string_view("trailer\r\n"), AStream);
  FAttributes->WriteDirect(AStream);
  // startxref gives the byte offset of the "xref" keyword, which SaveToStream stored.
  WriteText("\r\nstartxref\r\n" + IntText(FXrefAddress) + "\r\n%%EOF\r\n", AStream);
}

// An entry holding an object is in use ('n'); a null one is free ('f').
TPdfXrefEntry::TPdfXrefEntry(std::unique_ptr<TPdfObject> AValue)
    : FEntryType(AValue ? u'n' : u'f'), FValue(std::move(AValue)) {}

std::string TPdfXrefEntry::AsString() const {
  // Each line is 10 + 1 + 5 + 1 + 1 characters, and 20 with the "\r\n" that WriteXref adds. Entry
  // 0 reads "0000000000 65535 f".
  return PadNumber(FByteOffset, 10) + ' ' + PadNumber(FGenerationNumber, 5) + ' ' + static_cast<char>(FEntryType);
}

TPdfXref::TPdfXref() {
  // Entry 0 is the free head of the table, so real objects are numbered from 1.
  FXrefEntries.push_back(std::make_unique<TPdfXrefEntry>(nullptr));
  FXrefEntries[0]->SetGenerationNumber(65535);
}

void TPdfXref::AddObject(std::unique_ptr<TPdfObject> AObject) {
  if (!AObject) throw EPdfInvalidValue(u"internal error. wrong object.");
  // Only a direct object is taken. Its index in the table becomes its object number, so the first
  // object added after construction is 1; it is reached through a raw pointer because the entry
  // now owns it.
  if (AObject->ObjectType() != otDirectObject) throw EPdfInvalidOperation(u"AddObject --wrong object type.");
  TPdfObject* object = AObject.get();
  FXrefEntries.push_back(std::make_unique<TPdfXrefEntry>(std::move(AObject)));
  object->SetObjectNumber(ItemCount() - 1);
}

TPdfObject* TPdfXref::GetObject(int ObjectID) const {
  TPdfXrefEntry* entry = GetItem(ObjectID);
  return entry ? entry->Value() : nullptr;
}

TPdfXrefEntry* TPdfXref::GetItem(int ObjectID) const {
  // A negative or too-large number gives null instead of throwing.
  if (ObjectID < 0 || ObjectID >= ItemCount()) return nullptr;
  return FXrefEntries[static_cast<size_t>(ObjectID)].get();
}

// ---------------------------------------------------------------------------
// Document information

std::u16string TPdfInfo::Text(std::u16string_view AKey) const {
  // A missing key gives an empty string.
  TPdfText* text = Data()->PdfTextByName(AKey);
  return text ? text->Value() : std::u16string();
}

void TPdfInfo::SetText(std::u16string_view AKey, std::u16string Value) {
  Data()->AddItem(AKey, TPdfText::CreateText(std::move(Value)));
}

// Read back from "D:yyyymmddhhnnss"; a missing or malformed date is all zeros.
TDateTime TPdfInfo::Date(std::u16string_view AKey) const {
  std::u16string text = Text(AKey);
  if (text.size() < 16 || text.compare(0, 2, u"D:") != 0) return {};
  // Reads width digits at offset at: the year at 2 for 4, then month, day, hour, minute and
  // second, two digits each from 6. A field that fails to parse becomes 0 on its own while the
  // others are kept.
  auto field = [&](size_t at, size_t width) {
    long long v = 0;
    return TryStrToInt(std::u16string_view(text).substr(at, width), v) ? static_cast<int>(v) : 0;
  };
  return {field(2, 4), field(6, 2), field(8, 2), field(10, 2), field(12, 2), field(14, 2), 0};
}

void TPdfInfo::SetDate(std::u16string_view AKey, const TDateTime& Value) {
  // Formatted by FormatPdfDate and stored as text, which Date reads back.
  std::string date = FormatPdfDate(Value);
  SetText(AKey, std::u16string(date.begin(), date.end()));
}

// ---------------------------------------------------------------------------
// Registry

void TPdfClassRegistry::RegisterFont(std::u16string AName, TFontClass AClass) {
  // One map entry per name with separate font and image-creator slots; registering again replaces
  // only that slot.
  FClasses[std::move(AName)].Font = std::move(AClass);
}

void TPdfClassRegistry::RegisterImageCreator(std::u16string AName, TImageCreatorClass AClass) {
  FClasses[std::move(AName)].ImageCreator = std::move(AClass);
}

const TPdfClassRegistry::TFontClass* TPdfClassRegistry::FindFont(std::u16string_view AName) const {
  auto it = FClasses.find(AName);
  // Null when the name is absent or only its other slot is filled.
  return it != FClasses.end() && it->second.Font ? &it->second.Font : nullptr;
}

const TPdfClassRegistry::TImageCreatorClass* TPdfClassRegistry::FindImageCreator(std::u16string_view AName) const {
  auto it = FClasses.find(AName);
  return it != FClasses.end() && it->second.ImageCreator ? &it->second.ImageCreator : nullptr;
}

TPdfClassRegistry& PdfClassRegistry() {
  // A function-local static, filled once by RegisterPdfClasses on first use; C++ runs that
  // initialization only once, even across threads.
  static TPdfClassRegistry registry = [] {
    TPdfClassRegistry r;
    RegisterPdfClasses(r);
    return r;
  }();
  return registry;
}

// ---------------------------------------------------------------------------
// Document life cycle

TPdfDoc::TPdfDoc() : FCanvas(std::make_unique<TPdfCanvas>(this)) {}

TPdfDoc::~TPdfDoc() { FreeDoc(); }

void TPdfDoc::NewDoc() {
  // FreeDoc first, so calling NewDoc on a live document starts over.
  FreeDoc();
  // The table must exist before any object is added, the trailer's dictionary needs it, the
  // catalog must exist before outlines and pages attach to it, and info must exist before its
  // creation date is set.
  FXref = std::make_unique<TPdfXref>();
  FHeader = std::make_unique<TPdfHeader>();
  FTrailer = std::make_unique<TPdfTrailer>(FXref.get());
  // A document left virtual by SetVirtualMode writes output again.
  FCanvas->SetIsVirtual(false);
  CreateCatalog();
  if (FUseOutlines) CreateOutlines();
  CreateInfo();
  FInfo->SetCreationDate(Now());
  CreatePages();
  // Set last, once every part that the guarded properties return exists.
  FHasDoc = true;
}

void TPdfDoc::CreateCatalog() {
  // The table owns the dictionary; FObjectList owns the TPdfCatalog wrapper, and FRoot only points
  // at it.
  auto* catalog = FXref->Add(TPdfDictionary::CreateDictionary(FXref.get()));
  catalog->AddNameItem(u"Type", u"Catalog");
  FTrailer->Attributes().AddItem(u"Root", *catalog);
  auto root = std::make_unique<TPdfCatalog>();
  root->SetData(catalog);
  FRoot = root.get();
  FObjectList.push_back(std::move(root));
}

void TPdfDoc::CreateOutlines() {
  FOutlineRoot = std::make_unique<TPdfOutlineRoot>(*FXref);
  FRoot->Data()->AddItem(u"Outlines", *FOutlineRoot->Data());
}

void TPdfDoc::CreateInfo() {
  auto* data = FXref->Add(TPdfDictionary::CreateDictionary(FXref.get()));
  data->AddItem(u"Producer", TPdfText::CreateText(u"Quarnet version 0.9"));
  FTrailer->Attributes().AddItem(u"Info", *data);
  auto info = std::make_unique<TPdfInfo>();
  info->SetData(data);
  FInfo = info.get();
  FObjectList.push_back(std::move(info));
}

void TPdfDoc::CreatePages() {
  // Count mirrors the Kids array: it starts at 0, and AddKid updates it.
  auto* pages = FXref->Add(TPdfDictionary::CreateDictionary(FXref.get()));
  pages->AddNameItem(u"Type", u"Pages");
  pages->AddItem(u"Kids", TPdfArray::CreateArray(FXref.get()));
  pages->AddNumberItem(u"Count", 0);
  FRoot->SetPages(*pages);
  FCurrentPages = pages;
}

// Owned things go in the reverse order of their making; the cross-reference
// table, which owns every numbered object, after everything that points into it.
void TPdfDoc::FreeDoc() {
  // The canvas points into page objects the table owns, so it lets go of them first.
  FCanvas->ClearPage();
  FXObjectIndex.clear();
  while (!FFontList.empty()) FFontList.pop_back();
  FOutlineRoot.reset();
  while (!FObjectList.empty()) FObjectList.pop_back();
  FXref.reset();
  FHeader.reset();
  FTrailer.reset();
  // Cleared because the objects they pointed at are gone.
  FInfo = nullptr;
  FRoot = nullptr;
  FCurrentPages = nullptr;
  FHasDoc = false;
}

void TPdfDoc::SetVirtualMode() {
  // A fresh document with one page gives the canvas fonts and a page to measure against. Virtual
  // mode is set last, so the page's default font operator is still written before output stops.
  NewDoc();
  AddPage();
  FCanvas->SetIsVirtual(true);
}

// ---------------------------------------------------------------------------
// Pages and fonts

void TPdfDoc::AddPage() {
  // Throws before NewDoc and after FreeDoc.
  if (!FCurrentPages) throw EPdfInvalidOperation(u"AddPage --current pages null.");
  auto* page = FXref->Add(TPdfDictionary::CreateDictionary(FXref.get()));
  AddKid(*page);
  page->AddNameItem(u"Type", u"Page");
  page->AddItem(u"Parent", *FCurrentPages);
  // The MediaBox takes the document's default size at the time the page is added.
  page->AddItem(u"MediaBox", TPdfArray::CreateNumArray(FXref.get(), {0, 0, FDefaultPageWidth, FDefaultPageHeight}));
  auto resources = TPdfDictionary::CreateDictionary(FXref.get());
  // Empty Font and XObject dictionaries, which SetFont and XObjectResource fill as the page uses
  // them.
  resources->AddItem(u"Font", TPdfDictionary::CreateDictionary(FXref.get()));
  resources->AddItem(u"XObject", TPdfDictionary::CreateDictionary(FXref.get()));
  auto procSet = TPdfArray::CreateArray(FXref.get());
  for (const char16_t* name : {u"PDF", u"Text", u"ImageC"}) procSet->AddItem(TPdfName::CreateName(name));
  resources->AddItem(u"ProcSet", std::move(procSet));
  page->AddItem(u"Resources", std::move(resources));
  // The contents stream is its own numbered object, referenced from the page.
  page->AddItem(u"Contents", *FXref->Add(TPdfStream::CreateStream(FXref.get())));
  // SetPage comes last, once Resources and Contents exist, since restoring the state writes a font
  // into both.
  FCanvas->SetPage(page);
}

void TPdfDoc::AddKid(TPdfDictionary& APage) {
  TPdfArray* kids = FCurrentPages->PdfArrayByName(u"Kids");
  kids->AddItem(APage);
  // Count is set equal to the length of Kids after every page.
  FCurrentPages->PdfNumberByName(u"Count")->SetValue(kids->ItemCount());
}

TPdfFont* TPdfDoc::GetFont(std::u16string_view FontName) {
  if (!FHasDoc) throw EPdfInvalidOperation(u"GetFont --document is null.");
  for (const auto& font : FFontList)
    if (font->Name() == FontName) return font.get();
  // Reached only when no font of that name exists yet, so each name makes one font.
  return CreateFont(FontName);
}

TPdfFont* TPdfDoc::CreateFont(std::u16string_view FontName) {
  const auto* fontClass = PdfClassRegistry().FindFont(FontName);
  // Only names in the class registry can be created.
  if (!fontClass) throw Exception(u"CreateFont --InvalidFontName:" + std::u16string(FontName));
  std::unique_ptr<TPdfFont> font = (*fontClass)(*FXref, std::u16string(FontName));
  // Resource names follow creation order: the first font is "F0" and the third "F2". Page
  // resources and Tf operators use this name.
  font->Data()->AddNameItem(u"Name", u"F" + IntToStr(static_cast<long long>(FFontList.size())));
  FFontList.push_back(std::move(font));
  return FFontList.back().get();
}

// ---------------------------------------------------------------------------
// Images

TPdfStream* TPdfDoc::AddXObject(std::u16string_view AName, std::unique_ptr<TPdfObject> AXObject) {
  // Image names are unique within the document.
  if (GetXObject(AName))
    throw Exception(u"AddImage --the image named " + std::u16string(AName) + u" is already exists..");
  // The pointer is taken before ownership moves; the table keeps the object alive, so the pointer
  // stays valid.
  auto* stream = dynamic_cast<TPdfStream*>(AXObject.get());
  // The stream must be typed XObject with Subtype Image.
  if (!stream || GetTypeName(&stream->Attributes()) != u"XObject" ||
      !stream->Attributes().PdfNameByName(u"Subtype") ||
      stream->Attributes().PdfNameByName(u"Subtype")->Value() != u"Image")
    throw Exception(u"AddImage --the image is not valid TPdfImage..");
  // Numbered first, because RegisterXObject refuses an object the table has not numbered.
  FXref->AddObject(std::move(AXObject));
  RegisterXObject(stream, AName);
  return stream;
}

TPdfStream* TPdfDoc::GetXObject(std::u16string_view AName) const {
  auto it = FXObjectIndex.find(AName);
  return it == FXObjectIndex.end() ? nullptr : it->second;
}

namespace {

// Accepts only a non-null stream whose Type is XObject and returns it as a reference.
TPdfStream& CheckXObject(TPdfObject* AObject) {
  if (!AObject) throw EPdfInvalidValue(u"RegisterXObject --AObject is null");
  auto* stream = dynamic_cast<TPdfStream*>(AObject);
  if (!stream || GetTypeName(&stream->Attributes()) != u"XObject")
    throw EPdfInvalidValue(u"RegisterXObject --not XObject");
  return *stream;
}

}  // namespace

void TPdfDoc::RegisterXObject(std::unique_ptr<TPdfObject> AObject, std::u16string_view AName) {
  // Checked before ownership moves, so a refused object is freed with AObject instead of being
  // left numbered.
  CheckXObject(AObject.get());
  if (GetXObject(AName))
    throw EPdfInvalidValue(u"RegisterXObject --dupulicate name: " + std::u16string(AName));
  TPdfObject* object = AObject.get();
  Xref().AddObject(std::move(AObject));
  RegisterXObject(object, AName);
}

// An object that carries a Name already is numbered but not listed again.
void TPdfDoc::RegisterXObject(TPdfObject* AObject, std::u16string_view AName) {
  TPdfStream& stream = CheckXObject(AObject);
  // The object must already be numbered by the table.
  if (stream.ObjectType() != otIndirectObject)
    throw EPdfInvalidOperation(u"RegisterXObject --the object is not numbered by the document");
  if (stream.Attributes().PdfNameByName(u"Name")) return;
  if (GetXObject(AName))
    throw EPdfInvalidValue(u"RegisterXObject --dupulicate name: " + std::u16string(AName));
  stream.Attributes().AddNameItem(u"Name", std::u16string(AName));
  FXObjectIndex.emplace(std::u16string(AName), &stream);
}

// ---------------------------------------------------------------------------
// Destinations and annotations

TPdfDestination* TPdfDoc::CreateDestination() {
  // Owned by FObjectList and freed with the document.
  auto destination = std::make_unique<TPdfDestination>(*this);
  TPdfDestination* result = destination.get();
  FObjectList.push_back(std::move(destination));
  return result;
}

// Rect is written in the file's order: left, bottom, right, top.
TPdfDictionary* TPdfDoc::CreateAnnotation(TPdfAnnotationSubType AType, const TPdfRect& ARect) {
  if (!FHasDoc) throw EPdfInvalidOperation(u"AddAnotation --document is null.");
  // The annotation goes on the canvas's current page; this throws when there is none.
  TPdfDictionary& page = FCanvas->Page();
  auto* annotation = FXref->Add(TPdfDictionary::CreateDictionary(FXref.get()));
  annotation->AddNameItem(u"Type", u"Annot");
  annotation->AddNameItem(u"Subtype", AType == asLink ? u"Link" : u"Text");
  auto rect = TPdfArray::CreateArray(FXref.get());
  for (float v : {ARect.Left, ARect.Bottom, ARect.Right, ARect.Top}) rect->AddItem(TPdfReal::CreateReal(v));
  annotation->AddItem(u"Rect", std::move(rect));
  // A page's Annots array is created with its first annotation.
  if (!page.PdfArrayByName(u"Annots")) page.AddItem(u"Annots", TPdfArray::CreateArray(FXref.get()));
  page.PdfArrayByName(u"Annots")->AddItem(*annotation);
  return annotation;
}

// ---------------------------------------------------------------------------
// Saving

void TPdfDoc::SaveToStream(TByteStream& AStream) {
  if (!FHasDoc) throw EPdfInvalidOperation(u"SaveToStream --there is no document to save.");
  // Called only for its check: a document without a current page throws before anything is
  // written.
  FCanvas->Page();
  // The modification date is stamped on every save.
  FInfo->SetModDate(Now());
  FRoot->SaveOpenAction();
  if (FUseOutlines) FOutlineRoot->Save();
  // Each font gets the table before any object is written.
  for (const auto& font : FFontList) font->BeforeSaving(*FXref);
  // Writing from position 0 and truncating at the end replaces whatever the stream held, even when
  // it was longer.
  AStream.SetPosition(0);
  FHeader->WriteToStream(AStream, HoldsImageData());
  WriteObjects(AStream);
  // The offset where the "xref" keyword begins, which the trailer writes after startxref.
  FTrailer->SetXrefAddress(static_cast<int32_t>(AStream.Position()));
  WriteXref(AStream);
  // Set after the table is written, and it counts the free entry 0 as well.
  FTrailer->Attributes().PdfNumberByName(u"Size")->SetValue(FXref->ItemCount());
  FTrailer->WriteToStream(AStream);
  AStream.Truncate();
}

// Pixel data are the only binary bytes the writer puts in a file.
bool TPdfDoc::HoldsImageData() const {
  // A registered image with no data does not count.
  return std::any_of(FXObjectIndex.begin(), FXObjectIndex.end(),
                     [](const auto& entry) { return entry.second->Stream().Size() > 0; });
}

void TPdfDoc::WriteObjects(TByteStream& AStream) {
  // Starts at 1 to skip the free entry 0. Each offset is recorded just before its object, so the
  // table points at the object's first byte.
  for (int i = 1; i < FXref->ItemCount(); ++i) {
    TPdfXrefEntry* entry = FXref->GetItem(i);
    entry->SetByteOffset(static_cast<int32_t>(AStream.Position()));
    entry->Value()->WriteValueToStream(AStream);
  }
}

void TPdfDoc::WriteXref(TByteStream& AStream) {
  // One subsection starting at object 0; the reserve of 20 bytes per entry matches the fixed line
  // length.
  std::string text = "xref\r\n0 " + IntText(FXref->ItemCount()) + "\r\n";
  text.reserve(text.size() + 20 * static_cast<size_t>(FXref->ItemCount()));
  for (int i = 0; i < FXref->ItemCount(); ++i) text += FXref->GetItem(i)->AsString() + "\r\n";
  WriteText(text, AStream);
}

// ---------------------------------------------------------------------------
// Properties valid only while there is a document

TPdfCanvas& TPdfDoc::Canvas() const {
  if (!FHasDoc) throw EPdfInvalidOperation(u"GetCanvas --Document is null");
  return *FCanvas;
}

TPdfInfo& TPdfDoc::Info() {
  if (!FHasDoc) throw EPdfInvalidOperation(u"GetInfo --this method can not use this state..");
  if (!FInfo) CreateInfo();
  return *FInfo;
}

TPdfCatalog& TPdfDoc::Root() const {
  if (!FHasDoc) throw EPdfInvalidOperation(u"GetRoot --this method can not use this state..");
  return *FRoot;
}

TPdfOutlineRoot& TPdfDoc::OutlineRoot() const {
  if (!FHasDoc) throw EPdfInvalidOperation(u"GetOutlineRoot --document is null..");
  if (!FOutlineRoot) throw EPdfInvalidOperation(u"GetOutlineRoot --not use outline mode..");
  return *FOutlineRoot;
}

// The fonts' and images' object manager; also used while the document is
// being built, before HasDoc turns true.
TPdfXref& TPdfDoc::Xref() const {
  if (!FXref) throw EPdfInvalidOperation(u"GetXref --document is null.");
  return *FXref;
}

// ---------------------------------------------------------------------------
// Catalog

namespace {

const char16_t* const kPageLayouts[] = {u"SinglePage", u"OneColumn", u"TwoColumnLeft", u"TwoColumnRight"};
const char16_t* const kPageModes[] = {u"UseNone", u"UseOutlines", u"UseThumbs", u"FullScreen"};
const char16_t* const kViewerPreferences[] = {u"HideToolbar", u"HideMenubar", u"HideWindowUI", u"FitWindow",
                                              u"CenterWindow"};

// Index of a name's value in a table of names; 0 (the default) when absent.
template <size_t N>
int NameIndex(const TPdfDictionary* ADictionary, std::u16string_view AKey, const char16_t* const (&ANames)[N]) {
  // A missing dictionary, a missing key and an unknown name all give 0. Example: a PageLayout of
  // "TwoColumnLeft" reads as 2.
  TPdfName* name = ADictionary ? ADictionary->PdfNameByName(AKey) : nullptr;
  for (size_t i = 0; name && i < N; ++i)
    if (name->Value() == ANames[i]) return static_cast<int>(i);
  return 0;
}

}  // namespace

TPdfPageLayout TPdfCatalog::PageLayout() const {
  return static_cast<TPdfPageLayout>(NameIndex(Data(), u"PageLayout", kPageLayouts));
}

// The setters index the tables directly with the enum value.
void TPdfCatalog::SetPageLayout(TPdfPageLayout Value) { Data()->AddNameItem(u"PageLayout", kPageLayouts[Value]); }

TPdfPageMode TPdfCatalog::PageMode() const {
  return static_cast<TPdfPageMode>(NameIndex(Data(), u"PageMode", kPageModes));
}

void TPdfCatalog::SetPageMode(TPdfPageMode Value) { Data()->AddNameItem(u"PageMode", kPageModes[Value]); }

TPdfPageMode TPdfCatalog::NonFullScreenPageMode() const {
  return static_cast<TPdfPageMode>(
      NameIndex(Data()->PdfDictionaryByName(u"ViewerPreferences"), u"NonFullScreenPageMode", kPageModes));
}

void TPdfCatalog::SetNonFullScreenPageMode(TPdfPageMode Value) {
  ViewerPreferences().AddNameItem(u"NonFullScreenPageMode", kPageModes[Value]);
}

TPdfViewerPreferences TPdfCatalog::ViewerPreference() const {
  TPdfDictionary* prefs = Data()->PdfDictionaryByName(u"ViewerPreferences");
  TPdfViewerPreferences result = 0;
  // Bit i stands for table entry i: HideMenubar and FitWindow set true give bits 1 and 3, a value
  // of 10. Only flags that are true count.
  for (size_t i = 0; prefs && i < std::size(kViewerPreferences); ++i) {
    TPdfBoolean* flag = prefs->PdfBooleanByName(kViewerPreferences[i]);
    if (flag && flag->Value()) result |= 1u << i;
  }
  return result;
}

void TPdfCatalog::SetViewerPreference(TPdfViewerPreferences Value) {
  TPdfDictionary& prefs = ViewerPreferences();
  for (size_t i = 0; i < std::size(kViewerPreferences); ++i) {
    // A set bit writes true, and a clear bit removes the key, so no false entry is ever written.
    if (Value & (1u << i))
      prefs.AddItem(kViewerPreferences[i], TPdfBoolean::CreateBoolean(true));
    else
      prefs.RemoveItem(kViewerPreferences[i]);
  }
}

TPdfDictionary& TPdfCatalog::ViewerPreferences() {
  // Created on first write; the readers above accept its absence.
  if (!Data()->PdfDictionaryByName(u"ViewerPreferences"))
    Data()->AddItem(u"ViewerPreferences", TPdfDictionary::CreateDictionary(Data()->ObjectMgr()));
  return *Data()->PdfDictionaryByName(u"ViewerPreferences");
}

TPdfDictionary& TPdfCatalog::Pages() const {
  TPdfDictionary* pages = Data()->PdfDictionaryByName(u"Pages");
  if (!pages) throw EPdfInvalidOperation(u"GetPages --page object is null..");
  return *pages;
}

void TPdfCatalog::SetPages(TPdfDictionary& Value) {
  // Only a dictionary typed Pages is accepted.
  if (GetTypeName(&Value) != u"Pages") throw EPdfInvalidValue(u"SetPages --the object is not a Pages node..");
  Data()->AddItem(u"Pages", Value);
}

void TPdfCatalog::SaveOpenAction() {
  // A catalog without an open action loses any entry left over from an earlier save.
  if (FOpenAction)
    Data()->AddItem(u"OpenAction", FOpenAction->GetValue());
  else
    Data()->RemoveItem(u"OpenAction");
}

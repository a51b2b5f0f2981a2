/*
 * Builds bookmark outlines and the explicit destination arrays they point at. Each entry registers
 * a dictionary in the cross-reference table when constructed and owns its child entries. Save runs
 * from the root down and writes the Parent, First, Last, Prev, Next and Count links into those
 * dictionaries as references. A destination records the canvas's current page when made, and
 * GetValue turns its fields into an array each time it is called.
 */
#include "pdf/PdfOutlines.h"

#include <algorithm>

#include "base/Text.h"
#include "pdf/PdfCanvas.h"

namespace {

TPdfDictionary* CurrentPage(TPdfDoc& APdfDoc) {
  // A destination must name a page, so it cannot be made before the document has one.
  if (!APdfDoc.HasDoc() || !APdfDoc.Canvas().HasPage())
    throw EPdfInvalidOperation(u"TPdfDestination --cannot destination object.");
  return &APdfDoc.Canvas().Page();
}

void AddNumbers(TPdfArray& AArray, std::initializer_list<int> AValues) {
  for (int value : AValues) AArray.AddItem(TPdfNumber::CreateNumber(value));
}

}  // namespace

// ---------------------------------------------------------------------------
// Destinations

TPdfDestination::TPdfDestination(TPdfDoc& APdfDoc) : FPage(CurrentPage(APdfDoc)), FObjectMgr(&APdfDoc.Xref()) {}

void TPdfDestination::SetZoom(double Value) {
  // Both ends are inclusive, so 0 and kPdfMaxZoom are accepted.
  if (Value < 0) throw EPdfInvalidValue(u"Zoom property cannot set to under 0.");
  if (Value > kPdfMaxZoom)
    throw EPdfInvalidValue(u"Zoom property cannot set to over " + IntToStr(kPdfMaxZoom) + u".");
  FZoom = Value;
}

// The operands each kind takes, in the order the file format fixes.
std::unique_ptr<TPdfArray> TPdfDestination::GetValue() const {
  // Indexed by the enum value, so this order must match TPdfDestinationType.
  static const char16_t* const names[] = {u"XYZ", u"Fit", u"FitH", u"FitV", u"FitR", u"FitB", u"FitBH", u"FitBV"};
  auto array = TPdfArray::CreateArray(FObjectMgr);
  // The page goes in as a reference to its numbered dictionary.
  array->AddItem(*FPage);
  array->AddItem(TPdfName::CreateName(names[FDestinationType]));
  switch (FDestinationType) {
    case dtXYZ:
      AddNumbers(*array, {FLeft, FTop});
      array->AddItem(TPdfReal::CreateReal(FZoom));
      break;
    case dtFitH: case dtFitBH: AddNumbers(*array, {FTop}); break;
    case dtFitV: case dtFitBV: AddNumbers(*array, {FLeft}); break;
    case dtFitR: AddNumbers(*array, {FLeft, FBottom, FRight, FTop}); break;
    case dtFit: case dtFitB: break;
  }
  return array;
}

// ---------------------------------------------------------------------------
// Outline entries

TPdfOutlineEntry::TPdfOutlineEntry(TPdfOutlineEntry* AParent, TPdfXref& AXref) : FXref(AXref), FParent(AParent) {
  // The dictionary gets an object number here, so other entries can refer to it.
  SetData(FXref.Add(TPdfDictionary::CreateDictionary(&FXref)));
}

TPdfOutlineEntry::~TPdfOutlineEntry() = default;

TPdfOutlineEntry* TPdfOutlineEntry::CreateEntry(TPdfOutlineEntry* AParent) {
  if (!AParent) throw EPdfInvalidOperation(u"CreateEntry --invalid parent.");
  // The child shares its parent's cross-reference table and is owned by the parent.
  AParent->FChildren.push_back(std::unique_ptr<TPdfOutlineEntry>(new TPdfOutlineEntry(AParent, AParent->FXref)));
  return AParent->FChildren.back().get();
}

int TPdfOutlineEntry::SiblingIndex() const {
  const auto& siblings = FParent->FChildren;
  // A linear search, so Prev and Next cost time proportional to the number of siblings.
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& e) { return e.get() == this; });
  return static_cast<int>(it - siblings.begin());
}

TPdfOutlineEntry* TPdfOutlineEntry::Prev() const {
  if (!FParent) return nullptr;
  int index = SiblingIndex();
  return index > 0 ? FParent->FChildren[static_cast<size_t>(index - 1)].get() : nullptr;
}

TPdfOutlineEntry* TPdfOutlineEntry::Next() const {
  if (!FParent) return nullptr;
  auto index = static_cast<size_t>(SiblingIndex()) + 1;
  return index < FParent->FChildren.size() ? FParent->FChildren[index].get() : nullptr;
}

int TPdfOutlineEntry::Count() const {
  int count = 0;
  // A closed child counts itself only. For example, an open child with two children plus a closed
  // child with three gives 4.
  for (const auto& child : FChildren) count += 1 + (child->FOpened ? child->Count() : 0);
  return count;
}

// A closed entry's Count is negative: the number it would show when opened.
void TPdfOutlineEntry::Save() {
  TPdfDictionary& data = *Data();
  data.AddItem(u"Title", TPdfText::CreateText(FTitle));
  // Every entry saved here has a parent; the root overrides Save.
  data.AddItem(u"Parent", *FParent->Data());
  if (TPdfOutlineEntry* prev = Prev()) data.AddItem(u"Prev", *prev->Data());
  if (TPdfOutlineEntry* next = Next()) data.AddItem(u"Next", *next->Data());
  if (FDest) data.AddItem(u"Dest", FDest->GetValue());
  if (!FChildren.empty()) data.AddNumberItem(u"Count", FOpened ? Count() : -Count());
  SaveChildren();
}

void TPdfOutlineEntry::SaveChildren() {
  if (FChildren.empty()) return;
  // The links are written before the children save, and the children save in list order.
  Data()->AddItem(u"First", *First()->Data());
  Data()->AddItem(u"Last", *Last()->Data());
  for (const auto& child : FChildren) child->Save();
}

TPdfOutlineRoot::TPdfOutlineRoot(TPdfXref& AXref) : TPdfOutlineEntry(nullptr, AXref) {
  Data()->AddNameItem(u"Type", u"Outlines");
  // The root is open, so its Count covers every entry a viewer shows at the top level and below
  // opened entries.
  SetOpened(true);
}

void TPdfOutlineRoot::Save() {
  // The root writes no Title, Parent or sibling links, only Count and its children's links.
  Data()->AddNumberItem(u"Count", Count());
  SaveChildren();
}

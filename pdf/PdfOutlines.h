#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pdf/PdfDoc.h"

// Destinations and outlines: part of the document model for callers that
// want bookmarks or an opening view; the list report uses neither.

enum TPdfDestinationType { dtXYZ, dtFit, dtFitH, dtFitV, dtFitR, dtFitB, dtFitBH, dtFitBV };
constexpr int kPdfMaxZoom = 10;

// A view of one page, written as an explicit destination array, e.g.
// "[4 0 R /XYZ 0 842 1 ]". Made on the canvas's current page.
class TPdfDestination : public TObject {
public:
  explicit TPdfDestination(TPdfDoc& APdfDoc);
  TPdfDictionary& Page() const { return *FPage; }
  TPdfDestinationType DestinationType() const { return FDestinationType; }
  void SetDestinationType(TPdfDestinationType Value) { FDestinationType = Value; }
  int Left() const { return FLeft; }
  void SetLeft(int Value) { FLeft = Value; }
  int Top() const { return FTop; }
  void SetTop(int Value) { FTop = Value; }
  int Right() const { return FRight; }
  void SetRight(int Value) { FRight = Value; }
  int Bottom() const { return FBottom; }
  void SetBottom(int Value) { FBottom = Value; }
  double Zoom() const { return FZoom; }
  void SetZoom(double Value);  // 0 (keep the viewer's zoom) to kPdfMaxZoom
  std::unique_ptr<TPdfArray> GetValue() const;

private:
  TPdfDictionary* FPage;
  TPdfObjectMgr* FObjectMgr;
  TPdfDestinationType FDestinationType = dtXYZ;
  int FLeft = -1, FTop = -1, FRight = -1, FBottom = -1;
  double FZoom = 1;
};

// One bookmark. Entries own their children; the links between them (Parent,
// First, Last, Prev, Next, Count) are written into the dictionaries by Save,
// which the document runs before it writes the file.
class TPdfOutlineEntry : public TPdfDictionaryWrapper {
public:
  ~TPdfOutlineEntry() override;
  static TPdfOutlineEntry* CreateEntry(TPdfOutlineEntry* AParent);
  TPdfOutlineEntry* AddChild() { return CreateEntry(this); }

  TPdfOutlineEntry* Parent() const { return FParent; }
  TPdfOutlineEntry* First() const { return FChildren.empty() ? nullptr : FChildren.front().get(); }
  TPdfOutlineEntry* Last() const { return FChildren.empty() ? nullptr : FChildren.back().get(); }
  TPdfOutlineEntry* Prev() const;
  TPdfOutlineEntry* Next() const;
  const std::u16string& Title() const { return FTitle; }
  void SetTitle(std::u16string Value) { FTitle = std::move(Value); }
  TPdfDestination* Dest() const { return FDest; }
  void SetDest(TPdfDestination* Value) { FDest = Value; }
  bool Opened() const { return FOpened; }
  void SetOpened(bool Value) { FOpened = Value; }
  // Descendants a viewer shows when this entry is open.
  int Count() const;
  virtual void Save();

protected:
  TPdfOutlineEntry(TPdfOutlineEntry* AParent, TPdfXref& AXref);
  void SaveChildren();
  TPdfXref& FXref;

private:
  int SiblingIndex() const;
  TPdfOutlineEntry* FParent;
  std::vector<std::unique_ptr<TPdfOutlineEntry>> FChildren;
  std::u16string FTitle;
  TPdfDestination* FDest = nullptr;
  bool FOpened = false;
};

// The outline dictionary the catalog's Outlines entry refers to.
class TPdfOutlineRoot : public TPdfOutlineEntry {
public:
  explicit TPdfOutlineRoot(TPdfXref& AXref);
  void Save() override;
};

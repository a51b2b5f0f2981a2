/*
 * Checks the navigation parts of TPdfDoc. Destinations point at a page with a view type, and the
 * outline tree links entries by Parent, Prev, Next, First and Last with counts of visible entries.
 * The catalog carries the layout, page mode, viewer preferences and open action, and annotations
 * are added to the current page. Results are compared as direct serialized values after
 * SaveToStream fixes the object numbers.
 */
#include "pdf/PdfOutlines.h"

#include <gtest/gtest.h>

#include "pdf/PdfCanvas.h"
#include "tests/pdf/PdfReadBack.h"
#include "tests/support/FakePlatform.h"

namespace {

// Writes the value without an object header, so a dictionary shows its references as "N 0 R".
std::string Direct(TPdfObject& object) {
  TMemoryStream out;
  object.WriteDirect(out);
  return out.Bytes();
}

class PdfOutlinesTest : public testing::Test {
protected:
  FakePlatform platform;
  TPdfDoc doc;
};

}  // namespace

TEST_F(PdfOutlinesTest, DestinationsNameAPageAndAView) {
  doc.NewDoc();
  // A destination needs a current page: object 4 here.
  EXPECT_THROW(doc.CreateDestination(), EPdfInvalidOperation);  // no page yet
  doc.AddPage();
  TPdfDestination* dest = doc.CreateDestination();
  dest->SetLeft(0);
  dest->SetTop(842);
  // By default the view is XYZ at zoom 1, with left and top as set.
  EXPECT_EQ(Direct(*dest->GetValue()), "[4 0 R /XYZ 0 842 1 ]");
  struct Case {
    TPdfDestinationType type;
    const char* written;
  };
  // Right and bottom are used only by FitR, and FitR writes them in the order left, bottom, right,
  // top.
  dest->SetRight(596);
  dest->SetBottom(10);
  const Case cases[] = {{dtFit, "[4 0 R /Fit ]"},         {dtFitH, "[4 0 R /FitH 842 ]"},
                        {dtFitV, "[4 0 R /FitV 0 ]"},     {dtFitR, "[4 0 R /FitR 0 10 596 842 ]"},
                        {dtFitB, "[4 0 R /FitB ]"},       {dtFitBH, "[4 0 R /FitBH 842 ]"},
                        {dtFitBV, "[4 0 R /FitBV 0 ]"}};
  for (const Case& c : cases) {
    dest->SetDestinationType(c.type);
    EXPECT_EQ(Direct(*dest->GetValue()), c.written);
  }
  try {
    // Zoom must stay within 0 to 10. Both refused values leave the zoom at 1.
    dest->SetZoom(-0.5);
    FAIL();
  } catch (const EPdfInvalidValue& e) {
    EXPECT_EQ(e.Message(), u"Zoom property cannot set to under 0.");
  }
  try {
    dest->SetZoom(11);
    FAIL();
  } catch (const EPdfInvalidValue& e) {
    EXPECT_EQ(e.Message(), u"Zoom property cannot set to over 10.");
  }
  EXPECT_EQ(dest->Zoom(), 1);
}

TEST_F(PdfOutlinesTest, OutlineTreeLinksAndCounts) {
  // Set before NewDoc, so the outline root is created as object 2, right after the catalog.
  doc.SetUseOutlines(true);
  doc.NewDoc();
  doc.AddPage();
  TPdfOutlineRoot& root = doc.OutlineRoot();
  EXPECT_EQ(root.Data()->ObjectNumber(), 2);  // right after the catalog
  TPdfOutlineEntry* a = root.AddChild();
  TPdfOutlineEntry* b = root.AddChild();
  TPdfOutlineEntry* b1 = b->AddChild();
  a->SetTitle(u"A");
  b->SetTitle(u"目次");
  b1->SetTitle(u"B1");
  b1->SetDest(doc.CreateDestination());
  EXPECT_EQ(a->Next(), b);
  EXPECT_EQ(b->Prev(), a);
  EXPECT_EQ(a->Prev(), nullptr);
  // Count counts visible entries: a and b. b1 counts only once b is opened, which gives 3.
  EXPECT_EQ(root.Count(), 2);  // b is closed
  b->SetOpened(true);
  EXPECT_EQ(root.Count(), 3);
  EXPECT_THROW(TPdfOutlineEntry::CreateEntry(nullptr), EPdfInvalidOperation);
  TMemoryStream out;
  doc.SaveToStream(out);
  // After saving, a, b and b1 are objects 8, 9 and 10, and the page is object 5.
  EXPECT_EQ(Direct(*root.Data()), "<<\r\n/Type /Outlines\r\n/Count 3\r\n/First 8 0 R\r\n/Last 9 0 R\r\n>>");
  EXPECT_EQ(Direct(*b->Data()),
            "<<\r\n/Title <FEFF76EE6B21>\r\n/Parent 2 0 R\r\n/Prev 8 0 R\r\n/Count 1\r\n/First 10 0 R\r\n/Last 10 0 R\r\n>>");
  // The destination's unset left and top are written as -1.
  EXPECT_EQ(Direct(*b1->Data()), "<<\r\n/Title (B1)\r\n/Parent 9 0 R\r\n/Dest [5 0 R /XYZ -1 -1 1 ]\r\n>>");
  // Checks that the saved file's cross-reference table reads back.
  ReadBackXref(out.Bytes());
}

TEST_F(PdfOutlinesTest, CatalogViewerEntriesAndOpenAction) {
  doc.NewDoc();
  doc.AddPage();
  TPdfCatalog& root = doc.Root();
  // A new catalog starts with the single-page layout.
  EXPECT_EQ(root.PageLayout(), plSinglePage);
  root.SetPageLayout(plTwoColumnLeft);
  root.SetPageMode(pmFullScreen);
  root.SetNonFullScreenPageMode(pmUseThumbs);
  root.SetViewerPreference(vpHideToolbar | vpCenterWindow);
  EXPECT_EQ(root.PageLayout(), plTwoColumnLeft);
  EXPECT_EQ(root.PageMode(), pmFullScreen);
  EXPECT_EQ(root.NonFullScreenPageMode(), pmUseThumbs);
  EXPECT_EQ(root.ViewerPreference(), unsigned(vpHideToolbar | vpCenterWindow));
  TPdfDestination* dest = doc.CreateDestination();
  dest->SetDestinationType(dtFit);
  root.SetOpenAction(dest);
  TMemoryStream out;
  doc.SaveToStream(out);
  // NonFullScreenPageMode is written inside ViewerPreferences, next to the two flags that were
  // set.
  EXPECT_EQ(Direct(*root.Data()),
            "<<\r\n/Type /Catalog\r\n/Pages 3 0 R\r\n/PageLayout /TwoColumnLeft\r\n/PageMode /FullScreen\r\n"
            "/ViewerPreferences <<\r\n/NonFullScreenPageMode /UseThumbs\r\n/HideToolbar true\r\n/CenterWindow true\r\n"
            ">>\r\n/OpenAction [4 0 R /Fit ]\r\n>>");
  // A null open action removes the entry when the document is next saved.
  root.SetOpenAction(nullptr);
  doc.SaveToStream(out);
  EXPECT_EQ(root.Data()->ValueByName(u"OpenAction"), nullptr);
  TPdfDictionary notPages;
  // An empty dictionary is refused as the pages node.
  EXPECT_THROW(root.SetPages(notPages), EPdfInvalidValue);
}

TEST_F(PdfOutlinesTest, AnnotationsJoinTheCurrentPage) {
  try {
    // Without NewDoc there is no document, so the call raises this message.
    doc.CreateAnnotation(asTextNotes, MakePdfRect(0, 0, 1, 1));
    FAIL();
  } catch (const EPdfInvalidOperation& e) {
    EXPECT_EQ(e.Message(), u"AddAnotation --document is null.");
  }
  doc.NewDoc();
  doc.AddPage();
  TPdfDictionary* note = doc.CreateAnnotation(asTextNotes, MakePdfRect(10, 100, 50.5f, 80));
  doc.CreateAnnotation(asLink, MakePdfRect(0, 20, 20, 0));
  // The rect is written lower corner first: (10,100)–(50.5,80) becomes [10 80 50.5 100].
  EXPECT_EQ(Direct(*note), "<<\r\n/Type /Annot\r\n/Subtype /Text\r\n/Rect [10 80 50.5 100 ]\r\n>>");
  // Both annotations, objects 7 and 8, are added to the current page's Annots array in the order
  // they were created.
  EXPECT_EQ(Direct(*doc.Canvas().Page().ValueByName(u"Annots")), "[7 0 R 8 0 R ]");
}

#include "mainwindow/FormServices.h"

#include "inventory/ColumnSchema.h"
#include "startup/Format.h"
#include "startup/Platform.h"
#include "startup/Text.h"

// Stand-in until the shared row building, column layouts and settings file
// are merged: the same steps in their simplest form, settings in memory.
namespace {

int savedLayout = 0;
std::u16string acquisitionTime;

void Arrange(const TListView& list, TListItem& row) {
  if (!row.RowValues) row.RowValues = std::make_shared<TRowValues>(row.SubItems);
  const TRowValues& v = *row.RowValues;
  row.SubItems.clear();
  for (size_t c = 1; c < list.Columns.size(); ++c) {
    int k = SchemaIndexOf(list.Columns[c].Caption);
    if (k > 0 && static_cast<size_t>(k - 1) < v.size()) row.SubItems.push_back(v[k - 1]);
  }
  row.SubItems.push_back(v[v.size() - 2]);
  row.SubItems.push_back(v[v.size() - 1]);
}

}  // namespace

bool BuildListingRow(TListView& list, const TListingEventArgs& a, bool showUpdates, bool rowNumbers) {
  if (!PassesListingFilter(a, showUpdates)) return false;
  TListItem& row = list.AddItem();
  row.Caption = a.DisplayName;
  row.SubItems = {a.Version,      a.Publisher,   a.InstallDate,      a.SizeMB,          a.LastUsed,    a.TimesUsed,
                  a.ProductID,    a.RegisteredOwner, a.RegisteredCompany, a.Language, a.SupportUrl,  a.SupportTelephone,
                  a.HelpLink,     a.InstallLocation, a.InstallSource, a.Contact,      a.Comments,    a.Image,
                  a.ReadmeUrl,    a.UpdateInfoUrl, a.Size,           a.Image2};
  row.ImageIndex = list.SmallImages.Add(a.Bitmap ? *a.Bitmap : TBitmap::Create(16, 16));
  if (list.Items.size() == 1) acquisitionTime = FormatDateTime(Platform().Now());
  const std::u16string key = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  row.SubItems.push_back(Platform().ComputerName());
  for (auto name : {u"ProductName", u"CSDVersion", u"RegisteredOwner", u"RegisteredOrganization"})
    row.SubItems.push_back(Platform().MachineRegistryString(key, name));
  row.SubItems.push_back(acquisitionTime);
  row.SubItems.push_back(u"");
  row.SubItems.push_back(a.DisplayName + u"\t" + a.Version);
  row.SubItems.push_back(UIntToStr(a.PossibleActions));
  Arrange(list, row);
  if (rowNumbers) row.Indent = 2;
  return true;
}

void ApplyLayout(TListView& list, int mode) {
  if (mode == -1) mode = savedLayout;
  else savedLayout = mode;
  const size_t count = mode == 0 ? 7 : mode == 1 ? 30 : mode == 2 ? 3 : 0;
  list.Columns.clear();
  for (size_t i = 0; i < count; ++i) {
    const auto& c = SchemaColumns()[i];
    list.Columns.push_back({c.Caption, c.Width, ColumnAlignment(c.Caption)});
  }
  for (auto& row : list.Items) Arrange(list, row);
}

int SavedLayout() { return savedLayout; }
bool SavedRowNumbers() { return false; }

std::u16string OSVersionText() {
  unsigned major = 0, minor = 0;
  if (!Platform().OSVersion(major, minor)) return {};
  return UIntToStr(major) + u"." + UIntToStr(minor);
}

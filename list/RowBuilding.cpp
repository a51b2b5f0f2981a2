#include "list/RowBuilding.h"

#include "base/Format.h"
#include "base/Platform.h"
#include "base/Text.h"
#include "list/ColumnSchema.h"

namespace {

std::u16string acquisitionTime;
constexpr size_t RecordValueCount = 22;

std::vector<std::u16string> RecordValues(const TApplicationRecord& a) {
  return {a.Version,  a.Publisher,        a.InstallDate, a.SizeMB,          a.LastUsed,      a.TimesUsed,
          a.ProductID, a.RegisteredOwner, a.RegisteredCompany, a.Language, a.SupportUrl,    a.SupportTelephone,
          a.HelpLink, a.InstallLocation,  a.InstallSource, a.Contact,       a.Comments,      a.Image,
          a.ReadmeUrl, a.UpdateInfoUrl,   a.Size,        a.Image2};
}

// For each column from the second on, the RowValues entry it shows (-1: none).
std::vector<int> ColumnSources(const TListStore& list) {
  std::vector<int> sources;
  for (size_t c = 1; c < list.Columns.size(); ++c) {
    int k = SchemaIndexOf(list.Columns[c].Caption);
    sources.push_back(k > 0 ? k - 1 : -1);
  }
  return sources;
}

void Arrange(const std::vector<int>& sources, TListItem& row) {
  if (!row.RowValues) row.RowValues = std::make_shared<TRowValues>(row.SubItems);
  const TRowValues& all = *row.RowValues;
  row.SubItems.clear();
  for (int k : sources)
    if (k >= 0) row.SubItems.push_back(static_cast<size_t>(k) < all.size() ? all[k] : std::u16string());
  for (size_t i = all.size() < 2 ? 0 : all.size() - 2; i < all.size(); ++i) row.SubItems.push_back(all[i]);
}

}  // namespace

const std::u16string& AcquisitionTime() { return acquisitionTime; }

TListItem* AddRecordRow(TListStore& list, const TApplicationRecord& args, bool showUpdates, bool numbered,
                        const TMachineValues& machine) {
  if (!PassesListingFilter(args, showUpdates)) return nullptr;
  TListItem& row = list.AddItem();
  row.Caption = args.DisplayName;
  row.SubItems = RecordValues(args);
  row.ImageIndex = list.SmallImages.Add(args.Bitmap ? *args.Bitmap : TBitmap::Create(16, 16));
  row.SubItems.push_back(args.DisplayName + u"\t" + args.Version);
  row.SubItems.push_back(UIntToStr(args.PossibleActions));
  AppendMachineValues(list, row, machine);
  ArrangeRowValues(list, row);
  if (numbered) row.Indent = 2;
  return &row;
}

void AppendMachineValues(const TListStore& list, TListItem& row, const TMachineValues& m) {
  if (list.Items.size() == 1) acquisitionTime = FormatDateTime(Platform().Now());
  const std::u16string machine[] = {m.ComputerName,    m.ProductName,           m.CSDVersion, m.RegisteredOwner,
                                    m.RegisteredOrganization, acquisitionTime, u""};
  size_t at = std::min(RecordValueCount, row.SubItems.size());
  row.SubItems.insert(row.SubItems.begin() + static_cast<long>(at), std::begin(machine), std::end(machine));
}

void ArrangeRowValues(const TListStore& list, TListItem& row) { Arrange(ColumnSources(list), row); }

void ArrangeAllRows(TListStore& list) {
  std::vector<int> sources = ColumnSources(list);
  for (auto& row : list.Items) Arrange(sources, row);
  if (list.SavedItems)
    for (auto& row : *list.SavedItems) Arrange(sources, row);
}

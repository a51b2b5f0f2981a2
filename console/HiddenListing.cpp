#include "console/HiddenListing.h"

#include "base/JsonWriter.h"

namespace {

// The list keeps its values by schema column: its four columns take the
// slots of columns that this list does not have, under captions of their
// own.
struct THiddenColumn {
  const char16_t* Caption;
  TColumnId Slot;
  int Width;
};
constexpr THiddenColumn HiddenColumns[] = {
    {u"場所", TColumnId::InstallLocation, 100},
    {u"キー名", TColumnId::ProductID, 180},
    {u"表示名", TColumnId::DisplayName, 240},
    {u"非表示の理由", TColumnId::Remarks, 340},
};

}  // namespace

TListStore HiddenEntriesList(const std::vector<THiddenEntry>& hidden) {
  TListStore list;
  for (const auto& c : HiddenColumns) {
    TListColumn& column = list.Columns.emplace_back(c.Caption, c.Width);
    column.Id = c.Slot;
  }
  for (const auto& entry : hidden) {
    TListItem& row = list.AddItem();
    row.Value(TColumnId::InstallLocation) = PlaceText(entry.Place);
    row.Value(TColumnId::ProductID) = entry.KeyName;
    row.Value(TColumnId::DisplayName) = entry.DisplayName;
    row.Value(TColumnId::Remarks) = ReasonText(entry);
  }
  return list;
}

std::string HiddenEntriesJson(const TJsonRun& run, const std::vector<THiddenEntry>& hidden) {
  TJsonWriter out(2);
  BeginJsonDocument(out, run);
  out.Key(u"hiddenEntries");
  out.BeginArray();
  for (const auto& entry : hidden) {
    out.BeginObject();
    out.Key(u"root");
    out.String(PlaceRoot(entry.Place));
    out.Key(u"view");
    out.StringOrNull(PlaceView(entry.Place));
    out.Key(u"keyName");
    out.String(entry.KeyName);
    out.Key(u"displayName");
    out.StringOrNull(entry.DisplayName);
    out.Key(u"reason");
    out.String(ReasonCode(entry.Reason));
    out.Key(u"reasonText");
    out.String(ReasonText(entry));
    out.Key(u"parent");
    out.StringOrNull(entry.Reason == THiddenReason::UpdateOfParent ? entry.Detail : u"");
    out.Key(u"patchInstalled");
    out.StringOrNull(entry.Reason == THiddenReason::InstallerPatch ? entry.Detail : u"");
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  return out.Bytes();
}

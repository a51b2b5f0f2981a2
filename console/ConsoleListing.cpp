#include "console/ConsoleListing.h"

#include "base/Platform.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "list/ColumnSchema.h"
#include "list/CsvText.h"
#include "list/RowBuilding.h"

namespace {

void AddSchemaColumns(TListStore& list) {
  for (const auto& column : SchemaColumns())
    list.Columns.push_back({column.Caption, column.Width, ColumnAlignment(column.Caption)});
}

class ListingScope {
public:
  explicit ListingScope(IConsoleHost& host) : host_(host) { host_.BeginListing(); }
  ~ListingScope() { host_.EndListing(); }
  ListingScope(const ListingScope&) = delete;
  ListingScope& operator=(const ListingScope&) = delete;

private:
  IConsoleHost& host_;
};

// The applications, then (updates) the Windows updates into the same list,
// so the update collector sees which updates are listed already.
void Collect(IConsoleHost& host, TListStore& list, bool withUpdates) {
  TListingEvent onListing = [&list, withUpdates](TObject*, const TListingEventArgs& args) {
    AddRecordRow(list, args, withUpdates, false);
  };
  ListingScope scope(host);
  host.ListApplications(onListing);
  if (!withUpdates) return;
  TWindowsUpdates updates;
  host.PrepareUpdates(updates);
  updates.TargetList = &list;
  updates.OnListing = onListing;
  updates.List();
}

// A custom layout with nothing saved falls back to the standard one.
int ConsoleLayout(int chosen) {
  if (chosen == layout::Custom && GetSettingsFile().ReadSectionValues(u"Column").empty()) return layout::Standard;
  return chosen;
}

}  // namespace

TConsoleSwitches ParseConsoleSwitches(const std::vector<std::u16string>& args) {
  TConsoleSwitches s;
  for (const auto& arg : args) {
    if (SameText(arg, u"/r")) s.Console = true;
    else if (SameText(arg, u"/ru")) s.Console = s.Updates = true;
    else if (SameText(arg, u"/nh")) s.NoHeader = true;
    else if (SameText(arg, u"/vw")) s.Layout = layout::AllColumns;
    else if (SameText(arg, u"/vk")) s.Layout = layout::Simple;
    else if (SameText(arg, u"/vc")) s.Layout = layout::Custom;
    else if (SameText(arg, u"/vn")) s.Numbered = true;
  }
  return s;
}

TConsoleRun WriteConsoleListing(const std::vector<std::u16string>& args, IConsoleHost& host) {
  TConsoleSwitches s = ParseConsoleSwitches(args);
  bool numbered = GetSettingsFile().ReadBool(u"Option", u"Number", false) || s.Numbered;
  if (!s.Console) return TConsoleRun::NotConsole;

  TListStore list;
  AddSchemaColumns(list);
  ApplyColumnLayout(list, ConsoleLayout(s.Layout));
  Collect(host, list, s.Updates);
  list.Sort([](const TListItem& a, const TListItem& b) { return Platform().CompareLocale(a.Caption, b.Caption); });
  std::string bytes = CsvBytes(CsvLines(list, numbered, !s.NoHeader));
  return host.WriteOutput(bytes) ? TConsoleRun::Written : TConsoleRun::OutputFailed;
}

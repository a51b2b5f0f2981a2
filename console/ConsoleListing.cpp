#include "console/ConsoleListing.h"

#include "base/AppMessage.h"
#include "base/Exception.h"
#include "base/Files.h"
#include "base/Platform.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "list/ColumnSchema.h"
#include "list/CsvText.h"
#include "list/RowBuilding.h"

namespace {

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
// so the update collector sees which updates are listed already. Numbered
// rows carry the row-number mark, which the PDF report draws.
void Collect(IConsoleHost& host, TListStore& list, bool withUpdates, bool numbered,
             const IConsoleHost::TApplicationsRun& run) {
  ListingScope scope(host);
  const TMachineValues machine = ReadMachineValues();
  TListingEvent onListing = [&list, withUpdates, numbered, &machine](TObject*, const TApplicationRecord& args) {
    AddRecordRow(list, args, withUpdates, numbered, machine);
  };
  host.ListApplications(onListing, run);
  if (!withUpdates) return;
  TWindowsUpdates updates;
  host.PrepareUpdates(updates);
  updates.TargetList = &list;
  updates.OnListing = onListing;
  updates.List();
}

// A custom layout with nothing saved falls back to the standard one.
TColumnLayout ConsoleLayout(TColumnLayout chosen) {
  if (chosen == TColumnLayout::Custom && GetSettingsFile().ReadSectionValues(u"Column").empty())
    return TColumnLayout::Standard;
  return chosen;
}

bool IsSwitch(const std::u16string& arg) {
  for (const char16_t* s : {u"/r", u"/ru", u"/nh", u"/vw", u"/vk", u"/vc", u"/vn", u"/s", u"/u8"})
    if (SameText(arg, s)) return true;
  return false;
}

bool IsPdfName(const std::u16string& name) { return EndsWithText(name, u".pdf"); }

// An error message as one line of standard error.
std::u16string OneLine(std::u16string_view message) {
  std::u16string line;
  for (char16_t c : message) {
    if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    if (c == u' ' && (line.empty() || line.back() == u' ')) continue;
    line += c;
  }
  while (!line.empty() && line.back() == u' ') line.pop_back();
  return u"duza: " + line;
}

// The list, sorted by caption as the console sorts it. Entry warnings go
// to standard error and the listing goes on.
void MakeList(IConsoleHost& host, TListStore& list, const TConsoleSwitches& s, TColumnLayout layout,
              bool numbered, bool drawIcons) {
  IConsoleHost::TApplicationsRun run;
  run.DrawIcons = drawIcons;
  run.OnWarning = [&host](const std::u16string& warning) { host.WriteError(OneLine(warning)); };
  ApplyColumnLayout(list, layout);
  Collect(host, list, s.Updates, numbered, run);
  list.SortByKey([](const TListItem& item) { return Platform().SortKey(item.Caption()); });
}

std::string CsvOutput(const TListStore& list, const TConsoleSwitches& s, bool numbered) {
  auto lines = CsvLines(list, numbered, !s.NoHeader);
  return s.Utf8 ? CsvBytesUtf8(lines) : CsvBytes(lines);
}

// "/s": the CSV, or for a name ending in ".pdf" the PDF list report of the
// layout, numbered with "/vn" as the window's is. Either is written beside
// the file and renamed over it when complete.
void WriteListingFile(IConsoleHost& host, const TConsoleSwitches& s, TColumnLayout layout, bool numbered) {
  const bool pdf = IsPdfName(s.FileName);
  TListStore list;
  MakeList(host, list, s, layout, numbered, pdf);
  if (!pdf) return WriteFileReplacing(s.FileName, CsvOutput(list, s, numbered));
  TReportWindowState state;
  state.Caption = std::u16string(ApplicationTitle);
  state.Layout = layout;
  state.List = &list;
  host.ReadMachine(state);
  WritePdfReport(state, s.FileName);
}

TConsoleRun WriteListing(IConsoleHost& host, const TConsoleSwitches& s) {
  const bool numbered = GetSettingsFile().ReadBool(u"Option", u"Number", false) || s.Numbered;
  const TColumnLayout layout = ConsoleLayout(s.Layout);
  if (s.ToFile) {
    WriteListingFile(host, s, layout, numbered);
    return TConsoleRun::Written;
  }
  TListStore list;
  MakeList(host, list, s, layout, numbered, false);
  if (host.WriteOutput(CsvOutput(list, s, numbered))) return TConsoleRun::Written;
  host.WriteError(OneLine(u"標準出力に書き込めません。"));
  return TConsoleRun::OutputFailed;
}

}  // namespace

TConsoleSwitches ParseConsoleSwitches(const std::vector<std::u16string>& args) {
  TConsoleSwitches s;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::u16string& arg = args[i];
    if (SameText(arg, u"/s")) {
      s.ToFile = true;
      s.FileName.clear();
      if (i + 1 < args.size() && !IsSwitch(args[i + 1])) s.FileName = args[++i];
    } else if (SameText(arg, u"/u8")) s.Utf8 = true;
    else if (SameText(arg, u"/r")) s.Console = true;
    else if (SameText(arg, u"/ru")) s.Console = s.Updates = true;
    else if (SameText(arg, u"/nh")) s.NoHeader = true;
    else if (SameText(arg, u"/vw")) s.Layout = TColumnLayout::AllColumns;
    else if (SameText(arg, u"/vk")) s.Layout = TColumnLayout::Simple;
    else if (SameText(arg, u"/vc")) s.Layout = TColumnLayout::Custom;
    else if (SameText(arg, u"/vn")) s.Numbered = true;
  }
  return s;
}

// A console run often has no one watching it (a startup script, a remote
// command): every error goes to standard error as one line, never to a
// message box, and the run ends with exit code 1.
TConsoleRun WriteConsoleListing(const std::vector<std::u16string>& args, IConsoleHost& host) {
  TConsoleSwitches s = ParseConsoleSwitches(args);
  if (!s.Console) return TConsoleRun::NotConsole;
  if (s.ToFile && s.FileName.empty()) {
    host.WriteError(OneLine(u"/s の後に出力するファイルの名前を指定してください。"));
    return TConsoleRun::Failed;
  }
  try {
    return WriteListing(host, s);
  } catch (const Exception& e) {
    host.WriteError(OneLine(e.Message()));
  } catch (const std::bad_alloc&) {
    host.WriteError(OneLine(u"メモリが不足しています"));
  } catch (const std::exception& e) {
    host.WriteError(OneLine(FromUtf8(e.what())));
  }
  return TConsoleRun::Failed;
}

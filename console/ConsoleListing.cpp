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
#include "list/Listing.h"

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

// The listing's rows, all at its end, into the console's list; the entry
// warnings to standard error.
class TConsoleOutput : public IListingOutput {
public:
  TConsoleOutput(IConsoleHost& host, TListStore& list) : host_(host), list_(list) {}
  bool Due(const TListingBatch&) override { return false; }
  void HandOver(TListingBatch batch) override {
    for (const auto& warning : batch.Warnings) host_.WriteError(OneLine(warning));
    AppendBatch(list_, std::move(batch));
  }

private:
  IConsoleHost& host_;
  TListStore& list_;
};

// The host's collectors as the listing runs them: the installed
// applications (with icons only for a PDF), the updates as "/ru" asks.
TListingSources ConsoleSources(IConsoleHost& host, bool drawIcons) {
  TListingSources sources;
  sources.Applications = [&host, drawIcons](const TListingEvent& listener, const TEntryWarning& warn) {
    IConsoleHost::TApplicationsRun run;
    run.DrawIcons = drawIcons;
    run.OnWarning = warn;
    host.ListApplications(listener, run);
  };
  sources.Updates = [&host](const std::vector<std::u16string>& listed, const TListingEvent& listener) {
    TWindowsUpdates updates;
    host.PrepareUpdates(updates);
    updates.ListedNames = &listed;
    updates.OnListing = listener;
    updates.List();
  };
  return sources;
}

// The list, sorted by caption as the console sorts it. Numbered rows carry
// the row-number mark, which the PDF report draws.
void MakeList(IConsoleHost& host, TListStore& list, const TConsoleSwitches& s, TColumnLayout layout,
              bool numbered, bool drawIcons) {
  ApplyColumnLayout(list, layout);
  {
    ListingScope scope(host);
    TConsoleOutput output(host, list);
    RunListing(ConsoleSources(host, drawIcons), {s.Updates, numbered}, output);
  }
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
  TReportSource state;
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

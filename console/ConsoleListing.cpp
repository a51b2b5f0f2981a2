#include "console/ConsoleListing.h"

#include <optional>

#include "base/AppMessage.h"
#include "base/Exception.h"
#include "base/Files.h"
#include "base/PhaseTimes.h"
#include "base/Platform.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "list/ColumnSchema.h"
#include "list/CsvText.h"
#include "list/JsonListing.h"
#include "list/Listing.h"
#include "console/HiddenListing.h"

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
  for (const char16_t* s : {u"/r", u"/ru", u"/rh", u"/nh", u"/vw", u"/vk", u"/vc", u"/vn", u"/s", u"/u8", u"/j", u"/au", u"/o"})
    if (SameText(arg, s)) return true;
  return false;
}

bool IsPdfName(const std::u16string& name) { return EndsWithText(name, u".pdf"); }

// The time of the run in ISO 8601 with its UTC offset: the listing's own
// (as the rows show it), or now when it listed nothing.
std::u16string RunTime(const std::u16string& listingTime) {
  auto t = ParseRowDateTime(listingTime);
  return IsoDateTime(t ? *t : Platform().Now(), Platform().UtcOffsetMinutes());
}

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
// warnings to standard error, and kept for a JSON document.
class TConsoleOutput : public IListingOutput {
public:
  TConsoleOutput(IConsoleHost& host, TListStore& list) : host_(host), list_(list) {}
  bool Due(const TListingBatch&) override { return false; }
  void HandOver(TListingBatch batch) override {
    for (const auto& warning : batch.Warnings) host_.WriteError(OneLine(warning));
    Warnings.insert(Warnings.end(), batch.Warnings.begin(), batch.Warnings.end());
    AppendBatch(list_, std::move(batch));
  }
  std::vector<std::u16string> Warnings;

private:
  IConsoleHost& host_;
  TListStore& list_;
};

// The host's collectors as the listing runs them: the installed
// applications (with icons only for a PDF), every user's with "/au", the
// updates as "/ru" asks; with "/o" the other Windows' applications and
// every user's, and no updates (this system's are not that one's). The rows
// made before the updates are the applications': `applicationRows` counts
// them.
TListingSources ConsoleSources(IConsoleHost& host, bool drawIcons, bool allUsers, TOtherWindows* other,
                               size_t* applicationRows = nullptr) {
  TListingSources sources;
  if (other) {
    sources.Applications = [other](const TListingEvent& listener, const TEntryWarning& warn) {
      other->ListApplications(listener, warn);
    };
    return sources;
  }
  sources.Applications = [&host, drawIcons](const TListingEvent& listener, const TEntryWarning& warn) {
    IConsoleHost::TApplicationsRun run;
    run.DrawIcons = drawIcons;
    run.OnWarning = warn;
    host.ListApplications(listener, run);
  };
  if (allUsers)
    sources.Applications = [&host, drawIcons, machine = sources.Applications](const TListingEvent& listener,
                                                                              const TEntryWarning& warn) {
      auto users = host.UserSources(drawIcons);
      if (!users) return machine(listener, warn);
      ListEveryUsersApplications(machine, *users, listener, warn);
    };
  sources.Updates = [&host, applicationRows](const std::vector<std::u16string>& listed, const TListingEvent& listener) {
    if (applicationRows) *applicationRows = listed.size();
    TWindowsUpdates updates;
    host.PrepareUpdates(updates);
    updates.ListedNames = &listed;
    updates.OnListing = listener;
    updates.List();
  };
  return sources;
}

void SortByCaption(TListStore& list) {
  list.SortByKey([](const TListItem& item) { return Platform().SortKey(item.Caption()); });
}

// The list, sorted by caption as the console sorts it. Numbered rows carry
// the row-number mark, which the PDF report draws.
void MakeList(IConsoleHost& host, TListStore& list, const TConsoleSwitches& s, TColumnLayout layout,
              bool numbered, bool drawIcons, TOtherWindows* other) {
  list.AccountColumn = s.AllUsers || other;
  ApplyColumnLayout(list, layout);
  {
    TPhaseScope phase(TPhase::Entries);
    ListingScope scope(host);
    TConsoleOutput output(host, list);
    RunListing(ConsoleSources(host, drawIcons, s.AllUsers, other), {s.Updates && !other, numbered}, output);
  }
  TPhaseScope phase(TPhase::Sorting);
  SortByCaption(list);
}

// Every column whatever the layout; with "/ru" the updates in a list of
// their own, each list sorted by caption.
std::string JsonOutput(IConsoleHost& host, const TConsoleSwitches& s, TOtherWindows* other) {
  TListStore applications, updates;
  applications.AccountColumn = s.AllUsers || other;
  size_t applicationRows = 0;
  TJsonRun run;
  run.Format = u"duza-listing";
  if (other) run.System = u"offline";
  if (s.AllUsers || other) run.Users = u"all";
  {
    ListingScope scope(host);
    TConsoleOutput output(host, applications);
    RunListing(ConsoleSources(host, false, s.AllUsers, other, &applicationRows), {s.Updates && !other, false}, output);
    run.Warnings = std::move(output.Warnings);
  }
  if (s.Updates) {
    auto& rows = applications.Items;
    updates.Items.assign(std::make_move_iterator(rows.begin() + static_cast<ptrdiff_t>(applicationRows)),
                         std::make_move_iterator(rows.end()));
    rows.resize(applicationRows);
    SortByCaption(updates);
  }
  SortByCaption(applications);
  run.Machine = ReadMachineValues();
  run.AcquisitionTime = RunTime(applications.AcquisitionTime.empty() ? updates.AcquisitionTime : applications.AcquisitionTime);
  return ListingJson(run, applications, s.Updates ? &updates : nullptr);
}

std::string CsvOutput(const TListStore& list, const TConsoleSwitches& s, bool numbered) {
  TPhaseScope phase(TPhase::Text);
  auto lines = CsvLines(list, numbered, !s.NoHeader);
  return s.Utf8 ? CsvBytesUtf8(lines) : CsvBytes(lines);
}

// "/s": the CSV, or for a name ending in ".pdf" the PDF list report of the
// layout, numbered with "/vn" as the window's is. Either is written beside
// the file and renamed over it when complete.
void WriteListingFile(IConsoleHost& host, const TConsoleSwitches& s, TColumnLayout layout, bool numbered,
                      TOtherWindows* other) {
  const bool pdf = IsPdfName(s.FileName);
  TListStore list;
  MakeList(host, list, s, layout, numbered, pdf, other);
  if (!pdf) return WriteFileReplacing(s.FileName, CsvOutput(list, s, numbered));
  TReportSource state;
  state.Caption = std::u16string(ApplicationTitle);
  state.Layout = layout;
  state.List = &list;
  host.ReadMachine(state);
  WritePdfReport(state, s.FileName);
}

// To the "/s" file (written beside it and renamed over it when complete),
// else to standard output.
TConsoleRun Deliver(IConsoleHost& host, const TConsoleSwitches& s, const std::string& bytes) {
  TPhaseScope phase(TPhase::Writing);
  if (s.ToFile) {
    WriteFileReplacing(s.FileName, bytes);
    return TConsoleRun::Written;
  }
  if (host.WriteOutput(bytes)) return TConsoleRun::Written;
  host.WriteError(OneLine(u"標準出力に書き込めません。"));
  return TConsoleRun::OutputFailed;
}

// "/rh": the keys in CSV, JSON or (for a "/s" name ending in ".pdf") the
// PDF list report.
TConsoleRun WriteHiddenListing(IConsoleHost& host, const TConsoleSwitches& s) {
  std::vector<THiddenEntry> hidden;
  {
    ListingScope scope(host);
    hidden = host.ListHiddenEntries(s.Updates);
  }
  if (s.Json) {
    TJsonRun run;
    run.Format = u"duza-hidden-entries";
    run.Machine = ReadMachineValues();
    run.AcquisitionTime = RunTime({});
    return Deliver(host, s, HiddenEntriesJson(run, hidden));
  }
  TListStore list = HiddenEntriesList(hidden);
  if (s.ToFile && IsPdfName(s.FileName)) {
    TReportSource state;
    state.Caption = HiddenEntriesTitle;
    state.Layout = TColumnLayout::Custom;
    state.List = &list;
    host.ReadMachine(state);
    WritePdfReport(state, s.FileName);
    return TConsoleRun::Written;
  }
  return Deliver(host, s, CsvOutput(list, s, s.Numbered));
}

TConsoleRun WriteListing(IConsoleHost& host, const TConsoleSwitches& s) {
  if (s.Hidden) return WriteHiddenListing(host, s);
  const bool numbered = GetSettingsFile().ReadBool(u"Option", u"Number", false) || s.Numbered;
  const TColumnLayout layout = ConsoleLayout(s.Layout);
  // Another Windows answers for the machine (its name, its registration)
  // until the list and its report are made.
  std::unique_ptr<TOtherWindows> other;
  std::optional<TOtherWindowsPlatform> otherMachine;
  if (s.Other) {
    other = std::make_unique<TOtherWindows>(s.OtherWindows);
    host.PrepareOtherWindows(*other, s.ToFile && IsPdfName(s.FileName));
    otherMachine.emplace(*other);
  }
  if (s.Json) return Deliver(host, s, JsonOutput(host, s, other.get()));
  if (s.ToFile) {
    WriteListingFile(host, s, layout, numbered, other.get());
    return TConsoleRun::Written;
  }
  TListStore list;
  MakeList(host, list, s, layout, numbered, false, other.get());
  return Deliver(host, s, CsvOutput(list, s, numbered));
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
    } else if (SameText(arg, u"/o")) {
      s.Other = true;
      s.OtherWindows.clear();
      if (i + 1 < args.size() && !IsSwitch(args[i + 1])) s.OtherWindows = args[++i];
    } else if (SameText(arg, u"/u8")) s.Utf8 = true;
    else if (SameText(arg, u"/j")) s.Json = true;
    else if (SameText(arg, u"/rh")) s.Console = s.Hidden = true;
    else if (SameText(arg, u"/r")) s.Console = true;
    else if (SameText(arg, u"/ru")) s.Console = s.Updates = true;
    else if (SameText(arg, u"/nh")) s.NoHeader = true;
    else if (SameText(arg, u"/vw")) s.Layout = TColumnLayout::AllColumns;
    else if (SameText(arg, u"/vk")) s.Layout = TColumnLayout::Simple;
    else if (SameText(arg, u"/vc")) s.Layout = TColumnLayout::Custom;
    else if (SameText(arg, u"/vn")) s.Numbered = true;
    else if (SameText(arg, u"/au")) s.AllUsers = true;
  }
  if (s.ToFile && EndsWithText(s.FileName, u".json")) s.Json = true;
  return s;
}

// A console run often has no one watching it (a startup script, a remote
// command): every error goes to standard error as one line, never to a
// message box, and the run ends with exit code 1.
TConsoleRun WriteConsoleListing(const std::vector<std::u16string>& args, IConsoleHost& host) {
  TConsoleSwitches s = ParseConsoleSwitches(args);
  if (!s.Console) return TConsoleRun::NotConsole;
  if (s.Other && s.OtherWindows.empty()) {
    host.WriteError(OneLine(u"/o の後に別の Windows のフォルダー (E:\\Windows など) を指定してください。"));
    return TConsoleRun::Failed;
  }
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

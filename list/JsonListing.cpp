#include "list/JsonListing.h"

#include <cstdlib>

#include "base/Text.h"
#include "list/ApplicationRecord.h"

namespace {

constexpr int JsonFormatVersion = 1;

// Only digits and the separators of a number remain a number; anything else
// (a text from elsewhere) stays text.
std::optional<uint64_t> WholeNumber(std::u16string_view text) {
  const TLocaleFormat f = Platform().LocaleFormat();
  uint64_t value = 0;
  bool digits = false;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      if (value > (UINT64_MAX - 9) / 10) return std::nullopt;
      value = value * 10 + (c - u'0');
      digits = true;
    } else if (c != f.ThousandSeparator && c != u',') {
      return std::nullopt;
    }
  }
  return digits ? std::optional<uint64_t>(value) : std::nullopt;
}

// "#,##0.00MB": the whole part and the two decimals.
std::optional<double> Megabytes(std::u16string_view text) {
  if (!EndsWithText(text, u"MB")) return std::nullopt;
  text.remove_suffix(2);
  const TLocaleFormat f = Platform().LocaleFormat();
  const size_t point = text.rfind(f.DecimalSeparator);
  if (point == std::u16string_view::npos || text.size() - point != 3) return std::nullopt;
  auto whole = WholeNumber(text.substr(0, point));
  auto cents = WholeNumber(text.substr(point + 1));
  if (!whole || !cents) return std::nullopt;
  return static_cast<double>(*whole) + static_cast<double>(*cents) / 100;
}

std::u16string TwoDigits(int n) { return std::u16string{static_cast<char16_t>(u'0' + n / 10 % 10), static_cast<char16_t>(u'0' + n % 10)}; }

std::u16string FourDigits(int n) { return TwoDigits(n / 100) + TwoDigits(n % 100); }

// Eight digits of a real calendar date, the form uninstall entries use.
std::optional<std::u16string> IsoDate(std::u16string_view text) {
  if (text.size() != 8) return std::nullopt;
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return std::nullopt;
  auto number = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - u'0');
    return v;
  };
  const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year == 0 || month < 1 || month > 12 || day < 1 || day > days[month - 1]) return std::nullopt;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  return std::u16string(text.substr(0, 4)) + u"-" + std::u16string(text.substr(4, 2)) + u"-" +
         std::u16string(text.substr(6, 2));
}

void WriteRows(TJsonWriter& out, const TListStore& list, int offsetMinutes) {
  out.BeginArray();
  for (const TListItem& row : list.Items) {
    out.BeginObject();
    for (const TJsonColumn& column : JsonColumns()) {
      out.Key(column.Key);
      WriteJsonValue(out, column, row.Value(column.Id), offsetMinutes);
    }
    if (list.AccountColumn) {  // other users' entries listed: whose entry it is
      out.Key(u"user");
      WriteJsonValue(out, {TColumnId::AccountName, u"user", TJsonValueKind::Text}, row.Value(TColumnId::AccountName),
                     offsetMinutes);
    }
    out.Key(u"canUninstall");
    out.Bool(row.Values->Actions & app_action::Uninstall);
    out.Key(u"canModify");
    out.Bool(row.Values->Actions & app_action::Modify);
    out.Key(u"canRepair");
    out.Bool(row.Values->Actions & app_action::Repair);
    out.EndObject();
  }
  out.EndArray();
}

}  // namespace

const std::vector<TJsonColumn>& JsonColumns() {
  using enum TColumnId;
  using K = TJsonValueKind;
  static const std::vector<TJsonColumn> columns = {
      {DisplayName, u"displayName", K::Text},
      {Version, u"version", K::Text},
      {Publisher, u"publisher", K::Text},
      {InstallDate, u"installDate", K::Date},
      {SizeMB, u"sizeMB", K::Megabytes},
      {LastUsed, u"lastUsed", K::LocalTime},
      {TimesUsed, u"timesUsed", K::Count},
      {ProductID, u"productId", K::Text},
      {RegisteredOwner, u"registeredOwner", K::Text},
      {RegisteredCompany, u"registeredCompany", K::Text},
      {Language, u"language", K::Text},
      {SupportUrl, u"supportUrl", K::Text},
      {SupportTelephone, u"supportTelephone", K::Text},
      {HelpLink, u"helpLink", K::Text},
      {InstallLocation, u"installLocation", K::Text},
      {InstallSource, u"installSource", K::Text},
      {Contact, u"contact", K::Text},
      {Comments, u"comments", K::Text},
      {Image, u"image", K::Text},
      {ReadmeUrl, u"readmeUrl", K::Text},
      {UpdateInfoUrl, u"updateInfoUrl", K::Text},
      {Size, u"sizeBytes", K::Bytes},
      {Image2, u"image2", K::Text},
      {ComputerName, u"computerName", K::Text},
      {OSName, u"osName", K::Text},
      {OSVersion, u"osServicePack", K::Text},
      {UserName, u"osRegisteredOwner", K::Text},
      {OrganizationName, u"osRegisteredOrganization", K::Text},
      {AcquisitionTime, u"acquisitionTime", K::ListingTime},
      {Remarks, u"remarks", K::Text},
  };
  return columns;
}

std::optional<TDateTime> ParseRowDateTime(std::u16string_view text) {
  static const size_t widths[] = {4, 2, 2, 2, 2, 2};
  int fields[6] = {};
  size_t at = 0;
  for (int f = 0; f < 6; ++f) {
    if (f > 0) {
      if (at >= text.size() || (text[at] >= u'0' && text[at] <= u'9')) return std::nullopt;
      while (at < text.size() && !(text[at] >= u'0' && text[at] <= u'9')) ++at;
    }
    for (size_t i = 0; i < widths[f]; ++i, ++at) {
      if (at >= text.size() || text[at] < u'0' || text[at] > u'9') return std::nullopt;
      fields[f] = fields[f] * 10 + (text[at] - u'0');
    }
  }
  if (at != text.size()) return std::nullopt;
  return TDateTime{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], 0};
}

std::u16string IsoDateTime(const TDateTime& t, std::optional<int> offsetMinutes) {
  std::u16string text = FourDigits(t.Year) + u"-" + TwoDigits(t.Month) + u"-" + TwoDigits(t.Day) + u"T" +
                        TwoDigits(t.Hour) + u":" + TwoDigits(t.Minute) + u":" + TwoDigits(t.Second);
  if (!offsetMinutes) return text;
  const int off = std::abs(*offsetMinutes);
  return text + (*offsetMinutes < 0 ? u"-" : u"+") + TwoDigits(off / 60) + u":" + TwoDigits(off % 60);
}

// A value that does not have its column's form (a row added by hand, a
// compared-in mark) goes out as the text it is.
void WriteJsonValue(TJsonWriter& out, const TJsonColumn& column, const std::u16string& text, int offsetMinutes) {
  if (text.empty()) return out.Null();
  switch (column.Kind) {
    case TJsonValueKind::Text: break;
    case TJsonValueKind::Date:
      if (auto date = IsoDate(text)) return out.String(*date);
      break;
    case TJsonValueKind::LocalTime:
    case TJsonValueKind::ListingTime:
      if (auto t = ParseRowDateTime(text))
        return out.String(column.Kind == TJsonValueKind::ListingTime ? IsoDateTime(*t, offsetMinutes) : IsoDateTime(*t));
      break;
    case TJsonValueKind::Bytes:
    case TJsonValueKind::Count:
      if (auto n = WholeNumber(text)) return out.Number(*n);
      break;
    case TJsonValueKind::Megabytes:
      if (auto mb = Megabytes(text)) return out.Decimal(*mb, 2);
      break;
  }
  out.String(text);
}

void BeginJsonDocument(TJsonWriter& out, const TJsonRun& run) {
  out.BeginObject();
  out.Key(u"format");
  out.String(run.Format);
  out.Key(u"formatVersion");
  out.Number(int64_t{JsonFormatVersion});
  out.Key(u"computerName");
  out.StringOrNull(run.Machine.ComputerName);
  out.Key(u"os");
  out.BeginObject();
  out.Key(u"name");
  out.StringOrNull(run.Machine.ProductName);
  out.Key(u"servicePack");
  out.StringOrNull(run.Machine.CSDVersion);
  out.Key(u"registeredOwner");
  out.StringOrNull(run.Machine.RegisteredOwner);
  out.Key(u"registeredOrganization");
  out.StringOrNull(run.Machine.RegisteredOrganization);
  out.EndObject();
  out.Key(u"acquisitionTime");
  out.String(run.AcquisitionTime);
  out.Key(u"listed");
  out.BeginObject();
  out.Key(u"system");
  out.String(run.System);
  out.Key(u"users");
  out.String(run.Users);
  out.EndObject();
  out.Key(u"warnings");
  out.BeginArray();
  for (const auto& warning : run.Warnings) out.String(warning);
  out.EndArray();
}

std::string ListingJson(const TJsonRun& run, const TListStore& applications, const TListStore* updates) {
  const int offset = Platform().UtcOffsetMinutes();
  TJsonWriter out(2);
  BeginJsonDocument(out, run);
  out.Key(u"applications");
  WriteRows(out, applications, offset);
  out.Key(u"updates");
  if (updates) WriteRows(out, *updates, offset);
  else out.Null();
  out.EndObject();
  return out.Bytes();
}

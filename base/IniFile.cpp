#include "base/IniFile.h"

#include <cstdint>

#include "base/Files.h"
#include "base/Text.h"

namespace {

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

}  // namespace

TMemIniFile::TMemIniFile(std::u16string fileName) : fileName_(std::move(fileName)) {
  if (auto bytes = ReadFileBytes(fileName_)) SetText(DecodeText(*bytes, encoding_));
}

const TMemIniFile::Section* TMemIniFile::Find(std::u16string_view section) const {
  for (const auto& s : sections_)
    if (SameText(s.Name, section)) return &s;
  return nullptr;
}

TMemIniFile::Section& TMemIniFile::Ensure(std::u16string_view section) {
  if (const Section* s = Find(section)) return const_cast<Section&>(*s);
  return sections_.emplace_back(Section{std::u16string(section), {}});
}

long TMemIniFile::Line(const Section& s, std::u16string_view name) {
  for (size_t i = 0; i < s.Lines.size(); ++i) {
    const TNameValue pair = SplitNameValue(s.Lines[i]);
    if (pair.IsPair && SameText(pair.Name, name)) return static_cast<long>(i);
  }
  return -1;
}

std::u16string TMemIniFile::ReadString(std::u16string_view section, std::u16string_view name,
                                       std::u16string_view def) const {
  const Section* s = Find(section);
  long i = s ? Line(*s, name) : -1;
  if (i < 0) return std::u16string(def);
  return std::u16string(SplitNameValue(s->Lines[i]).Value);
}

int TMemIniFile::ReadInteger(std::u16string_view section, std::u16string_view name, int def) const {
  long long value = def;
  if (!TryStrToInt(ReadString(section, name, u""), value) || value < INT32_MIN || value > INT32_MAX) return def;
  return static_cast<int>(value);
}

bool TMemIniFile::ReadBool(std::u16string_view section, std::u16string_view name, bool def) const {
  return ReadInteger(section, name, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(std::u16string_view section, std::u16string_view name, std::u16string_view value) {
  Section& s = Ensure(section);
  std::u16string line = std::u16string(name) + u"=" + std::u16string(value);
  long i = Line(s, name);
  if (i < 0)
    s.Lines.push_back(std::move(line));
  else
    s.Lines[i] = std::move(line);
}

void TMemIniFile::WriteInteger(std::u16string_view section, std::u16string_view name, long long value) {
  WriteString(section, name, IntToStr(value));
}

void TMemIniFile::WriteBool(std::u16string_view section, std::u16string_view name, bool value) {
  WriteString(section, name, value ? u"1" : u"0");
}

bool TMemIniFile::SectionExists(std::u16string_view section) const { return Find(section) != nullptr; }

bool TMemIniFile::ValueExists(std::u16string_view section, std::u16string_view name) const {
  const Section* s = Find(section);
  return s && Line(*s, name) >= 0;
}

std::vector<std::u16string> TMemIniFile::ReadSections() const {
  std::vector<std::u16string> names;
  for (const auto& s : sections_) names.push_back(s.Name);
  return names;
}

std::vector<std::u16string> TMemIniFile::ReadSection(std::u16string_view section) const {
  std::vector<std::u16string> names;
  if (const Section* s = Find(section))
    for (const auto& line : s->Lines)
      if (const TNameValue pair = SplitNameValue(line); pair.IsPair) names.emplace_back(pair.Name);
  return names;
}

std::vector<std::u16string> TMemIniFile::ReadSectionValues(std::u16string_view section) const {
  const Section* s = Find(section);
  return s ? s->Lines : std::vector<std::u16string>();
}

void TMemIniFile::EraseSection(std::u16string_view section) {
  std::erase_if(sections_, [&](const Section& s) { return SameText(s.Name, section); });
}

void TMemIniFile::DeleteKey(std::u16string_view section, std::u16string_view name) {
  if (const Section* found = Find(section)) {
    Section& s = const_cast<Section&>(*found);
    long i = Line(s, name);
    if (i >= 0) s.Lines.erase(s.Lines.begin() + i);
  }
}

std::u16string TMemIniFile::Text() const {
  std::u16string text;
  for (const auto& s : sections_) {
    text += u"[" + s.Name + u"]\r\n";
    for (const auto& line : s.Lines) text += line + u"\r\n";
    text += u"\r\n";
  }
  return text;
}

// Blank lines, comments and lines before the first section are dropped;
// blanks around a line and around its first "=" do not count.
void TMemIniFile::SetText(std::u16string_view text) {
  sections_.clear();
  Section* current = nullptr;
  for (auto& raw : Split(ReplaceAll(text, u"\r\n", u"\n"), u'\n')) {
    std::u16string_view line = Trim(raw);
    if (line.empty() || line.front() == u';') continue;
    if (line.front() == u'[' && line.back() == u']') {
      current = &Ensure(Trim(line.substr(1, line.size() - 2)));
    } else if (current) {
      const TNameValue pair = SplitNameValue(line);
      if (!pair.IsPair)
        current->Lines.emplace_back(line);
      else
        current->Lines.push_back(std::u16string(Trim(pair.Name)) + u"=" + std::u16string(Trim(pair.Value)));
    }
  }
}

void TMemIniFile::UpdateFile() const { WriteFileReplacing(fileName_, EncodeText(Text(), encoding_)); }

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/TextEncoding.h"

// An INI file held in memory: sections of name=value lines, names compared
// without regard to letter case, sections and lines kept in the order they
// were created. The file is read once, when the object is made, and written
// only by UpdateFile, in the encoding it was read with.

class TMemIniFile {
public:
  explicit TMemIniFile(std::u16string fileName);  // reads the file when it exists

  const std::u16string& FileName() const { return fileName_; }
  TTextEncoding Encoding() const { return encoding_; }

  std::u16string ReadString(std::u16string_view section, std::u16string_view name, std::u16string_view def) const;
  // A value that is not a whole number in the 32-bit range gives the default.
  int ReadInteger(std::u16string_view section, std::u16string_view name, int def) const;
  // True for any non-zero whole number.
  bool ReadBool(std::u16string_view section, std::u16string_view name, bool def) const;
  void WriteString(std::u16string_view section, std::u16string_view name, std::u16string_view value);
  void WriteInteger(std::u16string_view section, std::u16string_view name, long long value);
  void WriteBool(std::u16string_view section, std::u16string_view name, bool value);  // "1" / "0"

  bool SectionExists(std::u16string_view section) const;
  bool ValueExists(std::u16string_view section, std::u16string_view name) const;
  std::vector<std::u16string> ReadSections() const;
  std::vector<std::u16string> ReadSection(std::u16string_view section) const;        // the names
  std::vector<std::u16string> ReadSectionValues(std::u16string_view section) const;  // the name=value lines
  void EraseSection(std::u16string_view section);
  void DeleteKey(std::u16string_view section, std::u16string_view name);

  // The file's text form and its parse; UpdateFile writes Text() encoded.
  std::u16string Text() const;
  void SetText(std::u16string_view text);
  void UpdateFile() const;

private:
  struct Section {
    std::u16string Name;
    std::vector<std::u16string> Lines;
  };
  const Section* Find(std::u16string_view section) const;
  Section& Ensure(std::u16string_view section);
  static long Line(const Section& s, std::u16string_view name);

  std::u16string fileName_;
  TTextEncoding encoding_ = TTextEncoding::Ansi;
  std::vector<Section> sections_;
};

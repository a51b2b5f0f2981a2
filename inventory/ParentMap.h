#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Lines of display name "=" value: for uninstall entries their
// "ParentKeyName", for Windows Installer patches their "Installed" date.
// The name of a line is the text before its first "=", so a display name
// that holds "=" never matches its own line.
//
// The lines may come from a source that is read only as far as lookups
// need: a lookup reads further lines until the first one whose name
// matches, so it answers what the whole list would answer, and a listing
// that looks up its entries in the order the lines come reads each line
// once, just before the entry that needs it.
class TParentMap {
public:
  // Case-insensitive comparison of names; 0 means equal.
  using Compare = std::function<int(std::u16string_view, std::u16string_view)>;
  // A collation key: two names compare equal exactly when their keys are
  // equal. With one, a lookup is one hash probe instead of a walk over
  // every line (a listing looks up every entry).
  using Key = std::function<std::string(std::u16string_view)>;
  // Appends the next lines (none is allowed) with Add; false once there
  // is nothing left to read.
  using Source = std::function<bool(TParentMap&)>;
  explicit TParentMap(Compare compare, Key key = nullptr, Source source = nullptr);

  // A patch's line holds its install date, an uninstall entry's its parent.
  void Add(std::u16string_view displayName, std::u16string_view value, bool patch = false);
  // The value of the first line whose name matches, or empty.
  std::u16string Value(std::u16string_view displayName) { return Lookup(displayName).Value; }
  // The same, and whether that line is a patch's.
  struct TMatch {
    std::u16string Value;
    bool Patch = false;
  };
  TMatch Lookup(std::u16string_view displayName);
  // The lines read so far.
  size_t Count() const { return lines_.size(); }

private:
  // The first line at or after `from` whose name matches, or npos.
  size_t Find(std::u16string_view displayName, const std::string* key, size_t from) const;

  Compare compare_;
  Key key_;
  Source source_;
  std::vector<std::u16string> lines_;
  std::vector<bool> patches_;
  std::unordered_map<std::string, size_t> first_;  // by key: the first line of that name
};

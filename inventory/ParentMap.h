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
class TParentMap {
public:
  // Case-insensitive comparison of names; 0 means equal.
  using Compare = std::function<int(std::u16string_view, std::u16string_view)>;
  // A collation key: two names compare equal exactly when their keys are
  // equal. With one, a lookup is one hash probe instead of a walk over
  // every line (a listing looks up every entry).
  using Key = std::function<std::string(std::u16string_view)>;
  explicit TParentMap(Compare compare, Key key = nullptr);

  void Add(std::u16string_view displayName, std::u16string_view value);
  // The value of the first line whose name matches, or empty.
  std::u16string Value(std::u16string_view displayName) const;
  size_t Count() const { return lines_.size(); }

private:
  Compare compare_;
  Key key_;
  std::vector<std::u16string> lines_;
  std::unordered_map<std::string, size_t> first_;  // by key: the first line of that name
};

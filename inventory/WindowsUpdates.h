#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bitmap.h"
#include "base/Object.h"
#include "list/ApplicationRecord.h"

// One quick-fix-engineering record of WMI. A property that is null reads as
// nullopt (not as the empty text).
class IQfeRecord {
public:
  virtual ~IQfeRecord() = default;
  virtual std::optional<std::u16string> Property(std::u16string_view name) = 0;
};

// The records of the query, one at a time, after their count.
class IQfeSource {
public:
  virtual ~IQfeSource() = default;
  virtual int Count() = 0;
  virtual std::unique_ptr<IQfeRecord> Next() = 0;  // nullptr when the set runs out early
};

// The installed Windows updates, after the installed applications and into
// the same list: well-known updates get a readable name, and updates the
// list already names are left out.
class TWindowsUpdates : public TObject {
public:
  TWindowsUpdates();  // wired to the system's WMI

  // The names listed so far, which the listener's rows extend as updates
  // are delivered.
  const std::vector<std::u16string>* ListedNames = nullptr;
  TListingEvent OnListing;
  void List();

  // Where records and the updates' icon come from.
  std::function<std::unique_ptr<IQfeSource>()> OpenSource;
  std::function<TBitmap()> UpdateIcon;

private:
  void Visit(IQfeRecord& record);
  bool Listed(std::u16string_view part) const;
};

// The system's pieces (WMI on Windows; nothing natively).
std::unique_ptr<IQfeSource> OpenSystemQfeSource();
TBitmap SystemUpdateIcon();

// "M/D/YYYY" becomes "YYYYMMDD"; anything of another shape stays as it is.
std::u16string QfeInstallDate(std::u16string_view installedOn);
// The readable name of a well-known update, or of an update kind; nullopt
// when neither table knows it.
std::optional<std::u16string> SpecialUpdateName(std::u16string_view id);
std::optional<std::u16string> UpdateKindName(std::u16string_view id, std::u16string_view description);

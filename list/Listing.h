#pragma once
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "list/ApplicationRecord.h"
#include "list/ListStore.h"

// The listing every front end asks for: the collectors, the listing
// filter, the machine's values and the rows they make. The console and the
// window differ only in where the rows go.

// The collectors a listing runs: the installed applications (an entry's
// warning to `warn`), then, when updates are asked for, the Windows
// updates, which leave out what the names listed so far already contain.
using TEntryWarning = std::function<void(const std::u16string& warning)>;
struct TListingSources {
  std::function<void(const TListingEvent& listener, const TEntryWarning& warn)> Applications;
  std::function<void(const std::vector<std::u16string>& listedNames, const TListingEvent& listener)> Updates;
  // The installed applications of every user, in place of Applications
  // when every user's are asked for; unset: Applications.
  std::function<void(const TListingEvent& listener, const TEntryWarning& warn)> EveryUsersApplications;
};

struct TListingRequest {
  bool ShowUpdates = false;  // the updates run, and every record becomes a row
  bool Numbered = false;     // the rows show their row numbers
  bool AllUsers = false;     // every user's applications
};

// Rows on their way to a list, each row's icon counted in Icons; the
// warnings of entries left out meanwhile; when the listing began.
struct TListingBatch {
  std::vector<TListItem> Rows;
  TImageList Icons;
  std::vector<std::u16string> Warnings;
  std::u16string AcquisitionTime;

  bool Empty() const { return Rows.empty() && Warnings.empty(); }
  // The rows and warnings of a later batch after these.
  void Append(TListingBatch&& later);
};

// Where a listing's rows go.
class IListingOutput {
public:
  virtual ~IListingOutput() = default;
  // Whether the rows made so far go on now; at the end they go in any case.
  virtual bool Due(const TListingBatch& waiting) = 0;
  virtual void HandOver(TListingBatch batch) = 0;
};

// Runs the collectors and hands their rows over: a row for each record
// that passes the listing filter, with the machine's values read and the
// time taken at the first one. A collector's error is thrown after the
// rows made before it have been handed over.
void RunListing(const TListingSources& sources, const TListingRequest& request, IListingOutput& output);

// The batch's rows after the list's, its icons after the list's images;
// the list takes the listing's acquisition time with its first rows.
void AppendBatch(TListStore& list, TListingBatch&& batch);

// What a listing hands the window, on the window's thread and in order:
// batches of rows, then the end, with the error that ended it if one did.
class IListingReceiver {
public:
  virtual ~IListingReceiver() = default;
  virtual void ListingRowsArrived(TListingBatch batch) = 0;
  virtual void ListingEnded(std::exception_ptr error) = 0;
};

// Starts a listing. The window's runner runs it on a thread of its own and
// returns at once, posting what it hands over to the window; TListingAtOnce
// runs it before it returns.
class IListingRunner {
public:
  virtual ~IListingRunner() = default;
  virtual void Start(const TListingSources& sources, const TListingRequest& request, IListingReceiver& receiver) = 0;
  // A listing in progress stops at its next row, without an end; returns
  // once it has.
  virtual void Stop() {}
};

// Each row goes to the receiver as it is made.
class TListingAtOnce : public IListingRunner {
public:
  void Start(const TListingSources& sources, const TListingRequest& request, IListingReceiver& receiver) override;
};

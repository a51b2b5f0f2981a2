#include "list/Listing.h"

#include <optional>
#include <utility>

#include "base/Format.h"
#include "base/PhaseTimes.h"
#include "base/Platform.h"
#include "list/RowBuilding.h"

namespace {

const TBitmap& BlankIcon() {
  static const TBitmap blank = TBitmap::Create(16, 16);
  return blank;
}

void MoveRows(std::vector<TListItem>& rows, TImageList& images, TListingBatch&& batch) {
  const std::vector<int> indexes = images.Append(std::move(batch.Icons));
  for (TListItem& row : batch.Rows) {
    if (row.ImageIndex >= 0) row.ImageIndex = indexes.at(row.ImageIndex);
    rows.push_back(std::move(row));
  }
}

// The rows of one listing as they are made, and the names listed so far
// (the update collector leaves out what they already contain).
class TListingRun {
public:
  TListingRun(const TListingRequest& request, IListingOutput& output) : request_(request), output_(output) {}

  void Add(const TApplicationRecord& record) {
    if (!PassesListingFilter(record, request_.ShowUpdates)) return;
    if (!machine_) {
      TPhaseScope phase(TPhase::Machine);
      machine_ = ReadMachineValues();
      waiting_.AcquisitionTime = FormatDateTime(Platform().Now());
    }
    TListItem& row = waiting_.Rows.emplace_back();
    row.Values = RecordRowValues(record, *machine_, waiting_.AcquisitionTime);
    row.ImageIndex = waiting_.Icons.AddShared(record.Bitmap ? *record.Bitmap : BlankIcon());
    row.Numbered = request_.Numbered;
    names_.push_back(record.DisplayName);
    if (output_.Due(waiting_)) HandOver();
  }
  void Warn(const std::u16string& warning) { waiting_.Warnings.push_back(warning); }
  void HandOver() {
    if (waiting_.Empty()) return;
    TListingBatch batch = std::exchange(waiting_, {});
    waiting_.AcquisitionTime = batch.AcquisitionTime;
    output_.HandOver(std::move(batch));
  }
  const std::vector<std::u16string>& Names() const { return names_; }

private:
  const TListingRequest& request_;
  IListingOutput& output_;
  std::optional<TMachineValues> machine_;
  TListingBatch waiting_;
  std::vector<std::u16string> names_;
};

}  // namespace

void TListingBatch::Append(TListingBatch&& later) {
  MoveRows(Rows, Icons, std::move(later));
  Warnings.insert(Warnings.end(), later.Warnings.begin(), later.Warnings.end());
  if (AcquisitionTime.empty()) AcquisitionTime = later.AcquisitionTime;
}

void RunListing(const TListingSources& sources, const TListingRequest& request, IListingOutput& output) {
  TListingRun run(request, output);
  const TListingEvent listener = [&run](TObject*, const TApplicationRecord& record) { run.Add(record); };
  try {
    const auto& applications =
        request.AllUsers && sources.EveryUsersApplications ? sources.EveryUsersApplications : sources.Applications;
    if (applications) applications(listener, [&run](const std::u16string& w) { run.Warn(w); });
    if (request.ShowUpdates && sources.Updates) sources.Updates(run.Names(), listener);
  } catch (...) {
    run.HandOver();
    throw;
  }
  run.HandOver();
}

void AppendBatch(TListStore& list, TListingBatch&& batch) {
  if (list.Items.empty() && !batch.Rows.empty()) list.AcquisitionTime = batch.AcquisitionTime;
  MoveRows(list.Items, list.SmallImages, std::move(batch));
}

void TListingAtOnce::Start(const TListingSources& sources, const TListingRequest& request,
                           IListingReceiver& receiver) {
  class TDirect : public IListingOutput {
  public:
    explicit TDirect(IListingReceiver& receiver) : receiver_(receiver) {}
    bool Due(const TListingBatch&) override { return true; }
    void HandOver(TListingBatch batch) override { receiver_.ListingRowsArrived(std::move(batch)); }

  private:
    IListingReceiver& receiver_;
  } output(receiver);
  std::exception_ptr error;
  try {
    RunListing(sources, request, output);
  } catch (...) {
    error = std::current_exception();
  }
  receiver.ListingEnded(error);
}

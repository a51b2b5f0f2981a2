#include "window/ListingThread_win.h"

#include <objbase.h>

#include <mutex>
#include <utility>

#include "window/Window_win.h"

namespace {

// Thrown on the listing thread once the window takes no more rows; no
// std::exception, so that no entry's guard takes it for the entry's error.
struct TListingStopped {};

// The rows made and not yet taken by the window. The first rows that wait
// post a task that takes all that wait by the time it runs: the window's
// queue holds at most one such task, however fast the rows come.
class TWaitingRows : public IListingOutput {
public:
  TWaitingRows(HWND window, IListingReceiver& receiver, std::shared_ptr<std::atomic<bool>> stopped)
      : window_(window), receiver_(receiver), stopped_(std::move(stopped)) {}

  bool Due(const TListingBatch&) override { return true; }
  void HandOver(TListingBatch batch) override {
    if (*stopped_) throw TListingStopped{};
    bool first = false;
    {
      std::lock_guard<std::mutex> hold(shared_->Lock);
      first = shared_->Waiting.Empty();
      shared_->Waiting.Append(std::move(batch));
    }
    if (first && !PostTask(window_, [shared = shared_, &receiver = receiver_] { Deliver(*shared, receiver); }))
      throw TListingStopped{};
  }
  // The end, after every row.
  void End(std::exception_ptr error) {
    PostTask(window_, [shared = shared_, &receiver = receiver_, error] {
      Deliver(*shared, receiver);
      receiver.ListingEnded(error);
    });
  }

private:
  struct TShared {
    std::mutex Lock;
    TListingBatch Waiting;
  };
  static void Deliver(TShared& shared, IListingReceiver& receiver) {
    TListingBatch batch;
    {
      std::lock_guard<std::mutex> hold(shared.Lock);
      std::swap(batch, shared.Waiting);
    }
    if (!batch.Empty()) receiver.ListingRowsArrived(std::move(batch));
  }

  HWND window_;
  IListingReceiver& receiver_;
  std::shared_ptr<std::atomic<bool>> stopped_;
  std::shared_ptr<TShared> shared_ = std::make_shared<TShared>();
};

}  // namespace

// The listing before has ended (its end was received), or has been
// stopped: its thread is done or about to be.
void TListingThread::Start(const TListingSources& sources, const TListingRequest& request,
                           IListingReceiver& receiver) {
  if (thread_.joinable()) thread_.join();
  stopped_ = std::make_shared<std::atomic<bool>>(false);
  try {
    thread_ = std::thread([window = window_.Handle(), sources, request, &receiver, stopped = stopped_] {
      const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      TWaitingRows output(window, receiver, stopped);
      std::exception_ptr error;
      try {
        RunListing(sources, request, output);
      } catch (const TListingStopped&) {
      } catch (...) {
        error = std::current_exception();
      }
      if (SUCCEEDED(com)) CoUninitialize();
      if (!*stopped) output.End(error);
    });
  } catch (...) {
    receiver.ListingEnded(std::current_exception());
  }
}

void TListingThread::Stop() {
  if (stopped_) *stopped_ = true;
  if (thread_.joinable()) thread_.join();
}

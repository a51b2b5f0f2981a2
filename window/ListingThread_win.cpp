#include "window/ListingThread_win.h"

#include <objbase.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <utility>

#include "win32/Window_win.h"

namespace {

// Thrown on the listing thread once the window takes no more rows; no
// std::exception, so that no entry's guard takes it for the entry's error.
struct TListingStopped {};

// The rows made and not yet taken by the window, and the listing's end. A
// task posted to the window takes a strip of them and posts itself again
// while more wait, so that the window's queue holds at most one such task
// and each takes a short share of the window's time; the end comes after
// the last strip.
class TWaitingRows : public IListingOutput {
public:
  TWaitingRows(HWND window, IListingReceiver& receiver, std::shared_ptr<std::atomic<bool>> stopped)
      : shared_(std::make_shared<TShared>(window, receiver)), stopped_(std::move(stopped)) {}

  // The first row goes at once; the rows after it go a strip at a time, or
  // those made within a short while: each task posted costs both threads a
  // round trip to the server on Wine, which the registry reading of the
  // listing waits behind.
  bool Due(const TListingBatch& waiting) override {
    const auto now = std::chrono::steady_clock::now();
    if (handedOver_ && waiting.Rows.size() < StripRows && now - lastHandOver_ < HandOverInterval) return false;
    handedOver_ = true;
    lastHandOver_ = now;
    return true;
  }
  void HandOver(TListingBatch batch) override {
    if (*stopped_) throw TListingStopped{};
    std::lock_guard<std::mutex> hold(shared_->Lock);
    shared_->Waiting.push_back(std::move(batch));
    if (!Post(shared_)) throw TListingStopped{};
  }
  void End(std::exception_ptr error) {
    std::lock_guard<std::mutex> hold(shared_->Lock);
    shared_->Ended = true;
    shared_->Error = error;
    Post(shared_);
  }

private:
  static constexpr size_t StripRows = 64;  // as many as the window turns into images at once
  static constexpr std::chrono::milliseconds HandOverInterval{50};

  struct TShared {
    TShared(HWND window, IListingReceiver& receiver) : Window(window), Receiver(receiver) {}
    const HWND Window;
    IListingReceiver& Receiver;
    std::mutex Lock;
    std::deque<TListingBatch> Waiting;
    bool Posted = false, Ended = false;
    std::exception_ptr Error;
  };

  // With the lock held: a task unless one waits in the window's queue.
  static bool Post(const std::shared_ptr<TShared>& shared) {
    if (!shared->Posted) shared->Posted = PostTask(shared->Window, [shared] { Take(shared); });
    return shared->Posted;
  }
  // On the window's thread.
  static void Take(const std::shared_ptr<TShared>& shared) {
    TListingBatch strip;
    bool ended = false;
    std::exception_ptr error;
    {
      std::lock_guard<std::mutex> hold(shared->Lock);
      shared->Posted = false;
      for (auto& waiting = shared->Waiting; !waiting.empty() && strip.Rows.size() < StripRows; waiting.pop_front())
        strip.Append(std::move(waiting.front()));
      if (!shared->Waiting.empty())
        Post(shared);
      else if (shared->Ended)
        ended = true, error = shared->Error;
    }
    if (!strip.Empty()) shared->Receiver.ListingRowsArrived(std::move(strip));
    if (ended) shared->Receiver.ListingEnded(error);
  }

  std::shared_ptr<TShared> shared_;
  std::shared_ptr<std::atomic<bool>> stopped_;
  bool handedOver_ = false;
  std::chrono::steady_clock::time_point lastHandOver_;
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

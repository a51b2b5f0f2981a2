#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "base/MessagePump_win.h"
#include "inventory/InstalledApps.h"

namespace {

// What the listing thread hands over: a record with its own copy of the
// icon, or an entry's warning.
struct TListed {
  TApplicationRecord Args;
  TBitmap Icon;
  bool HasIcon = false;
  bool IsWarning = false;  // Warning instead of a record
  std::u16string Warning;
};

// Thrown on the listing thread once records are no longer taken; no
// std::exception, so that no entry's guard takes it for the entry's error.
struct TListingStopped {};

// The records on their way between the two threads, and the event that
// tells the waiting thread that some have come or the listing has ended.
class THandover {
public:
  THandover() : ready_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~THandover() { CloseHandle(ready_); }
  THandover(const THandover&) = delete;
  THandover& operator=(const THandover&) = delete;

  void Put(TListed item) {
    if (stopped_) throw TListingStopped{};
    {
      std::lock_guard<std::mutex> hold(lock_);
      waiting_.push_back(std::move(item));
    }
    SetEvent(ready_);
  }
  void End(std::exception_ptr error) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      ended_ = true;
      error_ = std::move(error);
    }
    SetEvent(ready_);
  }
  void Stop() { stopped_ = true; }

  // Takes what has come; true when the listing had ended, so that nothing
  // more will come.
  bool Take(std::deque<TListed>& into, std::exception_ptr& error) {
    std::lock_guard<std::mutex> hold(lock_);
    into.swap(waiting_);
    error = error_;
    return ended_;
  }
  HANDLE Ready() const { return ready_; }

private:
  HANDLE ready_;
  std::mutex lock_;
  std::deque<TListed> waiting_;
  bool ended_ = false;
  std::exception_ptr error_;
  std::atomic<bool> stopped_{false};
};

// The records that have come are handed on for at most this long before
// the window's messages are handled again.
constexpr DWORD DeliverySlice = 10;

}  // namespace

void TInstalledApps::ListInBackground() {
  THandover handover;
  std::thread lister([this, &handover] {
    std::exception_ptr error;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
      TInstalledApps apps;
      apps.DrawIcons = DrawIcons;
      apps.OnListing = [&handover](TObject*, const TApplicationRecord& args) {
        TListed item{args};
        item.Args.Bitmap = nullptr;
        if (args.Bitmap) item.Icon = *args.Bitmap, item.HasIcon = true;
        handover.Put(std::move(item));
      };
      apps.OnEntryWarning = [&handover](const std::u16string& warning) {
        TListed item;
        item.IsWarning = true;
        item.Warning = warning;
        handover.Put(std::move(item));
      };
      apps.List();
    } catch (const TListingStopped&) {
    } catch (...) {
      error = std::current_exception();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    handover.End(error);
  });
  // However the wait here ends, the listing thread stops at its next record.
  struct TJoin {
    THandover& handover;
    std::thread& lister;
    ~TJoin() {
      handover.Stop();
      lister.join();
    }
  } join{handover, lister};

  std::deque<TListed> taken;
  std::exception_ptr error;
  for (;;) {
    ProcessMessages();
    const bool ended = handover.Take(taken, error);
    DWORD sliceStart = GetTickCount();
    for (TListed& item : taken) {
      if (item.IsWarning) {
        Warn(item.Warning);
      } else {
        if (item.HasIcon) item.Args.Bitmap = &item.Icon;
        Deliver(item.Args);
      }
      if (GetTickCount() - sliceStart >= DeliverySlice) {
        ProcessMessages();
        sliceStart = GetTickCount();
      }
    }
    taken.clear();
    if (ended) break;
    WaitForObjectOrMessage(handover.Ready());
  }
  if (error) std::rethrow_exception(error);
}

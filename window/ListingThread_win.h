#pragma once
#include <windows.h>

#include <atomic>
#include <memory>
#include <thread>

#include "list/Listing.h"

class TWindow;

// The window's listings, each on a thread of its own (COM started there):
// Start returns at once, and the rows reach the receiver through tasks
// posted to the window, as they come and gathered while the window is busy
// with earlier ones; the end comes last, also as a task.
class TListingThread : public IListingRunner {
public:
  explicit TListingThread(const TWindow& window) : window_(window) {}
  ~TListingThread() override { Stop(); }

  void Start(const TListingSources& sources, const TListingRequest& request, IListingReceiver& receiver) override;
  void Stop() override;

private:
  const TWindow& window_;
  std::thread thread_;
  std::shared_ptr<std::atomic<bool>> stopped_;
};

// Natively there is no WMI: no records.
#include "inventory/WindowsUpdates.h"

namespace {
class NoRecords : public IQfeSource {
public:
  int Count() override { return 0; }
  std::unique_ptr<IQfeRecord> Next() override { return nullptr; }
};
}  // namespace

std::unique_ptr<IQfeSource> OpenSystemQfeSource() { return std::make_unique<NoRecords>(); }
TBitmap SystemUpdateIcon() { return TBitmap::Create(16, 16); }

#pragma once
// Update records as WMI would give them, for the update collector's tests.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "inventory/WindowsUpdates.h"

// The properties of one record; a property that is absent or nullopt is null.
using TUpdateProps = std::map<std::u16string, std::optional<std::u16string>>;

class FakeUpdateRecord : public IQfeRecord {
public:
  explicit FakeUpdateRecord(TUpdateProps props) : props_(std::move(props)) {}
  std::optional<std::u16string> Property(std::u16string_view name) override {
    auto it = props_.find(std::u16string(name));
    return it == props_.end() ? std::nullopt : it->second;
  }

private:
  TUpdateProps props_;
};

class FakeUpdateSource : public IQfeSource {
public:
  explicit FakeUpdateSource(std::vector<TUpdateProps> records) : records_(std::move(records)) {}
  int Count() override { return static_cast<int>(records_.size()); }
  std::unique_ptr<IQfeRecord> Next() override {
    return next_ < records_.size() ? std::make_unique<FakeUpdateRecord>(records_[next_++]) : nullptr;
  }

private:
  std::vector<TUpdateProps> records_;
  size_t next_ = 0;
};

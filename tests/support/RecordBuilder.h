#pragma once
// Application records as a collector delivers them, for the tests: a name,
// version "1.0", a plain application offering modify and uninstall (6), and
// whatever else a test says, one value a call.
#include <cstdint>
#include <string>
#include <utility>

#include "list/ApplicationRecord.h"

class TRecordBuilder {
public:
  explicit TRecordBuilder(std::u16string name) {
    record_.DisplayName = std::move(name);
    record_.Version = u"1.0";
    record_.PossibleActions = 6;
  }
  TRecordBuilder& Version(std::u16string v) { return Set(record_.Version, std::move(v)); }
  TRecordBuilder& Publisher(std::u16string v) { return Set(record_.Publisher, std::move(v)); }
  TRecordBuilder& Location(std::u16string v) { return Set(record_.InstallLocation, std::move(v)); }
  // The key name of the product it updates.
  TRecordBuilder& Parent(std::u16string v) { return Set(record_.ParentKeyName, std::move(v)); }
  TRecordBuilder& Actions(uint32_t flags) { return Set(record_.PossibleActions, flags); }
  TRecordBuilder& Plain(bool plain) { return Set(record_.PlainApplication, plain); }
  // Any other value.
  template <class Field, class Value>
  TRecordBuilder& With(Field TApplicationRecord::*field, Value value) { return Set(record_.*field, std::move(value)); }

  operator const TApplicationRecord&() const { return record_; }
  const TApplicationRecord& Record() const { return record_; }

private:
  template <class Field, class Value>
  TRecordBuilder& Set(Field& field, Value value) {
    field = std::move(value);
    return *this;
  }
  TApplicationRecord record_;
};

#include "inventory/ReadableKey.h"

#include "inventory/HiveFile.h"

namespace {

class THiveReadableKey : public IReadableKey {
public:
  THiveReadableKey(std::shared_ptr<const THiveFile> hive, const THiveKey& key) : hive_(std::move(hive)), key_(key) {}
  std::vector<std::u16string> SubkeyNames() const override {
    std::vector<std::u16string> names;
    for (const THiveKey& key : key_.Subkeys()) names.push_back(key.Name());
    return names;
  }
  std::unique_ptr<IReadableKey> Open(std::u16string_view path) const override {
    auto found = key_.Find(path);
    return found ? std::make_unique<THiveReadableKey>(hive_, *found) : nullptr;
  }
  TRegValues Values() const override { return key_.ValueSet(); }

private:
  std::shared_ptr<const THiveFile> hive_;
  THiveKey key_;
};

}  // namespace

std::unique_ptr<IReadableKey> HiveReadableKey(std::shared_ptr<const THiveFile> hive, const THiveKey& key) {
  return std::make_unique<THiveReadableKey>(std::move(hive), key);
}

std::unique_ptr<IReadableKey> HiveRootKey(std::shared_ptr<const THiveFile> hive) {
  const THiveKey root = hive->Root();
  return HiveReadableKey(std::move(hive), root);
}

// Reading every value of every uninstall entry of one hive file, from the
// file on disk: our reader against the hivex C library on the same file,
// in interleaved runs. Prints min/median/max of each and the ratio of the
// medians (ours / hivex; below 1 is faster).
//   HiveReader_peerbench <hive> [runs]
#include <hivex.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Text.h"
#include "inventory/HiveFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// Both sides return the number of values and bytes they read, so that
// neither can skip work and the two can be compared.
size_t ReadOurs(const std::string& path) {
  const THiveFile hive = THiveFile::Open(FromUtf8(path));
  size_t total = 0;
  if (auto uninstall = hive.UninstallKey())
    for (const THiveKey& entry : uninstall->Subkeys()) {
      total += entry.Name().size();
      for (const THiveValue& value : entry.Values()) total += 1 + value.Name.size() + value.Data.size();
    }
  return total;
}

hive_node_h Child(hive_h* h, hive_node_h node, const char* name) { return node ? hivex_node_get_child(h, node, name) : 0; }

size_t ReadHivex(const std::string& path) {
  hive_h* h = hivex_open(path.c_str(), 0);
  if (!h) std::exit(2);
  hive_node_h key = hivex_root(h);
  for (const char* part : {"Software", "Microsoft", "Windows", "CurrentVersion", "Uninstall"}) key = Child(h, key, part);
  size_t total = 0;
  hive_node_h* entries = key ? hivex_node_children(h, key) : nullptr;
  for (size_t i = 0; entries && entries[i]; ++i) {
    char* name = hivex_node_name(h, entries[i]);
    total += std::u16string(FromUtf8(name)).size();
    std::free(name);
    hive_value_h* values = hivex_node_values(h, entries[i]);
    for (size_t j = 0; values && values[j]; ++j) {
      char* valueName = hivex_value_key(h, values[j]);
      hive_type type;
      size_t length = 0;
      char* data = hivex_value_value(h, values[j], &type, &length);
      total += 1 + FromUtf8(valueName).size() + length;
      std::free(valueName);
      std::free(data);
    }
    std::free(values);
  }
  std::free(entries);
  hivex_close(h);
  return total;
}

template <class F>
double Milliseconds(F&& read, size_t& total) {
  const auto start = Clock::now();
  total = read();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(const char* who, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-6s min %8.3f ms  median %8.3f ms  max %8.3f ms\n", who, times.front(), times[times.size() / 2],
              times.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <hive> [runs]\n", argv[0]);
    return 1;
  }
  const std::string path = argv[1];
  const int runs = argc > 2 ? std::atoi(argv[2]) : 31;
  std::vector<double> ours, peer;
  size_t ourTotal = 0, peerTotal = 0;
  for (int i = 0; i < runs; ++i) {
    ours.push_back(Milliseconds([&] { return ReadOurs(path); }, ourTotal));
    peer.push_back(Milliseconds([&] { return ReadHivex(path); }, peerTotal));
  }
  if (ourTotal != peerTotal) {
    std::fprintf(stderr, "the readers disagree: %zu against %zu\n", ourTotal, peerTotal);
    return 1;
  }
  std::printf("%s: %d interleaved runs, %zu names and bytes read\n", path.c_str(), runs, ourTotal);
  Report("duza", ours);
  Report("hivex", peer);
  std::sort(ours.begin(), ours.end());
  std::sort(peer.begin(), peer.end());
  std::printf("ratio of medians (duza / hivex): %.2f\n", ours[ours.size() / 2] / peer[peer.size() / 2]);
  return 0;
}

#!/usr/bin/env bash
# Builds the fuzz harnesses (tests/fuzz/*_fuzz.cpp) with clang, libFuzzer,
# ASan and UBSan, and runs each over its kept corpus. Arguments go to every
# harness:
#   tools/fuzz.sh -max_total_time=20      a short run (what CI does)
#   tools/fuzz.sh -runs=10000000          a long run
#   FUZZ_ONLY=csv_compare_fuzz tools/fuzz.sh -runs=1000000
# Inputs that reach new code are kept in build/fuzz/found/<harness> (copy
# the telling ones into tests/fuzz/corpus/<harness>); an input that fails
# is written to build/fuzz/failures/ and the script exits 1.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DDUZA_FUZZ=ON >/dev/null
harnesses=()
for f in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$f" .cpp)
  [ -n "${FUZZ_ONLY:-}" ] && [ "$name" != "$FUZZ_ONLY" ] && continue
  harnesses+=("$name")
done
cmake --build "$build" -j "$(nproc)" --target "${harnesses[@]}"
mkdir -p "$build/failures" "$build/logs"
status=0
for name in "${harnesses[@]}"; do
  mkdir -p "$build/found/$name"
  log="$build/logs/$name.log"
  # Seeds cut from third-party files stay in their marked folder.
  seeds=(tests/data/third_party/*/fuzz-seeds/"$name")
  [ -d "${seeds[0]}" ] || seeds=()
  if "$build/$name" -artifact_prefix="$build/failures/$name-" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
      "$@" "$build/found/$name" "tests/fuzz/corpus/$name" "${seeds[@]}" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
    tail -40 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "$name: $result, ${runs:-0} runs"
done
exit $status

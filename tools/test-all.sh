#!/usr/bin/env bash
# Sets up, builds and runs every test: the portable core natively (plain and
# under ASan/UBSan), a short run of each fuzz harness, then the Windows
# program and its tests under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash tools/setup.sh
jobs=$(nproc)

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j "$jobs"
(cd build/native && ctest --output-on-failure -j "$jobs")

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUZA_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs" --target core_tests fuzz_replays
(cd build/asan && ctest --output-on-failure -j "$jobs")

# Each fuzz harness briefly, from its kept corpus (tools/fuzz.sh -runs=N for long runs).
bash tools/fuzz.sh -max_total_time="${DUZA_FUZZ_SECONDS:-20}"

cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j "$jobs"
export DUZA_BUILD_DIR="$top/build/win"
bash tools/wine-prefix.sh
(cd build/win && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure)

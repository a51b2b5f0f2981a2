#!/usr/bin/env bash
# Builds what one test needs and runs just that test:
#
#   bash tools/test-one.sh 'EditCommands.*'            native tests by GoogleTest filter
#   bash tools/test-one.sh EditCommands_wintest        one Windows-side test program,
#   bash tools/test-one.sh EditCommands_wintest 'EditWindow.Select*'   or some of its tests
#   bash tools/test-one.sh e2e/keyboard_uninstall      one end-to-end script of tests/e2e
#
# The Windows side runs under Wine and Xvfb in the build's own prefix
# (tools/wine-prefix.sh makes it once). Run tools/setup.sh first on a fresh
# machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
[ $# -ge 1 ] || { sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
test=$1
jobs=$(nproc)

windows_build() {
  cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/win -j "$jobs" --target "$@"
  export DUZA_BUILD_DIR="$top/build/win"
  bash tools/wine-prefix.sh
}

under_wine() {
  (cd build/win && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -R "^$1\$")
}

case "$test" in
  *_wintest)
    # The window tests load duza.exe's resources, and some start it.
    windows_build duza "$test"
    GTEST_FILTER=${2:-*} under_wine "$test"
    ;;
  e2e/* | e2e_* | tests/e2e/*)
    # An end-to-end script may use any built program beside duza.exe.
    name=$(basename "${test#e2e_}" .sh)
    [ -f "tests/e2e/$name.sh" ] || { echo "no tests/e2e/$name.sh" >&2; exit 2; }
    windows_build all
    under_wine "e2e_$name"
    ;;
  *)
    cmake -S . -B build/native -G Ninja >/dev/null
    cmake --build build/native -j "$jobs" --target core_tests
    build/native/core_tests --gtest_filter="$test"
    ;;
esac

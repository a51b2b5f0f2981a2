#!/usr/bin/env bash
# Runs a Windows program of the cross build under the build tree's private
# Wine prefix (the crosscompiling emulator of ctest).
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DUZA_BUILD_DIR:-}" ]; then
  # ctest runs from inside the build tree: find its top by the cache file.
  d=$PWD
  while [ "$d" != / ] && [ ! -f "$d/CMakeCache.txt" ]; do d=$(dirname "$d"); done
  [ -f "$d/CMakeCache.txt" ] && export DUZA_BUILD_DIR=$d
fi
. "$here/wine-env.sh"
[ -f "$WINEPREFIX/.duza-ready" ] || bash "$here/wine-prefix.sh" >&2 || exit 1
exec env LC_ALL=ja_JP.UTF-8 wine "$@"

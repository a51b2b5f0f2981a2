#!/usr/bin/env bash
# Times the console listing on 2,000 Windows Installer-style uninstall
# entries, side by side in one run on one private Wine prefix (a fresh copy
# of the ready one) with one persistent wineserver: `duza.exe /r` against the
# floor program of ../shared/bench (enumerate, read, convert, write once) and
# `reg query` of the same key. The spread of each program's runs (minimum,
# median, maximum) and the ratio of medians. With a second duza.exe (for
# instance main's) it also checks that both write the same bytes and times
# that one too.
#   bash bench/console_listing.sh [build-dir] [runs] [other-duza.exe]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build/win}")
runs=${2:-5}
other=${3:-}
entries=${DUZA_BENCH_ENTRIES:-2000}
floor_src=${DUZA_FLOOR_SRC:-$top/../shared/bench/floor_regenum.c}
export DUZA_BUILD_DIR="$build"
. "$top/tools/wine-env.sh"
. "$top/bench/timing.sh"
private_prefix bench
cp "$build/duza.exe" "$work/duza.exe"
[ -n "$other" ] && cp "$other" "$work/other.exe"
run() { env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine "$@"; }

installer_entries "$entries" > "$work/seed.reg"
LC_ALL=ja_JP.UTF-8 wine regedit /S "$work/seed.reg"
wineserver -w
i686-w64-mingw32-gcc -O2 -municode -o "$work/floor.exe" "$floor_src"

wineserver -p  # one server for every run, so each pays the same start-up
run cmd /c exit >/dev/null 2>&1

run "$work/duza.exe" /r > "$work/duza.csv" 2>/dev/null
rows=$(($(tr -cd '\n' < "$work/duza.csv" | wc -c) - 1))
# Interleaved, so that drift in the machine's load hits every program alike.
: > "$work/t.duza"; : > "$work/t.floor"; : > "$work/t.reg"; : > "$work/t.other"
for _ in $(seq "$runs"); do
  seconds run "$work/duza.exe" /r >> "$work/t.duza"
  seconds run "$work/floor.exe" >> "$work/t.floor"
  seconds run reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall' /s >> "$work/t.reg"
  [ -n "$other" ] && seconds run "$work/other.exe" /r >> "$work/t.other"
done
duza=$(median < "$work/t.duza"); floor=$(median < "$work/t.floor"); reg=$(median < "$work/t.reg")

echo "entries seeded: $entries; rows listed by duza /r: $rows; runs: $runs (interleaved)"
echo "                             min / median / max"
echo "duza.exe /r:                 $(spread < "$work/t.duza") s  ($(ratio "$duza" "$floor")x the floor, medians)"
echo "floor_regenum.exe:           $(spread < "$work/t.floor") s"
echo "reg query .../Uninstall /s:  $(spread < "$work/t.reg") s"
if [ -n "$other" ]; then
  o=$(median < "$work/t.other")
  echo "other duza.exe /r:           $(spread < "$work/t.other") s  ($(ratio "$o" "$floor")x the floor, medians; this one $(ratio "$duza" "$o")x the other)"
  run "$work/other.exe" /r > "$work/other.csv" 2>/dev/null
  if cmp -s "$work/duza.csv" "$work/other.csv"; then
    echo "output: identical to the other duza.exe"
  else
    echo "output: DIFFERS from the other duza.exe"
  fi
fi

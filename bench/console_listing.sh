#!/usr/bin/env bash
# Times the console listing on 2,000 uninstall entries: `duza.exe /r` against
# `reg query` of the same key with /s, both under the same private Wine
# prefix (a fresh copy of the ready one), median of several runs each. Also
# times 2,000 one-millisecond pauses on their own, the pause the collector
# makes per entry.
#   bash bench/console_listing.sh [build-dir] [runs]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build/win}")
runs=${2:-7}
entries=2000
export DUZA_BUILD_DIR="$build"
. "$top/tools/wine-env.sh"
bash "$top/tools/wine-prefix.sh" >&2
work=$(mktemp -d /tmp/duza-bench.XXXXXX)
export WINEPREFIX="$work/prefix"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
cp -a "${DUZA_PREFIX_CACHE:-$top/build/wineprefix-template}" "$WINEPREFIX"
cp "$build/duza.exe" "$work/duza.exe"
run() { env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine "$@"; }

# Entries in the shape of real ones, in the 32-bit view the program reads.
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  for i in $(seq -w 1 $entries); do
    printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\BenchApp%s]\r\n' "$i"
    printf '"DisplayName"="ベンチ アプリ %s"\r\n"DisplayVersion"="1.%s"\r\n"Publisher"="Bench, Inc."\r\n' "$i" "$i"
    printf '"InstallDate"="20240101"\r\n"EstimatedSize"=dword:%08x\r\n' "$((10#$i * 37))"
    printf '"DisplayIcon"="C:\\\\windows\\\\system32\\\\shell32.dll,%d"\r\n' "$((10#$i % 40))"
    printf '"UninstallString"="C:\\\\Apps\\\\BenchApp%s\\\\uninstall.exe"\r\n\r\n' "$i"
  done
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$work/seed.reg"
LC_ALL=ja_JP.UTF-8 wine regedit /S "$work/seed.reg"
wineserver -w

# The pause alone: the same Sleep(1) calls, nothing else.
cat > "$work/pause.c" <<'C'
#include <windows.h>
#include <stdio.h>
int main(int argc, char** argv) {
  int n = atoi(argv[1]);
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  for (int i = 0; i < n; ++i) Sleep(1);
  QueryPerformanceCounter(&b);
  printf("%.3f\n", (double)(b.QuadPart - a.QuadPart) / f.QuadPart);
  return 0;
}
C
i686-w64-mingw32-gcc -O2 -o "$work/pause.exe" "$work/pause.c"

wineserver -p  # one server for every run, so each pays the same start-up
run cmd /c exit >/dev/null 2>&1
seconds() {  # command...: wall time of one run
  local a b
  a=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  b=$(date +%s.%N)
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { sort -n | awk '{v[NR] = $1} END {printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

rows=$(run "$work/duza.exe" /r /nh 2>/dev/null | tr -cd '\n' | wc -c)
duza=$(for _ in $(seq "$runs"); do seconds run "$work/duza.exe" /r; done | median)
reg=$(for _ in $(seq "$runs"); do seconds run reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall' /s; done | median)
pause=$(for _ in $(seq "$runs"); do run "$work/pause.exe" "$rows" 2>/dev/null | tr -d '\r'; done | median)

echo "entries seeded: $entries; rows listed by duza /r: $rows; runs: $runs (median)"
echo "duza.exe /r:                      ${duza} s"
echo "reg query .../Uninstall /s:       ${reg} s"
echo "${rows} pauses of 1 ms (Sleep(1)): ${pause} s = $(awk -v p="$pause" -v d="$duza" 'BEGIN { printf "%.0f", 100 * p / d }')% of duza.exe /r"

#!/usr/bin/env bash
# Times the window's listing under Xvfb as a user meets it, beside the
# console listing on the same prefix: from the main window's appearance to
# the first row in the grid and to the final status text "N 件見つかりました。",
# and the longest time the window took to answer a message meanwhile.
# Entries: the real uninstall exports of ../shared/realdata, or N Windows
# Installer-style ones.
#   bash bench/window_listing.sh [build-dir] [real|N] [runs]
set -euo pipefail
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build/win}")
what=${2:-real}
runs=${3:-3}
realdata=${DUZA_REALDATA:-$top/../shared/realdata}
export DUZA_BUILD_DIR="$build"
. "$top/tools/wine-env.sh"
bash "$top/tools/wine-prefix.sh" >&2
work=$(mktemp -d /tmp/duza-wbench.XXXXXX)
export WINEPREFIX="$work/prefix"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
cp -a "${DUZA_PREFIX_CACHE:-$top/build/wineprefix-template}" "$WINEPREFIX"
mkdir -p "$WINEPREFIX/drive_c/duza"
cp "$build/duza.exe" "$WINEPREFIX/drive_c/duza/duza.exe"

if [ "$what" = real ]; then
  for f in "$realdata"/glpi-agent/*-Uninstall.reg "$realdata"/hkcu-from-hives/*.reg; do
    LC_ALL=ja_JP.UTF-8 wine regedit /S "$f"
  done
else
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    for i in $(seq 1 "$what"); do
      guid=$(printf '{%08X-1234-4321-ABCD-%012X}' "$i" "$((i * 7919))")
      printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%s]\r\n' "$guid"
      printf '"DisplayName"="ベンチ アプリ %04d"\r\n"DisplayVersion"="1.%d.0"\r\n"Publisher"="Bench, Inc."\r\n' "$i" "$i"
      printf '"EstimatedSize"=dword:%08x\r\n"WindowsInstaller"=dword:00000001\r\n' "$((i * 37))"
      printf '"UninstallString"="MsiExec.exe /X%s"\r\n\r\n' "$guid"
    done
  } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$work/seed.reg"
  LC_ALL=ja_JP.UTF-8 wine regedit /S "$work/seed.reg"
fi
wineserver -w

# The watcher: starts duza.exe, finds its main window, then polls the grid's
# row count and the status bar's text, and pings the window every 10 ms.
cat > "$work/watch.c" <<'C'
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <wchar.h>
static double now(void) {
  static LARGE_INTEGER f; LARGE_INTEGER c;
  if (!f.QuadPart) QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return (double)c.QuadPart / f.QuadPart;
}
static HWND found;
static BOOL CALLBACK child(HWND h, LPARAM kind) {
  wchar_t cls[64];
  GetClassNameW(h, cls, 64);
  if (!wcscmp(cls, (const wchar_t*)kind)) { found = h; return FALSE; }
  return TRUE;
}
static HWND Child(HWND top, const wchar_t* cls) { found = NULL; EnumChildWindows(top, child, (LPARAM)cls); return found; }
int wmain(int argc, wchar_t** argv) {
  STARTUPINFOW si = {sizeof si}; PROCESS_INFORMATION pi;
  double start = now();
  if (!CreateProcessW(argv[1], NULL, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return 2;
  HWND w = NULL;
  while (!(w = FindWindowW(L"DuzaMainWindow", NULL)) || !IsWindowVisible(w)) { if (now() - start > 120) return 3; Sleep(1); }
  double shown = now(), first = 0, done = 0, worst = 0;
  HWND grid = NULL, status = NULL;
  wchar_t text[256];
  for (;;) {
    if (!grid) grid = Child(w, WC_LISTVIEWW);
    if (!status) status = Child(w, STATUSCLASSNAMEW);
    double a = now();
    DWORD_PTR r;
    SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &r);
    double b = now();
    if (b - a > worst) worst = b - a;
    if (!first && grid && SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0) > 0) first = b;
    text[0] = 0;
    if (status) SendMessageW(status, WM_GETTEXT, 256, (LPARAM)text);
    if (wcsstr(text, L"\x4EF6\x898B\x3064\x304B\x308A\x307E\x3057\x305F")) { done = b; break; }
    if (b - shown > 900) return 4;
    Sleep(10);
  }
  printf("%.3f %.3f %.3f\n", first ? first - shown : -1, done - shown, worst);
  PostMessageW(w, WM_CLOSE, 0, 0);
  WaitForSingleObject(pi.hProcess, 20000);
  return 0;
}
C
i686-w64-mingw32-gcc -O2 -municode -o "$work/watch.exe" "$work/watch.c" -lcomctl32

wineserver -p
run() { LC_ALL=ja_JP.UTF-8 wine "$@"; }
run cmd /c exit >/dev/null 2>&1
median() { sort -n | awk '{v[NR] = $1} END {printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
: > "$work/w"; : > "$work/c"
for _ in $(seq "$runs"); do
  run "$work/watch.exe" 'C:\duza\duza.exe' 2>/dev/null | tr -d '\r' >> "$work/w"
  a=$(date +%s.%N); env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine 'C:\duza\duza.exe' /r >/dev/null 2>&1; b=$(date +%s.%N)
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", b - a }' >> "$work/c"
done
rows=$(env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine 'C:\duza\duza.exe' /r /nh 2>/dev/null | tr -cd '\n' | wc -c)
first=$(awk '{print $1}' "$work/w" | median); done_=$(awk '{print $2}' "$work/w" | median)
worst=$(awk '{print $3}' "$work/w" | median); con=$(median < "$work/c")
echo "entries: $what; rows listed: $rows; runs: $runs (median)"
echo "window: first row after ${first} s, final status text after ${done_} s; longest unanswered message ${worst} s"
echo "console duza /r (whole process): ${con} s; window / console: $(awk -v a="$done_" -v b="$con" 'BEGIN { printf "%.2f", a / b }')"

#!/usr/bin/env bash
# Times the window's listing under Xvfb as a user meets it, beside the
# console listing on the same prefix (one private prefix, one persistent
# wineserver, runs interleaved): from the main window's appearance to the
# first row in the grid and to the final status text "N 件見つかりました。",
# and the longest time the window took to answer a message meanwhile (a
# watcher asks it three things every 2 ms; one answer and the round of
# three are timed); also the same from the listing's start (its
# status text), which comes after the window's first paint. Entries: the
# real uninstall exports of ../shared/realdata, or N Windows Installer-style
# ones. Given an earlier duza.exe, its window runs in the same rounds, for
# figures before and after a change from one run.
#   bash bench/window_listing.sh [build-dir] [real|N] [runs] [earlier-duza.exe]
set -euo pipefail
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build/win}")
what=${2:-real}
runs=${3:-5}
before=${4:+$(realpath "$4")}
realdata=${DUZA_REALDATA:-$top/../shared/realdata}
export DUZA_BUILD_DIR="$build"
. "$top/tools/wine-env.sh"
. "$top/bench/timing.sh"
private_prefix wbench
mkdir -p "$WINEPREFIX/drive_c/duza"
cp "$build/duza.exe" "$WINEPREFIX/drive_c/duza/duza.exe"
[ -z "$before" ] || cp "$before" "$WINEPREFIX/drive_c/duza/before.exe"

if [ "$what" = real ]; then
  for f in "$realdata"/glpi-agent/*-Uninstall.reg "$realdata"/hkcu-from-hives/*.reg; do
    env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine regedit /S "$f"
  done
else
  installer_entries "$what" > "$work/seed.reg"
  env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine regedit /S "$work/seed.reg"
fi
# Without a display: a desktop started here would keep the server up.
wineserver -w
echo "seeded" >&2

# The watcher: starts duza.exe, finds its main window, then until the status
# bar shows the final count polls the grid's row count and the status bar's
# text, timing how long the window takes to answer each round. The status
# text is read into memory of duza's own process (a status bar's text
# message carries a pointer, which is not carried across processes).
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
static LRESULT Send(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR r = 0;
  SendMessageTimeoutW(w, msg, wp, lp, SMTO_NORMAL, 120000, &r);
  return (LRESULT)r;
}
int wmain(int argc, wchar_t** argv) {
  STARTUPINFOW si = {sizeof si}; PROCESS_INFORMATION pi;
  double start = now();
  if (argc < 2 || !CreateProcessW(argv[1], NULL, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return 2;
  HWND w = NULL;
  while (!(w = FindWindowW(L"DuzaMainWindow", NULL)) || !IsWindowVisible(w)) { if (now() - start > 120) return 3; Sleep(1); }
  double shown = now(), listing = 0, first = 0, done = 0, worst = 0, worstAll = 0, worstOne = 0;
  HWND grid = NULL, status = NULL;
  wchar_t* remote = VirtualAllocEx(pi.hProcess, NULL, 4096, MEM_COMMIT, PAGE_READWRITE);
  wchar_t text[1024];
  for (;;) {
    if (!grid) grid = Child(w, WC_LISTVIEWW);
    if (!status) status = Child(w, STATUSCLASSNAMEW);
    /* A round is three messages; one is what a user's key or click waits. */
    double a = now(), one, t0 = a, t1;
    Send(w, WM_NULL, 0, 0);
    t1 = now(), one = t1 - t0, t0 = t1;
    LRESULT rows = grid ? Send(grid, LVM_GETITEMCOUNT, 0, 0) : 0;
    t1 = now(), one = t1 - t0 > one ? t1 - t0 : one, t0 = t1;
    text[0] = 0;
    if (status && remote) {
      Send(status, SB_GETTEXTW, 1, (LPARAM)remote);
      t1 = now(), one = t1 - t0 > one ? t1 - t0 : one;
      SIZE_T got = 0;
      ReadProcessMemory(pi.hProcess, remote, text, sizeof text - 2, &got);
      text[1023] = 0;
    }
    double b = now();
    /* Only rounds begun after the listing was seen count as waits while
       listing; before it the window paints for the first time. */
    if (b - a > worstAll) worstAll = b - a;
    if (listing && b - a > worst) worst = b - a;
    if (listing && one > worstOne) worstOne = one;
    if (!listing && !wcsncmp(text, L"\x4E00\x89A7\x3092\x4F5C\x6210", 5)) listing = b;
    if (!first && rows > 0) first = b;
    size_t n = wcslen(text);
    if (n >= 9 && !wcscmp(text + n - 9, L"\x4EF6\x898B\x3064\x304B\x308A\x307E\x3057\x305F\x3002")) { done = b; break; }
    if (b - shown > 900) return 4;
    Sleep(2);
  }
  if (!listing) listing = shown;
  printf("%.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", first - shown, done - shown, worst, shown - start, listing - shown,
         first - listing, done - listing, worstAll, worstOne);
  PostMessageW(w, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  return 0;
}
C
i686-w64-mingw32-gcc -O2 -municode -o "$work/watch.exe" "$work/watch.c" -lcomctl32

wineserver -p  # one server for every run, so each pays the same start-up
run() { LC_ALL=ja_JP.UTF-8 wine "$@"; }
run cmd /c exit > "$work/one" 2>&1
: > "$work/w"; : > "$work/b"; : > "$work/c"
# Output goes to files, never to a pipe: the desktop process that the first
# window starts inherits the pipe and would hold it open.
for _ in $(seq "$runs"); do
  run "$work/watch.exe" 'C:\duza\duza.exe' > "$work/one" 2>/dev/null || true
  tr -d '\r' < "$work/one" >> "$work/w"
  if [ -n "$before" ]; then
    run "$work/watch.exe" 'C:\duza\before.exe' > "$work/one" 2>/dev/null || true
    tr -d '\r' < "$work/one" >> "$work/b"
  fi
  a=$(date +%s.%N); run 'C:\duza\duza.exe' /r > "$work/csv" 2>/dev/null; b=$(date +%s.%N)
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", b - a }' >> "$work/c"
done
[ "$(wc -l < "$work/w")" -eq "$runs" ] || { echo "the watcher failed" >&2; cat "$work/w" >&2; exit 1; }
rows=$(($(tr -cd '\n' < "$work/csv" | wc -c) - 1))
col() { awk -v c="$1" '{print $c}' "$work/w" | median; }
spread_of() { awk -v c="$1" '{print $c}' "$work/w" | spread; }
done_=$(col 2)
con=$(median < "$work/c")
echo "entries: $what; rows listed: $rows; runs: $runs (interleaved); figures in seconds, min / median / max"
echo "window: shown after start:                        $(spread_of 4)"
echo "window: listing seen after shown:                 $(spread_of 5)"
echo "window: from shown, first row:                    $(spread_of 1)"
echo "window: from shown, final status text:            $(spread_of 2)"
echo "window: from listing start, first row:            $(spread_of 6)"
echo "window: from listing start, final status text:    $(spread_of 7)"
echo "window: longest wait for one answer while listing: $(spread_of 9) (each run: $(awk '{printf "%s ", $9}' "$work/w"))"
echo "window: longest round of three answers, listing:  $(spread_of 3)"
echo "window: longest wait from shown, first paint too: $(spread_of 8)"
echo "window: from start, final status text:           $(awk '{print $4 + $2}' "$work/w" | spread)"
echo "console duza /r (whole process):                  $(spread < "$work/c")"
echo "window listing (shown to final status) / console: $(ratio "$done_" "$con") (medians)"
if [ -n "$before" ]; then
  [ "$(wc -l < "$work/b")" -eq "$runs" ] || { echo "the watcher failed on the earlier program" >&2; exit 1; }
  echo "earlier program ($before):"
  echo "  shown after start:                              $(awk '{print $4}' "$work/b" | spread)"
  echo "  from shown, first row:                          $(awk '{print $1}' "$work/b" | spread)"
  echo "  from shown, final status text:                  $(awk '{print $2}' "$work/b" | spread)"
  echo "  from start, final status text:                  $(awk '{print $4 + $2}' "$work/b" | spread)"
  echo "  longest wait for one answer while listing:      $(awk '{print $9}' "$work/b" | spread)"
  echo "  listing (shown to final status) / console:      $(ratio "$(awk '{print $2}' "$work/b" | median)" "$con") (medians)"
fi

# Sourced by the end-to-end scripts in tests/e2e: $1 is duza.exe of the cross
# build, DUZA_BUILD_DIR its build tree. Each script gets a fresh copy of the
# ready Wine prefix (removed at exit) and its own copy of the program at
# C:\Apps\duza\duza.exe. Runs have no display: a message box fails at once
# instead of waiting, and its text is read from Wine's relay trace.
set -euo pipefail
E2E_SUPPORT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_TOP=$(cd "$E2E_SUPPORT/../.." && pwd)
E2E_BUILT_EXE=$(realpath "$1")
: "${DUZA_BUILD_DIR:=$(dirname "$E2E_BUILT_EXE")}"
export DUZA_BUILD_DIR
. "$E2E_TOP/tools/wine-env.sh"
bash "$E2E_TOP/tools/wine-prefix.sh" >&2
E2E_TEMPLATE="${DUZA_PREFIX_CACHE:-$E2E_TOP/build/wineprefix-template}"

E2E_DIR=$(mktemp -d /tmp/duza-e2e.XXXXXX)
export WINEPREFIX="$E2E_DIR/prefix"
e2e_cleanup() {
  wineserver -k 2>/dev/null || true
  chattr -R -i "$E2E_DIR" 2>/dev/null || true
  chmod -R u+w "$E2E_DIR" 2>/dev/null || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT
cp -a "$E2E_TEMPLATE" "$WINEPREFIX"
rm -f "$WINEPREFIX/.duza-ready"
E2E_APPS="$WINEPREFIX/drive_c/Apps"
mkdir -p "$E2E_APPS/duza"
cp "$E2E_BUILT_EXE" "$E2E_APPS/duza/duza.exe"
EXE="$E2E_APPS/duza/duza.exe"
FAILURES=0

fail() {
  echo "FAIL: $*" >&2
  FAILURES=$((FAILURES + 1))
}
expect_eq() {  # what, expected, actual
  if [ "$2" != "$3" ]; then fail "$1: expected [$2], got [$3]"; fi
}
finish() {
  if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# Registry text in .reg form (UTF-8 here; regedit wants UTF-16LE with a
# byte-order mark). The 32-bit regedit writes HKLM\SOFTWARE into the 32-bit
# view, the one the program sees.
seed_reg() { seed_reg_through wine; }
# The same into the 64-bit view (ProfileList, the installer's UserData),
# through the 64-bit regedit.
seed_reg64() { seed_reg_through /usr/lib/wine/wine64; }
seed_reg_through() {
  local reg="$E2E_DIR/seed.reg"
  { printf 'Windows Registry Editor Version 5.00\r\n\r\n'; sed 's/$/\r/'; } | iconv -f UTF-8 -t UTF-16LE |
    { printf '\xff\xfe'; cat; } > "$reg"
  LC_ALL=ja_JP.UTF-8 "$1" regedit /S "$reg"
  [ -n "${E2E_KEEP_SERVER:-}" ] || wineserver -w
}
# One uninstall entry (with the uninstall command that makes the control
# panel list it): key name, display name, version, publisher, extra lines.
uninstall_entry() {
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%s]\n' "$1"
  printf '"DisplayName"="%s"\n"DisplayVersion"="%s"\n"Publisher"="%s"\n' "$2" "$3" "$4"
  printf '"UninstallString"="C:\\\\Apps\\\\%s\\\\uninstall.exe"\n' "$1"
  [ $# -ge 5 ] && printf '%s\n' "$5"
  printf '\n'
}
set_windows_version() {  # winxp, win7, win10, nt40, ...
  LC_ALL=ja_JP.UTF-8 wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null
  wineserver -w
}

# Runs duza.exe (or another copy) with the arguments; stdout to $OUT, stderr
# to $ERR, exit code in $RC.
OUT="$E2E_DIR/out.csv"
ERR="$E2E_DIR/err.txt"
RC=0
run_exe() {
  local exe=$1
  shift
  RC=0
  env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine "$exe" "$@" > "$OUT" 2> "$ERR" || RC=$?
}
run_duza() { run_exe "$EXE" "$@"; }
# As run_duza, with every MessageBoxW call traced to $ERR.
run_duza_traced() {
  RC=0
  env -u DISPLAY LC_ALL=ja_JP.UTF-8 WINEDEBUG=+relay WINEDEBUGLOG= wine "$EXE" "$@" > "$OUT" 2> "$ERR" || RC=$?
}
trace_message_boxes() {
  LC_ALL=ja_JP.UTF-8 wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d user32.MessageBoxW /f >/dev/null
  wineserver -w
}
csv_lines() { python3 "$E2E_SUPPORT/e2e.py" lines "$OUT"; }
csv_field_counts() { python3 "$E2E_SUPPORT/e2e.py" fields "$OUT" | sort -u | tr '\n' ' ' | sed 's/ $//'; }
message_boxes() { python3 "$E2E_SUPPORT/e2e.py" msgbox "$ERR"; }

# Waits up to $2 seconds for a window whose title is $1; prints its id.
window_named() {
  local id=""
  for _ in $(seq 1 $(($2 * 5))); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# For keys typed as a user types them: waits for Wine's desktop window
# (its id in $desktop), then $1 seconds for the program's window to open
# and list; takes the focus, and clicks the window's caption as a user
# would to bring it forward (no window manager gives the focus). Keys
# then go to the window with the focus, with `xdotool key` and no --window.
take_desktop_focus() {
  desktop=""
  for _ in $(seq 1 60); do
    desktop=$(xdotool search --name "Wine desktop" 2>/dev/null | head -n1 || true)
    [ -n "$desktop" ] && break
    sleep 0.5
  done
  [ -n "$desktop" ] || { echo "FAIL: no Wine desktop window" >&2; exit 1; }
  sleep "$1"
  xdotool windowfocus --sync "$desktop" 2>/dev/null || xdotool windowfocus "$desktop"
  xdotool mousemove --window "$desktop" 300 10 click 1
  sleep 0.5
}

# The window's keys and menus, once $main holds its window id (see
# window_named). Keys go to the window (there is no window manager to give
# it the focus), a second apart.
keys() { xdotool key --window "$main" --delay 150 "$@"; sleep 1; }
# Edit > Copy (alt+e, c); the names of the copied rows, one line.
copied_rows() {
  xdotool key --window "$main" alt+e
  sleep 0.3
  xdotool key --window "$main" c
  sleep 0.8
  python3 "$E2E_SUPPORT/x_clipboard.py" 2>/dev/null | tr -d '\r' | tail -n +2 | cut -f1 | paste -sd, || true
}
# The names once a row named $1 is listed (up to a minute: the copy
# command is disabled while the listing runs).
listed_rows() {
  local rows=""
  for _ in $(seq 1 60); do
    rows=$(copied_rows)
    grep -q "$1" <<< "$rows" && break
    xdotool key --window "$main" Escape Escape 2>/dev/null || true
    sleep 1
  done
  echo "$rows"
}
# ファイル(F) > 終了(X); the program (process $1) must end with exit code 0.
quit_by_menu() {
  keys alt+f
  xdotool key --window "$main" x 2>/dev/null || true  # the window may be gone before the key ends
  expect_clean_exit "$1"
}
# After 終了(X): the program (process $1) must end soon, with exit code 0.
expect_clean_exit() {
  local rc=0
  for _ in $(seq 1 40); do kill -0 "$1" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$1" 2>/dev/null; then fail "duza did not end after 終了(X)"; kill "$1"; fi
  wait "$1" || rc=$?
  expect_eq "exit code" 0 "$rc"
}

#!/usr/bin/env bash
# Every user's programs and another Windows in the window, driven only by
# the keyboard under Xvfb: 表示(V) > すべてのユーザーのプログラムを表示する(U)
# lists a second profile whose NTUSER.DAT is not loaded, with the user's
# name in ユーザー; ファイル(F) > 別の Windows のプログラムを表示(W)... opens
# the folder picker, where the path is typed: a folder without Windows is a
# message and the list stays, the offline Windows is listed with its name in
# the title and in the saved PDF's header; the same command again returns
# to this PC. The screen is captured at each step.
. "$(dirname "$0")/../support/e2e.sh"
. "$E2E_SUPPORT/hives.sh"
if [ -z "${DISPLAY:-}" ]; then echo "FAIL: needs a display (run under xvfb-run)" >&2; exit 1; fi

mkdir -p "$WINEPREFIX/drive_c/users/hana"
cp "$HIVE_BASE" "$WINEPREFIX/drive_c/users/hana/NTUSER.DAT"
profile_reg S-1-5-21-7-7-7-1001 'C:\users\hana' | seed_reg64
uninstall_entry HereApp "This PC's App" 1.0 "Here Corp" | seed_reg
# Offline Office's icon is a file on that disk (duza.exe's icon, at
# C:\Office\office.exe of that PC).
build_offline_windows "$WINEPREFIX/drive_c/offline" \
  "Microsoft\Windows\CurrentVersion\Uninstall\OfficeX"$'\t'DisplayIcon$'\t'sz$'\t''C:\Office\office.exe,0'
mkdir -p "$WINEPREFIX/drive_c/offline/Office"
cp "$EXE" "$WINEPREFIX/drive_c/offline/Office/office.exe"
captures="$DUZA_BUILD_DIR"

# Started in its own folder: the save dialog opens there.
(cd "$E2E_APPS/duza" && LC_ALL=ja_JP.UTF-8 exec wine "$EXE" > "$OUT" 2> "$ERR") &
duza=$!
take_desktop_focus 10  # the window opens and lists; every later step is keys
main=$(window_named '^duza$' 5) || { echo "FAIL: no duza window" >&2; exit 1; }
keys() { xdotool key --delay 150 "$@"; sleep 1.5; }

# The rows as 編集(E) > コピー(C) puts them on the clipboard: name and the
# second column, one row a line.
copied() {
  keys alt+e c
  python3 "$E2E_SUPPORT/x_clipboard.py" 2>/dev/null | tr -d "\r" | tail -n +2 | cut -f1,2 || true
}
# Waits up to a minute for the window titled $1 to list a row named $2.
wait_for_row() {
  for _ in $(seq 1 30); do
    xdotool search --name "$1" >/dev/null 2>&1 && copied | grep -q "^$2" && return 0
    sleep 2
  done
  return 1
}
title() { xdotool getwindowname "$main" 2>/dev/null || true; }

keys alt+v u                                   # 表示(V) > すべてのユーザーのプログラムを表示する(U)
wait_for_row '^duza$' 'Spotify' || fail "every user's list never showed hana's Spotify"
rows=$(copied)
grep -qx $'Spotify\thana' <<< "$rows" || fail "Spotify not listed as hana's: $rows"
grep -qx $'This PC\'s App\t' <<< "$rows" || fail "the machine's entry lost its empty user: $rows"
import -window root "$captures/keyboard-every-user.png"

keys alt+f w                                   # ファイル(F) > 別の Windows のプログラムを表示(W)...
sleep 2
xdotool type --delay 80 'C:\Apps'; keys Return  # a folder without Windows
import -window root "$captures/keyboard-not-windows.png"
keys Return                                    # the message's OK
expect_eq "title after a folder without Windows" "duza" "$(title)"

keys alt+f w
sleep 2
xdotool type --delay 80 'C:\offline\Windows'; sleep 1
import -window root "$captures/keyboard-folder-picker.png"
keys Return
wait_for_row 'OLD-PC' 'Taro App' || fail "the offline Windows was never listed"
expect_eq "title of the offline Windows" 'duza - [OLD-PC] (C:\offline\Windows)' "$(title)"
expect_eq "the offline Windows' rows" "$(printf '%s\t%s\n' 'Offline 32-bit Tool' '' 'Offline Office' '' \
  'Spotify' mika 'Taro App' taro 'Taro Installer App' taro)" "$(copied)"
keys alt+v w                                    # すべての列を表示(W): every row carries that PC's name
keys alt+e c
names=$(python3 "$E2E_SUPPORT/x_clipboard.py" 2>/dev/null | tr -d '\r' | python3 -c '
import sys
rows = [line.split("\t") for line in sys.stdin.read().splitlines()]
column = rows[0].index("コンピュータ名")
print(" ".join(sorted({r[column] for r in rows[1:]})))' || true)
expect_eq "the computer name column" "OLD-PC" "$names"
keys alt+v w                                    # the standard columns again
keys Down                                       # a row of that Windows: no routine buttons, the status bar says why
import -window root "$captures/keyboard-other-windows.png"
keys alt+f v                                    # 印刷プレビュー(V): its header names that PC
sleep 3
import -window root "$captures/keyboard-other-windows-preview.png"
keys alt+F4

keys alt+f a                                   # 名前を付けて保存(A)...: the name starts as the PC's
sleep 2
xdotool type --delay 80 'other.pdf'; keys Return
sleep 3
pdf="$E2E_APPS/duza/other.pdf"
if [ -f "$pdf" ]; then
  pdftotext "$pdf" - 2>/dev/null | grep -qF 'duza - [OLD-PC]' || fail "the PDF's header does not name OLD-PC"
  cp "$pdf" "$captures/keyboard-other-windows.pdf"
else
  fail "no other.pdf saved in C:\\Apps\\duza"
fi

keys alt+f                                     # the command is checked while that Windows is shown
import -window root "$captures/keyboard-file-menu.png"
keys w                                         # the same command again: this PC's list
wait_for_row '^duza$' "This PC's App" || fail "this PC's list did not come back"
expect_eq "title back on this PC" "duza" "$(title)"
import -window root "$captures/keyboard-this-pc-again.png"
keys alt+f x                                   # ファイル(F) > 終了(X)

expect_clean_exit "$duza"
echo "captures: $captures/keyboard-{every-user,not-windows,folder-picker,other-windows,other-windows-preview,file-menu,this-pc-again}.png, keyboard-other-windows.pdf"
finish

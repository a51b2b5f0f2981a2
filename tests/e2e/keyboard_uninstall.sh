#!/usr/bin/env bash
# The search, then 削除, typed and clicked as a user does in duza.exe's
# window under Xvfb. alpha offers only its uninstaller, beta both routines;
# alpha has the focus, a search shows beta alone and the user focuses it,
# the search button ends the search: alpha has the focus again, and the
# first routine of the list's pop-up menu (Shift+F10) is alpha's 削除. The
# stand-in uninstaller (tests/support/programs) logs how it was started:
# alpha's, by its unquoted path with spaces (a decoy C:\Apps\duza.exe waits
# for the shorter prefix), through the shell's execute call.
. "$(dirname "$0")/../support/e2e.sh"
if [ -z "${DISPLAY:-}" ]; then
  fail "needs a display (the suite runs under xvfb-run)"
  finish
fi

mkdir -p "$E2E_APPS/duza start"
cp "$DUZA_BUILD_DIR/record_start.exe" "$E2E_APPS/duza start/uninst.exe"
cp "$DUZA_BUILD_DIR/record_start.exe" "$E2E_APPS/duza.exe"
log="$E2E_APPS/start-log.txt"
{
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\StartA]\n'
  printf '"DisplayName"="duza start alpha"\n"DisplayVersion"="1.0"\n'
  printf '"UninstallString"="C:\\\\Apps\\\\duza start\\\\uninst.exe /alpha"\n\n'
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\StartB]\n'
  printf '"DisplayName"="duza start beta"\n"DisplayVersion"="2.0"\n'
  printf '"UninstallString"="\\"C:\\\\Apps\\\\duza start\\\\uninst.exe\\" /beta-uninstall"\n'
  printf '"ModifyPath"="\\"C:\\\\Apps\\\\duza start\\\\uninst.exe\\" /beta-modify"\n\n'
} | seed_reg
LC_ALL=ja_JP.UTF-8 wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d shell32.ShellExecuteExW /f >/dev/null
wineserver -w
DUZA_START_LOG='C:\Apps\start-log.txt' LC_ALL=ja_JP.UTF-8 WINEDEBUG=+relay wine "$EXE" > "$OUT" 2> "$ERR" &
duza=$!
main=$(window_named '^duza$' 120) || { fail "the window did not open"; finish; }

capture() { [ -n "${DUZA_E2E_KEEP:-}" ] && import -window root "$DUZA_E2E_KEEP/keyboard-uninstall-$1.png" || true; }
rows=$(listed_rows 'duza start beta')
expect_eq "listed" "duza start alpha,duza start beta" "$rows"

# The window stands at the desktop's top left. The second row (beta) is
# clicked, Up gives alpha the focus.
xdotool mousemove 120 115 click 1
sleep 1
keys Up
# The search field, "beta", Enter: beta alone; a click below it in the
# list and Home give beta the focus.
xdotool mousemove 620 55 click 1; sleep 0.5
xdotool type --delay 150 "beta"; sleep 0.5
keys Return
xdotool mousemove 300 300 click 1; sleep 0.5
keys Home
capture searched
expect_eq "searched" "duza start beta" "$(copied_rows)"
# The search button ends the search; Shift+F10 opens the list's pop-up
# menu, Down and Enter choose its first entry.
xdotool mousemove 487 53 click 1; sleep 1
xdotool mousemove 900 700
capture search-ended
calls_before=$(grep -c 'Call shell32.ShellExecuteExW' "$ERR" || true)
keys shift+F10
capture popup
keys Down Return
for _ in $(seq 1 20); do [ -s "$log" ] && break; sleep 0.5; done
sleep 1
capture ran
got=$(tr -d '\r' < "$log" 2>/dev/null || true)
expect_eq "started" 'C:\Apps\duza start\uninst.exe	/alpha' "$got"
calls_after=$(grep -c 'Call shell32.ShellExecuteExW' "$ERR" || true)
[ "$calls_after" -gt "$calls_before" ] || fail "the uninstaller was not started through the shell's execute call"
[ -n "${DUZA_E2E_KEEP:-}" ] && cp "$ERR" "$DUZA_E2E_KEEP/keyboard-uninstall-trace.txt"

quit_by_menu "$duza"
finish

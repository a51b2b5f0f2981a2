#!/usr/bin/env bash
# duza.exe's window driven only by the keyboard under Xvfb, as a user types:
# the View menu's 詳細表示の設定(&C)... opens the column dialog; a row is
# checked, moved up, given a width; Enter is OK; the consent question is
# answered with Y; the settings file then holds the custom layout; a search
# typed into the field finds nothing and the button ends it; the File
# menu's 終了(X) ends the program with exit code 0. The screen is captured
# with the dialog open and after OK.
. "$(dirname "$0")/../support/e2e.sh"
if [ -z "${DISPLAY:-}" ]; then echo "FAIL: needs a display (run under xvfb-run)" >&2; exit 1; fi

{ uninstall_entry KeyboardCheck "キーボード確認" 1.0 "duza"; } | seed_reg
captures="$DUZA_BUILD_DIR"
LC_ALL=ja_JP.UTF-8 wine "$EXE" > "$OUT" 2> "$ERR" &
duza=$!

take_desktop_focus 10  # the window opens and lists
keys() { xdotool key --delay 150 "$@"; sleep 1.5; }

keys alt+v c                         # 表示(V) > 詳細表示の設定(C)...
sleep 4
keys Down Down Down Down Down Down Down space   # the eighth column, checked
keys Tab space                       # 上へ(U): one place up
keys Tab Tab Tab Tab                 # down, hide, the width field
xdotool type --delay 150 "1234"; sleep 1.5   # the fourth digit is refused
import -window root "$captures/keyboard-column-dialog.png"
keys Return                          # OK: the consent question
import -window root "$captures/keyboard-consent-question.png"
keys y                               # はい(Y): the settings file is created
sleep 1
import -window root "$captures/keyboard-custom-layout.png"
# The search field, clicked as a user does (the window stands at the
# desktop's top left), a text that no row has, Enter.
xdotool mousemove 620 55 click 1; sleep 0.5
xdotool type --delay 150 "nothing like it"; sleep 0.5
keys Return
import -window root "$captures/keyboard-search-nothing.png"
xdotool mousemove 487 53 click 1; sleep 1   # the search button: every row again
import -window root "$captures/keyboard-search-ended.png"
xdotool mousemove 300 300 click 1; sleep 0.5  # back to the list
keys alt+f x                         # ファイル(F) > 終了(X)

expect_clean_exit "$duza"

ini="$E2E_APPS/duza/duza.ini"
[ -f "$ini" ] || { fail "no settings file at $ini"; finish; }
got=$(python3 - "$ini" <<'PY'
import sys
text = open(sys.argv[1], "rb").read().decode("cp932")
lines = text.split("\r\n")
column = lines[lines.index("[Column]") + 1:]
column = column[:column.index("")]
print("Style=3" in lines, column[0], column[6], len(column))
PY
)
expect_eq "settings: the custom layout, the moved column at 123 pixels" "True 表示名=+240 プロダクトID=+123 30" "$got"
echo "captures: $captures/keyboard-*.png"
finish

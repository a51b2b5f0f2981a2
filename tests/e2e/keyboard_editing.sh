#!/usr/bin/env bash
# The editing commands typed as a user types them in duza.exe's window under
# Xvfb: F2 renames the focused row in place, Ctrl+Down and Ctrl+Up move it,
# Shift+Del removes the selected row, Ctrl+A and Shift+Del empty the list.
# Edit > Copy shows the list after each step.
. "$(dirname "$0")/../support/e2e.sh"
if [ -z "${DISPLAY:-}" ]; then
  fail "needs a display (the suite runs under xvfb-run)"
  finish
fi

{
  uninstall_entry EditA "duza edit alpha" 1.0 "duza"
  uninstall_entry EditB "duza edit beta" 1.0 "duza"
  uninstall_entry EditC "duza edit charlie" 1.0 "duza"
  uninstall_entry EditD "duza edit delta" 1.0 "duza"
} | seed_reg
LC_ALL=ja_JP.UTF-8 wine "$EXE" > "$OUT" 2> "$ERR" &
duza=$!
main=$(window_named '^duza$' 120) || { fail "the window did not open"; finish; }

# Copies until the rows are as expected (a busy machine is slow to act on a
# key), at most ten times.
expect_rows() {  # what, the names expected
  local got=""
  for _ in $(seq 1 10); do
    got=$(copied_rows)
    [ "$got" = "$2" ] && break
    sleep 1
  done
  expect_eq "$1" "$2" "$got"
}
rows=$(listed_rows 'duza edit delta')
expect_eq "listed" "duza edit alpha,duza edit beta,duza edit charlie,duza edit delta" "$rows"

# The darkest grey level in the name column of the first rows: text there
# is dark, an empty list leaves it light.
darkest() { import -window root -crop 180x70+25+90 +repage -colorspace gray -format '%[fx:int(255*minima)]' info:; }

# The window stands at the desktop's top left: the second row is clicked
# as a user does, and from there on only keys are typed.
xdotool mousemove 120 115 click 1
sleep 1
xdotool mousemove 900 700  # no tooltip over the rows
keys F2
keys ctrl+a
xdotool type --delay 150 "duza edit bravo"
sleep 0.5
keys Return
expect_rows "renamed" "duza edit alpha,duza edit bravo,duza edit charlie,duza edit delta"
keys ctrl+Down
expect_rows "one down" "duza edit alpha,duza edit charlie,duza edit bravo,duza edit delta"
keys ctrl+Up ctrl+Up
expect_rows "two up" "duza edit bravo,duza edit alpha,duza edit charlie,duza edit delta"
keys shift+Delete
expect_rows "removed" "duza edit alpha,duza edit charlie,duza edit delta"
[ "$(darkest)" -lt 100 ] || fail "no rows drawn before the list is emptied"
keys ctrl+a
keys shift+Delete
[ -n "${DUZA_E2E_KEEP:-}" ] && import -window root "$DUZA_E2E_KEEP/keyboard-editing-emptied.png"
for _ in $(seq 1 10); do [ "$(darkest)" -gt 200 ] && break; sleep 1; done
[ "$(darkest)" -gt 200 ] || fail "rows are still drawn after Ctrl+A and Shift+Del"

quit_by_menu "$duza"
finish

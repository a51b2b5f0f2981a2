#!/usr/bin/env bash
# Window mode where no window can be shown (no display): the program ends
# at once with exit code 1 instead of waiting for a window nobody can close.
. "$(dirname "$0")/../support/e2e.sh"
RC=0
timeout 60 env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine "$EXE" > "$OUT" 2> "$ERR" || RC=$?
expect_eq "exit code without a display" 1 "$RC"
finish

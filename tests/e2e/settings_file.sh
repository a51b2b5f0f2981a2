#!/usr/bin/env bash
# Where the settings file lives and when it is written, on the real file
# system: beside the program when its folder is writable (the probe leaves
# no file), under APPDATA when it is not, beside the program on XP; written
# at once by a layout switch once it exists, never created; a failed write
# leaves the old file whole.
. "$(dirname "$0")/../support/e2e.sh"

prog="$E2E_APPS/Lister"
mkdir -p "$prog"
cp "$EXE" "$prog/duza.exe"
appdata_win=$(LC_ALL=ja_JP.UTF-8 wine cmd /c echo %APPDATA% | tr -d '\r')
appdata=$(winepath -u "$appdata_win")
peruser="$appdata/Lister"
style_of() { tr -d '\r' < "$1" | sed -n 's/^Style=//p'; }
listing() { run_exe "$prog/duza.exe" /r "$@"; expect_eq "/r $* exit code" 0 "$RC"; }
reset_files() { rm -rf "$prog/duza.ini" "$peruser"; }

# Vista and later, writable folder, nothing yet: the program-side file is
# chosen, and neither the probe nor the layout switch leaves a file.
listing /vw
expect_eq "files beside the program" "duza.exe" "$(ls "$prog")"
expect_eq "per-user folder" no "$([ -e "$peruser" ] && echo yes || echo no)"

# Once the file exists, every layout switch is written at once; a per-user
# file is left alone while the program-side one exists.
printf '[View]\r\nStyle=0\r\n' > "$prog/duza.ini"
mkdir -p "$peruser" && printf '[View]\r\nStyle=0\r\n' > "$peruser/duza.ini"
for step in "/vw 1" "/vk 2" " 0"; do
  set -- $step
  if [ $# -eq 2 ]; then listing "$1"; want=$2; else listing; want=$1; fi
  expect_eq "program-side Style after [$step]" "$want" "$(style_of "$prog/duza.ini")"
done
expect_eq "per-user file untouched" 0 "$(style_of "$peruser/duza.ini")"

# Only a per-user file: it is the one used and written.
rm -f "$prog/duza.ini"
listing /vk
expect_eq "per-user Style" 2 "$(style_of "$peruser/duza.ini")"
expect_eq "no program-side file" "duza.exe" "$(ls "$prog")"

# A read-only program folder with nothing yet: the per-user folder is made,
# no file anywhere. (chmod does not stop root; the immutable flag does.)
reset_files
chmod a-w "$prog"
chattr +i "$prog" 2>/dev/null || true
if touch "$prog/probe" 2>/dev/null; then
  rm -f "$prog/probe"
  echo "SKIP: cannot make a read-only folder here"
else
  listing /vw
  expect_eq "per-user folder made" yes "$([ -d "$peruser" ] && echo yes || echo no)"
  expect_eq "per-user folder empty" "" "$(ls -A "$peruser")"
  # XP: beside the program even when that cannot be written; nothing elsewhere.
  set_windows_version winxp
  reset_files
  listing /vk
  expect_eq "XP leaves APPDATA alone" no "$([ -e "$peruser" ] && echo yes || echo no)"
  set_windows_version win7
fi
chattr -i "$prog" 2>/dev/null || true
chmod u+w "$prog"

# A write that fails half-way (the file size limit) leaves the old file as
# it was, and the failure ends the run with its error on standard error.
reset_files
{ printf '[View]\r\nStyle=0\r\n[Notes]\r\n'; for i in $(seq 1 2000); do printf 'Line%d=some text to make the file long\r\n' "$i"; done; } > "$prog/duza.ini"
cp "$prog/duza.ini" "$E2E_DIR/before.ini"
trace_message_boxes
# The server and Wine's services start outside the limit, and do not hold
# the pipe of the run's messages open.
wineserver -p 30
LC_ALL=ja_JP.UTF-8 wine cmd /c exit >/dev/null 2>&1
RC=0
{ (
  trap '' XFSZ  # a write past the limit fails instead of killing the process
  ulimit -f 16
  exec env -u DISPLAY LC_ALL=ja_JP.UTF-8 WINEDEBUG=+relay wine "$prog/duza.exe" /r /vw > "$OUT"
) 2>&1 | cat > "$ERR"; } || RC=$?
expect_eq "failed write exit code" 1 "$RC"
expect_eq "old file kept" same "$(cmp -s "$prog/duza.ini" "$E2E_DIR/before.ini" && echo same || echo changed)"
expect_eq "no temporary file left" "duza.exe duza.ini" "$(ls "$prog" | tr '\n' ' ' | sed 's/ $//')"
errors=$(grep -av ':trace:\|^[0-9a-f]*:' "$ERR" | iconv -f CP932 -t UTF-8 | tr -d '\r')
expect_eq "failure reported" "duza: ファイル C:\Apps\Lister\duza.ini を作成できません。一時ファイルに書き込めません。" \
  "$(grep '^duza: ' <<< "$errors" | cut -d' ' -f1-4)"
expect_eq "no message box" "" "$(message_boxes)"
wineserver -k
finish

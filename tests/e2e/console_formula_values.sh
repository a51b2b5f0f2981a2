#!/usr/bin/env bash
# Values a spreadsheet would run as formulas: "/r" writes them with the
# text prefix (an apostrophe) inside the field, as a CSV reader sees it, in
# code page 932 and in UTF-8; values that only hold such a character later,
# or begin with a full-width one, are written as they are.
. "$(dirname "$0")/../support/e2e.sh"

{
  uninstall_entry Eq "=HYPERLINK(\\\"http://x\\\",\\\"y\\\")" 1.0 "@Contoso"
  uninstall_entry Minus "-x, minus" "+2" "Plain"
  uninstall_entry Later "a=b" 3.0 "＝full width"
  uninstall_entry Own "'94 Edition" 4.0 ""
} | seed_reg

for args in "/r" "/r /u8"; do
  # shellcheck disable=SC2086
  run_duza $args /vk /nh
  expect_eq "$args exit code" 0 "$RC"
  expect_eq "$args read by csv" "'-x, minus|'+2|Plain
'94 Edition|4.0|
'=HYPERLINK(\"http://x\",\"y\")|1.0|'@Contoso
a=b|3.0|＝full width" "$(python3 - "$OUT" <<'PY'
import csv, io, sys
data = open(sys.argv[1], "rb").read()
text = data[3:].decode("utf-8") if data.startswith(b"\xef\xbb\xbf") else data.decode("cp932")
for row in sorted(csv.reader(io.StringIO(text, newline=""))):
    print("|".join(row))
PY
)"
done
finish

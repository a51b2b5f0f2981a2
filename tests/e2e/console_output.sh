#!/usr/bin/env bash
# Standard output on a prefix with nothing installed: "/r /nh" writes zero
# bytes; a closed or unwritable standard output gives exit code 1 and says
# so on standard error; an error of the listing goes to standard error as
# one line with exit code 1, never to a message box.
. "$(dirname "$0")/../support/e2e.sh"

run_duza /r /nh
expect_eq "/r /nh exit code" 0 "$RC"
expect_eq "/r /nh bytes" 0 "$(stat -c %s "$OUT")"

run_duza /r
expect_eq "/r on an empty machine" "表示名,バージョン,発行元,インストール日,サイズ,最終使用日,使用頻度" "$(csv_lines)"

rc=0; env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine "$EXE" /r >&- 2>/dev/null || rc=$?
expect_eq "closed standard output" 1 "$rc"
rc=0; env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine "$EXE" /r >/dev/full 2>"$ERR" || rc=$?
expect_eq "full device" 1 "$rc"
expect_eq "full device: message" "duza: 標準出力に書き込めません。" \
  "$(grep -av ':trace:\|^[0-9a-f]*:' "$ERR" | iconv -f CP932 -t UTF-8 | tr -d '\r')"
rc=0; env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine "$EXE" /r /nh 1</dev/null 2>/dev/null || rc=$?
expect_eq "read-only standard output, nothing to write" 1 "$rc"

# A custom width that is not a number ends the listing, with its message on
# standard error and no message box.
printf '[Column]\r\n\x95\x5c\x8e\xa6\x96\xbc=+240\r\n\x83\x81\x83\x82=wide\r\n' > "$E2E_APPS/duza/duza.ini"
trace_message_boxes
run_duza_traced /r /vc
expect_eq "conversion error exit code" 1 "$RC"
expect_eq "conversion error output" 0 "$(stat -c %s "$OUT")"
expect_eq "conversion error message" "duza: 'wide' は整数値ではありません" \
  "$(grep -av ':trace:\|^[0-9a-f]*:' "$ERR" | iconv -f CP932 -t UTF-8 | tr -d '\r')"
expect_eq "no message box" "" "$(message_boxes)"
finish

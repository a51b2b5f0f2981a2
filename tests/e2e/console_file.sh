#!/usr/bin/env bash
# "/s <file>" writes the listing to a file (CSV, or the PDF list report for a
# ".pdf" name), "/u8" makes the CSV UTF-8 with a byte-order mark; errors of
# such a run go to standard error as one line, exit code 1, no message box.
. "$(dirname "$0")/../support/e2e.sh"

{
  uninstall_entry AlphaEditor "alpha editor" 1.0 "Contoso, Ltd."
  uninstall_entry Euro "Euro € 한글 Edition" 1.5 "Ω Software"
  uninstall_entry Sheet "表計算ソフト" 10.0 "株式会社サンプル"
} | seed_reg
out="$WINEPREFIX/drive_c/out"
mkdir -p "$out"
trace_message_boxes

run_duza /r
cp "$OUT" "$E2E_DIR/stdout.csv"
run_duza_traced /r /s 'C:\out\pc.csv'
expect_eq "/s exit code" 0 "$RC"
expect_eq "/s standard output" 0 "$(stat -c %s "$OUT")"
expect_eq "/s file is what standard output gets" "$(sha1sum < "$E2E_DIR/stdout.csv")" "$(sha1sum < "$out/pc.csv")"
expect_eq "/s leaves no temporary file" "pc.csv" "$(ls "$out")"

run_duza /r /u8 /vk
expect_eq "/u8 byte-order mark" "efbbbf" "$(head -c 3 "$OUT" | xxd -p)"
expect_eq "/u8 keeps every character" "表示名,バージョン,発行元
alpha editor,1.0,\"Contoso, Ltd.\"
Euro € 한글 Edition,1.5,Ω Software
表計算ソフト,10.0,株式会社サンプル" "$(tail -c +4 "$OUT" | tr -d '\r')"
run_duza /r /vk /U8 /S 'C:\out\pc-utf8.csv'
run_duza /r /u8 /vk
cmp -s "$OUT" "$out/pc-utf8.csv" || fail "/u8 /s file differs from /u8 standard output"

run_duza_traced /r /s 'C:\out\PC.PDF'
expect_eq "/s .PDF exit code" 0 "$RC"
expect_eq "/s .PDF header" "%PDF-1.2" "$(head -c 8 "$out/PC.PDF")"
pdftotext -q "$out/PC.PDF" - > "$E2E_DIR/pdf.txt" || fail "pdftotext cannot read the PDF"
grep -q 'alpha editor' "$E2E_DIR/pdf.txt" || fail "the PDF lists no rows"
grep -q 'duza - \[' "$E2E_DIR/pdf.txt" || fail "the PDF title is not the program's and the computer's name"
expect_eq "/s .PDF leaves no temporary file" "" "$(ls "$out" | grep -i tmp || true)"

run_duza_traced /r /s
expect_eq "/s without a name: exit code" 1 "$RC"
expect_eq "/s without a name: message" "duza: /s の後に出力するファイルの名前を指定してください。" \
  "$(grep -av ':trace:\|^[0-9a-f]*:' "$ERR" | iconv -f CP932 -t UTF-8 | tr -d '\r')"
expect_eq "/s without a name: output" 0 "$(stat -c %s "$OUT")"

run_duza_traced /r /s 'C:\missing\pc.csv'
expect_eq "unwritable file: exit code" 1 "$RC"
expect_eq "unwritable file: one line" 1 "$(grep -av ':trace:\|^[0-9a-f]*:' "$ERR" | grep -c '^duza: ')"

printf '[Column]\r\n\x95\x5c\x8e\xa6\x96\xbc=+240\r\n\x83\x81\x83\x82=wide\r\n' > "$E2E_APPS/duza/duza.ini"
run_duza_traced /r /vc /s 'C:\out\custom.csv'
expect_eq "error in a file run: exit code" 1 "$RC"
expect_eq "error in a file run: message" "duza: 'wide' は整数値ではありません" \
  "$(grep -av ':trace:\|^[0-9a-f]*:' "$ERR" | iconv -f CP932 -t UTF-8 | tr -d '\r')"
expect_eq "no message box in file runs" "" "$(message_boxes)"
finish

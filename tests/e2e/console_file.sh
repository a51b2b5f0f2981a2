#!/usr/bin/env bash
# "/s <file>" writes the listing to a file (CSV, or the PDF list report for a
# ".pdf" name), "/u8" makes the CSV UTF-8 with a byte-order mark; errors of
# such a run go to standard error as one line, exit code 1, no message box.
# A comment with line breaks stays in its row for a CSV reader.
. "$(dirname "$0")/../support/e2e.sh"

# REG_SZ "first line" CR LF "second line" LF "third" as UTF-16LE bytes.
comments=$(printf 'first line\r\nsecond line\nthird' | iconv -f UTF-8 -t UTF-16LE | xxd -p | tr -d '\n' |
  sed 's/../&,/g')00,00
{
  uninstall_entry AlphaEditor "alpha editor" 1.0 "Contoso, Ltd." "\"Comments\"=hex(1):$comments"
  uninstall_entry Euro "Euro € 한글 Edition" 1.5 "Ω Software"
  uninstall_entry Sheet "表計算ソフト" 10.0 "株式会社サンプル"
} | seed_reg
out="$WINEPREFIX/drive_c/out"
mkdir -p "$out"
trace_message_boxes

run_duza /r
cp "$OUT" "$E2E_DIR/stdout.csv"
printf 'not ours' > "$out/pc.csv.tmp"
run_duza_traced /r /s 'C:\out\pc.csv'
expect_eq "/s exit code" 0 "$RC"
expect_eq "/s standard output" 0 "$(stat -c %s "$OUT")"
expect_eq "/s file is what standard output gets" "$(sha1sum < "$E2E_DIR/stdout.csv")" "$(sha1sum < "$out/pc.csv")"
expect_eq "/s leaves no temporary file" "pc.csv pc.csv.tmp" "$(ls "$out" | tr '\n' ' ' | sed 's/ $//')"
expect_eq "/s leaves a file named like its temporary alone" "not ours" "$(cat "$out/pc.csv.tmp")"
rm "$out/pc.csv.tmp"

# Python's csv reads the comment back whole, in code page 932 and in UTF-8.
comment_of() {  # file, encoding: the メモ value of alpha editor, and the row count
  python3 - "$1" "$2" <<'PY'
import csv, sys
with open(sys.argv[1], encoding=sys.argv[2], newline="") as f:
    rows = list(csv.reader(f))
memo = rows[0].index("メモ")
print(repr(next(r[memo] for r in rows if r[0] == "alpha editor")), len(rows), {len(r) for r in rows})
PY
}
run_duza /r /vw
expect_eq "/vw comment, code page 932" "'first line\\r\\nsecond line\\nthird' 4 {30}" "$(comment_of "$OUT" cp932)"
run_duza /r /vw /u8 /s 'C:\out\all.csv'
expect_eq "/vw comment, UTF-8 file" "'first line\\r\\nsecond line\\nthird' 4 {30}" "$(comment_of "$out/all.csv" utf-8-sig)"
rm "$out/all.csv"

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

#!/usr/bin/env bash
# "/o <folder>": the list of another Windows that is not running, read from
# its own hives (SOFTWARE in both views, the computer name from SYSTEM) and
# its users' NTUSER.DAT files on that disk, as if listed there with "/au".
# The hives are built here with python3-hivex from a small real hive.
. "$(dirname "$0")/../support/e2e.sh"
. "$E2E_SUPPORT/hives.sh"
build_offline_windows "$WINEPREFIX/drive_c/offline"
uninstall_entry HereApp "This PC's App" 1.0 "Here Corp" | seed_reg

run_duza /r /o 'C:\offline\Windows' /vk
expect_eq "/o exit code" 0 "$RC"
expect_eq "/o lines" '表示名,ユーザー,バージョン,発行元
Offline 32-bit Tool,,,
Offline Office,,16.0,Office Corp
Spotify,mika,1.0.38.171.g5e1cd7b2,Spotify AB
Taro App,taro,1.0,
Taro Installer App,taro,,' "$(csv_lines)"
expect_eq "/o standard error" "" "$(cat "$ERR")"

# Every row carries that PC's name and registration.
run_duza /r /o 'C:\offline\Windows' /vw
machine=$(python3 - "$OUT" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="cp932", newline="")))
h = rows[0]
print(sorted({(r[h.index("コンピュータ名")], r[h.index("OS 名")], r[h.index("使用者名")]) for r in rows[1:]}))
PY
)
expect_eq "/o machine values" "[('OLD-PC', 'Windows 10 Pro', 'Mika Owner')]" "$machine"

# The PDF's title names that PC.
run_duza /r /o 'C:\offline\Windows' /s 'C:\Apps\other.pdf'
expect_eq "/o PDF exit code" 0 "$RC"
pdftotext "$E2E_APPS/other.pdf" - 2>/dev/null | grep -q 'OLD-PC' || fail "the PDF does not name OLD-PC"

# A folder that holds no Windows: one line, exit code 1.
run_duza /r /o 'C:\nowhere\Windows'
expect_eq "/o nowhere exit code" 1 "$RC"
expect_eq "/o nowhere error" 1 "$(iconv -f CP932 -t UTF-8 "$ERR" | grep -c '^duza: レジストリ ハイブ C:\\nowhere\\Windows\\System32\\config\\SOFTWARE を読めません。')"
run_duza /r /o
expect_eq "/o without a folder exit code" 1 "$RC"
finish

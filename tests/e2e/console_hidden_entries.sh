#!/usr/bin/env bash
# "/rh": on the sample applications (tools/sample-apps.reg, both registry
# views and the user's own) and a few more keys, every key the listing
# passes over is one row with its place and the rule that hid it, and every
# key is in exactly one of "/r" and "/rh"; the same rows as JSON, and the
# PDF list report.
. "$(dirname "$0")/../support/e2e.sh"

patches='HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Products'
extra="$E2E_DIR/extra.reg"
{
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoName]\n"UninstallString"="C:\\\\x\\\\u.exe"\n\n'
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoCommand]\n"DisplayName"="Left Behind Tool"\n\n'
  printf '[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\PatchLike]\n"DisplayName"="Sample Hotfix (KB42)"\n"UninstallString"="C:\\\\x\\\\u.exe"\n\n'
} > "$extra"
# The 64-bit regedit writes both views as the files name them.
reg="$E2E_DIR/seed.reg"
cat "$E2E_TOP/tools/sample-apps.reg" "$extra" | sed '1!{/^Windows Registry Editor/d}' | sed 's/$/\r/' |
  iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
LC_ALL=ja_JP.UTF-8 /usr/lib/wine/wine64 regedit /S "$reg"
wineserver -w
# A patch known to the installer, where the program's own view finds it.
printf '[%s\\1234ABCD\\Patches\\5678EF01]\n"DisplayName"="Sample Hotfix (KB42)"\n"Installed"="20240115"\n\n' "$patches" | seed_reg

run_duza /rh
expect_eq "/rh exit code" 0 "$RC"
expect_eq "/rh lines" '場所,キー名,表示名,非表示の理由
HKLM (32 ビット),Driver Helper,Printer Driver Helper,システム コンポーネント (SystemComponent)
HKLM (32 ビット),NoCommand,Left Behind Tool,アンインストール コマンド (UninstallString) がない
HKLM (32 ビット),NoName,,表示名 (DisplayName) がない
HKLM (64 ビット),KB3114524_Office16,Microsoft Office 2016 用セキュリティ更新プログラム (KB3114524) 32 ビット版,「Office16.PROPLUS」の更新プログラム (ParentKeyName)
HKCU,PatchLike,Sample Hotfix (KB42),Windows Installer の修正プログラム (Installed 20240115)' "$(csv_lines)"
cp "$OUT" "$E2E_DIR/rh.csv"
run_duza /r /vk /u8
cp "$OUT" "$E2E_DIR/r.csv"

# Every key of the fixture in exactly one of the two lists: in "/r" by its
# display name, in "/rh" by its place and name.
expect_eq "each key in one list" "ok" "$(python3 - "$E2E_TOP/tools/sample-apps.reg" "$extra" "$E2E_DIR" <<'PY'
import csv, re, sys
keys = []
for path in sys.argv[1:3]:
    key = None
    for line in open(path, encoding="utf-8"):
        m = re.match(r"^\[(HKEY_\w+)\\(.*)\\Uninstall\\([^\\\]]+)\]$", line.strip())
        if m:
            place = "HKCU" if m.group(1) == "HKEY_CURRENT_USER" else \
                "HKLM (32 ビット)" if "Wow6432Node" in m.group(2) else "HKLM (64 ビット)"
            key = [place, m.group(3), ""]
            keys.append(key)
        elif line.startswith("["):
            key = None
        elif key and line.startswith('"DisplayName"='):
            key[2] = line.split("=", 1)[1].strip()[1:-1].replace('\\"', '"')
listed = {r[0] for r in csv.reader(open(sys.argv[3] + "/r.csv", encoding="utf-8-sig", newline=""))}
hidden = {(r[0], r[1]) for r in list(csv.reader(open(sys.argv[3] + "/rh.csv", encoding="cp932", newline="")))[1:]}
problems = []
for place, name, display in keys:
    count = (display in listed) + ((place, name) in hidden)
    if count != 1:
        problems.append("%s %s %s: in %d lists" % (place, name, display, count))
if len(keys) != 12:
    problems.append("%d keys in the fixture" % len(keys))
print("\n".join(problems) or "ok")
PY
)"

# "/ru" lists the entries of other products: they are hidden no more.
run_duza /rh /ru /nh
expect_eq "/rh /ru lines" 'HKLM (32 ビット),Driver Helper,Printer Driver Helper,システム コンポーネント (SystemComponent)
HKLM (32 ビット),NoCommand,Left Behind Tool,アンインストール コマンド (UninstallString) がない
HKLM (32 ビット),NoName,,表示名 (DisplayName) がない' "$(csv_lines)"

run_duza /rh /j
expect_eq "/rh /j" "ok" "$(python3 - "$OUT" <<'PY'
import json, sys
doc = json.loads(open(sys.argv[1], "rb").read().decode("utf-8"))
rows = [(e["root"], e["view"], e["keyName"], e["displayName"], e["reason"], e["parent"], e["patchInstalled"]) for e in doc["hiddenEntries"]]
expected = [("HKLM", "32-bit", "Driver Helper", "Printer Driver Helper", "systemComponent", None, None),
            ("HKLM", "32-bit", "NoCommand", "Left Behind Tool", "noUninstallCommand", None, None),
            ("HKLM", "32-bit", "NoName", None, "noDisplayName", None, None),
            ("HKLM", "64-bit", "KB3114524_Office16", "Microsoft Office 2016 用セキュリティ更新プログラム (KB3114524) 32 ビット版",
             "updateOfParent", "Office16.PROPLUS", None),
            ("HKCU", None, "PatchLike", "Sample Hotfix (KB42)", "installerPatch", None, "20240115")]
ok = doc["format"] == "duza-hidden-entries" and rows == expected and all(e["reasonText"] for e in doc["hiddenEntries"])
print("ok" if ok else repr(doc))
PY
)"

run_duza /rh /s 'C:\Apps\duza\hidden.pdf'
expect_eq "/rh PDF exit code" 0 "$RC"
pdf="$E2E_APPS/duza/hidden.pdf"
expect_eq "qpdf --check" 0 "$(qpdf --check "$pdf" >/dev/null 2>&1; echo $?)"
text=$(pdftotext -layout "$pdf" - 2>/dev/null)
for want in "非表示の理由" "Left Behind Tool" "KB3114524_Office16" "Windows Installer の修正プログラム"; do
  grep -qF "$want" <<< "$text" || fail "the PDF lacks $want"
done
[ -n "${DUZA_E2E_KEEP:-}" ] && cp "$pdf" "$DUZA_E2E_KEEP/"
finish

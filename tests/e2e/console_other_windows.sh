#!/usr/bin/env bash
# "/o <folder>": the list of another Windows that is not running, read from
# its own hives (SOFTWARE in both views, the computer name from SYSTEM) and
# its users' NTUSER.DAT files on that disk, as if listed there with "/au".
# The hives are built here with python3-hivex from a small real hive.
. "$(dirname "$0")/../support/e2e.sh"
HIVES="${DUZA_REALDATA:-$E2E_TOP/../shared/realdata}/hives"
other="$WINEPREFIX/drive_c/offline"
config="$other/Windows/System32/config"
mkdir -p "$config" "$other/Users/mika" "$other/Users/taro"
base="$E2E_DIR/base.hive"
xz -dc "$HIVES/dfwinreg_NTUSER.DAT.xz" > "$base"
cp "$base" "$other/Users/mika/NTUSER.DAT"
make_hive() { /usr/bin/python3 "$E2E_SUPPORT/make_hive.py" "$base" "$1"; }

T=$'\t'
uninstall='Microsoft\Windows\CurrentVersion\Uninstall'
make_hive "$config/SOFTWARE" <<EOF2
Microsoft\Windows NT\CurrentVersion${T}ProductName${T}sz${T}Windows 10 Pro
Microsoft\Windows NT\CurrentVersion${T}RegisteredOwner${T}sz${T}Mika Owner
Microsoft\Windows NT\CurrentVersion\ProfileList\S-1-5-18${T}ProfileImagePath${T}expand${T}%systemroot%\system32\config\systemprofile
Microsoft\Windows NT\CurrentVersion\ProfileList\S-1-5-21-9-9-9-1001${T}ProfileImagePath${T}expand${T}C:\Users\mika
Microsoft\Windows NT\CurrentVersion\ProfileList\S-1-5-21-9-9-9-1002${T}ProfileImagePath${T}expand${T}%SystemDrive%\Users\taro
$uninstall\OfficeX${T}DisplayName${T}sz${T}Offline Office
$uninstall\OfficeX${T}DisplayVersion${T}sz${T}16.0
$uninstall\OfficeX${T}Publisher${T}sz${T}Office Corp
$uninstall\OfficeX${T}UninstallString${T}sz${T}C:\Office\setup.exe /remove
$uninstall\KB1${T}DisplayName${T}sz${T}Update for Offline Office
$uninstall\KB1${T}ParentKeyName${T}sz${T}OfficeX
$uninstall\KB1${T}UninstallString${T}sz${T}x.exe
Wow6432Node\\$uninstall\Old${T}DisplayName${T}sz${T}Offline 32-bit Tool
Wow6432Node\\$uninstall\Old${T}UninstallString${T}sz${T}C:\Old\uninst.exe
Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-21-9-9-9-1002\Products\11111111111111111111111111111111\InstallProperties${T}DisplayName${T}sz${T}Taro Installer App
Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-21-9-9-9-1002\Products\11111111111111111111111111111111\InstallProperties${T}WindowsInstaller${T}dword${T}1
EOF2
make_hive "$config/SYSTEM" <<EOF2
Select${T}Current${T}dword${T}2
ControlSet001\Control\ComputerName\ComputerName${T}ComputerName${T}sz${T}STALE-NAME
ControlSet002\Control\ComputerName\ComputerName${T}ComputerName${T}sz${T}OLD-PC
EOF2
make_hive "$other/Users/taro/NTUSER.DAT" <<EOF2
Software\\$uninstall\TaroApp${T}DisplayName${T}sz${T}Taro App
Software\\$uninstall\TaroApp${T}DisplayVersion${T}sz${T}1.0
Software\\$uninstall\TaroApp${T}UninstallString${T}sz${T}C:\Taro\uninst.exe
EOF2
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

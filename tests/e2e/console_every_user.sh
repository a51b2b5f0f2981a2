#!/usr/bin/env bash
# "/au": every user's programs. Users whose hive is not loaded are read from
# the NTUSER.DAT in their profile folder (real hives of ../shared/realdata),
# a loaded one through HKEY_USERS; the running user once; a per-user
# installer product once; a profile that cannot be read is one warning on
# standard error and the rest is listed. Without "/au" nothing changes.
. "$(dirname "$0")/../support/e2e.sh"
. "$E2E_SUPPORT/hives.sh"
# One server for the whole test: a loaded user's keys live while it runs.
wineserver -p
export E2E_KEEP_SERVER=1
users="$WINEPREFIX/drive_c/users"
mkdir -p "$users/hana" "$users/ken" "$users/gone" "$users/broken" "$users/service"
cp "$HIVE_BASE" "$users/hana/NTUSER.DAT"
cp "$users/hana/NTUSER.DAT" "$users/service/NTUSER.DAT"
xz -dc "$HIVES/regipy_NTUSER_BAGMRU.DAT.xz" > "$users/ken/NTUSER.DAT"  # dirty, its logs not at hand
head -c 8192 "$users/hana/NTUSER.DAT" > "$users/broken/NTUSER.DAT"    # cut after its first bin

userdata='HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Installer\UserData'
{
  profile_reg S-1-5-21-7-7-7-1001 'C:\users\hana'
  profile_reg S-1-5-21-7-7-7-1002 '%SystemDrive%\users\ken'
  profile_reg S-1-5-21-7-7-7-1003 'C:\users\gone'
  profile_reg S-1-12-1-7-7-7-1004 'C:\users\broken'
  profile_reg S-1-5-21-7-7-7-1005 'C:\users\loaded'
  profile_reg S-1-5-21-7-7-7-1001.bak 'C:\users\service'
  profile_reg S-1-5-19 'C:\users\service'
  # hana's installer product, and one of loaded whose uninstall key has it
  printf '[%s\\S-1-5-21-7-7-7-1001\\Products\\11111111111111111111111111111111\\InstallProperties]\n' "$userdata"
  printf '"DisplayName"="Hana Viewer"\n"DisplayVersion"="3.1"\n"Publisher"="Viewer Inc."\n"WindowsInstaller"=dword:00000001\n\n'
  printf '[%s\\S-1-5-21-7-7-7-1005\\Products\\87654321DCBA10FE32547698BADCFE10\\InstallProperties]\n' "$userdata"
  printf '"DisplayName"="Loaded Tool"\n"DisplayVersion"="2.0"\n"WindowsInstaller"=dword:00000001\n\n'
} | seed_reg64
{
  uninstall_entry MachineApp "Machine App" 1.0 "Machine Corp"
  uninstall_entry OwnTool "Own Tool" 4.0 "Own Corp" | sed '1s/HKEY_LOCAL_MACHINE/HKEY_CURRENT_USER/'
} | seed_reg

run_duza /r /vk
expect_eq "/r without /au" '表示名,バージョン,発行元
Machine App,1.0,Machine Corp
Own Tool,4.0,Own Corp' "$(csv_lines)"

seed_reg64 <<'REG'
[HKEY_USERS\S-1-5-21-7-7-7-1005\Software\Microsoft\Windows\CurrentVersion\Uninstall\{12345678-ABCD-EF01-2345-6789ABCDEF01}]
"DisplayName"="Loaded Tool"
"DisplayVersion"="2.0"
"Publisher"="Loaded Corp"
"WindowsInstaller"=dword:00000001

[HKEY_USERS\S-1-5-21-7-7-7-1005\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Old32]
"DisplayName"="Loaded Old 32-bit"
"UninstallString"="C:\\old\\uninst.exe"

[HKEY_USERS\S-1-5-21-7-7-7-1005\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hidden]
"DisplayName"="Loaded Helper"
"UninstallString"="x.exe"
"SystemComponent"=dword:00000001
REG

run_duza /r /au /vk
expect_eq "/au exit code" 0 "$RC"
me=$(LC_ALL=ja_JP.UTF-8 wine cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')
expect_eq "/au lines" "表示名,ユーザー,バージョン,発行元
GitHub Desktop,ken,2.9.6,\"GitHub, Inc.\"
Hana Viewer,hana,3.1,Viewer Inc.
JetBrains dotPeek 2021.1.2,ken,2021.1.2,JetBrains s.r.o.
Loaded Old 32-bit,loaded,,
Loaded Tool,loaded,2.0,Loaded Corp
Machine App,,1.0,Machine Corp
Microsoft OneDrive,ken,22.089.0426.0003,Microsoft Corporation
Microsoft Teams,ken,1.5.00.11163,Microsoft Corporation
Own Tool,$me,4.0,Own Corp
Python 3.8.8 (64-bit),ken,3.8.8150.0,Python Software Foundation
Spotify,hana,1.0.38.171.g5e1cd7b2,Spotify AB
Zoom,ken,5.9.7 (3931),\"Zoom Video Communications, Inc.\"" "$(csv_lines)"
errors=$(iconv -f CP932 -t UTF-8 "$ERR" | tr -d '\r')
expect_eq "/au warnings" 3 "$(grep -c '^duza: ユーザー ' <<< "$errors")"
grep -q '^duza: ユーザー gone のプログラムを読み取れません。レジストリ ハイブ C:\\users\\gone\\NTUSER.DAT を読めません。' <<< "$errors" ||
  fail "no warning for the missing hive"
grep -q '^duza: ユーザー broken のプログラムを読み取れません。レジストリ ハイブ C:\\users\\broken\\NTUSER.DAT を読めません。' <<< "$errors" ||
  fail "no warning for the damaged hive"
grep -q '^duza: ユーザー ken のレジストリ ハイブ C:\\users\\ken\\NTUSER.DAT は書き込みの途中で閉じられていて、' <<< "$errors" ||
  fail "no warning for the dirty hive"
sed 's/^/  standard error: /' <<< "$errors"

# The standard layout: the user column right after the name.
run_duza /r /au /nh
expect_eq "/au standard fields" 8 "$(csv_field_counts)"
finish

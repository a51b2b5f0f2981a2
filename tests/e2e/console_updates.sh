#!/usr/bin/env bash
# "/ru": the entries that "/r" hides (updates of other products, Windows
# Installer patches) are listed too, and the update collector runs against
# Wine's WMI; a WMI that cannot be used ends the run with its error as one
# line on standard error and exit code 1, without a message box.
. "$(dirname "$0")/../support/e2e.sh"

patches='HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Products'
{
  uninstall_entry ZetaTool "Zeta Tool" 2.0 "Zeta Corp"
  uninstall_entry ZetaKB123 "Security Update for Zeta Tool (KB123)" 1 "Zeta Corp" '"ParentKeyName"="ZetaTool"'
  # A patch known to the installer: its entry (here the user's own, so that
  # no machine-wide uninstall line of the same name comes first) is hidden.
  uninstall_entry OfficePatch "Hotfix for Office (KB999)" "" "Microsoft Corporation" | sed '1s/HKEY_LOCAL_MACHINE/HKEY_CURRENT_USER/'
  printf '[%s\\1234ABCD\\Patches\\5678EF01]\n"DisplayName"="Hotfix for Office (KB999)"\n"Installed"="20240101"\n\n' "$patches"
} | seed_reg

run_duza /r /vk
expect_eq "/r lines" '表示名,バージョン,発行元
Zeta Tool,2.0,Zeta Corp' "$(csv_lines)"

# Wine's WMI has one placeholder update, without "InstalledBy": not listed.
run_duza /ru /vk
expect_eq "/ru exit code" 0 "$RC"
expect_eq "/ru lines" '表示名,バージョン,発行元
Hotfix for Office (KB999),,Microsoft Corporation
Security Update for Zeta Tool (KB123),1,Zeta Corp
Zeta Tool,2.0,Zeta Corp' "$(csv_lines)"

# Without the scripting component WMI cannot be reached.
trace_message_boxes
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;wbemdisp="
run_duza /r /vk /nh
expect_eq "/r without WMI" "Zeta Tool,2.0,Zeta Corp" "$(csv_lines)"
run_duza_traced /ru
expect_eq "/ru without WMI exit code" 1 "$RC"
expect_eq "/ru without WMI output" 0 "$(stat -c %s "$OUT")"
errors=$(grep -av ':trace:\|^[0-9a-f]*:' "$ERR" | iconv -f CP932 -t UTF-8 | tr -d '\r')
expect_eq "/ru without WMI: one line on standard error" 1 "$(grep -c '^duza: ' <<< "$errors")"
expect_eq "/ru without WMI: no message box" "" "$(message_boxes)"
sed 's/^/  standard error: /' <<< "$errors"
finish

#!/usr/bin/env bash
# One malformed uninstall entry does not cost the inventory: values of the
# wrong type where text belongs read as missing, the entry is listed or
# passed over by the usual rules, every other entry is listed and no message
# box appears.
. "$(dirname "$0")/../support/e2e.sh"

key='[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall'
{
  uninstall_entry Good1 "Good One" 1.0 "Contoso"
  printf '%s\\NumberName]\n"DisplayName"=dword:00000007\n"UninstallString"="u"\n\n' "$key"
  printf '%s\\BinaryName]\n"DisplayName"=hex:41,00,42,00\n"UninstallString"="u"\n\n' "$key"
  printf '%s\\ListName]\n"DisplayName"=hex(7):41,00,00,00,42,00,00,00,00,00\n"UninstallString"="u"\n\n' "$key"
  printf '%s\\NoneName]\n"DisplayName"=hex(0):\n"UninstallString"="u"\n\n' "$key"
  printf '%s\\NumberParent]\n"DisplayName"="Numeric Parent"\n"ParentKeyName"=dword:00000001\n"UninstallString"="u"\n\n' "$key"
  printf '%s\\BadTexts]\n"DisplayName"="Bad Texts"\n"EstimatedSize"=dword:ffffffff\n"DisplayVersion"=dword:00000002\n"Publisher"=hex(b):01,00,00,00,00,00,00,00\n"InstallDate"=hex:32,00\n"UninstallString"="u"\n\n' "$key"
  printf '%s\\NumberCommand]\n"DisplayName"="Number Command"\n"UninstallString"=dword:00000001\n\n' "$key"
  printf '%s\\Empty]\n\n' "$key"
  uninstall_entry Good2 "Good Two" 2.0 "Fabrikam"
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products\\HOSTILE\\Patches\\P1]\n"DisplayName"=dword:00000003\n"Installed"=dword:00000004\n\n'
} | seed_reg

trace_message_boxes
run_duza_traced /r
expect_eq "exit code" 0 "$RC"
expect_eq "lines" '表示名,バージョン,発行元,インストール日,サイズ,最終使用日,使用頻度
Bad Texts,,,,,,
Good One,1.0,Contoso,,,,
Good Two,2.0,Fabrikam,,,,
Numeric Parent,,,,,,' "$(csv_lines)"
expect_eq "message boxes" "" "$(message_boxes)"

# The size beyond the shown range is still read (all columns: バイト).
run_duza /r /vw /nh
expect_eq "huge size" '"4,398,046,510,080"' "$(python3 - "$OUT" <<'PY'
import csv, io, sys
rows = list(csv.reader(io.StringIO(open(sys.argv[1], "rb").read().decode("cp932"), newline="")))
print(next('"%s"' % r[21] for r in rows if r[0] == "Bad Texts"))
PY
)"
finish

#!/usr/bin/env bash
# duza.exe /r and its switches on a prefix seeded with uninstall entries:
# CP932 CSV on standard output, CR LF, no byte-order mark, quoting, layouts,
# numbering, the locale-aware sort, entries of other products left out.
. "$(dirname "$0")/../support/e2e.sh"

{
  uninstall_entry ZetaTool "Zeta Tool" 2.0 "Zeta Corp"
  uninstall_entry AlphaEditor "alpha editor" 1.0 "Contoso, Ltd."
  uninstall_entry MonitorSetup 'Monitor 24\" Setup' 3.1 ""
  uninstall_entry Sheet "表計算ソフト" 10.0 "株式会社サンプル"
  uninstall_entry Euro "Euro € 한글 Edition" 1.5 "Ω Software"
  uninstall_entry ZetaPatch "Security Update for Zeta Tool (KB123)" 1 "Zeta Corp" '"ParentKeyName"="ZetaTool"'
} | seed_reg

standard_rows='alpha editor,1.0,"Contoso, Ltd.",,,,
Euro ? ?? Edition,1.5,Ω Software,,,,
"Monitor 24"" Setup",3.1,,,,,
Zeta Tool,2.0,Zeta Corp,,,,
表計算ソフト,10.0,株式会社サンプル,,,,'
header='表示名,バージョン,発行元,インストール日,サイズ,最終使用日,使用頻度'

run_duza /r
expect_eq "/r exit code" 0 "$RC"
expect_eq "/r lines" "$header
$standard_rows" "$(csv_lines)"
expect_eq "/r fields" 7 "$(csv_field_counts)"

run_duza /R /NH
expect_eq "/R /NH lines" "$standard_rows" "$(csv_lines)"

while read -r fields args; do
  # shellcheck disable=SC2086
  run_duza /r $args
  expect_eq "/r $args exit code" 0 "$RC"
  expect_eq "/r $args fields" "$fields" "$(csv_field_counts)"
done <<'CASES'
30 /vw
3 /vk
30 /vk /vw
3 /VW /vk
7 /vc
7 /nh /vc
CASES

run_duza /vn /r /vk
expect_eq "/vn numbering" 'No.,表示名,バージョン,発行元
1,alpha editor,1.0,"Contoso, Ltd."
2,Euro ? ?? Edition,1.5,Ω Software
3,"Monitor 24"" Setup",3.1,
4,Zeta Tool,2.0,Zeta Corp
5,表計算ソフト,10.0,株式会社サンプル' "$(csv_lines)"

# The machine columns: one computer name and one listing time for all rows.
run_duza /r /vw /nh
machine=$(python3 - "$OUT" <<'PY'
import csv, io, sys
rows = list(csv.reader(io.StringIO(open(sys.argv[1], "rb").read().decode("cp932"), newline="")))
print(len({r[23] for r in rows}), len({r[28] for r in rows}), all(r[23] and r[28] and r[24] for r in rows))
PY
)
expect_eq "machine values" "1 1 True" "$machine"
finish

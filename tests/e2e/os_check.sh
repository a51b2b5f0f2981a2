#!/usr/bin/env bash
# Only Windows with major version 5 or 6 is served; any other is refused
# with the message box, also with "/r", and nothing is written.
. "$(dirname "$0")/../support/e2e.sh"
trace_message_boxes
refusal='エラー|サポートされていない Windows です。|00000010'

set_windows_version nt40
for args in "/r" "/ru /nh" ""; do
  # shellcheck disable=SC2086
  run_duza_traced $args
  expect_eq "Windows NT 4.0 [$args] exit code" 0 "$RC"
  expect_eq "Windows NT 4.0 [$args] output" 0 "$(stat -c %s "$OUT")"
  expect_eq "Windows NT 4.0 [$args] message" "$refusal" "$(message_boxes)"
done

# Windows 10 and 8.1 answer the version query of a program that does not
# declare them in its manifest with 6.2, so the program runs there as on
# Windows 8.
for version in winxp win7 win8 win10; do
  set_windows_version $version
  run_duza_traced /r
  expect_eq "$version exit code" 0 "$RC"
  expect_eq "$version message" "" "$(message_boxes)"
  expect_eq "$version header" "表示名,バージョン,発行元,インストール日,サイズ,最終使用日,使用頻度" "$(csv_lines)"
done
finish

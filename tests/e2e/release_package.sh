#!/usr/bin/env bash
# The release package dist/duza-<version>.zip as a Windows user gets it:
# duza.exe, duza.chm and README.txt (code page 932, CR LF) and nothing else;
# the unpacked duza.exe lists with /r, and its help file sits beside it.
. "$(dirname "$0")/../support/e2e.sh"

package="$DUZA_BUILD_DIR/dist/duza-${DUZA_VERSION:?}.zip"
[ -f "$package" ] || { echo "FAIL: no $package" >&2; exit 1; }
unpacked="$E2E_APPS/package"
mkdir -p "$unpacked"
unzip -q "$package" -d "$unpacked"
expect_eq "package files" "README.txt duza.chm duza.exe" "$(cd "$unpacked" && ls | sort | tr '\n' ' ' | sed 's/ $//')"
expect_eq "duza.exe is the built one" "$(sha256sum < "$E2E_BUILT_EXE")" "$(sha256sum < "$unpacked/duza.exe")"

readme=$(python3 - "$unpacked/README.txt" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
text = data.decode("cp932")
bare_lf = data.count(b"\n") - data.count(b"\r\n")
print(bare_lf, data.startswith(b"\xef\xbb\xbf"), "/r" in text, "duza.ini" in text, "インストーラはありません" in text)
PY
)
expect_eq "README.txt: CR LF, no BOM, the switches and the settings file" "0 False True True True" "$readme"

{ uninstall_entry PackageCheck "パッケージ確認" 1.0 "duza"; } | seed_reg
run_exe "$unpacked/duza.exe" /r
expect_eq "/r exit code" 0 "$RC"
expect_eq "/r lists the seeded entry" "パッケージ確認,1.0,duza,,,," "$(csv_lines | grep パッケージ確認 || true)"
finish

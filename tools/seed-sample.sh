#!/usr/bin/env bash
# Writes the sample installed applications (tools/sample-apps.reg) into the
# build tree's private Wine prefix, once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
bash "$here/wine-prefix.sh"
[ -f "$WINEPREFIX/.duza-sample" ] && exit 0
reg=$(mktemp --suffix=.reg)
{ printf '\xff\xfe'; sed 's/$/\r/' "$here/sample-apps.reg" | iconv -f UTF-8 -t UTF-16LE; } > "$reg"
# The 64-bit regedit writes both views as the file names them.
env LC_ALL=ja_JP.UTF-8 /usr/lib/wine/wine64 regedit /S "$(winepath -w "$reg" 2>/dev/null || echo "$reg")"
wineserver -w
rm -f "$reg"
touch "$WINEPREFIX/.duza-sample"

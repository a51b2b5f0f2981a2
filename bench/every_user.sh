#!/usr/bin/env bash
# What "/au" adds to `duza.exe /r`: ten users who are not logged on, each
# profile folder holding a copy of a real NTUSER.DAT (../shared/realdata),
# on one private Wine prefix with one persistent wineserver. Runs of
# `/r` and `/r /au` interleaved; medians and their difference.
#   bash bench/every_user.sh [build-dir] [runs] [hive-name]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build/win}")
runs=${2:-9}
hive=${3:-regipy_NTUSER_BAGMRU.DAT}
export DUZA_BUILD_DIR="$build"
. "$top/tools/wine-env.sh"
. "$top/bench/timing.sh"
private_prefix every-user
cp "$build/duza.exe" "$work/duza.exe"
run() { env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine "$@"; }

xz -dc "${DUZA_REALDATA:-$top/../shared/realdata}/hives/$hive.xz" > "$work/NTUSER.DAT"
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  for i in $(seq 1 10); do
    mkdir -p "$WINEPREFIX/drive_c/users/bench$i"
    cp "$work/NTUSER.DAT" "$WINEPREFIX/drive_c/users/bench$i/NTUSER.DAT"
    printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-5-5-5-%d]\r\n' "$((1000 + i))"
    printf '"ProfileImagePath"="C:\\\\users\\\\bench%d"\r\n\r\n' "$i"
  done
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$work/profiles.reg"
LC_ALL=ja_JP.UTF-8 /usr/lib/wine/wine64 regedit /S "$work/profiles.reg"
wineserver -w
wineserver -p

run "$work/duza.exe" /r > /dev/null 2>&1  # warm
rows=$(run "$work/duza.exe" /r /au 2>/dev/null | tail -n +2 | wc -l)
: > "$work/plain" && : > "$work/au"
for _ in $(seq 1 "$runs"); do
  seconds run "$work/duza.exe" /r >> "$work/plain"
  seconds run "$work/duza.exe" /r /au >> "$work/au"
done
plain=$(median < "$work/plain")
au=$(median < "$work/au")
echo "ten profiles of $hive ($rows rows with /au), $runs runs each, interleaved"
echo "duza /r      median ${plain} s"
echo "duza /r /au  median ${au} s"
awk -v a="$au" -v b="$plain" 'BEGIN { printf "added by /au: %.3f s\n", a - b }'

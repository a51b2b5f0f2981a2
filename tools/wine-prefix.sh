#!/usr/bin/env bash
# Creates the private Wine prefix of a build tree: a 64-bit prefix made in
# the Japanese locale (ANSI code page 932), with Wine's own fonts copied in,
# the Japanese face names mapped to the IPA fonts and a virtual desktop.
# A ready prefix is cached beside the build trees and copied.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
[ -f "$WINEPREFIX/.duza-ready" ] && exit 0

cache="${DUZA_PREFIX_CACHE:-$here/../build/wineprefix-template}"
if [ ! -f "$cache/.duza-ready" ]; then
  rm -rf "$cache"
  mkdir -p "$(dirname "$cache")"
  WINEPREFIX="$cache" wineboot_ja -i >/dev/null 2>&1 || true
  WINEPREFIX="$cache" wineserver -w
  cp /usr/share/wine/fonts/*.ttf "$cache/drive_c/windows/Fonts/" 2>/dev/null || true
  reg=$(mktemp --suffix=.reg)
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for n in "ＭＳ Ｐゴシック" "MS PGothic" "MS UI Gothic" "Meiryo UI" "Meiryo" "メイリオ"; do
      printf '"%s"="IPAPGothic"\r\n' "$n"
    done
    for n in "ＭＳ ゴシック" "MS Gothic"; do printf '"%s"="IPAGothic"\r\n' "$n"; done
    for n in "ＭＳ Ｐ明朝" "MS PMincho"; do printf '"%s"="IPAPMincho"\r\n' "$n"; done
    for n in "ＭＳ 明朝" "MS Mincho"; do printf '"%s"="IPAMincho"\r\n' "$n"; done
    printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n'
    printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="1024x768"\r\n'
  } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
  WINEPREFIX="$cache" wine_ja regedit /S "$reg"
  WINEPREFIX="$cache" wineserver -w
  rm -f "$reg"
  touch "$cache/.duza-ready"
fi
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
cp -a "$cache" "$WINEPREFIX"

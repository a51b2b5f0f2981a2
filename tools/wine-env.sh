# Sourced by the Wine helpers: the private prefix of a build tree.
# DUZA_BUILD_DIR names the cross build tree; the prefix lives inside it.
: "${DUZA_BUILD_DIR:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/win}"
export WINEPREFIX="${WINEPREFIX:-$DUZA_BUILD_DIR/wineprefix}"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The locale goes to Wine's processes only (bash itself has no ja_JP locale).
wine_ja() { env LC_ALL=ja_JP.UTF-8 wine "$@"; }
wineboot_ja() { env LC_ALL=ja_JP.UTF-8 wineboot "$@"; }

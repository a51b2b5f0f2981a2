#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test duza.
# Safe to run again: it only installs packages that are missing.
set -euo pipefail

pkgs=(
  cmake ninja-build g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev
  wine wine64 wine32:i386 fonts-wine
  xvfb x11-utils x11-apps imagemagick
  fonts-ipafont fonts-ipafont-gothic fonts-ipafont-mincho
  poppler-utils poppler-data qpdf python3
  fp-utils      # chmcmd: builds the help file duza.chm
  p7zip-full    # 7z: the help file test reads duza.chm back
  xdotool       # keyboard input for the window tests under Xvfb
  wixl          # builds the installer package of the installer product test
  clang libclang-rt-14-dev  # libFuzzer for the fuzz harnesses
  cups printer-driver-cups-pdf libcups2:i386  # a real printer for the printing test (Wine's 32-bit side loads libcups)
  xz-utils      # the test hives are kept xz-compressed
  python3-hivex libhivex-dev  # hivex: the hive reader's oracle (tools/hive-oracle.py) and its bench peer
)

# Wine takes its code page (932) and the encoding of Unix file names from
# LC_ALL=ja_JP.UTF-8; without that locale on the machine it still uses 932
# but cannot create files with Japanese names.
have_ja_locale() { locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; }

need=()
arch_ok=$(dpkg --print-foreign-architectures | grep -c '^i386$' || true)
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && [ "$arch_ok" -gt 0 ] && have_ja_locale && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
if [ "$arch_ok" -eq 0 ]; then $SUDO dpkg --add-architecture i386; fi
if [ ${#need[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
have_ja_locale || $SUDO localedef -i ja_JP -f UTF-8 ja_JP.UTF-8

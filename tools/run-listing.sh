#!/usr/bin/env bash
# Sets up, builds duza.exe and runs the console listing (`duza /r`) under
# Wine. The CSV bytes (code page 932) go to build/listing.csv and are shown
# here converted to UTF-8. Extra arguments are passed on (/ru, /vw, /vn ...).
#
# By default it lists the build's private prefix, seeded with sample
# applications (tools/sample-apps.reg). To list another prefix, for example
# one where real Windows programs are installed:
#   DUZA_PREFIX=$HOME/.wine bash tools/run-listing.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash tools/setup.sh
cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j "$(nproc)" --target duza
export DUZA_BUILD_DIR="$top/build/win"
if [ -n "${DUZA_PREFIX:-}" ]; then
  export WINEPREFIX="$DUZA_PREFIX"
else
  bash tools/seed-sample.sh
fi
[ $# -gt 0 ] || set -- /r
bash tools/wine-run.sh build/win/duza.exe "$@" > build/listing.csv
echo "build/listing.csv: $(wc -c < build/listing.csv) bytes (code page 932, CR LF)" >&2
iconv -f CP932 -t UTF-8 build/listing.csv | tr -d '\r'

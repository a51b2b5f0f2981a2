#!/usr/bin/env bash
# Times the PDF list report of 10,000 rows with icons (native build) side by
# side in one run with the libharu peer of ../shared/bench, which writes the
# same landscape table: whole runs from start to exit, interleaved, medians
# of several runs each and the ratio of medians; then the file sizes and the
# peak memory of one run of each.
#   bash bench/pdf_report.sh [native-build-dir] [runs]
# Set-up: installs libharu's development package (Debian libhpdf-dev) for
# the peer when it is missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build/native}")
runs=${2:-7}
rows=${DUZA_BENCH_ROWS:-10000}
peer_src=${DUZA_PEER_SRC:-$top/../shared/bench/peer_pdf_libharu.cpp}

if [ ! -f /usr/include/hpdf.h ]; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends libhpdf-dev >&2 ||
    { $sudo apt-get update >&2 && $sudo apt-get install -y --no-install-recommends libhpdf-dev >&2; }
fi

cmake --build "$build" --target PdfList_bench >&2
work=$(mktemp -d /tmp/duza-pdfbench.XXXXXX)
trap 'rm -rf "$work"' EXIT
g++ -O2 -o "$work/peer" "$peer_src" -lhpdf

. "$top/bench/timing.sh"
peak_mb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{printf "%.1f", $1 * 1024 / 1e6}'; }
size_mb() { stat -c %s "$1" | awk '{printf "%.1f", $1 / 1e6}'; }

duza=("$build/PdfList_bench" --write "$rows" "$work/duza.pdf")
peer=("$work/peer" "$rows" "$work/peer.pdf")
"${duza[@]}"  # a first run of each warms the file cache
"${peer[@]}"
# Interleaved, so that drift in the machine's load hits both programs alike.
: > "$work/t.duza"; : > "$work/t.peer"
for _ in $(seq "$runs"); do
  seconds "${duza[@]}" >> "$work/t.duza"
  seconds "${peer[@]}" >> "$work/t.peer"
done
d=$(median < "$work/t.duza"); p=$(median < "$work/t.peer")

echo "PDF list report, $rows rows with icons; runs: $runs each (median, interleaved)"
echo "duza (PdfList_bench --write):  ${d} s  ($(ratio "$d" "$p")x the peer)"
echo "libharu peer:                  ${p} s"
echo "duza runs: $(sort -n "$work/t.duza" | tr '\n' ' ')"
echo "peer runs: $(sort -n "$work/t.peer" | tr '\n' ' ')"
dm=$(peak_mb "${duza[@]}"); pm=$(peak_mb "${peer[@]}")
ds=$(size_mb "$work/duza.pdf"); ps=$(size_mb "$work/peer.pdf")
echo "duza: file ${ds} MB, peak memory ${dm} MB ($(ratio "$dm" "$ds")x the file)"
echo "peer: file ${ps} MB, peak memory ${pm} MB ($(ratio "$pm" "$ps")x the file)"

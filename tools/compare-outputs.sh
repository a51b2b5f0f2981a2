#!/usr/bin/env bash
# Runs two builds of duza.exe on the same prefixes and compares, byte for
# byte, everything they write: `duza /r` with every switch (standard output
# and standard error, "/s" CSV and PDF files), and in the window, under
# Xvfb and driven by its keys, the clipboard text and the saved CSV, UTF-8
# CSV and PDF, in the standard and the all-columns layout. Only the times
# may differ: the acquisition time in the rows, the PDF's print time and
# creation date. Prefixes: the sample applications (tools/sample-apps.reg)
# and 2,000 seeded Windows Installer-style entries.
#   bash tools/compare-outputs.sh BEFORE.exe AFTER.exe [sample] [2000] [N]
# Exits 1 when an output differs; DUZA_COMPARE_KEEP=dir keeps the outputs.
set -euo pipefail
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { sed -n '2,12p' "$0" >&2; exit 2; }
before=$(realpath "$1")
after=$(realpath "$2")
shift 2
[ $# -gt 0 ] || set -- sample 2000
export DUZA_BUILD_DIR="${DUZA_BUILD_DIR:-$(dirname "$after")}"
. "$top/tools/wine-env.sh"
. "$top/bench/timing.sh"
bash "$top/tools/wine-prefix.sh" >&2
template="${DUZA_PREFIX_CACHE:-$top/build/wineprefix-template}"
out=$(mktemp -d /tmp/duza-compare.XXXXXX)
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "${DUZA_COMPARE_KEEP:-}" ] && mkdir -p "$DUZA_COMPARE_KEEP" && cp -r "$out"/* "$DUZA_COMPARE_KEEP"/ 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT

# The console runs: a name and the switches.
cases=(
  "r|/r" "ru|/ru" "nh|/r /nh" "vw|/r /vw" "vk|/r /vk" "vc|/r /vc" "vn|/r /vn" "u8|/r /u8"
  "ru-vw-vn|/ru /vw /vn" "vw-nh-vn|/r /vw /nh /vn" "ru-vk-u8|/ru /vk /u8" "vc-vn-u8|/r /vc /vn /u8"
  "s-csv|/r /s out.csv" "s-csv-ru-vw-u8|/ru /vw /u8 /s out.csv"
  "s-pdf|/r /s out.pdf" "s-pdf-ru-vw-vn|/ru /vw /vn /s out.pdf" "s-pdf-vk|/r /vk /s out.pdf"
  "s-pdf-vc|/r /vc /s out.pdf"
)
# The settings of a "/vc" run: a custom layout with the acquisition time.
custom_settings() {
  printf '[Column]\r\n表示名=+240\r\n発行元=+120\r\nメモ=-80\r\n取得日時=+120\r\nバージョン=+60\r\nバイト=+80\r\n' |
    iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; }
}

console_runs() {  # build folder, results folder
  local dir=$1 res=$2 entry name args
  mkdir -p "$res"
  for entry in "${cases[@]}"; do
    name=${entry%%|*}
    args=${entry#*|}
    rm -f "$dir/duza.ini" "$dir/out.csv" "$dir/out.pdf"
    case "$args" in *"/vc"*) custom_settings > "$dir/duza.ini" ;; esac
    # shellcheck disable=SC2086
    (cd "$dir" && env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine ./duza.exe $args > "$res/$name.stdout" 2> "$res/$name.stderr") ||
      echo "exit code $?" >> "$res/$name.stderr"
    for f in out.csv out.pdf; do [ -e "$dir/$f" ] && mv "$dir/$f" "$res/$name.${f#out.}"; done
  done
  rm -f "$dir/duza.ini"
}

# The window's keys: to the main window, or to the save dialog found anew
# each time (Wine may replace its X window while it opens).
to_window() { xdotool key --window "$main" "$@" 2>/dev/null || true; }
to_dialog() {
  local id
  id=$(xdotool search --name '名前を付けて保存' 2>/dev/null | tail -1 || true)
  [ -n "$id" ] || return 0
  if [ "$1" = type ]; then xdotool type --window "$id" "$2" 2>/dev/null || true; else xdotool key --window "$id" "$@" 2>/dev/null || true; fi
}
save_as() {  # folder, name, "utf8" for the UTF-8 filter
  local dir=$1 name=$2 i
  for i in $(seq 1 50); do xdotool search --name '名前を付けて保存' >/dev/null 2>&1 || break; sleep 0.2; done
  to_window alt+f; sleep 0.5; to_window a
  for i in $(seq 1 100); do xdotool search --name '名前を付けて保存' >/dev/null 2>&1 && break; sleep 0.2; done
  sleep 1
  if [ "${3:-}" = utf8 ]; then to_dialog alt+t; sleep 0.3; to_dialog End; sleep 0.3; to_dialog alt+n; sleep 0.3; fi
  to_dialog type "$name"; sleep 0.3; to_dialog Return
  for i in $(seq 1 100); do
    [ -s "$dir/$name" ] && return 0
    [ "$i" = 15 ] && to_dialog Return
    sleep 0.2
  done
  echo "the window did not write $name" >&2
}

window_run() {  # build folder, results folder, layout (View Style)
  local dir=$1 res=$2 style=$3 pid i
  mkdir -p "$res"
  rm -f "$dir"/[aup].* "$dir/duza.ini"
  printf '[View]\r\nStyle=%s\r\n' "$style" > "$dir/duza.ini"
  (cd "$dir" && LC_ALL=ja_JP.UTF-8 exec wine ./duza.exe > /dev/null 2>&1) &
  pid=$!
  main=""
  for i in $(seq 1 300); do main=$(xdotool search --name '^duza$' 2>/dev/null | head -1 || true); [ -n "$main" ] && break; sleep 0.2; done
  [ -n "$main" ] || { echo "no window" >&2; kill "$pid" 2>/dev/null || true; return; }
  # Edit > Copy is disabled while the listing runs: copying until the
  # clipboard has rows also waits for the listing.
  for i in $(seq 1 60); do
    to_window alt+e; sleep 0.3; to_window c; sleep 0.5
    python3 "$top/tests/support/x_clipboard.py" > "$res/window-$style.clipboard" 2>/dev/null && [ "$(wc -l < "$res/window-$style.clipboard")" -gt 1 ] && break
    to_window Escape Escape; sleep 1
  done
  # Names that begin unlike the files there: the name field shows no
  # completion list to take the Enter.
  save_as "$dir" a.csv
  save_as "$dir" u.csv utf8
  save_as "$dir" p.pdf
  for f in a.csv:csv u.csv:u8.csv p.pdf:pdf; do
    [ -e "$dir/${f%%:*}" ] && mv "$dir/${f%%:*}" "$res/window-$style.${f#*:}"
  done
  to_window alt+f; sleep 0.5; to_window x
  for i in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # With the server go the desktop and its clipboard: the next window's
  # copy is not mistaken for this one's.
  wineserver -k 2>/dev/null || true
  rm -f "$dir/duza.ini"
}

for dataset in "$@"; do
  export WINEPREFIX="$out/$dataset/prefix"
  mkdir -p "$out/$dataset"
  cp -a "$template" "$WINEPREFIX"
  if [ "$dataset" = sample ]; then
    bash "$top/tools/seed-sample.sh"
  else
    installer_entries "$dataset" > "$out/$dataset/seed.reg"
    env -u DISPLAY LC_ALL=ja_JP.UTF-8 wine regedit /S "$out/$dataset/seed.reg"
    wineserver -w
  fi
  # Both builds run from one folder, where the save dialog opens for both.
  dir="$WINEPREFIX/drive_c/cmp/duza"
  mkdir -p "$dir"
  use() { if [ "$1" = before ]; then cp "$before" "$dir/duza.exe"; else cp "$after" "$dir/duza.exe"; fi; }
  for build in before after; do
    use "$build"
    console_runs "$dir" "$out/$dataset/$build"
  done
  # The console runs' desktop process has no display: the windows get a
  # server of their own.
  wineserver -k 2>/dev/null || true
  for style in 0 1; do
    for build in before after; do
      use "$build"
      window_run "$dir" "$out/$dataset/$build" "$style"
    done
  done
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  echo "$dataset: done" >&2
done

# Byte for byte; where bytes differ they must lie, in both files, inside a
# date and time ("yyyy/mm/dd hh:nn:ss"), a PDF date "(D:...)" or a PDF hex
# string, with the text of a PDF otherwise the same (pdftotext, times
# masked).
python3 - "$out" "$@" <<'PY'
import os, re, subprocess, sys
out, datasets = sys.argv[1], sys.argv[2:]
TIME = re.compile(rb"\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}")
PDF_TOKENS = re.compile(rb"\(D:[^)]*\)|<[0-9A-Fa-f]*>")

def spans(data, pdf):
    found = [m.span() for m in TIME.finditer(data)]
    if pdf:
        found += [m.span() for m in PDF_TOKENS.finditer(data)]
    return found

def inside(i, found):
    return any(a <= i < b for a, b in found)

def pdf_text(path):
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True).stdout
    return TIME.sub(b"####/##/## ##:##:##", text)

def compare(a, b):
    x, y = open(a, "rb").read(), open(b, "rb").read()
    if x == y:
        return "identical", True
    if len(x) != len(y):
        return f"DIFFERS ({len(x)} and {len(y)} bytes)", False
    pdf = a.endswith(".pdf")
    sx, sy = spans(x, pdf), spans(y, pdf)
    differing = [i for i in range(len(x)) if x[i] != y[i]]
    if not all(inside(i, sx) and inside(i, sy) for i in differing):
        return f"DIFFERS (first at byte {differing[0]})", False
    if pdf and pdf_text(a) != pdf_text(b):
        return "DIFFERS (text)", False
    return "identical but for the times", True

ok = True
for dataset in datasets:
    left, right = os.path.join(out, dataset, "before"), os.path.join(out, dataset, "after")
    names = sorted(set(os.listdir(left)) | set(os.listdir(right)))
    for name in names:
        a, b = os.path.join(left, name), os.path.join(right, name)
        if not (os.path.exists(a) and os.path.exists(b)):
            verdict, same = "MISSING in one build", False
        else:
            verdict, same = compare(a, b)
        size = os.path.getsize(a) if os.path.exists(a) else 0
        print(f"{dataset:>7}  {name:<32} {size:>9}  {verdict}")
        ok &= same
print("all outputs the same" if ok else "SOME OUTPUTS DIFFER")
sys.exit(0 if ok else 1)
PY

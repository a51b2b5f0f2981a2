#!/usr/bin/env bash
# Printing from the preview on a real printer: a CUPS server of this test
# alone, with the cups-pdf printer as the default, which Wine's printing
# reaches through the 32-bit CUPS library. The preview prints a two-page
# report through the system's print dialog (PrintToPrinter_wintest); the
# PDF that cups-pdf writes must be A4 landscape with as many pages as the
# preview, each matching the preview's own rendering of that page. A second
# cups-pdf printer offers 600 dpi across and 300 down; a report printed
# there at that resolution must match its preview too.
. "$(dirname "$0")/../support/e2e.sh"
if [ -z "${DISPLAY:-}" ]; then
  fail "needs a display (the suite runs under xvfb-run)"
  finish
fi
if [ "$(id -u)" != 0 ]; then
  echo "skipped: the cups-pdf backend runs only for a server started as root"
  exit 0
fi

cups="$E2E_DIR/cups"
chmod 755 "$E2E_DIR"  # the filters run as another user and read the spool
mkdir -p "$cups/spool" "$cups/cache" "$cups/state" "$cups/log" "$cups/ppd"
cat > "$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat > "$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/spool
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
SystemGroup root
CONF
/usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" &
cupsd_pid=$!
stop_cups() {
  kill "$cupsd_pid" 2>/dev/null || true
  wait "$cupsd_pid" 2>/dev/null || true
  e2e_cleanup
}
trap stop_cups EXIT
export CUPS_SERVER="$cups/cups.sock"
for _ in $(seq 1 50); do [ -S "$CUPS_SERVER" ] && break; sleep 0.2; done
lpadmin -p DuzaPDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E
lpadmin -d DuzaPDF
expect_eq "default printer" "system default destination: DuzaPDF" "$(lpstat -d)"
sed 's|^\*Resolution 600dpi/600 DPI:.*|&\n*Resolution 600x300dpi/600 x 300 DPI: "<</HWResolution[600 300]>>setpagedevice"|' \
  /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd > "$cups/ppd/half-down.ppd"
lpadmin -p DuzaHalfDown -v cups-pdf:/ -P "$cups/ppd/half-down.ppd" -E

# cups-pdf writes into the PDF folder of the job owner's home.
pdf_dir="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
mkdir -p "$pdf_dir"
marker="$E2E_DIR/before-print"
touch "$marker"
sleep 1

out="$E2E_DIR/print"
mkdir -p "$out"
test_exe="$(dirname "$E2E_BUILT_EXE")/PrintToPrinter_wintest.exe"
RC=0
DUZA_PRINT_OUT="$(winepath -w "$out" 2>/dev/null)" DUZA_PRINT_HALF_DOWN=DuzaHalfDown LC_ALL=ja_JP.UTF-8 \
  timeout 180 wine "$test_exe" > "$E2E_DIR/test.txt" 2>&1 || RC=$?
expect_eq "the preview printed" 0 "$RC"
[ "$RC" = 0 ] || grep -v "^\[ *\(RUN\|OK\) " "$E2E_DIR/test.txt" >&2
grep -q "SKIPPED" "$E2E_DIR/test.txt" && fail "a printing test was skipped: $(cat "$E2E_DIR/test.txt")"

similarity() {  # printed page, rendering: root mean square difference after a blur, 0..1
  convert "$1" -colorspace gray -resize "$(identify -format %wx%h! "$2")" -blur 0x2 "$out/a.png"
  convert "$2" -colorspace gray -blur 0x2 "$out/b.png"
  { compare -metric RMSE "$out/a.png" "$out/b.png" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'
}
# The PDF cups-pdf made of the document whose title holds $1 against the
# renderings named $2: as many pages, A4 in the orientation $3, each page
# like its own rendering, and unlike the other page's (the measure tells
# pages apart).
check_printed() {
  local host=$1 name=$2 orientation=$3 printed=""
  for _ in $(seq 1 300); do
    printed=$(find "$pdf_dir" -maxdepth 1 -name "*$host*.pdf" -newer "$marker" 2>/dev/null | head -1)
    [ -n "$printed" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && break
    sleep 0.2
  done
  if [ -z "$printed" ]; then
    fail "$name: no PDF from cups-pdf in $pdf_dir: $(tail -5 "$cups/log/error_log" 2>/dev/null)"
    return
  fi
  sleep 1
  local pages dpi info page other printed_png same different
  read -r pages dpi < <(tr -d '\r' < "$out/$name.txt")
  info=$(pdfinfo "$printed")
  expect_eq "$name: printed pages" "$pages" "$(sed -n 's/^Pages: *//p' <<< "$info")"
  # cups-pdf writes a landscape job as portrait A4 pages turned by 90 degrees.
  local rotation=0 wide=no
  [ "$orientation" = landscape ] && rotation=90 wide=yes
  expect_eq "$name: A4 $orientation" "595 x 842 pts (A4) $rotation" "$(sed -n 's/^Page size: *//p' <<< "$info" | sed 's/ (A4.*)/ (A4)/') $(sed -n 's/^Page rot: *//p' <<< "$info")"
  pdftoppm -r "$dpi" -png "$printed" "$out/printed-$name"
  for page in $(seq 1 "$pages"); do
    other=$((page % pages + 1))
    printed_png=$(ls "$out"/printed-"$name"-*"$page".png | head -1)
    expect_eq "$name: page $page printed $orientation" $wide "$(identify -format '%[fx:w>h?1:0]' "$printed_png" | sed 's/1/yes/;s/0/no/')"
    same=$(similarity "$printed_png" "$out/$name-$page.png")
    different=$(similarity "$printed_png" "$out/$name-$other.png")
    echo "$name: page $page: rmse $same against its preview, $different against page $other"
    expect_eq "$name: page $page matches its preview" yes "$(python3 -c "print('yes' if $same < 0.06 and $same * 1.5 < $different else 'no')")"
  done
  [ -n "${DUZA_E2E_KEEP:-}" ] && cp "$printed" "$out"/*.png "$DUZA_E2E_KEEP/"
  rm -f "$printed"
}
check_printed PRINTHOST preview landscape
check_printed HALFDOWN half-down portrait
finish

#!/usr/bin/env bash
# The save and copy commands driven by keyboard as a user drives them, in
# the real window under Xvfb: Edit > Copy puts the rows on the X clipboard;
# File > Save As opens the system's dialog, a typed name and Enter write
# the CSV (code page 932, or UTF-8 under the third filter) or, for a name
# ending in .PDF, the PDF report.
. "$(dirname "$0")/../support/e2e.sh"
if [ -z "${DISPLAY:-}" ]; then
  fail "needs a display (the suite runs under xvfb-run)"
  finish
fi

{
  uninstall_entry HeinTool "duza 保存 Heindörfer Werkzeug" 1.0 "Heindörfer GmbH"
  uninstall_entry Contoso "duza 保存 Contoso Suite" 2.0 "Contoso, Ltd."
  uninstall_entry Monitor 'duza 保存 Monitor 24\" Setup' 3.1 ""
  uninstall_entry Sheet "duza 保存 表計算ソフト" 10.0 "株式会社サンプル"
  uninstall_entry Notes "duza 保存 记事本 한글" 1.5 "Ω Software"
} | seed_reg

work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"  # the save dialog opens in the program's current folder
LC_ALL=ja_JP.UTF-8 wine "$EXE" > "$OUT" 2> "$ERR" &
main=$(window_named '^duza$' 120) || { fail "the window did not open"; finish; }

# Edit > Copy (alt+e, c). The command is disabled while the listing runs,
# so copying until the clipboard has the rows also waits for the listing.
clip="$E2E_DIR/clipboard.txt"
for _ in $(seq 1 60); do
  xdotool key --window "$main" alt+e
  sleep 0.3
  xdotool key --window "$main" c
  sleep 0.5
  if python3 "$E2E_SUPPORT/x_clipboard.py" > "$clip" 2>/dev/null && grep -q '保存 表計算' "$clip"; then break; fi
  xdotool key --window "$main" Escape Escape 2>/dev/null || true
  sleep 1
done
expect_eq "clipboard header" "表示名	バージョン	発行元	インストール日	サイズ	最終使用日	使用頻度" "$(head -1 "$clip" | tr -d '\r')"

# File > Save As (alt+f, a); in the dialog: optionally the file type
# (alt+t, End for the last one), then the name (alt+n) and Enter.
# Keys to the save dialog, found anew each time: Wine may replace its X
# window while it opens. A key that finds no window is lost, not fatal; the
# files written tell what happened.
to_dialog() {
  local id
  id=$(xdotool search --name '名前を付けて保存' 2>/dev/null | tail -1 || true)
  [ -n "$id" ] || return 0
  if [ "$1" = type ]; then
    xdotool type --window "$id" "$2" >/dev/null 2>&1 || true
  else
    xdotool key --window "$id" "$@" >/dev/null 2>&1 || true
  fi
}

save_as() {  # name, "utf8" for the UTF-8 filter, the file expected
  for _ in $(seq 1 50); do
    xdotool search --name '名前を付けて保存' >/dev/null 2>&1 || break
    sleep 0.2
  done
  sleep 0.5
  xdotool key --window "$main" alt+f
  sleep 0.5
  xdotool key --window "$main" a
  window_named '名前を付けて保存' 30 >/dev/null || { fail "no save dialog for $1"; return; }
  sleep 1
  if [ "${2:-}" = utf8 ]; then
    to_dialog alt+t
    sleep 0.3
    to_dialog End
    sleep 0.3
    to_dialog alt+n
    sleep 0.3
  fi
  to_dialog type "$1"
  sleep 0.3
  to_dialog Return
  # The name field's completion list may take the first Enter.
  for i in $(seq 1 100); do
    [ -s "$work/$3" ] && ! [ -e "$work/$3.tmp" ] && return
    [ "$i" = 15 ] && to_dialog Return
    sleep 0.2
  done
  [ -n "${DUZA_E2E_KEEP:-}" ] && import -window root "$DUZA_E2E_KEEP/failed-$3.png"
  fail "$3 was not written"
}

save_as list "" list.csv            # the default extension is added
save_as utf8 utf8 utf8.csv  # names that begin unlike the files there: no completion list
save_as Report.PDF "" Report.PDF

# The files as a reader meets them: every row the window copied, field by
# field; code page 932 changes what it cannot hold (ö to o), UTF-8 keeps it.
(python3 - "$clip" "$work/list.csv" "$work/utf8.csv" > "$E2E_DIR/compare.txt" 2>&1 <<'PY'
import csv, io, sys
# Wine hands the text to X with LF line ends.
clip = open(sys.argv[1], "rb").read().decode("utf-8").replace("\r\n", "\n").split("\n")[:-1]
shown = [line.split("\t") for line in clip]
def read(path, encoding):
    data = open(path, "rb").read()
    assert data.endswith(b"\r\n"), path
    return list(csv.reader(io.StringIO(data.decode(encoding), newline="")))
ansi = read(sys.argv[2], "cp932")
utf8 = read(sys.argv[3], "utf-8-sig")
print("utf8 equals window:", utf8 == shown)
print("ansi rows:", len(ansi) == len(shown))
for row_ansi, row_shown in zip(ansi, shown):
    for a, s in zip(row_ansi, row_shown):
        try:
            s.encode("cp932")
            if a != s: print("changed:", s, "->", a)
        except UnicodeEncodeError:
            if a == s: print("kept what cp932 cannot hold:", s)
print("best fit:", any("duza 保存 Heindorfer Werkzeug" == r[0] for r in ansi))
print("no mark:", not open(sys.argv[2], "rb").read().startswith(b"\xef\xbb\xbf"))
PY
) || true
expect_eq "CSV files against the window" "utf8 equals window: True
ansi rows: True
best fit: True
no mark: True" "$(cat "$E2E_DIR/compare.txt")"
expect_eq "seeded rows on the clipboard" 5 "$(grep -c 'duza 保存' "$clip")"

expect_eq "qpdf --check" 0 "$(qpdf --check "$work/Report.PDF" >/dev/null 2>&1; echo $?)"
text=$(pdftotext -layout "$work/Report.PDF" - 2>/dev/null)
for name in "duza 保存 Contoso Suite" "duza 保存 表計算ソフト" "株式会社サンプル" "1 / 1 ページ"; do
  grep -qF "$name" <<< "$text" || fail "the PDF lacks $name"
done
expect_eq "files in the folder" "Report.PDF list.csv utf8.csv" "$(LC_ALL=C ls "$work" | tr '\n' ' ' | sed 's/ $//')"

[ -n "${DUZA_E2E_KEEP:-}" ] && cp -r "$work" "$clip" "$DUZA_E2E_KEEP/"
xdotool key --window "$main" alt+f x 2>/dev/null || true
wait || true
finish

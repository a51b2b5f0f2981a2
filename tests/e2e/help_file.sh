#!/usr/bin/env bash
# duza.chm beside duza.exe, read back with 7z: every caption of the window's
# menus appears in it (as the menu shows it, "&" taken out), every page of
# the contents and the index exists with its anchor, the pages are in code
# page 932 and declare it.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
chm="$(dirname "$(realpath "$1")")/duza.chm"
[ -f "$chm" ] || { echo "FAIL: no $chm" >&2; exit 1; }
work=$(mktemp -d /tmp/duza-help.XXXXXX)
trap 'rm -rf "$work"' EXIT
7z x -y -o"$work" "$chm" >/dev/null
python3 - "$work" "$top/window/CommandTable.cpp" <<'PY'
import html, pathlib, re, sys

work, table = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
failures = []

pages = {p.name: p.read_bytes().decode("cp932") for p in work.glob("*.html")}
for name, text in pages.items():
    if 'charset="shift_jis"' not in text:
        failures.append(f"{name}: no shift_jis charset")
text = html.unescape(re.sub(r"<[^>]+>", "", "\n".join(pages.values())))

# Captions of the commands by id, then the menus' captions and entries.
captions = dict(re.findall(r'\{cid::(\w+), u"\w+", u"([^"]*)"', table))
menus = re.search(r"MainMenuSpec\(\)(.*?)return menus;", table, re.S).group(1)
shown = []
for caption, entries in re.findall(r'\{u"([^"]+)", \{([^}]*)\}\}', menus):
    shown.append(caption)
    shown += [captions[e.strip()] for e in entries.split(",") if e.strip() != "0"]
shown += ["アプリケーションの追加と削除(&A)", "プログラムと機能(&A)"]  # the control panel's names by Windows version
if len(shown) < 25:
    failures.append(f"only {len(shown)} captions read from the command table")
for caption in shown:
    if caption.replace("&", "") not in text:
        failures.append(f"caption not in the help: {caption}")

for sitemap in ("duza.hhc", "duza.hhk"):
    links = re.findall(r'name="Local" value="([^"]+)"', (work / sitemap).read_bytes().decode("cp932"))
    if not links:
        failures.append(f"{sitemap}: no links")
    for link in links:
        page, _, anchor = link.partition("#")
        if page not in pages:
            failures.append(f"{sitemap}: {link}: no such page")
        elif anchor and f'name="{anchor}"' not in pages[page]:
            failures.append(f"{sitemap}: {link}: no such anchor")

for f in failures:
    print("FAIL:", f, file=sys.stderr)
print(f"{len(shown)} captions, {len(pages)} pages checked")
sys.exit(1 if failures else 0)
PY

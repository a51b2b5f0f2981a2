#!/usr/bin/env bash
# "/j": one JSON document in UTF-8 without a byte-order mark, on standard
# output or in the "/s" file (a name ending in .json asks for it too). It
# passes the schema check below; each of its rows equals the "/vw" CSV row
# of the same entry field by field, by the README's key table; names that
# code page 932 cannot hold survive; no formula prefix is added.
. "$(dirname "$0")/../support/e2e.sh"

{
  uninstall_entry Sheet "表計算ソフト" 10.0 "株式会社サンプル" '"InstallDate"="20230614"
"EstimatedSize"=dword:00002ee0
"Language"=dword:00000411
"WindowsInstaller"=dword:00000001'
  uninstall_entry Greek "Ελληνικά 😀 Edition" 1.5 "Ω Software" '"InstallDate"="2023-06-14"'
  uninstall_entry Formula "=SUM(A1) Tool" "-1" "@Contoso, Ltd." '"URLInfoAbout"="http://x.example/\"q\""'
  uninstall_entry Child "Update for Sheet (KB1)" 1 "Microsoft" '"ParentKeyName"="Sheet"'
} | seed_reg

for entry in "ru|/ru /j /vk /nh /vn" "r|/r /vw /u8 /j"; do
  # shellcheck disable=SC2086
  run_duza ${entry#*|}
  expect_eq "${entry#*|} exit code" 0 "$RC"
  cp "$OUT" "$E2E_DIR/${entry%%|*}.json"
done
run_duza /ru /vw /u8
cp "$OUT" "$E2E_DIR/vw.csv"
run_duza /r /s 'C:\Apps\duza\pc.Json'
expect_eq "/s pc.Json exit code" 0 "$RC"
expect_eq "/s pc.Json standard output" 0 "$(stat -c %s "$OUT")"

expect_eq "JSON checks" "ok" "$(python3 - "$E2E_DIR" "$E2E_TOP/README.md" "$E2E_APPS/duza/pc.Json" <<'PY'
import csv, io, json, re, sys
folder, readme, saved = sys.argv[1:4]
problems = []

def document(path):
    data = open(path, "rb").read()
    if data.startswith(b"\xef\xbb\xbf"):
        problems.append(path + ": byte-order mark")
    return json.loads(data.decode("utf-8"))

# The README's table: key, caption, type.
table = re.findall(r"^\| `(\w+)` \| ([^|]+?) \| (\w+) \|", open(readme, encoding="utf-8").read(), re.M)
if len(table) != 30:
    problems.append("README key table has %d rows" % len(table))
ISO_DATE = re.compile(r"^\d{4}-\d{2}-\d{2}$")
ISO_LOCAL = re.compile(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$")
ISO_OFFSET = re.compile(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}[+-]\d{2}:\d{2}$")

def check_value(where, kind, value):
    if value is None:
        return
    ok = {"text": lambda v: isinstance(v, str) and v != "",
          "date": lambda v: isinstance(v, str) and v != "",   # a date, or the text that is none
          "localTime": lambda v: isinstance(v, str) and (ISO_LOCAL.match(v) is not None),
          "time": lambda v: isinstance(v, str) and ISO_OFFSET.match(v) is not None,
          "bytes": lambda v: isinstance(v, int) and not isinstance(v, bool) and v >= 0,
          "count": lambda v: isinstance(v, int) and not isinstance(v, bool) and v >= 0,
          "megabytes": lambda v: isinstance(v, (int, float)) and not isinstance(v, bool)}[kind]
    if not ok(value):
        problems.append("%s: %r is no %s" % (where, value, kind))

def check_schema(doc, updates_asked):
    expect = {"format": str, "formatVersion": int, "computerName": (str, type(None)), "os": dict,
              "acquisitionTime": str, "listed": dict, "warnings": list, "applications": list,
              "updates": list if updates_asked else type(None)}
    for key, kind in expect.items():
        if not isinstance(doc.get(key), kind):
            problems.append("top-level %s: %r" % (key, doc.get(key)))
    if set(doc) != set(expect):
        problems.append("top-level keys: %s" % sorted(doc))
    if doc["format"] != "duza-listing" or doc["formatVersion"] != 1:
        problems.append("format: %r %r" % (doc["format"], doc["formatVersion"]))
    if not ISO_OFFSET.match(doc["acquisitionTime"]):
        problems.append("acquisitionTime: " + doc["acquisitionTime"])
    if doc["listed"] != {"system": "running", "users": "current"}:
        problems.append("listed: %r" % doc["listed"])
    if set(doc["os"]) != {"name", "servicePack", "registeredOwner", "registeredOrganization"}:
        problems.append("os: %r" % doc["os"])
    keys = [k for k, _, _ in table] + ["canUninstall", "canModify", "canRepair"]
    for row in doc["applications"] + (doc["updates"] or []):
        if list(row) != keys:
            problems.append("row keys: %s" % list(row))
            continue
        for key, _, kind in table:
            check_value(row["displayName"] + "." + key, kind, row[key])
        for flag in ("canUninstall", "canModify", "canRepair"):
            if not isinstance(row[flag], bool):
                problems.append("%s.%s: %r" % (row["displayName"], flag, row[flag]))
        if row["acquisitionTime"] != doc["acquisitionTime"]:
            problems.append("row time %s" % row["acquisitionTime"])

# The row as the CSV shows it: numbers with separators, dates in the
# listing's forms. The times of two runs differ: compared by form only.
def as_csv(kind, value):
    if value is None:
        return ""
    if kind in ("bytes", "count"):
        return "{:,}".format(value)
    if kind == "megabytes":
        return "{:,.2f}MB".format(value)
    if kind == "localTime":
        return value.replace("-", "/").replace("T", " ")
    if kind == "time":
        return "time"
    return value

def unprefixed(field):
    return field[1:] if re.match(r"^'+[=+\-@\t\r]", field) else field

# An entry's own date text in the ISO form goes out as it is, the same as a
# converted one: both compare as eight digits.
date_column = [caption for _, caption, _ in table].index("インストール日")
def date_digits(row):
    row[date_column] = row[date_column].replace("-", "") if ISO_DATE.match(row[date_column]) else row[date_column]
    return row

ru = document(folder + "/ru.json")
check_schema(ru, True)
check_schema(document(folder + "/r.json"), False)
check_schema(document(saved), False)
with open(folder + "/vw.csv", encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f))
header, rows = rows[0], rows[1:]
if header != [caption for _, caption, _ in table]:
    problems.append("CSV header and key table differ: %s" % header)
time_column = header.index("取得日時")
from_csv = sorted(date_digits([unprefixed(v) if i != time_column else "time" for i, v in enumerate(r)]) for r in rows)
from_json = sorted(date_digits([as_csv(kind, row[key]) for key, _, kind in table]) for row in ru["applications"] + ru["updates"])
if from_csv != from_json:
    problems.append("rows differ:\n%s\n%s" % (from_csv, from_json))
names = [row["displayName"] for row in ru["applications"]]
for name in ("Ελληνικά 😀 Edition", "=SUM(A1) Tool", "Update for Sheet (KB1)", "表計算ソフト"):
    if name not in names:
        problems.append("missing " + name + " in " + repr(names))
sheet = next(r for r in ru["applications"] if r["displayName"] == "表計算ソフト")
if (sheet["installDate"], sheet["sizeBytes"], sheet["sizeMB"], sheet["language"], sheet["canRepair"]) != ("2023-06-14", 12288000, 11.72, "1041", True):
    problems.append("typed values of 表計算ソフト: %r" % sheet)
greek = next(r for r in ru["applications"] if r["displayName"].startswith("Ελληνικά"))
if greek["installDate"] != "2023-06-14" or greek["sizeBytes"] is not None:
    problems.append("values of the Greek entry: %r" % greek)
print("\n".join(problems) or "ok")
PY
)"
finish

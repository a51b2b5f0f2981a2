"""Reads what duza.exe wrote in an end-to-end run.

lines FILE   the CSV output's lines, decoded from code page 932; fails unless
             every line ends with CR LF and there is no byte-order mark
fields FILE  the number of fields of each CSV record
msgbox FILE  each MessageBoxW call of a relay trace: caption|text|flags
"""
import csv
import io
import re
import sys


def decoded_lines(path):
    data = open(path, "rb").read()
    if data.startswith(b"\xef\xbb\xbf") or data.startswith(b"\xff\xfe"):
        sys.exit("byte-order mark at the start")
    if data and not data.endswith(b"\r\n"):
        sys.exit("last line not ended by CR LF")
    if re.search(rb"(?<!\r)\n", data):
        sys.exit("a line ended by LF alone")
    return data.decode("cp932")


def wide(literal):
    return re.sub(r"\\([0-9a-f]{4})", lambda m: chr(int(m.group(1), 16)), literal).replace('\\"', '"')


def message_boxes(path):
    text = open(path, "rb").read().decode("utf-8", "replace")
    for m in re.finditer(r'Call user32\.MessageBoxW\([0-9a-f]+,[0-9a-f]+ L"((?:[^"\\]|\\.)*)",[0-9a-f]+ L"((?:[^"\\]|\\.)*)",([0-9a-f]+)\)', text):
        print(f"{wide(m.group(2))}|{wide(m.group(1))}|{m.group(3)}")


def main():
    what, path = sys.argv[1], sys.argv[2]
    if what == "lines":
        for line in decoded_lines(path).split("\r\n")[:-1]:
            print(line)
    elif what == "fields":
        for record in csv.reader(io.StringIO(decoded_lines(path), newline="")):
            print(len(record))
    elif what == "msgbox":
        message_boxes(path)


main()

#!/usr/bin/python3
# Writes a registry hive file for the end-to-end tests with python3-hivex,
# which cannot start a hive from nothing: a small real hive is copied,
# emptied below its root, and given the keys and values read from standard
# input, one a line: "Key\Path" or "Key\Path<TAB>name<TAB>sz|expand|dword<TAB>value".
#   make_hive.py BASE_HIVE OUT_HIVE < lines
import sys

import hivex

TYPES = {"sz": 1, "expand": 2, "dword": 4}


def main(base, out):
    h = hivex.Hivex(base, write=True)
    root = h.root()
    for child in h.node_children(root):
        h.node_delete_child(child)
    values = {}

    def key(path):
        node = root
        for part in path.split("\\"):
            node = h.node_get_child(node, part) or h.node_add_child(node, part)
        return node

    for line in sys.stdin:
        fields = line.rstrip("\r\n").split("\t")
        if not fields[0]:
            continue
        node = key(fields[0])
        if len(fields) == 4:
            name, kind, text = fields[1:]
            data = int(text).to_bytes(4, "little") if kind == "dword" else (text + "\0").encode("utf-16-le")
            values.setdefault(node, []).append({"key": name, "t": TYPES[kind], "value": data})
    for node, vs in values.items():
        h.node_set_values(node, vs)
    h.commit(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

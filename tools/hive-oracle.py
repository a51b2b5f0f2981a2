#!/usr/bin/python3
"""Writes what python3-hivex (Debian) reads in each real hive: first
"hive TAB TAB keys TAB values", the counts of the whole tree, and "hive TAB
TAB Uninstall" (or "-" when there is none); then one line per value of
each uninstall entry, "hive TAB entry TAB value TAB type TAB data in hex",
and "hive TAB entry" for an entry without values. The hive reader's tests
compare their own reading with it, so they need no hivex.

    /usr/bin/python3 tools/hive-oracle.py build/native/hives > tests/data/hives/uninstall-hivex.txt

Dirty hives are read as the file holds them: hivex replays no logs.
"""
import sys

import hivex

HIVES = ["dfwinreg_NTUSER.DAT", "regipy_NTUSER.DAT", "regipy_NTUSER_BAGMRU.DAT",
         "regipy_ntuser_software_partial", "regipy_transactions_NTUSER.DAT"]
PATHS = [["Software", "Microsoft", "Windows", "CurrentVersion", "Uninstall"],
         ["Microsoft", "Windows", "CurrentVersion", "Uninstall"]]


def uninstall_key(h):
    for path in PATHS:
        node = h.root()
        for part in path:
            node = h.node_get_child(node, part)
            if node is None:
                break
        if node is not None:
            return node
    return None


def tree_counts(h, node):
    keys, values, pending = 0, 0, [node]
    while pending:
        node = pending.pop()
        keys += 1
        values += len(h.node_values(node))
        pending.extend(h.node_children(node))
    return keys, values


def main():
    folder = sys.argv[1]
    for name in HIVES:
        h = hivex.Hivex(f"{folder}/{name}")
        key = uninstall_key(h)
        keys, values = tree_counts(h, h.root())
        print(f"{name}\t\t{keys}\t{values}")
        print(f"{name}\t\t{'-' if key is None else h.node_name(key)}")
        for entry in [] if key is None else h.node_children(key):
            entry_name = h.node_name(entry)
            values = h.node_values(entry)
            if not values:
                print(f"{name}\t{entry_name}")
            for value in values:
                kind, data = h.value_value(value)
                print(f"{name}\t{entry_name}\t{h.value_key(value)}\t{kind}\t{data.hex()}")


main()

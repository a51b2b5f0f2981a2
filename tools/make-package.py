#!/usr/bin/env python3
"""Makes the release package that a Windows user downloads: duza.exe, the
help file and a Japanese read-me in code page 932 with CR LF line ends.

    make-package.py <duza.exe> <duza.chm> <readme template> <output .zip> <version> <copyright>
"""
import pathlib
import sys
import zipfile


def main() -> int:
    exe, chm, readme, output = (pathlib.Path(a) for a in sys.argv[1:5])
    version, copyright_line = sys.argv[5], sys.argv[6]
    text = readme.read_text(encoding="utf-8").replace("@VERSION@", version).replace("@COPYRIGHT@", copyright_line)
    text = text.replace("\r\n", "\n").replace("\n", "\r\n")
    output.parent.mkdir(parents=True, exist_ok=True)
    partial = output.with_suffix(".part")
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as package:
        package.write(exe, "duza.exe")
        package.write(chm, "duza.chm")
        package.writestr("README.txt", text.encode("cp932"))
    partial.replace(output)
    return 0


if __name__ == "__main__":
    sys.exit(main())

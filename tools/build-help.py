#!/usr/bin/env python3
"""Builds duza.chm from the pages in help/: the pages, contents and index
converted to code page 932 (what the help viewer of a Japanese Windows
reads), a project file, then chmcmd.

    build-help.py <help folder> <output .chm> <version>
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile


def main() -> int:
    source, output, version = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]).resolve(), sys.argv[3]
    with tempfile.TemporaryDirectory() as work_dir:
        work = pathlib.Path(work_dir)
        pages = []
        for path in sorted(source.iterdir()):
            if path.suffix not in (".html", ".hhc", ".hhk", ".css"):
                continue
            text = path.read_text(encoding="utf-8").replace('charset="utf-8"', 'charset="shift_jis"')
            text = text.replace("@VERSION@", version)
            (work / path.name).write_bytes(text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp932"))
            if path.suffix in (".html", ".css"):
                pages.append(path.name)
        project = "\r\n".join([
            "[OPTIONS]",
            "Compatibility=1.1 or later",
            "Compiled file=duza.chm",
            "Contents file=duza.hhc",
            "Index file=duza.hhk",
            "Default topic=index.html",
            "Display compile progress=No",
            "Full-text search=Yes",
            "Language=0x411 Japanese",
            f"Title=duza {version} ヘルプ",
            "",
            "[FILES]",
            *pages,
            "",
        ])
        (work / "duza.hhp").write_bytes(project.encode("cp932"))
        result = subprocess.run(["chmcmd", "duza.hhp"], cwd=work, capture_output=True, text=True, errors="replace")
        built = work / "duza.chm"
        if result.returncode != 0 or not built.exists():
            sys.stderr.write(result.stdout + result.stderr)
            return 1
        output.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, output)
    return 0


if __name__ == "__main__":
    sys.exit(main())

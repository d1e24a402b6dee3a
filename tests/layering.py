#!/usr/bin/env python3
"""Fails when a source file includes a header from a subsystem above its own, or a
toolkit it must not know. Keeps the layers honest as the code base grows."""
import pathlib
import re
import sys

BELOW = {
    "foundation": set(),
    "render": {"foundation"},
    "scene": {"foundation", "render"},
    "geometry": {"foundation", "scene", "render"},
    "editing": {"foundation", "scene", "render", "geometry"},
    "tools": {"foundation", "scene", "render", "geometry", "editing"},
    "files": {"foundation", "scene", "render", "geometry", "editing"},
    "library": {"foundation", "scene", "render", "geometry", "editing", "files"},
    "ui": {"foundation", "scene", "render", "geometry", "editing", "tools", "files", "library"},
    "app": {"foundation", "scene", "render", "geometry", "editing", "tools", "files", "library", "ui"},
    "setup": {"foundation"},
    "uninstall": {"foundation"},
}
# Only the user interface, the entry points and the viewport widget know Qt.
QT_ALLOWED = {"ui", "app", "setup", "uninstall"}
GL_FORBIDDEN = {"foundation"}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)


def main(src: pathlib.Path) -> int:
    errors = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".hpp", ".cpp", ".cc"}:
            continue
        sub = path.relative_to(src).parts[0]
        if sub not in BELOW:
            errors.append(f"{path}: folder {sub} is not a known subsystem")
            continue
        qt_ok = sub in QT_ALLOWED or (sub == "render" and path.name.startswith("Viewer"))
        for inc in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            head = inc.split("/")[0]
            if head in BELOW and head != sub and head not in BELOW[sub]:
                errors.append(f"{path}: {sub} may not include {inc}")
            if (head.startswith("Q") or head.startswith("qt")) and not qt_ok:
                errors.append(f"{path}: {sub} may not include the toolkit header {inc}")
            if head in {"GL", "qopengl.h"} and sub in GL_FORBIDDEN:
                errors.append(f"{path}: {sub} may not include OpenGL header {inc}")
    for e in errors:
        print(e)
    print(f"layering: {len(errors)} problem(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))

#!/usr/bin/env python3
"""Fails when an #include goes against the layer order in README.md.

The README's "Layers" table lists the source folders from the top layer to the bottom one;
a file may include headers of its own folder and of the folders listed below it. Tests,
benchmarks and fuzzers sit outside the order and may include anything. Only quoted
includes with a folder path are checked ("platform/engine/Log.h"); system headers are not.
Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import os
import re
import sys

FREE = ("tests", "bench", "fuzz")  # outside the order: they may include any layer
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ROW = re.compile(r"^\|\s*`([a-z0-9_/]+?)/?`\s*\|")


def read_layers(readme):
    """The folders of the README's layer table, top first."""
    layers, in_section = [], False
    with open(readme, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                in_section = line.strip().lower() == "## layers"
                continue
            m = ROW.match(line) if in_section else None
            if m:
                layers.append(m.group(1))
    return layers


def layer_of(path, layers):
    """The listed folder holding `path` (the deepest one), or None."""
    best = None
    for folder in layers:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def top_folder(path):
    return path.split("/", 1)[0]


def check_file(rel, text, layers, rank):
    """Problems of one source file, as 'file:line: message' strings."""
    own = layer_of(rel, layers)
    if own is None:
        if top_folder(rel) in FREE:
            return []
        return [f"{rel}:1: its folder is in no layer: add it to the layer table in README.md"]
    problems = []
    for number, line in enumerate(text.splitlines(), 1):
        m = INCLUDE.match(line)
        if not m or "/" not in m.group(1):
            continue
        target = m.group(1)
        other = layer_of(target, layers)
        if other is None:
            where = "a test, benchmark or fuzzer folder" if top_folder(target) in FREE else "no layer"
            problems.append(f"{rel}:{number}: includes \"{target}\", which is in {where}")
        elif rank[other] < rank[own]:
            problems.append(f"{rel}:{number}: {own}/ may not include \"{target}\": {other}/ is above "
                            f"{own}/ in README.md's layer table")
    return problems


def sources(root):
    """Paths (from root, with '/') of every C and C++ file outside build trees and hidden folders."""
    for dirpath, dirs, files in os.walk(root):
        top = os.path.normpath(dirpath) == os.path.normpath(root)
        dirs[:] = sorted(d for d in dirs if not (d.startswith(".") or d == "node_modules" or
                                                 (top and d.startswith("build"))))
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    layers = read_layers(os.path.join(root, "README.md"))
    if not layers:
        print("check_layers: README.md has no layer table under '## Layers'", file=sys.stderr)
        return 2
    rank = {folder: i for i, folder in enumerate(layers)}  # 0 is the top
    problems = []
    for rel in sources(root):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            problems += check_file(rel, f.read(), layers, rank)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} include(s) against the layer order in README.md", file=sys.stderr)
        return 1
    print(f"check_layers: {len(layers)} layers, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())

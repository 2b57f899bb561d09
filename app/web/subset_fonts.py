#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can draw, for the browser build's download.

Kept: printable ASCII, Latin-1, the common punctuation and symbols, and every other character
found in the game's data files and sources (labels, level names, store items, the ads
inspector). The cut fonts are read back and the build fails if any such character is missing.

usage: subset_fonts.py OUT_DIR FONT... -- SCAN_DIR...
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ALWAYS = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),
          (0x2122, 0x2122), (0x2190, 0x2193), (0x2212, 0x2212), (0x25A0, 0x25CF)]
SCANNED = {".json", ".cpp", ".h"}


def characters_in(dirs):
    found = set()
    for d in dirs:
        for path in pathlib.Path(d).rglob("*"):
            if path.suffix in SCANNED and path.is_file():
                found.update(ord(c) for c in path.read_text(encoding="utf-8", errors="replace") if ord(c) > 0x7E)
    found.discard(0xFFFD)
    return found


def wanted(dirs):
    codes = {c for lo, hi in ALWAYS for c in range(lo, hi + 1)}
    return codes | characters_in(dirs)


def cut(font_path, out_path, codes):
    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False  # the game makes distance fields from the outlines alone
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    font = subset.load_font(font_path, options)
    drawable = codes & set(font.getBestCmap())
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=drawable)
    subsetter.subset(font)
    subset.save_font(font, out_path, options)
    missing = drawable - set(TTFont(out_path).getBestCmap())
    if missing:
        sys.exit(f"subset_fonts: {out_path} lacks {', '.join(f'U+{c:04X}' for c in sorted(missing))}")


def main():
    args = sys.argv[1:]
    if "--" not in args or args.index("--") < 2:
        sys.exit(__doc__)
    split = args.index("--")
    out_dir, fonts, dirs = pathlib.Path(args[0]), args[1:split], args[split + 1:]
    out_dir.mkdir(parents=True, exist_ok=True)
    codes = wanted(dirs)
    for font in fonts:
        cut(font, str(out_dir / pathlib.Path(font).name), codes)


if __name__ == "__main__":
    main()

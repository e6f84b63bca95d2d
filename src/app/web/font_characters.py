#!/usr/bin/env python3
"""Writes the code points the browser's text fonts keep, one U+XXXX a line.

Usage: font_characters.py OUTPUT ASSET_DIR

Every character of the assets' JSON files (the texts of the scenes,
prefabs and templates, which are all the game shows but its ASCII texts
made in code), and whole blocks beside them so that a name a level's
designer writes in any of them shows as on the desktop: Basic Latin,
Latin-1 Supplement, Latin Extended-A, Greek and Coptic, Cyrillic, General
Punctuation, and the replacement character the text layout puts for
malformed bytes. The file is rewritten only when it changes, so the fonts
are cut again only then.
"""
import pathlib
import sys

BLOCKS = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x370, 0x3FF), (0x400, 0x4FF), (0x2000, 0x206F),
          (0xFFFD, 0xFFFD)]


def main():
    output, asset_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    points = {c for first, last in BLOCKS for c in range(first, last + 1)}
    for path in sorted(asset_dir.rglob("*.json")):
        points.update(ord(c) for c in path.read_text(encoding="utf-8") if ord(c) >= 0x20)
    text = "".join(f"U+{c:04X}\n" for c in sorted(points))
    if not output.exists() or output.read_text() != text:
        output.write_text(text)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks that the browser's cut fonts draw every character they keep as the
whole fonts do: the same outline, advance and bearing for each code point
of the list, and the same kerning for each pair of them (the pair
adjustments of GPOS, which stb_truetype reads before a kern table).

Usage: fonts_check.py CHARACTERS WHOLE_DIR CUT_DIR FONT...
"""
import sys

from fontTools.ttLib import TTFont


def pair_advance(font, first, second):
    """The first pair adjustment of GPOS that holds the glyph pair, in lookup order."""
    if "GPOS" not in font:
        return 0
    for lookup in font["GPOS"].table.LookupList.Lookup:
        if lookup.LookupType != 2:
            continue
        for sub in lookup.SubTable:
            if first not in sub.Coverage.glyphs:
                continue
            if sub.Format == 1:
                pairs = sub.PairSet[sub.Coverage.glyphs.index(first)].PairValueRecord
                for record in pairs:
                    if record.SecondGlyph == second:
                        return getattr(record.Value1, "XAdvance", 0) if record.Value1 else 0
            else:
                row = sub.Class1Record[sub.ClassDef1.classDefs.get(first, 0)]
                value = row.Class2Record[sub.ClassDef2.classDefs.get(second, 0)].Value1
                return getattr(value, "XAdvance", 0) if value else 0
    return 0


def kerning(font, glyphs):
    return {(a, b): pair_advance(font, a, b) for a in glyphs for b in glyphs}


def outline(font, glyph):
    coordinates, ends, flags = font["glyf"][glyph].getCoordinates(font["glyf"])
    return list(coordinates), list(ends), [f & 1 for f in flags]


def check(points, whole_path, cut_path):
    whole, cut = TTFont(whole_path), TTFont(cut_path)
    whole_map, cut_map = whole.getBestCmap(), cut.getBestCmap()
    problems = []
    kept = [p for p in points if p in whole_map]
    for p in kept:
        if p not in cut_map:
            problems.append(f"U+{p:04X} is missing")
        elif outline(whole, whole_map[p]) != outline(cut, cut_map[p]):
            problems.append(f"U+{p:04X} has another outline")
        elif whole["hmtx"][whole_map[p]] != cut["hmtx"][cut_map[p]]:
            problems.append(f"U+{p:04X} has another advance or bearing")
    if problems:
        return problems
    whole_kerning = kerning(whole, sorted({whole_map[p] for p in kept}))
    names = {whole_map[p]: cut_map[p] for p in kept}
    cut_kerning = kerning(cut, sorted(set(names.values())))
    for (a, b), value in whole_kerning.items():
        if cut_kerning[(names[a], names[b])] != value:
            problems.append(f"{a} {b} kerned {cut_kerning[(names[a], names[b])]} instead of {value}")
    if sum(1 for v in whole_kerning.values() if v) == 0:
        problems.append("no kerned pair at all: the check reads no kerning")
    return problems


def main():
    characters, whole_dir, cut_dir, fonts = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    with open(characters) as f:
        points = [int(line.strip()[2:], 16) for line in f if line.strip()]
    failed = False
    for name in fonts:
        problems = check(points, f"{whole_dir}/{name}", f"{cut_dir}/{name}")
        for problem in problems[:20]:
            print(f"{name}: {problem}")
        failed |= bool(problems)
        if not problems:
            print(f"{name}: {len(points)} code points drawn and kerned as in the whole font")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

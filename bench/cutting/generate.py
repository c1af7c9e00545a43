#!/usr/bin/env python3
"""Writes the cutting benchmark set into instances/ beside this script.

The ten classic two-dimensional bin-packing classes (I-VI after Berkeley and Wang,
VII-X after Martello and Vigo) at 20, 40, 60, 80 and 100 parts, each with turning
allowed and not, and twenty kitchen cut lists on 2800 x 2070 sheets with a 4 mm kerf
and 10 mm trims. Every instance has its own fixed seed, so the set is the same on every
run. The files are in cutopt's format with two lower bounds in comments: "# area bound N",
the parts' area, each grown by the kerf on two sides, over the trimmed sheet grown the same
way, and "# bound N", the larger of that and the large-part bound: parts more than half
the sheet both ways (in every way they fit) never share a sheet, and the other parts
need what is left beyond the room beside them.
"""

import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "instances")
SIZES = (20, 40, 60, 80, 100)


def uniform_class(bin_size, lo, hi):
    def parts(rnd, n):
        return [(rnd.randint(lo, hi), rnd.randint(lo, hi)) for _ in range(n)]
    return bin_size, parts


def mixed_class(main_type):
    """Martello-Vigo: one of four item types in 70 % of the parts, each other in 10 %."""
    size = 100

    def item(rnd, kind):
        half, two_thirds = size // 2, (2 * size + 2) // 3
        if kind == 1:   # wide and low
            return rnd.randint(two_thirds, size), rnd.randint(1, half)
        if kind == 2:   # narrow and tall
            return rnd.randint(1, half), rnd.randint(two_thirds, size)
        if kind == 3:   # large
            return rnd.randint(half, size), rnd.randint(half, size)
        return rnd.randint(1, half), rnd.randint(1, half)  # small

    def parts(rnd, n):
        result = []
        for _ in range(n):
            u = rnd.random()
            others = [k for k in (1, 2, 3, 4) if k != main_type]
            kind = main_type if u < 0.7 else others[min(2, int((u - 0.7) / 0.1))]
            result.append(item(rnd, kind))
        return result
    return size, parts


CLASSES = {
    "I": uniform_class(10, 1, 10),
    "II": uniform_class(30, 1, 10),
    "III": uniform_class(40, 1, 35),
    "IV": uniform_class(100, 1, 35),
    "V": uniform_class(100, 1, 100),
    "VI": uniform_class(300, 1, 100),
    "VII": mixed_class(1),
    "VIII": mixed_class(2),
    "IX": mixed_class(3),
    "X": mixed_class(4),
}


def kitchen(rnd):
    """The boards of one kitchen: base, wall and tall cabinets of common widths. Each
    board's first size runs along the grain, which runs along the sheet's 2800 mm."""
    widths = (300, 400, 450, 500, 600, 800, 900)
    parts = []
    for _ in range(rnd.randint(6, 16)):
        w = rnd.choice(widths)
        kind = rnd.choice(("base", "base", "wall", "tall"))
        height, depth = {"base": (720, 560), "wall": (rnd.choice((720, 900)), 320), "tall": (2100, 560)}[kind]
        inner = w - 36
        parts += [(height, depth)] * 2                                   # sides
        parts += [(inner, depth)] * (2 if kind != "base" else 1)         # bottom (and top)
        if kind == "base":
            parts += [(inner, 100)] * 2                                  # rails
        shelves = {"base": rnd.randint(0, 1), "wall": rnd.randint(1, 2), "tall": rnd.randint(3, 4)}[kind]
        parts += [(inner - 1, depth - 20)] * shelves                     # shelves
        doors = 2 if w >= 800 else 1
        parts += [(height - 4, w // doors - 4)] * doors                  # fronts
        parts += [(height - 4, w - 4)]                                    # back
    return parts


def area_bound(sheet_w, sheet_h, gap, parts):
    area = sum((w + gap) * (h + gap) for w, h in parts)
    return math.ceil(area / ((sheet_w + gap) * (sheet_h + gap)) - 1e-9)


def bound(sheet_w, sheet_h, gap, rotate, parts):
    sheet = (sheet_w + gap) * (sheet_h + gap)

    def large(w, h):
        ways = [(a, b) for a, b in ([(w, h), (h, w)] if rotate else [(w, h)]) if a <= sheet_w and b <= sheet_h]
        return bool(ways) and all(2 * a + gap > sheet_w and 2 * b + gap > sheet_h for a, b in ways)

    big = [p for p in parts if large(*p)]
    free = sum(sheet - (w + gap) * (h + gap) for w, h in big)
    others = sum((w + gap) * (h + gap) for w, h in parts if not large(w, h))
    return max(area_bound(sheet_w, sheet_h, gap, parts), len(big) + math.ceil(max(0, others - free) / sheet - 1e-9))


def write(name, header, trimmed, gap, parts):
    rotate = header[-1]
    counts = {}
    for p in parts:
        counts[p] = counts.get(p, 0) + 1
    with open(os.path.join(OUT, name + ".txt"), "w") as f:
        f.write("# W H gap trim_left trim_right trim_bottom trim_top rotate\n")
        f.write(f"# area bound {area_bound(*trimmed, gap, parts)}\n")
        f.write(f"# bound {bound(*trimmed, gap, rotate, parts)}\n")
        f.write(" ".join(str(v) for v in header) + "\n")
        for (w, h), n in counts.items():
            f.write(f"{w} {h} {n}\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for ci, (cls, (size, make)) in enumerate(CLASSES.items()):
        for n in SIZES:
            for rotate in (1, 0):
                rnd = random.Random(1000 * ci + 10 * n + rotate)
                parts = make(rnd, n)
                write(f"{cls}_{n:03d}_{'r' if rotate else 'f'}", (size, size, 0, 0, 0, 0, 0, rotate), (size, size), 0, parts)
    for k in range(20):
        rnd = random.Random(5000 + k)
        rotate = k % 2
        write(f"K_{k:03d}_{'r' if rotate else 'f'}", (2800, 2070, 4, 10, 10, 10, 10, rotate), (2780, 2050), 4, kitchen(rnd))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the page-layout plug-in's tool bar pictures into data/System.

PKP_tb.bmp: one 32 x 32 icon per tool bar button, left to right in the buttons'
order, each followed by a 1-pixel gap; three rows (hot, normal, disabled) with a
1-pixel gap between rows. PKP_postava.bmp: four square arrows (left, right, top,
bottom) for the page set-up's side buttons. Magenta, the top left pixel, is
transparent. Re-run after changing a picture: python3 scripts/make-plotnik-icons.py
"""

import os
import struct

SIZE = 32
KEY = (255, 0, 255)
INK = (40, 60, 110)
PAPER = (250, 250, 245)
ACCENT = (200, 70, 40)
GREEN = (40, 140, 60)


class Canvas:
    def __init__(self, w, h, fill=KEY):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.set(x, y, c)
                elif fill:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            for dx in range(width):
                for dy in range(width):
                    self.set(x + dx, y + dy, c)

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def paste(self, other, ox, oy, tone=None):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c != KEY and tone:
                    c = tone(c)
                self.set(ox + x, oy + y, c)

    def save_bmp(self, path):
        row = (self.w * 3 + 3) & ~3
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            line = bytearray()
            for x in range(self.w):
                r, g, b = self.px[y][x]
                line += bytes((b, g, r))
            line += b"\0" * (row - len(line))
            data += line
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + data)


def page(c, x0=7, y0=3, x1=24, y1=28):
    c.rect(x0, y0, x1, y1, INK, PAPER)


def icon_new(c):
    page(c)
    c.line(20, 3, 24, 7, INK)
    c.disc(24, 24, 5, GREEN)
    c.line(22, 24, 26, 24, PAPER)
    c.line(24, 22, 24, 26, PAPER)


def icon_open(c):
    c.rect(3, 10, 28, 27, INK, (235, 200, 90))
    c.rect(3, 7, 13, 10, INK, (235, 200, 90))
    c.line(6, 16, 29, 16, INK)


def icon_save(c):
    c.rect(4, 4, 27, 27, INK, (70, 100, 170))
    c.rect(9, 4, 22, 12, INK, PAPER)
    c.rect(8, 18, 23, 27, INK, (210, 210, 210))


def icon_print(c):
    c.rect(8, 3, 23, 12, INK, PAPER)
    c.rect(3, 12, 28, 23, INK, (170, 170, 170))
    c.rect(8, 20, 23, 29, INK, PAPER)
    c.line(11, 24, 20, 24, INK)


def icon_pagesetup(c):
    page(c)
    c.rect(10, 6, 21, 25, ACCENT)


def icon_addpage(c):
    page(c, 4, 3, 20, 26)
    c.disc(23, 23, 6, GREEN)
    c.line(20, 23, 26, 23, PAPER, 2)
    c.line(23, 20, 23, 26, PAPER, 2)


def icon_duplicatepage(c):
    page(c, 3, 3, 18, 22)
    page(c, 11, 9, 27, 28)


def icon_deletepage(c):
    page(c, 4, 3, 20, 26)
    c.line(16, 16, 28, 28, ACCENT, 2)
    c.line(28, 16, 16, 28, ACCENT, 2)


def icon_deleteobject(c):
    c.rect(5, 8, 22, 22, INK, (180, 210, 240))
    c.line(14, 14, 28, 28, ACCENT, 2)
    c.line(28, 14, 14, 28, ACCENT, 2)


def icon_duplicateobject(c):
    c.rect(3, 3, 18, 16, INK, (180, 210, 240))
    c.rect(12, 13, 28, 27, INK, (180, 210, 240))


def icon_addobject(c):
    c.rect(3, 6, 22, 22, INK, (180, 210, 240))
    c.line(6, 19, 11, 13, GREEN, 2)
    c.line(11, 13, 15, 17, GREEN, 2)
    c.disc(23, 23, 6, GREEN)
    c.line(20, 23, 26, 23, PAPER, 2)
    c.line(23, 20, 23, 26, PAPER, 2)


def icon_editobject(c):
    c.rect(3, 6, 20, 22, INK, (180, 210, 240))
    c.line(12, 27, 27, 12, ACCENT, 3)
    c.line(10, 29, 12, 27, INK, 2)


def icon_partlist(c):
    page(c)
    for y in (8, 13, 18, 23):
        c.line(10, y, 21, y, INK)
    c.line(14, 6, 14, 25, INK)


def icon_text(c):
    c.line(7, 6, 24, 6, INK, 3)
    c.line(15, 6, 15, 26, INK, 3)
    c.line(11, 27, 20, 27, INK, 2)


def icon_font(c):
    c.line(5, 27, 14, 5, INK, 2)
    c.line(14, 5, 23, 27, INK, 2)
    c.line(9, 18, 19, 18, INK, 2)
    c.line(22, 27, 28, 27, ACCENT, 2)


BUTTONS = [icon_new, icon_open, icon_save, icon_print, icon_pagesetup, icon_addpage, icon_duplicatepage,
           icon_deletepage, icon_deleteobject, icon_duplicateobject, icon_addobject, icon_editobject,
           icon_partlist, icon_text, icon_font]


def arrow(direction):
    c = Canvas(SIZE, SIZE)
    c.rect(2, 2, 29, 29, INK, PAPER)
    head = {"left": ((6, 16), (16, 8), (16, 24)), "right": ((26, 16), (16, 8), (16, 24)),
            "top": ((16, 6), (8, 16), (24, 16)), "bottom": ((16, 26), (8, 16), (24, 16))}[direction]
    tip, a, b = head
    for t in range(0, 101):
        x0 = a[0] + (b[0] - a[0]) * t / 100
        y0 = a[1] + (b[1] - a[1]) * t / 100
        c.line(tip[0], tip[1], round(x0), round(y0), ACCENT)
    tail = {"left": (16, 16, 26, 16), "right": (6, 16, 16, 16), "top": (16, 16, 16, 26), "bottom": (16, 6, 16, 16)}
    x0, y0, x1, y1 = tail[direction]
    c.line(x0, y0, x1, y1, ACCENT, 3)
    return c


def grey(c):
    v = (c[0] + c[1] + c[2]) // 3
    v = 150 + v // 3
    return (v, v, v)


def bright(c):
    return tuple(min(255, x + 25) for x in c)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "System")
    strip = Canvas(len(BUTTONS) * (SIZE + 1), 3 * SIZE + 2)
    for i, draw in enumerate(BUTTONS):
        icon = Canvas(SIZE, SIZE)
        draw(icon)
        x = i * (SIZE + 1)
        strip.paste(icon, x, 0, bright)
        strip.paste(icon, x, SIZE + 1)
        strip.paste(icon, x, 2 * (SIZE + 1), grey)
    strip.save_bmp(os.path.join(out, "PKP_tb.bmp"))

    sides = Canvas(4 * SIZE, SIZE)
    for i, direction in enumerate(("left", "right", "top", "bottom")):
        sides.paste(arrow(direction), i * SIZE, 0)
    sides.save_bmp(os.path.join(out, "PKP_postava.bmp"))


if __name__ == "__main__":
    main()

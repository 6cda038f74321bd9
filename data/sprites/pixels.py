"""Colours and pixel frames: the grid every walking and action frame is painted on, the shapes
painted on it, and the writing of a strip of frames as whole-pixel SVG rectangles."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SVG_DIR = os.path.join(HERE, "svg")

DOWN, LEFT, RIGHT, UP = 0, 1, 2, 3


# ----------------------------------------------------------------------------------------------
# Colours

def rgb(hexcode):
    hexcode = hexcode.lstrip("#")
    return tuple(int(hexcode[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(c, t=0.35):
    return mix(c, (16, 8, 32), t)


def lighter(c, t=0.4):
    return mix(c, (255, 255, 255), t)


def ramp(hexcode):
    """A body colour with its highlight, shade and outline."""
    base = rgb(hexcode)
    return {"base": base, "light": lighter(base, 0.35), "hi": lighter(base, 0.75),
            "dark": darker(base, 0.28), "line": darker(base, 0.62)}


INK = rgb("#2a1f3d")       # eyes and mouths
WHITE = (255, 255, 255)
BLUSH = rgb("#ff9fb0")


# ----------------------------------------------------------------------------------------------
# Pixel frames

class Pix:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = {}

    def put(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[(x, y)] = c

    def get(self, x, y):
        return self.p.get((x, y))

    def mirrored(self):
        m = Pix(self.w, self.h)
        for (x, y), c in self.p.items():
            m.p[(self.w - 1 - x, y)] = c
        return m

    def pasted(self, other, dx, dy):
        for (x, y), c in other.p.items():
            self.put(x + dx, y + dy, c)


def shaded_ellipse(pix, cx, cy, rx, ry, pal, ry_low=None, light_dir=(-0.55, -0.8)):
    """A round body lit from the upper left; ry_low flattens the lower half (a sitting blob)."""
    ry_low = ry if ry_low is None else ry_low
    for y in range(int(cy - ry - 1), int(cy + ry_low + 2)):
        for x in range(int(cx - rx - 1), int(cx + rx + 2)):
            dx = (x + 0.5 - cx) / rx
            dy = (y + 0.5 - cy) / (ry if y + 0.5 < cy else ry_low)
            d = dx * dx + dy * dy
            if d > 1.0:
                continue
            lit = dx * light_dir[0] + dy * light_dir[1]
            if lit > 0.55 and d < 0.55:
                c = pal["light"]
            elif lit < -0.35 or d > 0.78 and dy > 0.2:
                c = pal["dark"]
            else:
                c = pal["base"]
            pix.put(x, y, c)


def ellipse(pix, cx, cy, rx, ry, c):
    for y in range(int(cy - ry - 1), int(cy + ry + 2)):
        for x in range(int(cx - rx - 1), int(cx + rx + 2)):
            dx = (x + 0.5 - cx) / max(rx, 0.01)
            dy = (y + 0.5 - cy) / max(ry, 0.01)
            if dx * dx + dy * dy <= 1.0:
                pix.put(x, y, c)


def rect(pix, x, y, w, h, c):
    for yy in range(int(y), int(y + h)):
        for xx in range(int(x), int(x + w)):
            pix.put(xx, yy, c)


def polygon(pix, pts, c, shade=None):
    """Fills a polygon; with shade (a ramp) it is lit from the upper left like the bodies."""
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
    span = max(max(xs) - min(xs), max(ys) - min(ys), 1) / 2
    for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
        for x in range(int(min(xs)) - 1, int(max(xs)) + 2):
            px, py = x + 0.5, y + 0.5
            inside = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if not inside:
                continue
            if shade is None:
                pix.put(x, y, c)
            else:
                lit = ((px - cx) * -0.55 + (py - cy) * -0.8) / span
                pix.put(x, y, shade["light"] if lit > 0.45 else shade["dark"] if lit < -0.45 else shade["base"])


def line(pix, x0, y0, x1, y1, c):
    x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        pix.put(x0, y0, c)
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def outline(pix, colour=None):
    """A one-pixel dark edge around everything drawn so far (in the darkest tone of its neighbour)."""
    edge = {}
    for (x, y), c in pix.p.items():
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < pix.w and 0 <= ny < pix.h and (nx, ny) not in pix.p:
                edge[(nx, ny)] = colour or darker(c[:3], 0.62)
    pix.p.update(edge)


def eye_pair(pix, cx, cy, facing, gap=4, tall=3, look=0, closed=False, colour=INK):
    """Two dot eyes with a shine; side views squeeze them toward the facing side."""
    if facing == UP:
        return
    if facing == DOWN:
        spots = [cx - gap + look, cx + gap - 1 + look]
    else:
        spots = [cx - gap - 3 + look, cx - 1 + look]
    for i, ex in enumerate(spots):
        if closed:
            rect(pix, ex - 1, cy + 1, 3, 1, colour)
            continue
        h = tall - (1 if facing != DOWN and i == 1 else 0)
        rect(pix, ex, cy, 2, h, colour)
        pix.put(ex, cy, WHITE)


def to_svg_paths(pix, ox, oy):
    """Whole-pixel rectangles of each colour as one path per colour (small files, hard pixels).
    Runs of a row that repeat exactly on the rows below are merged into one taller rectangle."""
    open_rects = {}
    done = []
    for y in range(pix.h + 1):
        row = {}
        x = 0
        while y < pix.h and x < pix.w:
            c = pix.get(x, y)
            if c is None:
                x += 1
                continue
            run = 1
            while x + run < pix.w and pix.get(x + run, y) == c:
                run += 1
            row[(x, run, c)] = True
            x += run
        for key in list(open_rects):
            if key not in row:
                done.append((key, open_rects.pop(key)))
        for key in row:
            if key in open_rects:
                open_rects[key][1] += 1
            else:
                open_rects[key] = [y, 1]
    runs = {}
    for (x, w, c), (y, h) in sorted(done, key=lambda r: (r[1][0], r[0][0])):
        runs.setdefault(c, []).append("M%d %dh%dv%dh-%dz" % (ox + x, oy + y, w, h, w))
    out = []
    for c, d in runs.items():
        alpha = "" if len(c) < 4 or c[3] == 255 else ' fill-opacity="%.3f"' % (c[3] / 255)
        out.append('<path fill="#%02x%02x%02x"%s d="%s"/>' % (c[0], c[1], c[2], alpha, "".join(d)))
    return out


def write_strip(name, frames_by_row, cell_w):
    """One SVG holding a strip of frames: rows are the facings, columns the frames."""
    rows = len(frames_by_row)
    cols = len(frames_by_row[0])
    w, h = cols * cell_w, rows * 32
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" shape-rendering="crispEdges">' % (w, h, w, h)]
    for r, frames in enumerate(frames_by_row):
        for c, pix in enumerate(frames):
            parts.append('<g id="f%d_%d">' % (r, c))
            parts.extend(to_svg_paths(pix, c * cell_w, r * 32))
            parts.append('</g>')
    parts.append('</svg>')
    with open(os.path.join(SVG_DIR, name), "w") as f:
        f.write("\n".join(parts) + "\n")

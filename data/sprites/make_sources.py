#!/usr/bin/env python3
"""Draws the character sheets and portraits of every creature as SVG sources.

Run by hand after changing a drawing: `python3 make_sources.py` rewrites svg/*.svg and the
*.layout files beside this script. The build itself only reads those SVGs and layouts (through
yk_compose), so an SVG touched up in Inkscape stays as it is until this script runs again.

Walking and action frames are pixel art: every frame is drawn on a 32-pixel grid (40 for action
frames) and written as whole-pixel rectangles, so rasterising gives hard pixels without blur.
Portraits are soft vector paintings (the game smooths and scales them).
"""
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


# ----------------------------------------------------------------------------------------------
# Creature drawings. Each kind draws one frame: (pix, facing, mode, n, count) where mode is
# "loop" or "action" and the pix is 32 wide (loop) or 40 wide (action, creature centred).
# Left is drawn; Right is always Left mirrored.

def hop(n, count):
    """Squash and stretch of a hopping blob: (x scale, y scale, lift)."""
    phase = (n % count) / count
    s = math.sin(phase * 2 * math.pi)
    return 1.0 - 0.09 * s, 1.0 + 0.12 * s, max(0.0, 2.4 * s)


# --- slimes -----------------------------------------------------------------------------------

def draw_slime(pix, facing, mode, n, count, look):
    cx0 = pix.w / 2
    pal = look["pal"]
    sx, sy, lift = hop(n, count)
    punch = 0.0
    mouth_open = False
    if mode == "action":
        # Wind up, burst, hold, settle.
        curve = [0.2, 0.6, 1.0, 0.8, 0.3, 0.15, 0.0][n] if count == 7 else [0.25, 0.7, 1.0, 0.6, 0.1][n]
        punch = curve
        sx, sy, lift = 1.0 + 0.12 * (1 - curve) * (n == 0), 1.0 - 0.1 * (n == 0) + 0.08 * curve, 0
        mouth_open = curve > 0.5
    rx, ry, ry_low = 10.5 * sx, 10.0 * sy * look.get("tall", 1.0), 5.5 * sy
    bottom = 30 - lift
    cx = cx0
    if mode == "action" and look.get("action") == "punch":
        lean = {DOWN: (0, 1), LEFT: (-1, 0), UP: (0, -1)}[facing]
        cx += lean[0] * punch * 1.5
        bottom += lean[1] * punch * 1.0
    cy = bottom - ry_low
    # Parts behind the body.
    if look.get("hat") and facing == UP:
        pass
    shaded_ellipse(pix, cx, cy, rx, ry, pal, ry_low)
    top = cy - ry
    if look.get("tip"):
        # The hero's drop-shaped tip, bent back a little when hopping.
        bend = {DOWN: 0, LEFT: 1, UP: 0}[facing]
        polygon(pix, [(cx - 3.5, top + 2.5), (cx + 3.5, top + 2.5), (cx + 1 + bend, top - 3), (cx + bend, top - 4)], None, pal)
    if look.get("crystal"):
        polygon(pix, [(cx - 6, top + 3), (cx - 4, top - 3), (cx - 2, top + 2)], None, ramp("#c6f0ff"))
        polygon(pix, [(cx - 1, top + 2), (cx + 1.5, top - 5), (cx + 4, top + 2)], None, ramp("#b5a8ff"))
        polygon(pix, [(cx + 4, top + 3), (cx + 6.5, top - 1), (cx + 7.5, top + 4)], None, ramp("#c6f0ff"))
    if look.get("flare"):
        # Lava bubbles on top of the magma slime.
        polygon(pix, [(cx - 3, top + 2), (cx - 1, top - 3 - (n % 2)), (cx + 1, top + 1), (cx + 3, top - 2 + (n % 2)), (cx + 4, top + 3)], None, ramp("#ffb13b"))
    arms = look.get("arms")
    fist = None
    if arms:
        arm_y = cy + 1
        if facing in (DOWN, UP):
            for side in (-1, 1):
                ax = cx + side * (rx + 0.5)
                rect(pix, ax - 1, arm_y, 3, 3, pal["base"])
        else:
            rect(pix, cx - 2, arm_y + 1, 3, 3, pal["base"])
        if mode == "action" and look.get("action") == "punch" and punch > 0.3:
            reach = punch * 9
            if facing == LEFT:
                fist = (cx - rx - reach, arm_y)
                rect(pix, fist[0] + 2, arm_y + 1, cx - rx - fist[0], 2, pal["base"])
            elif facing == DOWN:
                fist = (cx + 3, cy + 2 + punch * 3)
            else:
                fist = (cx + 5, top - reach * 0.5)
                rect(pix, fist[0], fist[1] + 3, 2, cy - fist[1] - 2, pal["base"])
            fr = 2.6 + (facing == DOWN) * 0.8
            ellipse(pix, fist[0] + 1.5, fist[1] + 1.5, fr + 1, fr + 1, pal["line"])
            ellipse(pix, fist[0] + 1.5, fist[1] + 1.5, fr, fr, pal["light"])
    if look.get("hat"):
        hat = ramp(look["hat"])
        tilt = {DOWN: 0, LEFT: -2, UP: 0}[facing]
        rect(pix, cx - 8, top + 2, 16, 2, hat["dark"])
        polygon(pix, [(cx - 5.5, top + 2.5), (cx + 5.5, top + 2.5), (cx + 4 + tilt, top - 5), (cx + 7 + tilt * 2, top - 8)], None, hat)
        if facing != UP:
            pix.put(cx, top, rgb("#ffe46b"))
    outline(pix)
    # Face and shine over the outline pass.
    if facing != UP:
        ey = cy - 2 if not look.get("hat") else cy - 1
        eye_pair(pix, cx, ey, facing, gap=4, tall=3 if mode != "action" or n not in (1, 2) else 2)
        mx = cx - 1 if facing == DOWN else cx - 6
        my = ey + 4
        if mouth_open:
            rect(pix, mx, my, 3, 2, look.get("mouth", INK))
            pix.put(mx + 1, my + 1, rgb("#e0506a"))
        else:
            pix.put(mx, my, INK)
            pix.put(mx + 1, my + 1, INK)
            pix.put(mx + 2, my, INK)
        if look.get("blush"):
            if facing == DOWN:
                pix.put(cx - 7, ey + 3, BLUSH)
                pix.put(cx + 6, ey + 3, BLUSH)
            else:
                pix.put(cx - 2, ey + 3, BLUSH)
    shine_x = cx - rx * 0.55 if facing != UP else cx - 2
    pix.put(shine_x, cy - ry * 0.55, pal["hi"])
    pix.put(shine_x + 1, cy - ry * 0.55, pal["hi"])
    pix.put(shine_x, cy - ry * 0.55 + 1, pal["hi"])
    if look.get("spots"):
        for (ox, oy) in ((-5, 3), (4, 4), (6, -3)):
            pix.put(cx + ox, cy + oy, rgb("#ffe05a"))
    if fist and mode == "action":
        # Speed lines behind the punch.
        lc = rgb("#ffffff")
        if facing == LEFT:
            for k in range(2):
                line(pix, fist[0] + 5 + k * 2, fist[1] - 2 + k * 5, fist[0] + 8 + k * 2, fist[1] - 2 + k * 5, lc)
        elif facing == DOWN:
            line(pix, fist[0] - 3, fist[1] + 5, fist[0] - 5, fist[1] + 7, lc)
            line(pix, fist[0] + 5, fist[1] + 5, fist[0] + 7, fist[1] + 7, lc)
    if mode == "action" and look.get("action") == "throw" and 1 <= n <= 3:
        ball = ramp(look["ball"])
        bx = {DOWN: cx, LEFT: cx - rx - 1, UP: cx}[facing]
        by = {DOWN: cy + 4, LEFT: cy - 1, UP: top - 3}[facing]
        r = 1.5 + n
        ellipse(pix, bx, by, r, r, ball["line"])
        ellipse(pix, bx, by, r - 1, r - 1, ball["base"])
        pix.put(bx - 1, by - 1, ball["hi"])
    if mode == "action" and look.get("action") == "cast":
        sparkle_ring(pix, cx, cy - 2, 8 + n * 1.2, n, rgb("#fff3a0"))


def sparkle_ring(pix, cx, cy, r, n, c):
    for k in range(4):
        a = n * 0.7 + k * math.pi / 2
        x, y = cx + math.cos(a) * r, cy + math.sin(a) * r * 0.7
        pix.put(x, y, c)
        pix.put(x - 1, y, lighter(c, 0.5))
        pix.put(x + 1, y, lighter(c, 0.5))
        pix.put(x, y - 1, lighter(c, 0.5))
        pix.put(x, y + 1, lighter(c, 0.5))


# --- floating eyes ----------------------------------------------------------------------------

def draw_eye(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    bob = math.sin(n / count * 2 * math.pi) * 1.5
    cy = 15 + bob
    r = 9.5
    white = look["pal"]
    tail = ramp(look["tail"])
    # The tail trails behind: down-right from the front, right when facing left, down when up.
    sway = math.sin(n / count * 2 * math.pi + 1.0) * 2
    if facing == DOWN:
        pts = [(cx + 3, cy + 5), (cx + 8 + sway, cy + 12), (cx + 5, cy + 14), (cx - 1, cy + 7)]
    elif facing == LEFT:
        pts = [(cx + 4, cy - 2), (cx + 13, cy + 2 + sway), (cx + 12, cy + 5 + sway), (cx + 4, cy + 5)]
    else:
        pts = [(cx - 3, cy + 5), (cx + 1 + sway, cy + 14), (cx + 4 + sway, cy + 13), (cx + 3, cy + 5)]
    polygon(pix, pts, None, tail)
    if look.get("wings"):
        flap = [0, -2, -3, -2, 0, 1, 1, 0][n % 8] if count == 8 else [0, -2, -3, -1, 0, 1][n % 6]
        wing = ramp("#fdfbff")
        sides = (-1, 1) if facing in (DOWN, UP) else (1,)
        for s in sides:
            base_x = cx + s * (r - 1)
            polygon(pix, [(base_x, cy - 1), (base_x + s * 8, cy - 6 + flap), (base_x + s * 9, cy - 1 + flap),
                          (base_x + s * 6, cy + 3), (base_x, cy + 3)], None, wing)
    if look.get("swirl"):
        ring = ramp("#b9c8da")
        for k in range(10):
            a = k / 10 * 2 * math.pi + n * 0.6
            ellipse(pix, cx + math.cos(a) * (r + 2), cy + math.sin(a) * (r + 1) * 0.55 + 2, 1.6, 1.2, ring["base"])
    shaded_ellipse(pix, cx, cy, r, r, white)
    if look.get("cracks"):
        line(pix, cx - 6, cy - 4, cx - 3, cy - 2, white["dark"])
        line(pix, cx + 4, cy + 3, cx + 6, cy + 6, white["dark"])
    if look.get("halo"):
        hy = cy - r - 3
        ellipse(pix, cx, hy, 5, 1.6, rgb("#ffd84a"))
    outline(pix)
    if look.get("halo"):
        ellipse(pix, cx, cy - r - 3, 2.5, 0.5, (0, 0, 0, 0))
        for x in range(int(cx - 3), int(cx + 3)):
            pix.p.pop((x, int(cy - r - 3)), None)
    iris = ramp(look["iris"])
    glare = mode == "action"
    if facing == UP:
        # The back of the ball: a few veins.
        vein = rgb("#e88a9a") if not look.get("cracks") else white["line"]
        line(pix, cx - 2, cy - 5, cx - 4, cy - 1, vein)
        line(pix, cx + 3, cy - 4, cx + 1, cy + 1, vein)
        return
    dart = [0, 0, 1, 1, 0, 0, -1, -1][n % 8] if mode == "loop" else 0
    if facing == DOWN:
        ix, iy, irx = cx + dart * 0.8, cy + 1, 4.2
    else:
        ix, iy, irx = cx - 4.5, cy + 0.5, 2.8
    iry = 4.4
    if glare:
        grow = [0.2, 0.6, 1.0, 0.7, 0.2][n % 5]
        irx += grow
        iry += grow
    if facing == DOWN:
        ellipse(pix, ix, iy, irx, iry, iris["line"])
        ellipse(pix, ix, iy, irx - 1, iry - 1, iris["base"])
        ellipse(pix, ix, iy, max(irx - 2.6, 0.8), max(iry - 2.6, 0.8), INK)
        pix.put(ix - 2, iy - 2, WHITE)
        pix.put(ix - 1, iy - 2, WHITE)
    else:
        # Seen from the side the iris is a solid oval lens turned away from the viewer: a filled
        # disc shaded on its far side with a dark pupil inside and the shine on the pupil, so it
        # reads as an eye and not as a ring round a stroke.
        ellipse(pix, ix, iy, irx - 0.4, iry, iris["base"])
        for y in range(int(iy - iry - 1), int(iy + iry + 2)):
            for x in range(int(ix + 0.5), int(ix + irx + 2)):
                if pix.get(x, y) == iris["base"] and pix.get(x + 1, y) != iris["base"]:
                    pix.put(x, y, iris["dark"])
        ellipse(pix, ix - 0.6, iy + 0.3, max(irx - 1.3, 1.2), max(iry - 1.6, 1.6), INK)
        pix.put(ix - 1, iy - 1, WHITE)
    if glare:
        grow = [0.2, 0.6, 1.0, 0.7, 0.2][n % 5]
        if grow > 0.5:
            for k in range(8):
                a = k * math.pi / 4
                d = r + 3 + grow * 2
                pix.put(cx + math.cos(a) * d, cy + math.sin(a) * d, lighter(iris["base"], 0.5))


# --- walking leaves ---------------------------------------------------------------------------

def leaf_outline(cx, cy, w, h, angle=0.0, maple=False):
    pts = []
    if maple:
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 1.0 if k % 2 == 0 else 0.55
            pts.append((math.cos(a) * w * rr, math.sin(a) * h * rr * 1.05))
    else:
        for k in range(16):
            t = k / 16 * 2 * math.pi
            x = math.sin(t) * w * (0.55 + 0.45 * math.cos(t / 2) ** 2)
            y = -math.cos(t) * h
            pts.append((x, y))
    ca, sa = math.cos(angle), math.sin(angle)
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]


def draw_leaf(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    step = n % 4
    sway = [0, 1, 0, -1][step] if mode == "loop" else 0
    lift = 1 if step in (1, 3) and mode == "loop" else 0
    angle = sway * 0.08
    if mode == "action":
        angle = [-0.4, -0.9, 0.9, 0.5, 0.1][n] * (1 if facing != LEFT else -1)
    cy = 15 - lift
    wide = 8.5 if facing in (DOWN, UP) else 7
    # Legs first, so the body overlaps their tops.
    leg = look.get("leg", rgb("#4d3a22"))
    for i, side in enumerate((-1, 1)):
        forward = (step == 1 and side < 0) or (step == 3 and side > 0)
        lx = cx + side * 3 + (sway if facing != DOWN else 0)
        foot_y = 29 - (2 if forward else 0)
        line(pix, lx, cy + 10, lx, foot_y, leg)
        fx = lx + (-2 if facing == LEFT else 0) if facing != UP else lx
        rect(pix, fx - (0 if facing == LEFT else 1), foot_y, 3, 1, leg)
    shape = leaf_outline(cx, cy, wide, 12.5, angle, maple=look.get("maple", False))
    polygon(pix, shape, None, pal)
    # Stem on top.
    stem_top = (cx + math.sin(angle) * 14, cy - math.cos(angle) * 14)
    line(pix, cx + math.sin(angle) * 11, cy - math.cos(angle) * 11, stem_top[0] + 1, stem_top[1] - 1, pal["line"])
    if look.get("hat"):
        hat = ramp(look["hat"])
        tx, ty = cx + math.sin(angle) * 8, cy - math.cos(angle) * 9
        rect(pix, tx - 7, ty + 1, 14, 2, hat["dark"])
        lean = -3 if facing == LEFT else 2
        polygon(pix, [(tx - 5, ty + 1.5), (tx + 5, ty + 1.5), (tx + 2 + lean, ty - 7), (tx + lean * 2, ty - 9)], None, hat)
    if look.get("staff") and facing != UP:
        sx = cx - 10 if facing == LEFT else cx + 10
        line(pix, sx, 12, sx, 27, rgb("#7a5230"))
        ellipse(pix, sx, 11, 1.6, 1.6, rgb("#9fe8ff"))
    outline(pix)
    # Vein down the middle.
    for t in range(-9, 10):
        x = cx + math.sin(angle) * -t
        y = cy + math.cos(angle) * t
        if pix.get(int(x), int(y)) is not None and (facing == UP or t > 3 or t < -8):
            pix.put(x, y, pal["dark"])
    if facing != UP:
        eye_pair(pix, cx + math.sin(angle) * 2, cy - 2, facing, gap=3, tall=3)
        mx = cx - 1 if facing == DOWN else cx - 5
        if mode == "action":
            rect(pix, mx, cy + 3, 2, 2, INK)
        else:
            pix.put(mx, cy + 3, INK)
            pix.put(mx + 1, cy + 3, INK)
        if facing == DOWN:
            pix.put(cx - 6, cy + 2, BLUSH)
            pix.put(cx + 5, cy + 2, BLUSH)
    if look.get("glow"):
        sparkle_ring(pix, cx, cy, 11, n + (mode == "action"), rgb("#fff6a8"))
    if mode == "action" and n in (1, 2, 3):
        # A swish arc of the leaf's swing.
        arc_c = lighter(pal["base"], 0.6)
        for k in range(9):
            a = (-0.9 + k * 0.22) * (1 if n != 3 else -1) + (math.pi if facing == UP else 0)
            pix.put(cx + math.sin(a) * 15, cy + 2 - math.cos(a) * 13, arc_c)


# --- flames -----------------------------------------------------------------------------------

def draw_flame(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    inner = ramp(look["inner"])
    grow = 0.0
    if mode == "action":
        grow = [0.2, 0.6, 1.0, 1.0, 0.4][n]
    flick = (n % 2) * 2 - 1 if mode == "loop" else (1 if n % 2 else -1)
    base_y = 30 if not look.get("crown") else 31
    h = (25 if not look.get("crown") else 29) + grow * (3 if not look.get("crown") else 1)
    w = (10 if not look.get("crown") else 12) + grow * 1.5
    lean = 2 if facing == LEFT else 0
    tip_x = cx + flick * 1.5 + lean
    pts = [(cx, base_y), (cx - w + 2, base_y - 2), (cx - w, base_y - 8), (cx - w + 1, base_y - 13),
           (cx - w + 2 + lean, base_y - 19 - flick), (cx - 4, base_y - 15), (cx - 2 + flick * 0.5, base_y - h + 6),
           (tip_x, base_y - h), (cx + 3, base_y - 16), (cx + w - 3 + lean, base_y - 20 + flick),
           (cx + w - 1, base_y - 12), (cx + w, base_y - 7), (cx + w - 2, base_y - 2)]
    polygon(pix, pts, None, pal)
    if mode == "action" and grow > 0.5:
        for s in (-1, 1):
            polygon(pix, [(cx + s * (w - 1), base_y - 10), (cx + s * (w + 4), base_y - 20 - grow * 2), (cx + s * (w + 1), base_y - 6)], None, pal)
    if look.get("crown"):
        # Two more tongues beside the tip: a crown of flame.
        for s in (-1, 1):
            polygon(pix, [(cx + s * 3, base_y - 16), (cx + s * 7 + lean, base_y - h + 3 - flick * s), (cx + s * 8, base_y - 15)], None, pal)
    if look.get("root"):
        # The flame burns up from a deep blue root.
        root = ramp(look["root"])
        for (x, y), c in list(pix.p.items()):
            if y >= base_y - 7:
                pix.p[(x, y)] = root["base"] if y < base_y - 3 else root["dark"]
            elif y >= base_y - 10 and (x + y) % 2 == 0:
                pix.p[(x, y)] = root["light"]
    outline(pix, look.get("rim"))
    core = [(cx - 6, base_y - 5), (cx - 4, base_y - 11), (cx + flick, base_y - 17), (cx + 4, base_y - 11),
            (cx + 6, base_y - 5), (cx, base_y - 1)]
    polygon(pix, core, inner["base"])
    polygon(pix, [(cx - 3, base_y - 4), (cx, base_y - 10), (cx + 3, base_y - 4), (cx, base_y - 2)], inner["light"])
    if facing != UP:
        ey = base_y - 12
        if look.get("hollow"):
            # Ghost-flame eyes: tall hollow slots with a cold glint.
            spots = [cx - 5, cx + 2] if facing == DOWN else [cx - 7, cx - 3]
            for i, ex in enumerate(spots):
                rect(pix, ex, ey, 3 - (facing != DOWN and i == 1), 4, look.get("eyes", INK))
                pix.put(ex + 1, ey + 1, look.get("glint", rgb("#9ff4ff")))
                if look.get("glint"):
                    pix.put(ex + 1, ey + 2, look["glint"])
            mx = cx - 2 if facing == DOWN else cx - 6
            for k in range(4):
                pix.put(mx + k, base_y - 6 + (k % 2), look.get("eyes", INK))
        else:
            eye_pair(pix, cx, ey, facing, gap=3, tall=3)
            mx = cx - 1 if facing == DOWN else cx - 5
            rect(pix, mx, base_y - 7, 2, 1 + (mode == "action"), INK)
    else:
        polygon(pix, [(cx - 2, base_y - 10), (cx, base_y - 14), (cx + 2, base_y - 10)], inner["light"])


# --- golems -----------------------------------------------------------------------------------

def draw_golem(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    bob = [0, 1, 1, 1, 0][n % 5] if mode == "loop" else 0
    stride = [0, 2, 0, -2, 0][n % 5] if mode == "loop" else 0
    raise_arm = 0.0
    if mode == "action":
        raise_arm = [0.3, 0.7, 1.0, 0.6, -0.2, -0.1, 0.0][n]
    big = look.get("big", False)
    top = (3 if big else 5) + bob
    body_w = (22 if big else 18) if facing in (DOWN, UP) else (17 if big else 14)
    # Legs.
    for side in (-1, 1):
        lx = cx + side * 4 - 2
        off = stride * side
        lift = max(off, 0)
        rect(pix, lx, 24 + bob, 5, 6 - bob - lift, pal["dark"])
    # Torso and head.
    tx = cx - body_w / 2
    rect(pix, tx, top + 7, body_w, 14, pal["base"])
    rect(pix, tx + 1, top + 6, body_w - 2, 1, pal["base"])
    rect(pix, tx + 1, top + 21, body_w - 2, 1, pal["dark"])
    rect(pix, tx, top + 16, body_w, 5, pal["dark"])
    rect(pix, tx + 2, top + 8, 4, 3, pal["light"])
    head_w = (14 if big else 12) if facing in (DOWN, UP) else (11 if big else 10)
    hx = cx - head_w / 2 - (1 if facing == LEFT else 0)
    rect(pix, hx, top - 1, head_w, 8, pal["base"])
    rect(pix, hx + 1, top - 2, head_w - 2, 1, pal["base"])
    rect(pix, hx + 1, top - 1, 3, 2, pal["light"])
    # Arms: hang at the sides, swing with the stride, rise to throw.
    arm_len = 9
    for side in ((-1, 1) if facing in (DOWN, UP) else (-1,)):
        ax = cx + side * (body_w / 2 + 1) - 1.5 if facing in (DOWN, UP) else cx - 1
        if mode == "action":
            ay = top + 8 - raise_arm * 10
        else:
            ay = top + 8 + stride * side
        rect(pix, ax, ay, 4, arm_len, pal["base"] if facing in (DOWN, UP) else pal["light"])
        rect(pix, ax, ay + arm_len - 2, 4, 2, pal["dark"])
    if look.get("moss"):
        moss = ramp("#6cc83e")
        rect(pix, hx, top - 2, head_w, 2, moss["base"])
        rect(pix, tx, top + 6, 5, 2, moss["base"])
        rect(pix, tx + body_w - 6, top + 6, 6, 2, moss["light"])
        pix.put(hx + head_w - 3, top - 3, rgb("#ff9fd0"))
    if look.get("gold"):
        for (ox, oy) in ((2, 10), (10, 13), (6, 18)):
            pix.put(tx + ox, top + oy, rgb("#fffbe0"))
    if mode == "action" and look.get("ball") and (raise_arm > 0.5 or n == 4):
        ball = ramp(look["ball"])
        if raise_arm > 0.5:
            bx, by = cx, top - 1
        else:
            bx, by = {DOWN: (cx, top + 14), LEFT: (cx - 13, top + 6), UP: (cx, top - 6)}[facing]
        ellipse(pix, bx, by, 3.5, 3.5, ball["base"])
        pix.put(bx - 1, by - 1, ball["light"])
    outline(pix)
    if facing != UP:
        eye_c = look.get("eye", INK)
        ey = top + 2
        if look.get("cyclops"):
            ex = cx - 1 if facing == DOWN else cx - 5
            glow = mode == "action" and n in (1, 2, 3)
            rect(pix, ex - 1, ey, 4, 3, darker(eye_c, 0.5))
            rect(pix, ex, ey + 1, 2, 1, lighter(eye_c, 0.6) if glow else eye_c)
            if glow:
                for k in range(3):
                    pix.put(ex - 3 - k if facing == LEFT else ex + 4 + k, ey + 1, lighter(eye_c, 0.5))
        else:
            if facing == DOWN:
                spots = [cx - 4, cx + 2]
            else:
                spots = [cx - 6, cx - 2]
            for ex in spots:
                if look.get("glow_eyes"):
                    # Eyes that shine out of the stone: a dark socket round a bright core.
                    rect(pix, ex - 1, ey - 1, 4, 4, darker(pal["dark"], 0.5))
                    rect(pix, ex, ey, 2, 2, eye_c)
                    pix.put(ex, ey, lighter(eye_c, 0.6))
                else:
                    rect(pix, ex, ey, 2, 2, eye_c)
            pix.put(cx - 1 if facing == DOWN else cx - 5, ey + 4, darker(pal["dark"], 0.4))
    else:
        line(pix, cx - 3, top + 10, cx + 2, top + 14, pal["dark"])


# --- sages ------------------------------------------------------------------------------------

def draw_sage(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    beard = ramp(look["beard"])
    step = n % 6
    bob = [0, 1, 1, 0, 1, 1][step] if mode == "loop" else 0
    shown = facing
    spin = mode == "action" and look.get("action") == "spin"
    if spin:
        order = [DOWN, LEFT, UP, RIGHT]
        start = {DOWN: 0, LEFT: 1, UP: 2, RIGHT: 3}[facing]
        shown = order[(start + n) % 4]
    draw_facing = LEFT if shown == RIGHT else shown
    flip = shown == RIGHT
    sub = Pix(pix.w, 32)
    cy = 15 + bob
    # Feet.
    for side in (-1, 1):
        fwd = (step in (1, 2) and side < 0) or (step in (4, 5) and side > 0)
        rect(sub, cx + side * 4 - 2, 27 - (1 if fwd and mode == "loop" else 0), 4, 3, rgb("#6b4a2a"))
    shaded_ellipse(sub, cx, cy, 10, 10.5, pal)
    if draw_facing != UP:
        # The beard hangs over the front.
        bx = cx if draw_facing == DOWN else cx - 4
        sway = [0, 1, 0, -1, 0, 1][step] if mode == "loop" else 0
        polygon(sub, [(bx - 7, cy - 1), (bx + 7, cy - 1), (bx + 6, cy + 7), (bx + 1 + sway, cy + 13), (bx - 2 + sway, cy + 12), (bx - 6, cy + 7)], None, beard)
    else:
        rect(sub, cx - 6, cy - 2, 12, 2, beard["dark"])
    if look.get("hat"):
        hat = ramp(look["hat"])
        lean = {DOWN: 0, LEFT: -2, UP: 0}[draw_facing]
        rect(sub, cx - 10, cy - 8, 20, 2, hat["dark"])
        polygon(sub, [(cx - 7, cy - 7.5), (cx + 7, cy - 7.5), (cx + 2 + lean, cy - 16), (cx + lean * 2 - 1, cy - 17)], None, hat)
        sub.put(cx + lean * 2 - 1, cy - 17, rgb("#ffe46b"))
    if look.get("halo"):
        ellipse(sub, cx, cy - 13, 5, 1.5, rgb("#ffe46b"))
    if look.get("staff") and draw_facing != UP and not spin:
        sx = cx + 11 if draw_facing == DOWN else cx - 11
        raise_by = [0, 2, 4, 4, 3, 1, 0][n] if mode == "action" else 0
        line(sub, sx, 10 - raise_by, sx, 28 - raise_by, rgb("#8a5a2b"))
        ellipse(sub, sx, 9 - raise_by, 1.8, 1.8, rgb("#7fe0ff"))
    outline(sub)
    if draw_facing != UP:
        ex = cx if draw_facing == DOWN else cx - 4
        brow = beard["light"]
        # Bushy brows over small eyes.
        if draw_facing == DOWN:
            for s in (-1, 1):
                rect(sub, ex + s * 4 - (2 if s < 0 else 0), cy - 5, 3, 1, brow)
                rect(sub, ex + s * 4 - (1 if s < 0 else 0), cy - 4, 2, 2, INK)
        else:
            rect(sub, ex - 5, cy - 5, 6, 1, brow)
            rect(sub, ex - 4, cy - 4, 2, 2, INK)
        if look.get("glasses") and draw_facing == DOWN:
            for s in (-1, 1):
                gx = ex + s * 4 - (1 if s < 0 else 0)
                for (ox, oy) in ((-1, -1), (2, -1), (-1, 2), (2, 2)):
                    sub.put(gx + ox, cy - 4 + oy, rgb("#d8c060"))
        # The nose.
        nx = ex - 1 if draw_facing == DOWN else ex - 7
        rect(sub, nx, cy - 2, 3, 2, look.get("nose", rgb("#f2a27a")))
    if flip:
        sub = sub.mirrored()
    pix.pasted(sub, 0, 0)
    if spin and n in (1, 2, 3, 4, 5):
        swirl = rgb("#e8f6ff")
        for k in range(12):
            a = k / 12 * 2 * math.pi + n
            if k % 3 != 0:
                pix.put(cx + math.cos(a) * 17, cy + 2 + math.sin(a) * 9, swirl)


# --- clocks -----------------------------------------------------------------------------------

def draw_clock(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    step = n % 4
    bob = [0, 1, 0, 1][step] if mode == "loop" else 0
    cy = 15 + bob
    rx = 10 if facing in (DOWN, UP) else 8
    # Feet.
    for side in (-1, 1):
        fwd = (step == 1 and side < 0) or (step == 3 and side > 0)
        rect(pix, cx + side * 5 - 2, 26 - (1 if fwd and mode == "loop" else 0) + (0 if mode == "loop" else 0), 4, 3, pal["dark"])
    # Bells and hammer on top.
    for side in (-1, 1):
        if facing != LEFT or side < 0:
            shaded_ellipse(pix, cx + side * 6, cy - 9, 3.2, 2.8, ramp(look["bell"]))
    rect(pix, cx - 1, cy - 12, 2, 3, pal["dark"])
    shaded_ellipse(pix, cx, cy, rx, 10, pal)
    if facing == UP:
        # The winding key on the back.
        key = ramp("#e0c050")
        rect(pix, cx - 1, cy - 2, 2, 4, key["dark"])
        turn = n % 2
        rect(pix, cx - 4 + turn, cy - 5, 8 - 2 * turn, 3, key["base"])
    outline(pix)
    if facing != UP:
        face = rgb(look["face"])
        fcx = cx if facing == DOWN else cx - 3
        frx = 7 if facing == DOWN else 4.5
        ellipse(pix, fcx, cy + 0.5, frx, 7, face)
        # Twelve, three, six and nine.
        for (ox, oy) in ((0, -6), (0, 6), (-frx + 1, 0), (frx - 1, 0)):
            pix.put(fcx + ox, cy + 0.5 + oy, darker(face, 0.4))
        # Hands: they turn a step each frame, and fast while acting.
        turn = (n * (3 if mode == "action" else 1)) % 12
        a = turn / 12 * 2 * math.pi
        line(pix, fcx, cy + 1, fcx + math.sin(a) * (frx - 2), cy + 1 - math.cos(a) * 5, INK)
        line(pix, fcx, cy + 1, fcx + math.sin(a / 12 + 2) * (frx - 3.5), cy + 1 - math.cos(a / 12 + 2) * 3, INK)
        # Eyes above the hands.
        eye_pair(pix, fcx, cy - 4, facing, gap=3, tall=2)
    if mode == "action":
        glow = lighter(pal["base"], 0.7)
        rr = 12 + n * 1.3
        for k in range(16):
            if (k + n) % 2 == 0:
                a = k / 16 * 2 * math.pi
                pix.put(cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.8, glow)


# --- the wisp ---------------------------------------------------------------------------------

def draw_wisp(pix, facing, mode, n, count, look):
    cx, cy = pix.w / 2, 17 + [0, -1, -1, 0][n % 4]
    pal = look["pal"]
    flick = [0, 1, 0, -1][n % 4]
    r = 6.5
    # The tail trails away from where it faces.
    if facing == DOWN:
        pts = [(cx - 5, cy - 2), (cx - 1 + flick, cy - 13), (cx + 1 + flick, cy - 11), (cx + 5, cy - 2)]
    elif facing == LEFT:
        pts = [(cx, cy - 5), (cx + 12, cy - 6 + flick), (cx + 11, cy - 3 + flick), (cx + 2, cy + 4)]
    else:
        pts = [(cx - 5, cy + 1), (cx - 1 + flick, cy + 12), (cx + 1 + flick, cy + 11), (cx + 5, cy + 1)]
    polygon(pix, pts, None, pal)
    shaded_ellipse(pix, cx, cy, r, r, pal)
    outline(pix, look.get("edge"))
    ellipse(pix, cx - 1, cy, 3, 3, pal["hi"])
    if facing != UP:
        ex = cx if facing == DOWN else cx - 2
        eye_pair(pix, ex, cy - 2, facing, gap=2, tall=2)


# ----------------------------------------------------------------------------------------------
# The kinds. Each: file id, drawing, look, loop frames, action frames.

KINDS = {
    # Slime family and the hero.
    "slime":    (draw_slime, {"pal": ramp("#62c95a"), "action": "throw", "ball": "#8ee27f"}),
    "magma":    (draw_slime, {"pal": ramp("#f2612e"), "action": "throw", "ball": "#ffc23a", "flare": True, "spots": True}),
    "dovov":    (draw_slime, {"pal": ramp("#b8e6ff"), "action": "punch", "arms": True, "tip": True, "blush": True}),
    "jelly":    (draw_slime, {"pal": ramp("#b07ce8"), "action": "cast", "hat": "#3d3a8c", "tall": 1.05}),
    "crystal":  (draw_slime, {"pal": ramp("#7fd8e8"), "action": "cast", "crystal": True}),
    # Floating eyes.
    "eye":      (draw_eye, {"pal": ramp("#f4f2f6"), "iris": "#3fae6a", "tail": "#e889a6"}),
    "angeleye": (draw_eye, {"pal": ramp("#fbfbff"), "iris": "#4a8ee8", "tail": "#f3d8f0", "wings": True, "halo": True}),
    "stoneeye": (draw_eye, {"pal": ramp("#9a968f"), "iris": "#e2433a", "tail": "#77736c", "cracks": True}),
    "stormeye": (draw_eye, {"pal": ramp("#dfe8f2"), "iris": "#6a7fa8", "tail": "#a8b8cc", "swirl": True}),
    # Walking leaves.
    "leaf":     (draw_leaf, {"pal": ramp("#6cc24a")}),
    "maple":    (draw_leaf, {"pal": ramp("#e5523a"), "maple": True}),
    "wizard":   (draw_leaf, {"pal": ramp("#3f9a5a"), "hat": "#5a3c9c", "staff": True}),
    "treeleaf": (draw_leaf, {"pal": ramp("#b8e05a"), "glow": True}),
    # Flames.
    "flame":    (draw_flame, {"pal": ramp("#f27a2a"), "inner": "#ffd24a"}),
    # The last boss is drawn unlike the wisps it summons: taller, crowned, rooted in deep blue,
    # with a dark rim and golden eyes.
    "ghost":    (draw_flame, {"pal": ramp("#bfe4ff"), "inner": "#f4fbff", "hollow": True, "eyes": rgb("#1a2450"),
                              "crown": True, "root": "#3f6fd8", "glint": rgb("#ffe04a"), "rim": rgb("#141a44")}),
    "mist":     (draw_flame, {"pal": ramp("#b9b2cc"), "inner": "#e4e0ee"}),
    "hole":     (draw_flame, {"pal": ramp("#4a2a6a"), "inner": "#1a0f2a", "hollow": True, "eyes": rgb("#d8a8ff")}),
    # Golems.
    # The two forest bosses stand on dark green among green and orange minions: light clay and
    # pale sandstone, a bigger build and shining eyes tell them apart at a glance.
    "mud":      (draw_golem, {"pal": ramp("#c9a468"), "ball": "#7a5030", "big": True, "glow_eyes": True, "eye": rgb("#ffd23a")}),
    "moss":     (draw_golem, {"pal": ramp("#cfc8ae"), "moss": True, "ball": "#5fae3c", "big": True, "glow_eyes": True, "eye": rgb("#b8ff5a")}),
    "statue":   (draw_golem, {"pal": ramp("#8a8fa0"), "cyclops": True, "eye": rgb("#ff4a3a")}),
    "shine":    (draw_golem, {"pal": ramp("#e8c040"), "gold": True, "ball": "#fff2a0"}),
    # Sages.
    "beard":    (draw_sage, {"pal": ramp("#c98f5a"), "beard": "#f4efe6", "action": "spin"}),
    "wise":     (draw_sage, {"pal": ramp("#8fb0d8"), "beard": "#ffffff", "hat": "#3a5cb0", "glasses": True, "staff": True}),
    "heavenly": (draw_sage, {"pal": ramp("#f4e6b8"), "beard": "#ffffff", "halo": True, "staff": True}),
    # Clocks.
    "stop":     (draw_clock, {"pal": ramp("#e0483a"), "bell": "#f0c040", "face": "#fff6e0"}),
    "time":     (draw_clock, {"pal": ramp("#4a7ae0"), "bell": "#d8d8e8", "face": "#f0f6ff"}),
    "parallel": (draw_clock, {"pal": ramp("#4ab07a"), "bell": "#e0e0a0", "face": "#f4fff0"}),
    "age":      (draw_clock, {"pal": ramp("#a8743a"), "bell": "#c89a50", "face": "#f0e2c0"}),
    # The summoned wisp.
    "wisp":     (draw_wisp, {"pal": ramp("#cdb2ff"), "edge": rgb("#5a3a9a")}),
}


def frames(kind, mode, count):
    draw, look = KINDS[kind]
    width = 32 if mode == "loop" else 40
    rows = []
    for facing in (DOWN, LEFT, RIGHT, UP):
        row = []
        for n in range(count):
            if facing == RIGHT:
                pix = Pix(width, 32)
                draw(pix, LEFT, mode, n, count, look)
                pix = pix.mirrored()
            else:
                pix = Pix(width, 32)
                draw(pix, facing, mode, n, count, look)
            row.append(pix)
        rows.append(row)
    return rows


# ----------------------------------------------------------------------------------------------
# Sheets: every kind's loop and action origins, and the flash region with the kind whose
# walking frames it whitens (the one of the sheet that flashes in play).

SHEETS = [
    ("mstn_set_slime.png", 600, 512, [
        ("スライム", "slime", (128, 0), 4, (0, 256), 5),
        ("弾力マグマ", "magma", (256, 0), 4, (200, 256), 5),
        ("dovov", "dovov", (384, 0), 4, (400, 256), 5),
        ("魔道ゼリー", "jelly", (64, 128), 2, (0, 384), 7),
        ("結晶魔族", "crystal", (128, 128), 2, (280, 384), 7),
    ], [((0, 0), "dovov"), ((0, 128), "魔道ゼリー")]),
    ("mstn_set_eye.png", 768, 512, [
        ("アイ", "eye", (256, 0), 8, (0, 256), 5),
        ("エンゼルアイ", "angeleye", (192, 128), 6, (0, 384), 5),
        ("石の瞳", "stoneeye", (512, 0), 8, (200, 256), 5),
        ("台風の目", "stormeye", (384, 128), 6, (200, 384), 5),
    ], [((0, 0), "アイ"), ((0, 128), "エンゼルアイ")]),
    ("mstn_set_leaf.png", 400, 512, [
        ("リーフ", "leaf", (128, 0), 4, (0, 256), 5),
        ("メープル", "maple", (256, 0), 4, (200, 256), 5),
        ("ウィザード", "wizard", (0, 128), 4, (0, 384), 5),
        ("精霊樹の葉", "treeleaf", (128, 128), 4, (200, 384), 5),
    ], [((0, 0), "リーフ")]),
    ("mstn_set_flame.png", 400, 384, [
        ("フレイム", "flame", (64, 0), 2, (0, 128), 5),
        ("ゴーストフレア", "ghost", (128, 0), 2, (200, 128), 5),
        ("ミスト", "mist", (192, 0), 2, (0, 256), 5),
        ("ブラックホール", "hole", (256, 0), 2, (200, 256), 5),
    ], [((0, 0), "ゴーストフレア")]),
    ("mstn_set_golem.png", 560, 512, [
        ("泥像", "mud", (160, 0), 5, (0, 256), 7),
        ("苔ゴーレム", "moss", (320, 0), 5, (280, 256), 7),
        ("石魔像", "statue", (0, 128), 5, (0, 384), 7),
        ("輝塊", "shine", (160, 128), 5, (280, 384), 7),
    ], [((0, 0), "泥像")]),
    ("mstn_set_wise.png", 560, 512, [
        ("ビアード", "beard", (192, 0), 6, (0, 256), 7),
        ("ワイズ", "wise", (0, 128), 6, (0, 384), 7),
        ("ヘブンリー", "heavenly", (192, 128), 6, (280, 384), 7),
    ], [((0, 0), "ビアード")]),
    ("mstn_set_time.png", 560, 512, [
        ("ストップ", "stop", (128, 0), 4, (0, 256), 7),
        ("タイム", "time", (256, 0), 4, (280, 256), 7),
        ("パラレル", "parallel", (0, 128), 4, (0, 384), 7),
        ("エイジ", "age", (128, 128), 4, (280, 384), 7),
    ], [((0, 0), "ストップ")]),
    ("spirit.png", 128, 128, [
        ("人魂", "wisp", (0, 0), 4, None, 0),
    ], []),
]


def write_sheet(sheet):
    out, w, h, kinds, flashes = sheet
    stem = out[:-4]
    lines = ["# %s: walking frames (32x32) and action frames (40x32) of every kind on this sheet;" % out,
             "# rows are the facings down, left, right, up. Written by make_sources.py.",
             "canvas %d %d" % (w, h), "grid 32 32"]
    by_name = {}
    for name, kid, loop, nloop, action, naction in kinds:
        by_name[name] = (kid, loop, nloop)
        write_strip("%s_loop.svg" % kid, frames(kid, "loop", nloop), 32)
        lines.append("svg svg/%s_loop.svg %d %d" % (kid, loop[0], loop[1]))
        lines.append("label %d %d %d 128 %s" % (loop[0], loop[1], nloop * 32, name))
        if naction:
            write_strip("%s_action.svg" % kid, frames(kid, "action", naction), 40)
            lines.append("svg svg/%s_action.svg %d %d" % (kid, action[0], action[1]))
            lines.append("label %d %d %d 128 %s (action)" % (action[0], action[1], naction * 40, name))
    for origin, name in flashes:
        kid, loop, nloop = by_name[name]
        lines.append("# Flash frames: the white outline of %s, frame by frame." % name)
        lines.append("copy %d %d %d 128 %d %d" % (loop[0], loop[1], nloop * 32, origin[0], origin[1]))
        lines.append("silhouette %d %d %d 128 #ffffff" % (origin[0], origin[1], nloop * 32))
        lines.append("label %d %d %d 128 flash" % (origin[0], origin[1], nloop * 32))
    with open(os.path.join(HERE, stem + ".layout"), "w") as f:
        f.write("\n".join(lines) + "\n")


# ----------------------------------------------------------------------------------------------
# Portraits: 200x160 soft busts, lit from the upper left, the lowest rows left for the name plate.

def grad(gid, hexcode, kind="radial"):
    base = rgb(hexcode)
    light, dark = lighter(base, 0.45), darker(base, 0.3)
    c = lambda t: "#%02x%02x%02x" % t
    return ('<radialGradient id="%s" cx="0.38" cy="0.32" r="0.75">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>' % (gid, c(light), c(base), c(dark)))


def hexc(t):
    return "#%02x%02x%02x" % t


def mood_eyes(x, y, mood, colour, s, skin, iris):
    """Eyes and brows of the everyday moods: each character's first expression is its temper.
    Returns None for a mood this does not draw (the plain expressions below take it)."""
    dx = 26 * s
    out = []
    arc = lambda ex, ey: ('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                          % (ex - 9 * s, ey + 3 * s, 9 * s, -12 * s, 18 * s, colour, 4.5 * s))
    def eye(ex, ry=11.0, look=0.0, glint=True):
        e = ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (ex, y, 8 * s, ry * s, colour)]
        if iris:
            e.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (ex + look * s, y + 2 * s, 5.6 * s, min(ry, 8) * s, iris))
            e.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (ex + look * s, y + 2 * s, 2.6 * s, colour))
        if glint:
            e.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff"/>' % (ex - 3 * s + look * s, y - 4 * s, 3.0 * s))
        return e
    def lid(ex, cover, droop=0.0, side=1):
        # An upper lid of the body's colour over the top of the eye, with its dark edge; droop
        # lowers its outer end (weary) or, negative, its inner end (scornful). Both are clipped
        # to the eye (the edge to a little more), so the lid never shows as a bar of its own.
        top = y - 13 * s
        edge = y - 11 * s + cover * 22 * s
        outer, inner = edge + droop * 5 * s, edge - droop * 5 * s
        xo, xi = ex + side * 11 * s, ex - side * 11 * s
        clip = "lid%d" % len(MOOD_SKIN.setdefault("clips", []))
        MOOD_SKIN["clips"].append(clip)
        return ['<clipPath id="%s"><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"/></clipPath>' % (clip, ex, y, 8 * s, 12 * s),
                '<clipPath id="%sw"><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"/></clipPath>' % (clip, ex, y, 10.5 * s, 14 * s),
                '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" clip-path="url(#%s)"/>' % (xi, top, xo, top, xo, outer, xi, inner, skin, clip),
                '<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round" clip-path="url(#%sw)"/>' % (xi, inner, xo, outer, colour, 3.5 * s, clip)]
    def brow(ex, side, inner_dy, outer_dy, width=5.0):
        if MOOD_SKIN.get("nobrow"):
            return []   # the sages wear their own white brows
        return ['<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                % (ex - side * 9 * s, y + inner_dy * s, ex + side * 10 * s, y + outer_dy * s, colour, width * s)]
    for side in (-1, 1):
        ex = x + side * dx
        if mood == "weary":           # hot and worn out: drooping lids, eyes half shut
            out += eye(ex, look=side * -1.0) + lid(ex, 0.45, 0.5, side) + brow(ex, side, -22, -17, 3.5)
        elif mood == "stern":         # a teacher who means it: level stare, brows drawn down
            out += eye(ex, 9) + lid(ex, 0.22, -0.15, side) + brow(ex, side, -13, -20, 6)
        elif mood == "sly":           # one eye narrowed, the other brow cocked
            if side < 0:
                out += eye(ex, 9, look=2) + lid(ex, 0.5, -0.2, side) + brow(ex, side, -15, -16, 4.5)
            else:
                out += eye(ex, 11, look=2) + ['<path d="M%.1f %.1f q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                                              % (ex - 9 * s, y - 18 * s, 10 * s, -10 * s, 20 * s, 2 * s, colour, 4.5 * s)]
        elif mood == "haughty":       # looks down on you: heavy lids, glowing eyes, brows in a V
            out += eye(ex, 11, glint=False) + lid(ex, 0.5, -0.35, side) + brow(ex, side, -11, -22, 5.5)
        elif mood == "shy":           # glances aside under worried brows
            out += eye(ex, 10, look=-3) + brow(ex, side, -22, -17, 3.5)
        elif mood == "cocky":         # sure of itself: one brow up
            out += eye(ex, 10) + brow(ex, side, -19, -24 if side > 0 else -17, 5)
        elif mood == "sleepy":        # slow and placid: eyes all but shut
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                       % (ex - 9 * s, y, 9 * s, 5 * s, 18 * s, colour, 4.5 * s))
            out += brow(ex, side, -12, -12, 3.5)
        elif mood in ("content", "jolly"):
            out.append(arc(ex, y))
            if mood == "jolly":
                out += brow(ex, side, -16, -19, 4)
        elif mood == "kind":          # smiling eyes: a lower lid rises under the eye
            out += eye(ex, 11)
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0 L%.1f %.1f L%.1f %.1f Z" fill="%s"/>'
                       % (ex - 10 * s, y + 7 * s, 10 * s, -9 * s, 20 * s, ex + 10 * s, y + 14 * s, ex - 10 * s, y + 14 * s, skin))
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                       % (ex - 9 * s, y + 6 * s, 9 * s, -8 * s, 18 * s, colour, 3 * s))
        elif mood == "wink":
            if side < 0:
                out.append(arc(ex, y))
            else:
                out += eye(ex, 11)
        elif mood == "smug":          # knowing half-lids and a raised brow
            out += eye(ex, 10, look=1.5) + lid(ex, 0.42, 0.0, side)
            if side > 0:
                out += brow(ex, side, -19, -23, 4)
        else:
            return None
    return out


def mood_mouth(x, y, mood, colour, s):
    """The mouth of an everyday mood, or None for the plain expressions."""
    path = lambda d, fill="none", w=3.5: '<path d="%s" fill="%s" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>' % (d, fill, colour, w * s)
    if mood == "weary":      # panting: a small open mouth
        return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#a8304a" stroke="%s" stroke-width="%.1f"/>' % (x, y + 4 * s, 6 * s, 5 * s, colour, 3 * s),
                '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#f07890"/>' % (x, y + 7 * s, 3.5 * s, 2 * s)]
    if mood == "stern":      # pressed flat, the corners down
        return [path("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - 11 * s, y + 4 * s, 11 * s, -5 * s, 22 * s), w=4)]
    if mood in ("sly", "smug"):
        k = 1.0 if mood == "sly" else 0.7
        return [path("M%.1f %.1f q%.1f %.1f %.1f %.1f" % (x - 12 * k * s, y + 1 * s, 12 * k * s, 6 * k * s, 24 * k * s, -7 * k * s))]
    if mood == "haughty":    # a thin smile gone crooked, one fang showing
        return [path("M%.1f %.1f q%.1f %.1f %.1f %.1f" % (x - 16 * s, y - 2 * s, 14 * s, 9 * s, 32 * s, -6 * s), w=4),
                '<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f z" fill="#ffffff" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>'
                % (x + 6 * s, y + 2.5 * s, 3 * s, 7 * s, 3 * s, -8 * s, colour, 2 * s)]
    if mood == "shy":
        return [path("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - 5 * s, y + 1 * s, 5 * s, 4 * s, 10 * s), w=3)]
    if mood == "cocky":      # a wide grin with its teeth
        return [path("M%.1f %.1f q%.1f %.1f %.1f %.1f q%.1f %.1f %.1f %.1f z" % (x - 16 * s, y - 2 * s, 16 * s, 4 * s, 32 * s, -4 * s, -16 * s, 18 * s, -32 * s, 4 * s), fill="#ffffff")]
    if mood == "sleepy":
        return [path("M%.1f %.1f h%.1f" % (x - 6 * s, y + 2 * s, 12 * s), w=3.5)]
    if mood in ("jolly", "wink"):
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0 z" fill="#c8405a" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (x - 14 * s, y, 14 * s, 17 * s, 28 * s, colour)]
    if mood in ("content", "kind"):
        return [path("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - 9 * s, y, 9 * s, 8 * s, 18 * s))]
    return None


MOOD_SKIN = {}   # the body colour a portrait's lids are painted in, set per portrait


def face_eyes(x, y, expr, colour="#2a1f3d", size=1.0, iris=None):
    """The two eyes and brows of a portrait, centred on (x, y), by expression."""
    s = size
    mood = mood_eyes(x, y, expr, colour, s, MOOD_SKIN.get("skin", "#ffffff"), iris)
    if mood is not None:
        return mood
    out = []
    dx = 26 * s
    for side in (-1, 1):
        ex = x + side * dx
        if expr in ("happy", "comic") and not (expr == "comic" and side > 0):
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                       % (ex - 9 * s, y + 3 * s, 9 * s, -12 * s, 18 * s, colour, 4.5 * s))
            continue
        if expr == "comic":
            # One eye wide open, a spiral of confusion.
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (ex, y, 11 * s, colour))
            out.append('<path d="M%.1f %.1f a3 3 0 1 1 3 3 a6 6 0 1 1 -6 -6" fill="none" stroke="%s" stroke-width="2.4"/>' % (ex, y, colour))
            continue
        ry = {"normal": 11, "fierce": 8, "fired": 10, "menace": 5, "surprised": 12, "angry": 8}.get(expr, 11) * s
        rx = 8 * s if expr != "surprised" else 9 * s
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (ex, y, rx, ry, colour))
        if iris:
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (ex, y + 2 * s, rx * 0.7, ry * 0.7, iris))
        if expr == "surprised":
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff"/>' % (ex, y, rx * 0.45, ry * 0.45))
        elif expr == "menace":
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#8ff4ff"/>' % (ex, y, rx * 0.6, ry * 0.5))
        else:
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff"/>' % (ex - 3 * s, y - 4 * s, 3.2 * s))
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.8"/>' % (ex + 3 * s, y + 4 * s, 1.5 * s))
        if expr in ("fierce", "fired", "angry", "menace"):
            tilt = 1 if expr != "fired" else 0.7
            # Inner ends low: a frown, not a worry.
            out.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                       % (ex - side * 10 * s, y - (18 - 10 * tilt) * s, ex + side * 10 * s, y - 19 * s, colour, 5 * s))
        if expr == "surprised":
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                       % (ex - 8 * s, y - 19 * s, 8 * s, -6 * s, 16 * s, colour))
    return out


def face_mouth(x, y, expr, colour="#2a1f3d", size=1.0):
    s = size
    mood = mood_mouth(x, y, expr, colour, s)
    if mood is not None:
        return mood
    if expr == "happy":
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0 z" fill="#c8405a" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (x - 12 * s, y, 12 * s, 14 * s, 24 * s, colour)]
    if expr in ("fierce", "angry"):
        return ['<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (x - 13 * s, y + 4 * s, 7 * s, -6 * s, 6 * s, 4 * s, 6 * s, -4 * s, 7 * s, 6 * s, colour)]
    if expr == "fired":
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0 z" fill="#c8405a" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (x - 10 * s, y, 10 * s, 11 * s, 20 * s, colour),
                '<path d="M%.1f %.1f h%.1f" stroke="#ffffff" stroke-width="3"/>' % (x - 7 * s, y + 1.5 * s, 14 * s)]
    if expr == "surprised":
        return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#c8405a" stroke="%s" stroke-width="3"/>' % (x, y + 4 * s, 5 * s, 7 * s, colour)]
    if expr == "menace":
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                % (x - 20 * s, y, 5 * s, -6 * s, 10 * s, 5 * s, 6 * s, 10 * s, 5 * s, -6 * s, 10 * s, 5 * s, 6 * s, 10 * s, colour)]
    if expr == "comic":
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                % (x - 14 * s, y + 2 * s, 10 * s, 10 * s, 26 * s, -6 * s, colour),
                '<path d="M%.1f %.1f q4 8 0 12 q-4 -4 0 -12 z" fill="#9fd8ff" stroke="#4a8ac0" stroke-width="1.5"/>' % (x + 45 * s, y - 45 * s)]
    return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
            % (x - 9 * s, y, 9 * s, 9 * s, 18 * s, colour)]


def blush(x, y, s=1.0):
    return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ff8fa8" opacity="0.55"/>' % (x + side * 44 * s, y, 9 * s, 5 * s)
            for side in (-1, 1)]


def shine(x, y, rx, ry):
    return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.55" transform="rotate(-30 %.1f %.1f)"/>' % (x, y, rx, ry, x, y)]


def portrait_slime(kind, expr):
    colours = {"slime": "#62c95a", "magma": "#f2612e", "dovov": "#b8e6ff", "jelly": "#b07ce8", "crystal": "#7fd8e8"}
    g = [grad("body", colours[kind])]
    body = []
    edge = hexc(darker(rgb(colours[kind]), 0.55))
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = hexc(lighter(rgb(colours[kind]), 0.22))
    if kind == "dovov":
        body.append('<path d="M100 14 C108 30 120 34 140 48 C170 66 178 100 178 130 L178 170 L22 170 L22 130 C22 100 30 66 60 48 C80 34 92 30 100 14 Z" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
        if expr == "fired":
            body.append('<g fill="url(#body)" stroke="%s" stroke-width="4"><circle cx="40" cy="128" r="17"/><circle cx="160" cy="128" r="17"/></g>' % edge)
            body.append('<path d="M16 60 l14 10 M12 84 l16 4 M184 60 l-14 10 M188 84 l-16 4" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')
        else:
            body.append('<g fill="url(#body)" stroke="%s" stroke-width="4"><ellipse cx="26" cy="132" rx="10" ry="13"/><ellipse cx="174" cy="132" rx="10" ry="13"/></g>' % edge)
    else:
        body.append('<path d="M100 30 C150 30 180 70 182 118 L182 170 L18 170 L18 118 C20 70 50 30 100 30 Z" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
    if kind == "magma":
        for (x, y, r) in ((60, 120, 6), (140, 110, 5), (150, 140, 7), (48, 78, 4)):
            body.append('<circle cx="%d" cy="%d" r="%d" fill="#ffe05a" opacity="0.85"/>' % (x, y, r))
        body.append('<path d="M86 34 q6 -22 14 -8 q6 -16 12 8 z" fill="#ffb13b" stroke="%s" stroke-width="3"/>' % edge)
    if kind == "jelly":
        body.append('<path d="M40 54 L160 54 L150 46 L128 42 L114 12 L94 4 L100 18 L74 42 L50 46 Z" fill="#3d3a8c" stroke="#1f1d4a" stroke-width="4" stroke-linejoin="round"/>')
        body.append('<path d="M100 27 l3 7 l7 0 l-6 4 l2 7 l-6 -4 l-6 4 l2 -7 l-6 -4 l7 0 z" fill="#ffe46b"/>')
    if kind == "crystal":
        for pts, col in (("62,40 72,8 84,38", "#c6f0ff"), ("90,34 102,-2 114,34", "#b5a8ff"), ("120,38 134,12 140,44", "#c6f0ff")):
            body.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (pts, col, edge))
    body += shine(62, 66, 16, 8)
    eyes_y = 88 if kind != "dovov" else 92
    body += face_eyes(100, eyes_y, expr)
    body += face_mouth(100, eyes_y + 24, expr)
    if kind in ("dovov", "slime", "jelly"):
        body += blush(100, eyes_y + 16)
    if kind == "dovov" and expr == "weary":
        # The summer is too much for a snow creature: flushed, sweating, steaming a little.
        body += blush(100, eyes_y + 16)
        for (dx, dy, k) in ((-62, -30, 1.0), (58, -44, 0.8), (66, -8, 0.65)):
            body.append('<path d="M%.1f %.1f q%.1f %.1f 0 %.1f q%.1f 0 0 %.1f z" fill="#dff4ff" stroke="#4a8ac0" stroke-width="2"/>'
                        % (100 + dx, eyes_y + dy, 7 * k, 12 * k, 16 * k, -7 * k, -16 * k))
        for hx in (64, 136):
            body.append('<path d="M%d 42 q-6 -6 0 -12 q6 -6 0 -12" fill="none" stroke="#ff9a5a" stroke-width="3" stroke-linecap="round" opacity="0.8"/>' % hx)
    if kind == "dovov" and expr == "fired":
        body.append('<path d="M150 30 l6 -10 l2 12 l10 -6 l-6 12" fill="none" stroke="#ff7a3a" stroke-width="4" stroke-linejoin="round"/>')
    return g, body


def portrait_eye(kind, expr):
    white = {"eye": "#f4f2f6", "angeleye": "#fbfbff", "stoneeye": "#9a968f", "stormeye": "#dfe8f2"}[kind]
    iris = {"eye": "#3fae6a", "angeleye": "#4a8ee8", "stoneeye": "#e2433a", "stormeye": "#6a7fa8"}[kind]
    g = [grad("body", white), grad("iris", iris)]
    edge = hexc(darker(rgb(white), 0.6))
    body = []
    MOOD_SKIN.clear()
    if kind == "angeleye":
        for side in (-1, 1):
            body.append('<path d="M%d 88 q%d -60 %d -46 q%d 10 %d 40 q%d 20 %d 30 z" fill="#ffffff" stroke="#b8b0d8" stroke-width="3"/>'
                        % (100 + side * 50, side * 40, side * 40, side * 6, side * 0, side * -10, side * -40))
        body.append('<ellipse cx="100" cy="14" rx="34" ry="9" fill="none" stroke="#ffd84a" stroke-width="6"/>')
    body.append('<path d="M130 130 q30 10 40 36 l-30 0 q-6 -18 -26 -24 z" fill="#e889a6" stroke="%s" stroke-width="3"/>' % edge)
    body.append('<circle cx="100" cy="86" r="62" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
    if kind == "stoneeye":
        body.append('<path d="M50 60 l16 10 l-4 12 M146 100 l-12 8 l4 14" fill="none" stroke="%s" stroke-width="3"/>' % edge)
    look_y = {"happy": 84, "surprised": 86, "curious": 76}.get(expr, 90)
    look_x = {"curious": 88}.get(expr, 100)
    r = 28 if expr != "surprised" else 24
    body.append('<circle cx="%d" cy="%d" r="%d" fill="url(#iris)" stroke="%s" stroke-width="3"/>' % (look_x, look_y, r, hexc(darker(rgb(iris), 0.5))))
    body.append('<circle cx="%d" cy="%d" r="%d" fill="#1a1428"/>' % (look_x, look_y, r * (0.45 if expr != "curious" else 0.52)))
    body.append('<circle cx="%d" cy="%d" r="7" fill="#ffffff"/>' % (look_x - 10, look_y - 10))
    if expr == "curious":
        # Wide open and peering up: a little sparkle of interest.
        body.append('<path d="M150 34 l3 9 l9 3 l-9 3 l-3 9 l-3 -9 l-9 -3 l9 -3 z" fill="#fff3a0" stroke="#c8a020" stroke-width="1.5"/>')
    if expr == "kind":
        # The lower lid rises over the foot of the iris, and the cheeks colour: a gentle look.
        body.append('<path d="M68 113 q32 -13 64 0 L134 124 q-34 8 -68 0 Z" fill="#f6f5fb"/>')
        body.append('<path d="M69 113 q31 -13 62 0" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % edge)
        for bx in (60, 140):
            body.append('<ellipse cx="%d" cy="116" rx="10" ry="5.5" fill="#ff8fa8" opacity="0.5"/>' % bx)
    if expr == "happy":
        body.append('<path d="M40 70 q60 -44 120 0 q-60 -30 -120 0 z" fill="%s"/>' % white)
    body += shine(66, 48, 14, 7)
    return g, body


def portrait_leaf(kind, expr):
    col = {"leaf": "#6cc24a", "maple": "#e5523a", "wizard": "#3f9a5a", "treeleaf": "#b8e05a"}[kind]
    g = [grad("body", col)]
    edge = hexc(darker(rgb(col), 0.6))
    body = []
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = hexc(lighter(rgb(col), 0.2))
    if kind == "maple":
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 80 if k % 2 == 0 else 46
            pts.append("%.1f,%.1f" % (100 + math.cos(a) * rr, 96 + math.sin(a) * rr * 0.95))
        body.append('<polygon points="%s" fill="url(#body)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (" ".join(pts), edge))
    else:
        body.append('<path d="M100 6 C150 30 170 80 160 120 C150 150 120 168 100 172 C80 168 50 150 40 120 C30 80 50 30 100 6 Z" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
    body.append('<path d="M100 20 L100 170 M100 60 L74 40 M100 60 L126 40 M100 120 L66 100 M100 120 L134 100" stroke="%s" stroke-width="3" opacity="0.45" fill="none"/>' % edge)
    body += face_eyes(100, 86, expr, size=0.85)
    body += face_mouth(100, 108, expr, size=0.85)
    body += blush(100, 102, 0.9)
    body += shine(70, 52, 12, 6)
    return g, body


def portrait_flame(kind, expr):
    col, inner = {"flame": ("#f27a2a", "#ffd24a"), "ghost": ("#bfe4ff", "#f4fbff")}[kind]
    g = [grad("body", col), grad("core", inner)]
    edge = hexc(darker(rgb(col), 0.55))
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = inner
    body = ['<path d="M100 4 C112 30 130 20 128 46 C150 40 150 64 146 74 C176 90 182 130 170 170 L30 170 C18 130 24 90 54 74 C48 56 60 44 72 50 C70 30 90 28 100 4 Z" fill="url(#body)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % edge,
            '<path d="M100 60 C114 80 140 100 136 130 C132 156 68 156 64 130 C60 100 86 80 100 60 Z" fill="url(#core)" opacity="0.9"/>']
    ink = "#243a6a" if kind == "ghost" else "#2a1f3d"
    if kind == "ghost":
        # Drawn as in play: a crown of tongues and a deep blue root, so it is the same ghost.
        g.append('<linearGradient id="root" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3f6fd8" stop-opacity="0"/>'
                 '<stop offset="1" stop-color="#2a4aa8" stop-opacity="0.9"/></linearGradient>')
        body.insert(1, '<path d="M30 170 C18 130 24 100 54 84 L146 84 C176 100 182 130 170 170 Z" fill="url(#root)"/>')
        for pts in ("58,78 44,20 80,60", "142,78 156,20 120,60"):
            body.insert(0, '<polygon points="%s" fill="url(#body)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (pts, edge))
    iris = "#ffd84a" if kind == "ghost" and expr == "haughty" else None
    body += face_eyes(100, 104, expr, colour=ink, iris=iris)
    body += face_mouth(100, 130, expr, colour=ink)
    if kind == "ghost" and expr == "menace":
        body.append('<path d="M20 40 q20 10 10 30 M180 40 q-20 10 -10 30" stroke="#7ab8ff" stroke-width="4" fill="none" opacity="0.7"/>')
    return g, body


def portrait_golem(kind, expr):
    col = {"mud": "#c9a468", "moss": "#cfc8ae"}[kind]
    g = [grad("body", col)]
    edge = hexc(darker(rgb(col), 0.6))
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = hexc(lighter(rgb(col), 0.15))
    body = ['<rect x="30" y="112" width="140" height="70" rx="14" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge,
            '<rect x="46" y="20" width="108" height="100" rx="18" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge]
    if kind == "moss":
        body.append('<path d="M44 40 q10 -26 40 -22 q20 -8 40 0 q30 -4 32 24 q-30 -10 -56 -6 q-30 -6 -56 4 z" fill="#5fae3c" stroke="#2f6a1c" stroke-width="3"/>')
        body.append('<circle cx="134" cy="18" r="6" fill="#ff9fd0" stroke="#b04a80" stroke-width="2"/>')
        body.append('<path d="M30 124 q20 -12 40 0 q-20 6 -40 0 z M130 124 q20 -12 40 0 q-20 6 -40 0 z" fill="#5fae3c"/>')
    else:
        body.append('<path d="M60 118 q4 16 0 24 M140 118 q-2 12 2 20" stroke="%s" stroke-width="5" stroke-linecap="round" fill="none"/>' % hexc(darker(rgb(col), 0.25)))
    body += face_eyes(100, 66, expr, size=0.8)
    body += face_mouth(100, 92, expr, size=0.8)
    body += shine(70, 40, 12, 6)
    return g, body


def portrait_sage(kind, expr):
    """The two old sages are two people: ワイズ a lean, stern teacher under a tall hat with a
    long pointed beard and spectacles; ビアード a round, bald, ruddy old fellow hidden in a
    bushy cloud of beard."""
    col, beard = {"beard": ("#c98f5a", "#f4efe6"), "wise": ("#8fb0d8", "#ffffff")}[kind]
    g = [grad("body", col), grad("beard", beard)]
    edge = hexc(darker(rgb(col), 0.6))
    bedge = "#a89a88"
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = hexc(lighter(rgb(col), 0.2))
    MOOD_SKIN["nobrow"] = True
    body = []
    if kind == "wise":
        body.append('<ellipse cx="100" cy="96" rx="62" ry="76" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
        body.append('<path d="M22 56 L178 56 L158 42 L128 38 L112 2 L96 6 L74 38 L42 42 Z" fill="#3a5cb0" stroke="#1d2e60" stroke-width="4" stroke-linejoin="round"/>')
        body.append('<path d="M74 38 L128 38 L130 46 L72 46 Z" fill="#ffd84a" stroke="#8a6a10" stroke-width="2"/>')
    else:
        body.append('<circle cx="100" cy="92" r="76" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
        body.append('<ellipse cx="74" cy="36" rx="20" ry="9" fill="#ffffff" opacity="0.45" transform="rotate(-20 74 36)"/>')
        # tufts of white hair over the ears
        for side in (-1, 1):
            body.append('<path d="M%d 84 q%d -14 %d -30 q%d 8 %d 34 z" fill="url(#beard)" stroke="%s" stroke-width="3"/>'
                        % (100 + side * 66, side * 14, side * 4, side * 10, side * -8, bedge))
    body += face_eyes(100, 74, expr, size=0.8)
    # White brows of their own: the teacher's drawn down in a hard line, the old fellow's in
    # big bushy arches.
    for side in (-1, 1):
        if kind == "wise" and expr not in ("comic",):
            body.append('<path d="M%d 62 L%d 50 L%d 56 L%d 66 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                        % (100 + side * 8, 100 + side * 38, 100 + side * 40, 100 + side * 10, beard, bedge))
        else:
            body.append('<path d="M%d 56 q%d -20 %d -4 q%d -4 %d 4 z" fill="%s" stroke="%s" stroke-width="2"/>'
                        % (100 + side * 6, side * 20, side * 40, side * -16, side * -40, beard, bedge))
    if kind == "wise" and expr != "comic":
        for side in (-1, 1):
            body.append('<circle cx="%d" cy="74" r="15" fill="none" stroke="#d8b040" stroke-width="3"/>' % (100 + side * 21))
        body.append('<path d="M94 74 h12" stroke="#d8b040" stroke-width="3"/>')
    if kind == "wise":
        body.append('<path d="M62 104 C60 136 84 160 100 190 C116 160 140 136 138 104 C124 116 76 116 62 104 Z" fill="url(#beard)" stroke="%s" stroke-width="3"/>' % bedge)
        body.append('<path d="M100 100 q-22 2 -34 20 M100 100 q22 2 34 20" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % beard)
        body.append('<ellipse cx="100" cy="96" rx="9" ry="11" fill="#e8a07a" stroke="%s" stroke-width="3"/>' % edge)
        body += face_mouth(100, 122, expr, size=0.6)
    else:
        cloud = ""
        for (bx, by, br) in ((50, 118, 22), (72, 140, 26), (100, 150, 28), (128, 140, 26), (150, 118, 22), (100, 120, 30)):
            cloud += '<circle cx="%d" cy="%d" r="%d"/>' % (bx, by, br)
        body.append('<g fill="url(#beard)" stroke="%s" stroke-width="3">%s</g>' % (bedge, cloud))
        # the same puffs again without their strokes, so only the outline of the cloud shows
        inner = "".join('<circle cx="%d" cy="%d" r="%.1f"/>' % (bx, by, br - 2.5)
                        for (bx, by, br) in ((50, 118, 22), (72, 140, 26), (100, 150, 28), (128, 140, 26), (150, 118, 22), (100, 120, 30)))
        body.append('<g fill="#f8f4ec">%s</g>' % inner)
        body += face_mouth(100, 118, expr, size=0.75)
        # The moustache sweeps out over the mouth; the ruddy nose sits on it.
        body.append('<path d="M100 104 q-30 -4 -46 14 q24 -2 46 -4 q22 2 46 4 q-16 -18 -46 -14 z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % bedge)
        body.append('<ellipse cx="100" cy="98" rx="15" ry="12" fill="#f08a6a" stroke="%s" stroke-width="3"/>' % edge)
        body.append('<ellipse cx="95" cy="94" rx="5" ry="3" fill="#ffffff" opacity="0.5"/>')
        body += blush(100, 94, 0.9)
    return g, body


def portrait_clock(kind, expr):
    col = {"stop": "#e0483a", "time": "#4a7ae0", "age": "#a8743a"}[kind]
    g = [grad("body", col)]
    edge = hexc(darker(rgb(col), 0.6))
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = "#fff6e0"
    body = []
    for side in (-1, 1):
        body.append('<circle cx="%d" cy="26" r="22" fill="#f0c040" stroke="#8a6a10" stroke-width="4"/>' % (100 + side * 54))
    body.append('<circle cx="100" cy="98" r="72" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
    body.append('<circle cx="100" cy="98" r="56" fill="#fff6e0" stroke="%s" stroke-width="3"/>' % edge)
    for k in range(12):
        a = k / 12 * 2 * math.pi
        body.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (100 + math.sin(a) * 48, 98 - math.cos(a) * 48, 3 if k % 3 else 4.5, edge))
    body.append('<path d="M100 112 L100 132 M100 112 L124 120" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % edge)
    body += face_eyes(100, 80, expr, size=0.7)
    body += face_mouth(100, 100, expr, size=0.6)
    body += shine(58, 54, 12, 6)
    return g, body


PORTRAITS = {
    "slime": portrait_slime, "magma": portrait_slime, "dovov": portrait_slime, "jelly": portrait_slime,
    "crystal": portrait_slime, "eye": portrait_eye, "angeleye": portrait_eye, "leaf": portrait_leaf,
    "maple": portrait_leaf, "flame": portrait_flame, "ghost": portrait_flame, "mud": portrait_golem,
    "moss": portrait_golem, "beard": portrait_sage, "wise": portrait_sage, "stop": portrait_clock,
    "time": portrait_clock, "age": portrait_clock,
}

# Cells of the expression-0 sheet and of the sheet of the other expressions.
FACE_CELLS = [(0, "slime"), (1, "leaf"), (2, "magma"), (3, "eye"), (4, "mud"), (5, "beard"), (6, "flame"),
              (7, "time"), (8, "crystal"), (9, "angeleye"), (10, "moss"), (11, "maple"), (12, "dovov"),
              (13, "ghost"), (14, "wise"), (15, "age"), (16, "stop"), (17, "jelly")]
MOTION_CELLS = [(0, "slime", "surprised"), (2, "magma", "fierce"), (4, "dovov", "fired"), (6, "flame", "angry"),
                (7, "ghost", "menace"), (8, "beard", "comic")]


# Each character's everyday portrait carries its temper (the first expression, shown whenever
# it speaks): the hero hot and weary, the teacher stern, the time boss sly, the last boss
# haughty, the villagers each their own. Kinds without an entry keep the plain face.
MOODS = {
    "dovov": "weary", "wise": "stern", "stop": "sly", "ghost": "haughty",
    "slime": "happy", "leaf": "shy", "magma": "cocky", "eye": "curious", "mud": "sleepy",
    "moss": "content", "angeleye": "kind", "maple": "wink", "jelly": "smug", "beard": "jolly",
}


def write_portrait(kind, expr):
    shown = MOODS.get(kind, expr) if expr == "normal" else expr
    defs, body = PORTRAITS[kind](kind, shown)
    name = "face_%s_%s.svg" % (kind, expr)
    svg = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="160" viewBox="0 0 200 160">',
           '<defs>' + "".join(defs) + '<clipPath id="cell"><rect width="200" height="160"/></clipPath></defs>',
           '<g clip-path="url(#cell)">'] + body + ['</g>', '</svg>']
    with open(os.path.join(SVG_DIR, name), "w") as f:
        f.write("\n".join(svg) + "\n")
    return name


def write_face_sheets():
    lines = ["# mstn_face.png: the everyday portrait of each kind, 200x160 cells, five to a row.",
             "# Written by make_sources.py.", "canvas 1000 640", "grid 200 160"]
    for cell, kind in FACE_CELLS:
        name = write_portrait(kind, "normal")
        x, y = cell % 5 * 200, cell // 5 * 160
        lines += ["svg svg/%s %d %d" % (name, x, y), "label %d %d 200 160 %d %s" % (x, y, cell, kind)]
    with open(os.path.join(HERE, "mstn_face.layout"), "w") as f:
        f.write("\n".join(lines) + "\n")
    lines = ["# mstn_face_motion.png: the other expressions, in the same cells.",
             "# Written by make_sources.py.", "canvas 1000 320", "grid 200 160"]
    for cell, kind, expr in MOTION_CELLS:
        name = write_portrait(kind, expr)
        x, y = cell % 5 * 200, cell // 5 * 160
        lines += ["svg svg/%s %d %d" % (name, x, y), "label %d %d 200 160 %d %s %s" % (x, y, cell, kind, expr)]
    with open(os.path.join(HERE, "mstn_face_motion.layout"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(SVG_DIR, exist_ok=True)
    for name in os.listdir(SVG_DIR):
        if name.endswith(".svg"):
            os.remove(os.path.join(SVG_DIR, name))
    for sheet in SHEETS:
        write_sheet(sheet)
    write_face_sheets()


if __name__ == "__main__":
    main()

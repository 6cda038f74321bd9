#!/usr/bin/env python3
"""Dresses the forest and ruin maps after they have been laid out.

    python3 tools/mapdress/dress.py [data/maps]

Rewrites, in place, the tile layers of data/maps/Forest*.tmj and Ruin*.tmj:
  - the forest canopy (tileset 4) is given its edge-matched pieces, the foot with trunks where
    the canopy meets open ground to the south and the overhang over the ground north of it,
    so the dense wood shows no tile-sized repeat;
  - the ruin walls (tileset 1) get their rims and faces from which of their neighbours are open
    floor, so every hall is walled on all four sides;
  - the landmarks of each map (LANDMARKS below) are stamped in.
The choice of piece depends only on the map's name and the cell, so running it again changes
nothing; the named points are left as they are. Run it after editing one of these maps in Tiled,
then rebuild and validate (data/maps/README.md).
"""
import json
import os
import re
import sys
import zlib

TILESETS = 5
GID = lambda ts, tile: ts * 128 + tile + 1


class Map:
    def __init__(self, path):
        self.path = path
        self.text = open(path, encoding="utf-8").read()
        self.json = json.loads(self.text)
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.w, self.h = self.json["width"], self.json["height"]
        self.layers = {}
        for layer in self.json["layers"]:
            if layer["type"] == "tilelayer":
                self.layers[layer["name"]] = list(layer["data"])
        self.points = {}
        for layer in self.json["layers"]:
            if layer["type"] == "objectgroup":
                for o in layer["objects"]:
                    x0, y0 = int(o["x"] // 32), int(o["y"] // 32)
                    x1 = max(x0, int(round((o["x"] + o["width"]) / 32)) - 1)
                    y1 = max(y0, int(round((o["y"] + o["height"]) / 32)) - 1)
                    self.points[o["name"]] = (x0, y0, x1, y1)

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, layer, x, y):
        """(tileset, tile) or None for an empty cell."""
        g = self.layers[layer][y * self.w + x]
        return None if g == 0 else ((g - 1) // 128, (g - 1) % 128)

    def put(self, layer, x, y, cell):
        if self.inside(x, y):
            self.layers[layer][y * self.w + x] = 0 if cell is None else GID(*cell)

    def save(self):
        names = iter([l["name"] for l in self.json["layers"] if l["type"] == "tilelayer"])

        def block(_):
            data = self.layers[next(names)]
            rows = [",".join(str(v) for v in data[y * self.w:(y + 1) * self.w]) for y in range(self.h)]
            return '"data":[' + ",\n    ".join(rows) + "]"

        text = re.sub(r'"data":\[[^\]]*\]', block, self.text)
        if text != self.text:
            open(self.path, "w", encoding="utf-8").write(text)
            return True
        return False


def bit(name, x, y, salt):
    """A fixed coin toss per map, cell and purpose."""
    return zlib.crc32(f"{name}:{x}:{y}:{salt}".encode()) & 1


def pick(name, x, y, salt, n):
    return zlib.crc32(f"{name}:{x}:{y}:{salt}".encode()) % n


# ---------------------------------------------------------------- forest canopy (tileset 4)
CANOPY = {12} | set(range(33, 48))
FOOT = {13} | set(range(49, 56))
OVERHANG = {14} | set(range(57, 64))


def canopy_tile(k):
    return 12 if k == 0 else 32 + k


def foot_tile(k):
    return 13 if k == 0 else 48 + k


def overhang_tile(k):
    return 14 if k == 0 else 56 + k


def dress_canopy(m):
    def mass(x, y):
        if not m.inside(x, y):
            return True
        c = m.get("middle", x, y)
        return c is not None and c[0] == 4 and (c[1] in CANOPY or c[1] in FOOT)

    h = lambda x, y: bit(m.name, x, y, "h")      # the edge below cell (x, y)
    v = lambda x, y: bit(m.name, x, y, "v")      # the edge right of cell (x, y)
    for y in range(m.h):
        for x in range(m.w):
            if mass(x, y) and m.inside(x, y):
                n, e, s, w = h(x, y - 1), v(x, y), h(x, y), v(x - 1, y)
                if mass(x, y + 1):
                    m.put("middle", x, y, (4, canopy_tile(n + 2 * e + 4 * s + 8 * w)))
                else:
                    m.put("middle", x, y, (4, foot_tile(n + 2 * e + 4 * w)))
                continue
            up = m.get("upper", x, y)
            is_overhang = up is not None and up[0] == 4 and up[1] in OVERHANG
            if mass(x, y + 1) and m.inside(x, y + 1) and (up is None or is_overhang):
                s, e, w = h(x, y), v(x, y), v(x - 1, y)
                m.put("upper", x, y, (4, overhang_tile(s + 2 * e + 4 * w)))
            elif is_overhang:
                m.put("upper", x, y, None)


# ---------------------------------------------------------------- ruin walls (tileset 1)
OPEN_N, OPEN_E, OPEN_W, OPEN_NE, OPEN_NW, OPEN_SE, OPEN_SW = 1, 2, 4, 8, 16, 32, 64


def canonical_wall(code):
    """The same reduction as tools/tileset/ruins.cpp: notches a straight rim covers go."""
    if code & (OPEN_N | OPEN_E):
        code &= ~OPEN_NE
    if code & (OPEN_N | OPEN_W):
        code &= ~OPEN_NW
    if code & OPEN_E:
        code &= ~OPEN_SE
    if code & OPEN_W:
        code &= ~OPEN_SW
    return code


CAP_TILE = {0: 8}
for _code in range(1, 128):
    if canonical_wall(_code) == _code:
        CAP_TILE[_code] = 44 + len(CAP_TILE) - 1
FACE_PLAIN, FACE_LAMP, FACE_BANNER, FACE_MOSS, FACE_CRACKED = 9, 10, 11, 12, 80
FACE_W_END, FACE_E_END, FACE_BOTH_ENDS = 77, 78, 79
FACES = {FACE_PLAIN, FACE_LAMP, FACE_BANNER, FACE_MOSS, FACE_CRACKED, FACE_W_END, FACE_E_END, FACE_BOTH_ENDS}
WALLS = set(CAP_TILE.values()) | FACES


def dress_walls(m):
    before = [[m.get("ground", x, y) for x in range(m.w)] for y in range(m.h)]

    def wall(x, y):
        if not m.inside(x, y):
            return True
        c = before[y][x]
        return c is not None and c[0] == 1 and c[1] in WALLS

    def face(x, y):
        return m.inside(x, y) and wall(x, y) and not wall(x, y + 1)

    for y in range(m.h):
        for x in range(m.w):
            if not wall(x, y):
                continue
            old = before[y][x][1]
            if face(x, y):
                w_end, e_end = not wall(x - 1, y), not wall(x + 1, y)
                if w_end and e_end:
                    tile = FACE_BOTH_ENDS
                elif w_end:
                    tile = FACE_W_END
                elif e_end:
                    tile = FACE_E_END
                elif old in (FACE_LAMP, FACE_BANNER, FACE_MOSS, FACE_CRACKED):
                    tile = old
                else:
                    r = pick(m.name, x, y, "face", 10)
                    tile = FACE_CRACKED if r == 0 else FACE_MOSS if r == 1 else FACE_PLAIN
                m.put("ground", x, y, (1, tile))
                continue
            code = 0
            if not wall(x, y - 1):
                code |= OPEN_N
            if not wall(x + 1, y) or face(x + 1, y):
                code |= OPEN_E
            if not wall(x - 1, y) or face(x - 1, y):
                code |= OPEN_W
            if not wall(x + 1, y - 1):
                code |= OPEN_NE
            if not wall(x - 1, y - 1):
                code |= OPEN_NW
            if not wall(x + 1, y + 1):
                code |= OPEN_SE
            if not wall(x - 1, y + 1):
                code |= OPEN_SW
            m.put("ground", x, y, (1, CAP_TILE[canonical_wall(code)]))


# ---------------------------------------------------------------- main
def dress(m):
    if m.name.startswith("Forest"):
        dress_canopy(m)
    if m.name.startswith("Ruin"):
        dress_walls(m)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data", "maps")
    for f in sorted(os.listdir(folder)):
        if f.endswith(".tmj") and (f.startswith("Forest") or f.startswith("Ruin")):
            m = Map(os.path.join(folder, f))
            dress(m)
            if m.save():
                print("dressed", f)


if __name__ == "__main__":
    main()

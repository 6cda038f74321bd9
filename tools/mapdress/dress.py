#!/usr/bin/env python3
"""Dresses the forest and ruin maps after they have been laid out.

    python3 tools/mapdress/dress.py [data/maps]

Rewrites, in place, the tile layers of data/maps/Forest*.tmj and Ruin*.tmj:
  - the forest canopy (tileset 4) is given its edge-matched pieces, the foot with trunks where
    the canopy meets open ground to the south, the overhang over the ground north of it and a
    fringe of leaves over the ground east and west of it,
    so the dense wood shows no tile-sized repeat;
  - the ruin walls (tileset 1) get their rims and faces from which of their neighbours are open
    floor, so every hall is walled on all four sides;
  - the landmarks of each map (LANDMARKS below) are stamped in.
The choice of piece depends only on the map's name and the cell, so running it again changes
nothing; the named points are left as they are. Run it after editing one of these maps in Tiled,
then rebuild and validate (data/maps/README.md).
"""
import hashlib
import json
import math
import os
import re
import sys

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


def coin(name, x, y, salt):
    # A digest, not a CRC: a CRC's bits for names that differ in one letter move in step.
    return int.from_bytes(hashlib.sha1(f"{name}:{x}:{y}:{salt}".encode()).digest()[:4], "little")


def bit(name, x, y, salt):
    """A fixed coin toss per map, cell and purpose."""
    return coin(name, x, y, salt) & 1


def pick(name, x, y, salt, n):
    return coin(name, x, y, salt) % n


# ---------------------------------------------------------------- forest canopy (tileset 4)
CANOPY = {12} | set(range(33, 48))
FOOT = {13} | set(range(49, 56))
OVERHANG = {14} | set(range(57, 64))
FRINGE = {20, 21, 22, 23}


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

    def foot(x, y):
        return not mass(x, y + 1)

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
            dressed = up is not None and up[0] == 4 and (up[1] in OVERHANG or up[1] in FRINGE)
            if up is not None and not dressed:
                continue
            if mass(x, y + 1) and m.inside(x, y + 1):
                s, e, w = h(x, y), v(x, y), v(x - 1, y)
                m.put("upper", x, y, (4, overhang_tile(s + 2 * e + 4 * w)))
            elif mass(x - 1, y) and m.inside(x - 1, y):
                m.put("upper", x, y, (4, 22 if foot(x - 1, y) else 20))
            elif mass(x + 1, y) and m.inside(x + 1, y):
                m.put("upper", x, y, (4, 23 if foot(x + 1, y) else 21))
            else:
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


# ---------------------------------------------------------------- landmarks
def obj(m, layer, ts, first, cols, rows, x, y):
    """A picture several tiles large: tile first + 8 * row + column of tileset ts."""
    for r in range(rows):
        for c in range(cols):
            m.put(layer, x + c, y + r, (ts, first + 8 * r + c))


def fill(m, layer, x0, y0, x1, y1, cell):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            m.put(layer, x, y, cell)


def clear(m, x0, y0, x1, y1):
    fill(m, "middle", x0, y0, x1, y1, None)
    fill(m, "upper", x0, y0, x1, y1, None)


def dot(m, layer, cells, cell):
    for x, y in cells:
        m.put(layer, x, y, cell)


ANCIENT_TREE = (4, 64, 4, 5)   # tileset, first tile, columns, rows
HOLLOW_STUMP = (4, 68, 3, 2)
STANDING_STONE = (4, 100, 1, 2)
MUSHROOMS = [(4, 71), (4, 79), (4, 87)]
GLOW_MOSS, FLAT_STONES = (4, 95), (4, 101)
GLADE = (0, 15)
GIANT_TRUNK = (4, 112, 4, 2)


def place(m, layer, thing, x, y):
    obj(m, layer, thing[0], thing[1], thing[2], thing[3], x, y)


def stone(m, x, y):
    """A standing stone whose foot blocks cell (x, y); its top hangs over the cell north, where
    nothing but the edge of the wood may stand (a fern or flowers there would show through it)."""
    behind = m.get("middle", x, y - 1)
    if behind is not None and not (behind[0] == 4 and (behind[1] in CANOPY or behind[1] in FOOT)):
        m.put("middle", x, y - 1, None)
    m.put("upper", x, y - 1, (4, 100))
    m.put("middle", x, y, (4, 108))


def ring(cx, cy, radius):
    return [(x, y) for y in range(cy - radius - 1, cy + radius + 2) for x in range(cx - radius - 1, cx + radius + 2)
            if round(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5) == radius]


def ground_floor(m, x0, y0, x1, y1):
    """Open forest floor where anything but a path was."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if m.inside(x, y) and m.get("ground", x, y) != (0, 7):
                m.put("ground", x, y, (0, 6))


def forest1_1(m):
    # A circle of old standing stones west of the way in, where the flowers grow.
    clear(m, 7, 17, 12, 26)
    ground_floor(m, 7, 19, 12, 25)
    for x, y in ((9, 19), (12, 21), (12, 24), (9, 26), (7, 24), (7, 21)):
        stone(m, x, y)
    dot(m, "ground", ring(9, 22, 1), FLAT_STONES)
    m.put("middle", 9, 22, GLOW_MOSS)


def forest1_2(m):
    # A fairy ring of mushrooms in the middle of the clearing.
    clear(m, 9, 14, 15, 18)
    dot(m, "ground", ring(12, 16, 2), GLADE)           # the ring grows lusher than the ground round it
    for x, y in ring(12, 16, 2):
        m.put("middle", x, y, MUSHROOMS[pick(m.name, x, y, "mushroom", 3)])
    dot(m, "middle", [(12, 16), (11, 16), (13, 16), (12, 15), (12, 17)], GLOW_MOSS)


def forest2_1(m):
    # The stump of a giant, hollow, in the great clearing.
    clear(m, 18, 14, 22, 17)
    place(m, "middle", HOLLOW_STUMP, 19, 15)
    for x, y in ((18, 16), (22, 15), (21, 17)):
        m.put("middle", x, y, MUSHROOMS[pick(m.name, x, y, "mushroom", 3)])


def forest2_2(m):
    # The crossroads grew round one ancient tree.
    clear(m, 16, 14, 21, 19)
    ground_floor(m, 16, 15, 21, 19)
    place(m, "middle", ANCIENT_TREE, 17, 15)


def forest2_3(m):
    # A giant trunk fell across the stream and serves as its bridge.
    clear(m, 18, 13, 21, 14)
    place(m, "middle", GIANT_TRUNK, 18, 13)


def forest2_4(m):
    # She waits in a ring of standing stones, deep in the wood.
    clear(m, 26, 13, 31, 18)
    for x, y in ((26, 14), (30, 14), (31, 17), (26, 18)):
        stone(m, x, y)
    m.put("ground", 28, 16, FLAT_STONES)
    for x, y in ((27, 15), (29, 15), (27, 17), (29, 17)):
        m.put("middle", x, y, MUSHROOMS[pick(m.name, x, y, "mushroom", 3)])
    m.put("middle", 28, 14, GLOW_MOSS)


def forest3_1(m):
    # The spring where travellers rest before the last of the wood: stones round the heal point.
    stone(m, 33, 21)
    stone(m, 35, 21)
    m.put("ground", 34, 22, FLAT_STONES)
    dot(m, "middle", [(33, 23), (35, 23)], GLOW_MOSS)


def forest3_2(m):
    # The golems keep an old stone circle.
    for x, y in ((7, 7), (7, 15), (25, 8), (26, 15), (12, 18), (16, 5)):
        stone(m, x, y)
    dot(m, "ground", ring(17, 12, 3), FLAT_STONES)
    # inside the ring one lawn, kept the same all over
    dot(m, "ground", [(x, y) for y in range(9, 16) for x in range(14, 21)
                      if round(((x - 17) ** 2 + (y - 12) ** 2) ** 0.5) < 3], GLADE)
    dot(m, "middle", [(17, 12)], GLOW_MOSS)



# Ruin pieces (tileset 1).
WALL, FLOOR, CRACKED_FLOOR, MOSSY_FLOOR, RUNE_FLOOR = (1, 8), (1, 0), (1, 1), (1, 2), (1, 3)
PILLAR_TOP, PILLAR_FOOT, BROKEN_PILLAR, STATUE_TOP, STATUE_FOOT = (1, 16), (1, 24), (1, 17), (1, 18), (1, 26)
VASE, BRAZIER, RUBBLE, TABLE, BOOK_PILE = (1, 19), (1, 20), (1, 21), (1, 90), (1, 91)
FLOODED = (0, 20)                   # tileset 0: the flood thins out over the slabs at its shore
FALLEN_PILLAR = (1, 104, 3, 1)
GREAT_CIRCLE = [112, 113, 114, 115, 116, 37, 109, 110, 111, 40, 38, 117, 118, 119, 82,
                39, 125, 126, 127, 81, 120, 121, 122, 123, 124]   # five by five, as in ruins.cpp
MOSAIC = (0, 12)


def statue(m, x, y):
    """A statue whose foot blocks (x, y); its head stands over the cell north."""
    m.put("upper", x, y - 1, STATUE_TOP)
    m.put("middle", x, y, STATUE_FOOT)


def shelf(m, x, y):
    """A bookshelf: its top over (x, y), its foot blocking (x, y + 1)."""
    k = pick(m.name, x, y, "shelf", 2)
    m.put("upper", x, y, (1, 88 + k))
    m.put("middle", x, y + 1, (1, 96 + k))


def throne(m, x, y):
    obj(m, "upper", 1, 92, 2, 1, x, y)
    obj(m, "middle", 1, 100, 2, 1, x, y + 1)


def pillars(m):
    """The cells (x, y) of the tops of standing pillars."""
    return [(x, y) for y in range(m.h - 1) for x in range(m.w)
            if m.get("upper", x, y) == PILLAR_TOP and m.get("middle", x, y + 1) == PILLAR_FOOT]


def wall_block(m, cells):
    for x, y in cells:
        m.put("ground", x, y, WALL)
        m.put("middle", x, y, None)
        m.put("upper", x, y, None)


def chamfer(m, corners, size):
    """Cuts the corners of a hall: corner is the hall's corner floor cell and the way inwards."""
    cells = []
    for (cx, cy, dx, dy) in corners:
        for i in range(size):
            for j in range(size - i):
                cells.append((cx + dx * i, cy + dy * j))
    wall_block(m, cells)


def ruin1(m):
    # The entrance hall: the way out is a circle of runes guarded by two statues.
    m.put("ground", 4, 12, RUNE_FLOOR)
    statue(m, 4, 10)
    statue(m, 4, 15)


def ruin2(m):
    # The library: shelves along the walls and in rows, reading tables among the carpets.
    for x, y in pillars(m):
        m.put("upper", x, y, None)
        m.put("middle", x, y + 1, None)
    fill(m, "middle", 3, 6, 24, 8, None)
    for x in list(range(3, 10)) + list(range(13, 25)):
        shelf(m, x, 3)
    for x in (4, 5, 6, 14, 15, 16, 17):
        shelf(m, x, 6)
    fill(m, "middle", 2, 14, 13, 21, None)
    for x, y in ((4, 16), (7, 16), (10, 16)):
        m.put("middle", x, y, TABLE)
    for x in range(3, 13, 2):
        shelf(m, x, 14)
    dot(m, "middle", [(12, 18), (3, 20), (19, 17)], BOOK_PILE)


def ruin3(m):
    # Where the jelly mage waits: his study of tables, books and jars round a cold fire.
    for x, y in ((12, 15), (18, 15), (12, 18)):
        m.put("middle", x, y, TABLE)
    dot(m, "middle", [(13, 20), (6, 15), (20, 20)], BOOK_PILE)
    dot(m, "middle", [(8, 15), (9, 15), (24, 15)], VASE)
    m.put("middle", 15, 14, BRAZIER)
    # his jars stand in a row along the north wall
    dot(m, "middle", [(x, 3) for x in range(9, 20) if x % 3 != 2], VASE)


def ruin4(m):
    # The channel hall: its north bank is strewn with the fallen vault.
    # the hidden circle she finds across the channel
    x, y = m.points["eye_b_3"][:2] if "eye_b_3" in m.points else (None, None)
    if x is not None and m.get("ground", x, y) in (FLOOR, CRACKED_FLOOR, MOSSY_FLOOR):
        m.put("ground", x, y, RUNE_FLOOR)
    place(m, "middle", FALLEN_PILLAR, 20, 9)
    dot(m, "middle", [(22, 10), (7, 10), (26, 6)], RUBBLE)
    dot(m, "ground", [(x, y) for y in range(4, 11) for x in range(7, 27) if pick(m.name, x, y, "crack", 14) == 0
                      and m.get("ground", x, y) == FLOOR], CRACKED_FLOOR)


def ruin5(m):
    # The flooded hall: the pool has spilt over the slabs around it, as far as a shore that
    # wanders round the hall; beyond it the slabs lie dry.
    for y in range(4, 16):
        for x in range(2, 26):
            if m.get("ground", x, y) not in (FLOOR, CRACKED_FLOOR, MOSSY_FLOOR, FLOODED):
                continue
            dx, dy = (x + 0.5 - 14.0) / 11.0, (y + 0.5 - 10.0) / 6.5
            a = math.atan2(dy, dx)
            reach = 1.0 + 0.16 * math.sin(3 * a + 0.7) + 0.1 * math.sin(5 * a + 2.1)
            m.put("ground", x, y, FLOODED if dx * dx + dy * dy < reach * reach else FLOOR)
    m.put("middle", 3, 14, None)


def ruin6(m):
    # The rest room: a shrine of cold fires round the healing circle.
    m.put("ground", 8, 5, (1, 4))
    dot(m, "middle", [(7, 3), (9, 3)], BRAZIER)


def ruin7(m):
    # The hall of collapsed pillars: most have fallen, the vault lies on the floor in pieces.
    for x, y in pillars(m):
        if pick(m.name, x, y, "stands", 3) == 0:
            continue
        m.put("upper", x, y, None)
        m.put("middle", x, y + 1, BROKEN_PILLAR)
    place(m, "middle", FALLEN_PILLAR, 6, 30)
    place(m, "middle", FALLEN_PILLAR, 15, 8)
    dot(m, "middle", [(3, 18), (24, 13), (16, 29), (4, 31), (17, 4)], RUBBLE)
    wall_block(m, [(2, 22), (2, 21), (3, 22), (25, 3), (24, 3)])


def ruin8(m):
    # The gallery of watchers: statues stand where pillars stood.
    for x, y in pillars(m):
        m.put("upper", x, y, STATUE_TOP)
        m.put("middle", x, y + 1, STATUE_FOOT)
    dot(m, "middle", [(3, 4), (3, 8)], VASE)


def ruin9(m):
    # The throne hall, its carpet running south from the seat.
    # The seat stands in an apse cut into the north wall.
    fill(m, "ground", 24, 2, 27, 2, FLOOR)
    throne(m, 25, 2)
    dot(m, "middle", [(24, 2), (27, 2)], BRAZIER)
    fill(m, "middle", 25, 4, 26, 11, MOSAIC)


def ruin10(m):
    # The second channel, watched by a row of statues on its north bank; across it, the plate
    # of the switch she looks for.
    x, y = m.points["eye_b_3"][:2] if "eye_b_3" in m.points else (None, None)
    if x is not None and m.get("ground", x, y) in (FLOOR, CRACKED_FLOOR, MOSSY_FLOOR):
        m.put("ground", x, y, RUNE_FLOOR)
    for x, y in pillars(m):
        if y < 19:
            m.put("upper", x, y, STATUE_TOP)
            m.put("middle", x, y + 1, STATUE_FOOT)


def ruin11(m):
    # The last hall: an octagon round the great circle, a carpet from the door, cold fires.
    chamfer(m, [(2, 4, 1, 1), (27, 4, -1, 1), (2, 22, 1, -1), (27, 22, -1, -1)], 3)
    fill(m, "middle", 8, 8, 20, 16, None)
    for k, tile in enumerate(GREAT_CIRCLE):
        m.put("ground", 12 + k % 5, 10 + k // 5, (1, tile))
    fill(m, "middle", 13, 3, 15, 8, MOSAIC)
    dot(m, "middle", [(2, 11), (2, 14), (27, 11), (27, 14), (9, 3), (20, 3)], BRAZIER)

LANDMARKS = {
    "Forest1_1": forest1_1,
    "Forest1_2": forest1_2,
    "Forest2_1": forest2_1,
    "Forest2_2": forest2_2,
    "Forest2_3": forest2_3,
    "Forest2_4": forest2_4,
    "Forest3_1": forest3_1,
    "Forest3_2": forest3_2,
    "Ruin1": ruin1,
    "Ruin2": ruin2,
    "Ruin3": ruin3,
    "Ruin4": ruin4,
    "Ruin4_b": ruin4,
    "Ruin5": ruin5,
    "Ruin6": ruin6,
    "Ruin7": ruin7,
    "Ruin8": ruin8,
    "Ruin9": ruin9,
    "Ruin10": ruin10,
    "Ruin10_b": ruin10,
    "Ruin11": ruin11,
}

# ---------------------------------------------------------------- moss (ruins)
MOSS = (0, 13)
# Where green has come in through the cracks of each hall: patches (centre x, y, half width,
# half height in cells), each given its own ragged outline, so no two halls show the same stamp.
MOSS_PATCHES = {
    "Ruin1": [(3.0, 19.0, 1.8, 1.3), (28.6, 6.2, 1.2, 1.9)],
    "Ruin2": [(24.6, 5.9, 1.3, 1.6)],
    "Ruin3": [(5.6, 20.6, 1.7, 1.0), (25.4, 8.6, 1.0, 1.6)],
    "Ruin4": [(3.1, 11.9, 1.6, 1.2)],
    "Ruin4_b": [(3.1, 11.9, 1.6, 1.2)],
    "Ruin5": [(2.9, 9.9, 1.2, 1.9), (10.6, 25.4, 2.2, 1.1)],
    "Ruin6": [(7.6, 17.2, 3.1, 1.7), (15.2, 18.2, 1.6, 1.9), (18.1, 3.6, 1.9, 1.1), (18.2, 14.1, 1.7, 1.9)],
    "Ruin7": [(2.9, 31.2, 1.5, 1.1), (21.5, 9.5, 1.1, 1.0)],
    "Ruin8": [(2.6, 8.6, 1.0, 1.4), (3.1, 22.6, 2.0, 1.5)],
    "Ruin9": [(3.1, 25.6, 1.7, 1.2), (4.6, 12.5, 1.3, 1.0), (18.5, 12.6, 1.1, 1.0)],
    "Ruin10": [(3.3, 26.6, 2.3, 1.3), (3.5, 9.5, 1.0, 1.0), (17.6, 5.6, 1.7, 1.0)],
    "Ruin10_b": [(3.3, 26.6, 2.3, 1.3), (3.5, 9.5, 1.0, 1.0), (17.6, 5.6, 1.7, 1.0)],
}


def dress_moss(m):
    """Moss grows on plain slabs only (its rim shows the plain floor it lies on)."""
    for y in range(m.h):
        for x in range(m.w):
            if m.get("middle", x, y) == MOSS:
                m.put("middle", x, y, None)
    for k, (cx, cy, rx, ry) in enumerate(MOSS_PATCHES.get(m.name, [])):
        phase = pick(m.name, k, 0, "moss phase", 628) / 100.0
        for y in range(int(cy - ry - 2), int(cy + ry + 3)):
            for x in range(int(cx - rx - 2), int(cx + rx + 3)):
                if not m.inside(x, y) or m.get("ground", x, y) != FLOOR or m.get("middle", x, y) is not None:
                    continue
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                a = math.atan2(dy, dx)
                reach = 1.0 + 0.3 * math.sin(2 * a + phase) + 0.15 * math.sin(3 * a + 2 * phase)
                if dx * dx + dy * dy <= reach * reach:
                    m.put("middle", x, y, MOSS)


# ---------------------------------------------------------------- main
def dress(m):
    if m.name in LANDMARKS:
        LANDMARKS[m.name](m)
    if m.name.startswith("Forest"):
        dress_canopy(m)
    if m.name.startswith("Ruin"):
        dress_moss(m)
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

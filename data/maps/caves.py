#!/usr/bin/env python3
"""Writes the nine cave maps (Cave1_1.tmj ... Cave3_2.tmj) from the plans below.

Each cave is carved out of solid rock: rounded halls and winding tunnels become floor, then every
rock cell gets the edge tile of tileset 3 that fits its eight neighbours (rims, cliff faces over
the floor, rounded corners), and the landmark of the cave is laid over it. The .tmj files are what
the build reads; run `python3 data/maps/caves.py` after changing a plan (or the numbering of the
rock edge tiles in tools/tileset/caves.cpp), then check with yk_validate and look at the renders.
"""
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

TS0, TS3, TS4 = 1, 385, 513         # first gids of tileset 0 (terrains), 3 (caves) and 4 (forest)
DAYLIGHT_POOL = 116                 # tileset 4: the pool of daylight on the cave floor, 4 x 2 cells
FLOOR, SAND, PIT = 8, 9, 10         # terrains of tileset 0
ROCK_EDGE_FIRST = 72                # tileset 3: the 47 rock edge tiles (see caves.cpp)
PLAIN_CLIFFS = (46, 47)             # tileset 3: the plain cliff with other facets
UPPER_TIER = 36                     # tileset 3: upper tier of a tall cliff, middle, left, right, both ends

# Tileset 3 tiles by what they show.
T = dict(face_roots=3, daylight=4, stairs_up=5, hole=6, blue=7, stalagmite=8, boulder=9, stones=10,
         mushrooms=11, bones=12, tall_crystal=13, tall_crystal_base=21, violet=14, rubble=15, beam=16,
         rails_we=17, rails_ns=18, cart=19, lantern=20, crates=22, pebbles=23,
         floor_worn=24, floor_damp=25, floor_cracked=26, floor_gravel=27,
         column_top=32, column_base=40, chasm_wall=41, shards=42, spore_floor=59, hour=44, quarter=45, lit_floor=43, giant_top=60, giant_base=68, bridge_we=34, bridge_ns=35, dial=48,
         face_blue=51, face_violet=52, face_roots2=53, face_shored=54, face_seam=55,
         day_fleck=33, moss=62, ferns=63, puddle=67, campfire=70, bedroll=71,
         flagstones=119, flagstones_edge=120, flagstones_edge2=124, cogs=121, great_cog=122, hourglass=123)

N, E, S, W, NE, SE, SW, NW = 1, 2, 4, 8, 16, 32, 64, 128
CORNERS = [(N, E, NE), (S, E, SE), (S, W, SW), (N, W, NW)]


def reduced(m):
    for a, b, c in CORNERS:
        if m & (a | b):
            m &= ~c
    return m


EDGE_MASKS = [m for m in range(256) if reduced(m) == m]


def seg_distance(px, py, a, b):
    """Distance from point (px, py) to the segment from a to b."""
    (ax, ay), (bx, by) = a, b
    vx, vy = bx - ax, by - ay
    t = 0.0 if vx == vy == 0 else max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)
assert len(EDGE_MASKS) == 47


class Cave:
    def __init__(self, name, w, h, seed):
        self.name, self.w, self.h = name, w, h
        self.rng = random.Random(seed)
        self.seed = seed
        self.open = [[False] * w for _ in range(h)]
        self.ground = [[FLOOR] * w for _ in range(h)]
        self.middle = {}                # (x, y) -> tileset-3 tile over the ground
        self.upper = {}
        self.ground_tile = {}           # (x, y) -> tileset-3 tile instead of the floor terrain
        self.ground_gid = {}            # (x, y) -> a tile of another tileset instead of the floor
        self.face_tiles = {}            # (x, y) -> a tileset-3 tile standing in a rock cell
        self.face_theme = []            # tiles for some plain stretches of cliff
        self.points = []                # (name, x, y) or (name, x, y, x2, y2)

    # --- carving -------------------------------------------------------------------------
    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def dig(self, x, y):
        if self.inside(x, y):
            self.open[y][x] = True

    def hall(self, cx, cy, rx, ry, rough=0.18):
        """A rounded hall whose outline wanders by rough of its radius."""
        phases = [self.rng.uniform(0, 6.283) for _ in range(3)]
        for y in range(int(cy - ry - 3), int(cy + ry + 4)):
            for x in range(int(cx - rx - 3), int(cx + rx + 4)):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                a = math.atan2(dy, dx)
                k = 1 + rough * (0.6 * math.sin(3 * a + phases[0]) + 0.3 * math.sin(5 * a + phases[1])
                                 + 0.25 * math.sin(8 * a + phases[2]))
                if dx * dx + dy * dy <= k * k:
                    self.dig(x, y)

    def tunnel(self, pts, width=2.2, wobble=0.5):
        """A passage along a polyline, width cells across, its sides wavering."""
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 4) + 1
            for i in range(steps + 1):
                t = i / steps
                x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                r = width / 2 + wobble * math.sin((x + y) * 0.9 + self.seed) * 0.5
                for yy in range(int(y - r - 1), int(y + r + 2)):
                    for xx in range(int(x - r - 1), int(x + r + 2)):
                        if (xx + 0.5 - x) ** 2 + (yy + 0.5 - y) ** 2 <= r * r:
                            self.dig(xx, yy)

    def bay(self, cx, cy, rx, ry):
        """A small bay out of a hall's wall, so a long slanting wall does not step evenly; its
        outline wavers by a fixed rule, leaving the random draws of the plan alone."""
        for y in range(int(cy - ry - 2), int(cy + ry + 3)):
            for x in range(int(cx - rx - 2), int(cx + rx + 3)):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                a = math.atan2(dy, dx)
                k = 1 + 0.2 * math.sin(3 * a + cx) + 0.12 * math.sin(5 * a + cy)
                if dx * dx + dy * dy <= k * k:
                    self.dig(x, y)

    def rect(self, x0, y0, x1, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dig(x, y)

    def fill(self, x0, y0, x1, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if self.inside(x, y):
                    self.open[y][x] = False

    def smooth(self):
        """Knocks off rock spurs that stick one cell into the floor."""
        for _ in range(2):
            change = []
            for y in range(1, self.h - 1):
                for x in range(1, self.w - 1):
                    if self.open[y][x]:
                        continue
                    around = sum(self.open[y + j][x + i] for j in (-1, 0, 1) for i in (-1, 0, 1) if i or j)
                    sides = self.open[y - 1][x] + self.open[y + 1][x] + self.open[y][x - 1] + self.open[y][x + 1]
                    if around >= 6 or sides >= 3:
                        change.append((x, y))
            for x, y in change:
                self.open[y][x] = True

    # --- dressing ------------------------------------------------------------------------
    def pit(self, cells):
        for x, y in cells:
            if self.open[y][x]:
                self.ground[y][x] = PIT

    def pit_shape(self, cx, cy, rx, ry, rough=0.15):
        phases = [self.rng.uniform(0, 6.283) for _ in range(2)]
        cells = []
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                a = math.atan2(dy, dx)
                k = 1 + rough * (math.sin(3 * a + phases[0]) * 0.6 + math.sin(7 * a + phases[1]) * 0.4)
                if dx * dx + dy * dy <= k * k:
                    cells.append((x, y))
        self.pit(cells)

    def sand(self, cx, cy, rx, ry):
        """A drift of sand with a ragged rim."""
        ph = self.rng.uniform(0, 6.283)
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                a = math.atan2(dy, dx)
                k = 1 + 0.22 * math.sin(3 * a + ph) + 0.12 * math.sin(7 * a + 2 * ph)
                if self.open[y][x] and dx * dx + dy * dy <= k * k:
                    if self.ground[y][x] == FLOOR:
                        self.ground[y][x] = SAND

    # Every thing stands on a floor cell of its own: nothing over another thing's cell, nothing
    # on the head of a tall one (the cell just above its top) and no tall one with its top over
    # another thing, or the render shows a cone on a column or a column on a column.
    def taken(self, x, y):
        return (x, y) in self.middle or (x, y) in self.upper

    def room(self, x, y):
        return (self.inside(x, y) and self.open[y][x] and self.ground[y][x] != PIT and not self.taken(x, y)
                and (x, y + 1) not in self.upper)

    def put(self, x, y, tile):
        if not self.room(x, y):
            print(self.name, "no room for", tile, "at", x, y)
            return False
        self.middle[(x, y)] = tile
        return True

    def tall(self, x, y, top, base):
        """A two-cell object: its base on (x, y), its top in the cell above."""
        if not (self.room(x, y) and self.inside(x, y - 1) and not self.taken(x, y - 1) and not self.taken(x, y - 2)):
            print(self.name, "no room for", base, "and its top at", x, y)
            return False
        self.middle[(x, y)] = base
        self.upper[(x, y - 1)] = top
        return True

    def on_rails(self, x, y, tile):
        """A thing that runs on the rails: drawn over them, in the layer above."""
        assert self.middle.get((x, y)) in (T["rails_we"], T["rails_ns"]) and (x, y) not in self.upper, (self.name, x, y)
        self.upper[(x, y)] = tile

    def point(self, name, x, y):
        self.points.append((name, x, y))

    def area(self, name, x, y, x2, y2):
        self.points.append((name, x, y, x2, y2))

    def scatter(self, tiles, count, avoid=()):
        """Small free things strewn over plain floor, away from the named points."""
        keep = set()
        for p in self.points:
            x0, y0 = p[1], p[2]
            x1, y1 = (p[3], p[4]) if len(p) == 5 else (x0, y0)
            for y in range(y0 - 1, y1 + 2):
                for x in range(x0 - 1, x1 + 2):
                    keep.add((x, y))
        keep |= set(avoid)
        cells = [(x, y) for y in range(self.h) for x in range(self.w)
                 if self.room(x, y) and self.ground[y][x] == FLOOR
                 and (x, y) not in keep and (x, y) not in self.ground_tile and (x, y) not in self.ground_gid]
        self.rng.shuffle(cells)
        for i, c in enumerate(cells[:count]):
            t = tiles[i % len(tiles)]
            if t in (T["floor_worn"], T["floor_damp"], T["floor_cracked"], T["floor_gravel"]):
                self.ground_tile[c] = t
            else:
                self.middle[c] = t

    def floor_variety(self, share=0.12):
        """Breaks up the floor: most cells of another grain, a few worn, damp, cracked or gravel."""
        plain = [28, 29, 30, 31]
        kinds = [T["floor_worn"], T["floor_damp"], T["floor_cracked"], T["floor_gravel"]]
        for y in range(self.h):
            for x in range(self.w):
                if self.open[y][x] and self.ground[y][x] == FLOOR and (x, y) not in self.ground_tile \
                        and (x, y) not in self.ground_gid:
                    r = self.rng.random()
                    if r < share:
                        self.ground_tile[(x, y)] = self.rng.choice(kinds)
                    elif r < share + 0.5:
                        self.ground_tile[(x, y)] = self.rng.choice(plain)

    def daylight(self, x0, y0):
        """The pool of daylight, four cells by two, its top-left cell at (x0, y0)."""
        for j in range(2):
            for i in range(4):
                assert self.open[y0 + j][x0 + i], (self.name, "daylight on rock", x0 + i, y0 + j)
                self.ground_gid[(x0 + i, y0 + j)] = TS4 + DAYLIGHT_POOL + i + 8 * j

    def paved_way(self, pts, half=1.0, ragged=0.7):
        """Flagstones along a polyline; in a ragged band beyond them the paving gives out."""
        for y in range(self.h):
            for x in range(self.w):
                if not self.open[y][x] or self.ground[y][x] != FLOOR or (x, y) in self.ground_gid:
                    continue
                d = min(seg_distance(x + 0.5, y + 0.5, a, b) for a, b in zip(pts, pts[1:]))
                if d <= half:
                    self.ground_tile[(x, y)] = T["flagstones"]
                elif d <= half + ragged and self.rng.random() < 0.8:
                    self.ground_tile[(x, y)] = self.rng.choice((T["flagstones_edge"], T["flagstones_edge2"]))

    def outcrop(self, cells):
        """Rock left standing in a hall."""
        for x, y in cells:
            if self.inside(x, y):
                self.open[y][x] = False

    # --- rock ------------------------------------------------------------------------------
    def chasm_walls(self):
        """The far wall under every northern lip of a pit."""
        for y in range(1, self.h):
            for x in range(self.w):
                if self.ground[y][x] == PIT and self.open[y][x] and self.ground[y - 1][x] != PIT \
                        and self.ground_tile.get((x, y - 1)) != T["bridge_we"]:
                    self.middle[(x, y)] = T["chasm_wall"]

    def rock(self, x, y):
        if not self.inside(x, y):
            return True
        return not self.open[y][x] or (x, y) in self.face_tiles

    def edge_mask(self, x, y):
        m = 0
        for bit, dx, dy in ((N, 0, -1), (E, 1, 0), (S, 0, 1), (W, -1, 0), (NE, 1, -1), (SE, 1, 1),
                            (SW, -1, 1), (NW, -1, -1)):
            if not self.rock(x + dx, y + dy):
                m |= bit
        return reduced(m)

    # --- output ----------------------------------------------------------------------------
    def upper_tier(self, x, y):
        """Rock above a plain stretch of face, itself closed all round: a cliff two cells tall."""
        def candidate(x, y):
            if not (self.inside(x, y) and self.inside(x, y + 1)) or self.open[y][x] or (x, y) in self.face_tiles:
                return False
            below = (x, y + 1) in self.face_tiles or (not self.open[y + 1][x] and self.edge_mask(x, y + 1) == S)
            return below and self.edge_mask(x, y) == 0
        # a lone cell of upper tier would stand up like a spike: a tall cliff is two cells wide or more
        return candidate(x, y) and (candidate(x - 1, y) or candidate(x + 1, y))

    def layers(self):
        ground, middle, upper = [], [], []
        for y in range(self.h):
            for x in range(self.w):
                g = TS3 + self.ground_tile[(x, y)] if (x, y) in self.ground_tile else TS0 + self.ground[y][x]
                g = self.ground_gid.get((x, y), g)
                mid = 0
                if (x, y) in self.face_tiles:
                    mid = TS3 + self.face_tiles[(x, y)]
                elif not self.open[y][x]:
                    m = self.edge_mask(x, y)
                    tile = ROCK_EDGE_FIRST + EDGE_MASKS.index(m)
                    if self.upper_tier(x, y):
                        tile = UPPER_TIER + (0 if self.upper_tier(x - 1, y) else 1) + (0 if self.upper_tier(x + 1, y) else 2)
                    if m == S:
                        pick = hash((x, y, self.seed)) % 15
                        if self.face_theme and pick < 3:
                            tile = self.face_theme[pick % len(self.face_theme)]
                        elif pick < 8:
                            tile = PLAIN_CLIFFS[pick % 2]
                    mid = TS3 + tile
                elif (x, y) in self.middle:
                    mid = TS3 + self.middle[(x, y)]
                up = TS3 + self.upper[(x, y)] if (x, y) in self.upper else 0
                ground.append(g)
                middle.append(mid)
                upper.append(up)
        return ground, middle, upper

    def check(self):
        for (x, y), t in self.upper.items():
            if t == T["cart"]:
                assert self.middle.get((x, y)) in (T["rails_we"], T["rails_ns"]), (self.name, "cart off the rails", x, y)
                continue
            assert (x, y) not in self.middle and (x, y + 1) in self.middle, (self.name, "a top on another thing", x, y)
            assert not self.taken(x, y - 1), (self.name, "something on the head of a tall thing", x, y - 1)
        for p in self.points:
            for x, y in ((p[1], p[2]),) if len(p) == 3 else ((p[1], p[2]), (p[3], p[4])):
                assert self.inside(x, y), (self.name, p)
            if len(p) == 3 and not p[0].startswith("warp_object"):
                x, y = p[1], p[2]
                assert self.open[y][x] and self.ground[y][x] != PIT, (self.name, "point on rock", p)
                assert self.middle.get((x, y)) in (None, T["hole"], T["stones"], T["mushrooms"], T["bones"], T["shards"],
                                                   T["pebbles"], T["rails_we"], T["rails_ns"]), (self.name, p)

    def write(self):
        self.check()
        ground, middle, upper = self.layers()

        def layer(i, name, data):
            rows = [",".join(str(v) for v in data[r * self.w:(r + 1) * self.w]) for r in range(self.h)]
            return ('  {\n   "data":[' + ",\n    ".join(rows) + '],\n   "height":%d,\n   "id":%d,\n'
                    '   "name":"%s",\n   "opacity":1,\n   "type":"tilelayer",\n   "visible":true,\n'
                    '   "width":%d,\n   "x":0,\n   "y":0\n  }' % (self.h, i, name, self.w))

        objects = []
        for i, p in enumerate(self.points, 1):
            if len(p) == 3:
                o = {"height": 0, "id": i, "name": p[0], "point": True, "rotation": 0, "type": "", "visible": True,
                     "width": 0, "x": p[1] * 32 + 16, "y": p[2] * 32 + 16}
            else:
                o = {"height": (p[4] - p[2] + 1) * 32, "id": i, "name": p[0], "rotation": 0, "type": "",
                     "visible": True, "width": (p[3] - p[1] + 1) * 32, "x": p[1] * 32, "y": p[2] * 32}
            objects.append("     " + json.dumps(o, separators=(",", ":")))
        points = ('  {\n   "draworder":"topdown",\n   "id":4,\n   "name":"points",\n   "objects":[\n'
                  + ",\n".join(objects) + '],\n   "opacity":1,\n   "type":"objectgroup",\n   "visible":true,\n'
                  '   "x":0,\n   "y":0\n  }')
        tilesets = ",\n".join('  {\n   "firstgid":%d,\n   "source":"tiles/ts%d.tsj"\n  }' % (1 + 128 * k, k)
                              for k in range(5))
        text = ('{\n "compressionlevel":-1,\n "height":%d,\n "infinite":false,\n "layers":[\n%s,\n%s,\n%s,\n%s],\n'
                ' "nextlayerid":5,\n "nextobjectid":%d,\n "orientation":"orthogonal",\n "renderorder":"right-down",\n'
                ' "tiledversion":"1.10.2",\n "tileheight":32,\n "tilesets":[\n%s],\n "tilewidth":32,\n'
                ' "type":"map",\n "version":"1.10",\n "width":%d\n}\n'
                % (self.h, layer(1, "ground", ground), layer(2, "middle", middle), layer(3, "upper", upper),
                   points, len(self.points) + 1, tilesets, self.w))
        with open(os.path.join(HERE, self.name + ".tmj"), "w") as f:
            f.write(text)


# ----------------------------------------------------------------------------------------------
# The nine caves.

def cave1_1():
    """The entrance: a shaft of daylight falls into a hall hung with roots, and where it lands moss
    and ferns grow and the rain stands in puddles; someone camped here before, by the way west.
    A niche of blue crystals to the south-east holds the old warp pad."""
    c = Cave("Cave1_1", 36, 26, 11)
    c.tunnel([(20.5, 0), (20.5, 4), (19.5, 7)], 3.2)
    c.hall(18.5, 10.5, 11, 6.5, 0.16)
    c.tunnel([(9, 12), (5, 15), (3, 18.5), (0, 19)], 2.8)
    c.tunnel([(26, 13), (28, 17), (28.5, 20.5)], 2.6)
    c.hall(29.5, 20.5, 4.2, 3.0, 0.12)
    c.smooth()
    c.fill(17, 0, 19, 0)
    c.fill(22, 0, 23, 0)
    c.face_tiles[(20, 0)] = T["daylight"]
    c.face_tiles[(21, 0)] = T["daylight"]
    c.face_theme = [T["face_roots2"], T["face_roots"]]
    c.area("gate_out", 20, 0, 21, 0)
    c.area("gate_w", 0, 18, 0, 19)
    c.area("warp_rect", 31, 20, 31, 20)
    c.point("start_out", 20, 1)
    c.point("start_w", 1, 18)
    c.point("start_warp", 29, 20)
    c.point("warp_object", 31, 20)
    c.point("op_1", 20, 6)
    c.point("slime_a_e", 25, 9)
    c.point("slime_a_w", 12, 12)
    # where the shaft's light lands, and a fleck of it on the way down
    c.daylight(18, 6)
    for x, y in ((20, 3),):
        c.ground_tile[(x, y)] = T["day_fleck"]
    # moss and ferns in the light, puddles of the rain that comes down the shaft
    for x, y in ((17, 6), (22, 7), (16, 8), (23, 9), (18, 8), (21, 8), (19, 2), (22, 3)):
        if c.open[y][x] and (x, y) not in c.ground_gid and (x, y) not in c.ground_tile:
            c.ground_tile[(x, y)] = T["moss"]
    for x, y in ((17, 7), (22, 6), (16, 9), (24, 8), (21, 9), (18, 4)):
        c.put(x, y, T["ferns"])
    for x, y in ((19, 9), (23, 7), (17, 9)):
        if (x, y) not in c.ground_tile:
            c.ground_tile[(x, y)] = T["puddle"]
    # the old camp by the way west
    c.put(10, 11, T["campfire"])
    c.put(8, 10, T["bedroll"])
    c.put(11, 9, T["crates"])
    c.put(9, 13, T["lantern"])
    # the warp's niche
    for x, y in ((32, 19), (32, 21), (30, 22)):
        c.put(x, y, T["blue"])
    c.tall(28, 22, T["tall_crystal"], T["tall_crystal_base"])
    for x, y in ((26, 12), (13, 14)):
        c.put(x, y, T["mushrooms"])
    for x, y in ((27, 7), (28, 11), (14, 15), (25, 15)):
        c.put(x, y, T["boulder"])
    c.scatter([T["stones"], T["pebbles"]], 6)
    c.floor_variety()
    return c


def cave1_2():
    """The collapsed gallery: a long straight working whose roof came down; the way picks through
    fallen rock and broken beams to a hole with a ladder at its western end."""
    c = Cave("Cave1_2", 36, 22, 12)
    c.tunnel([(36, 12.5), (30, 12), (24, 10.5), (14, 10.5), (8, 9), (6, 6)], 4.2, 0.6)
    c.hall(7.5, 5.0, 4.2, 3.2, 0.14)
    c.hall(19, 15.5, 5.5, 3.2, 0.2)
    c.tunnel([(15, 11), (17, 15)], 2.4)
    c.smooth()

    c.area("gate_e", 35, 11, 35, 13)
    c.area("gate_down", 6, 4, 6, 4)
    c.point("start_e", 34, 12)
    c.point("start_down", 7, 5)
    c.point("eye_a_c", 20, 10)
    c.point("slime_a", 19, 16)
    c.point("eye_a_n", 27, 11)
    c.put(6, 4, T["hole"])
    # the fall: rocks and beams across the gallery, a way left between them
    for x, y in ((25, 9), (24, 12), (23, 12), (22, 9), (16, 9), (15, 12), (14, 12), (11, 8),
                 (29, 13), (12, 11), (19, 9), (20, 9), (19, 8), (27, 13), (28, 13), (10, 11), (10, 12)):
        if c.open[y][x]:
            c.put(x, y, T["rubble"])
    for x, y in ((23, 8), (17, 12), (13, 9), (30, 10)):
        if c.open[y][x]:
            c.put(x, y, T["beam"])
    c.face_theme = [T["face_shored"]]
    c.scatter([T["stones"], T["pebbles"], T["floor_gravel"], T["floor_cracked"]], 14)
    c.floor_variety(0.1)
    return c


def cave2_1():
    """The old mine: rails run from the stair down through a shored working past an ore cart and
    lantern posts, and on west."""
    c = Cave("Cave2_1", 36, 24, 21)
    c.tunnel([(28.5, 3), (28.5, 8)], 3.0)
    c.hall(24, 11.5, 9, 4.5, 0.12)
    c.tunnel([(16, 12), (10, 14), (4, 16), (0, 16.5)], 3.2, 0.4)
    c.hall(14, 19, 5, 2.6, 0.15)
    c.tunnel([(14, 16), (14, 18)], 2.4)
    c.smooth()
    c.fill(26, 0, 30, 2)
    c.face_tiles[(28, 2)] = T["stairs_up"]
    c.open[2][28] = True
    c.area("gate_up", 28, 2, 28, 2)
    c.area("gate_w", 0, 16, 0, 17)
    c.point("start_up", 28, 3)
    c.point("start_w", 1, 16)
    c.point("slime_a_e", 26, 14)
    c.point("slime_a_n", 18, 9)
    c.point("eye_a", 22, 10)
    # the rails: down from the stair, across the working, out west
    for y in range(5, 13):
        c.put(28, y, T["rails_ns"])
    for x in range(3, 28):
        if c.open[12][x] and (x, 12) not in c.middle:
            c.put(x, 12, T["rails_we"])
    c.on_rails(20, 12, T["cart"])
    for x, y in ((31, 9), (17, 10), (8, 13), (31, 14)):
        if c.open[y][x]:
            c.put(x, y, T["lantern"])
    for x, y in ((16, 19), (11, 18), (12, 20)):
        c.put(x, y, T["crates"])
    c.face_theme = [T["face_shored"], T["face_shored"], T["face_violet"]]
    c.scatter([T["stones"], T["pebbles"], T["floor_gravel"]], 10)
    c.floor_variety(0.1)
    return c


def cave2_2():
    """The chasm: a crossroads split by a bottomless rift; two plank bridges carry the ways from
    the east and the north across to the west."""
    c = Cave("Cave2_2", 36, 26, 22)
    c.hall(18, 13, 13, 9, 0.12)
    c.tunnel([(28, 14), (36, 14)], 3.2)
    c.tunnel([(22, 0), (22, 5)], 3.0)
    c.tunnel([(7, 17), (3, 20), (0, 20.5)], 2.8)
    c.smooth()
    # the rift runs north to south through the hall: only the bridges join its two sides
    rift = []
    for y in range(c.h):
        mid = 14.0 if y < 13 else 13.0
        half = 2.3
        for x in range(c.w):
            if abs(x + 0.5 - mid) <= half:
                rift.append((x, y))
    c.pit(rift)
    bridges = []
    for y in (9, 17):
        for x in range(c.w):
            if c.open[y][x] and c.ground[y][x] == PIT:
                c.ground[y][x] = FLOOR
                c.ground_tile[(x, y)] = T["bridge_we"]
                bridges.append((x, y))
    c.chasm_walls()
    c.area("gate_e", 35, 13, 35, 15)
    c.area("gate_w", 0, 20, 0, 21)
    c.area("gate_n", 21, 0, 22, 0)
    c.point("start_n", 21, 1)
    c.point("start_e", 34, 14)
    c.point("start_w", 1, 20)
    c.point("slime_a_c", 24, 9)
    c.point("eye_a_s", 9, 14)
    c.point("slime_a_w", 6, 18)
    c.point("eye_a_n", 24, 5)
    c.put(27, 19, T["stalagmite"])
    c.put(9, 8, T["stalagmite"])
    c.put(28, 8, T["boulder"])
    c.face_theme = [T["face_seam"]]
    c.scatter([T["stones"], T["pebbles"], T["bones"]], 8, avoid=bridges)
    c.floor_variety(0.1)
    return c


def cave2_3():
    """The glow grotto: a damp loop round a rock island, lit by mushrooms, water seeping down its
    walls; both ways lead back east."""
    c = Cave("Cave2_3", 30, 24, 23)
    c.hall(13, 12, 10, 8.5, 0.14)
    c.tunnel([(20, 6), (25, 5), (30, 5)], 2.8)
    c.tunnel([(20, 18), (25, 20), (30, 20)], 2.8)
    c.smooth()
    c.fill(10, 9, 15, 13)
    c.hall(12.5, 11.5, 3.4, 2.6, 0.2)
    for y in range(c.h):
        for x in range(c.w):
            if 9 <= x <= 16 and 8 <= y <= 14:
                c.open[y][x] = not (((x + 0.5 - 12.8) / 3.9) ** 2 + ((y + 0.5 - 11.2) / 3.0) ** 2 <= 1)
                if not (4 <= x <= 22 and 4 <= y <= 20):
                    pass
    c.area("gate_n", 29, 4, 29, 5)
    c.area("gate_s", 29, 19, 29, 20)
    c.point("start_n", 28, 5)
    c.point("start_s", 28, 20)
    c.point("eye_a_c", 13, 17)
    c.point("eye_a_w", 5, 12)
    c.point("slime_a_e", 21, 12)
    c.point("slime_a_n", 14, 5)
    for x, y in ((7, 7), (18, 8), (6, 16), (19, 16), (9, 18), (16, 6), (4, 10), (22, 14), (10, 6), (17, 19),
                 (8, 8), (17, 15), (9, 15), (16, 8), (3, 13), (12, 19), (21, 9), (5, 17)):
        if c.open[y][x]:
            c.put(x, y, T["mushrooms"])
    c.face_theme = [T["face_seam"], T["face_roots2"]]
    for (mx, my), t in list(c.middle.items()):
        if t == T["mushrooms"]:
            for j in (-1, 0, 1):
                for i in (-1, 0, 1):
                    if c.inside(mx + i, my + j) and c.open[my + j][mx + i] and c.rng.random() < 0.6:
                        c.ground_tile[(mx + i, my + j)] = T["spore_floor"]
    c.scatter([T["floor_damp"], T["floor_damp"], T["pebbles"]], 16)
    c.floor_variety(0.08)
    return c


def cave2_4():
    """The stalagmite hall: a wide vault where pillars of rock stand in rows like a stone wood;
    ways out west, east and south."""
    c = Cave("Cave2_4", 38, 28, 24)
    c.hall(19, 13, 14, 9.5, 0.2)
    c.tunnel([(6, 9), (0, 8.5)], 3.0)
    c.tunnel([(31, 12), (38, 12)], 3.2)
    c.tunnel([(18, 20), (17.5, 28)], 3.0)
    c.smooth()
    c.area("gate_s", 17, 27, 18, 27)
    c.area("gate_w", 0, 8, 0, 9)
    c.area("gate_e", 37, 11, 37, 13)
    c.point("start_s", 17, 26)
    c.point("start_w", 1, 8)
    c.point("start_e", 36, 12)
    c.point("eye_a", 25, 9)
    c.point("slime_a_n", 15, 6)
    c.point("slime_a_e", 30, 12)
    # pillars where stalactites met stalagmites, thickest in the middle of the vault, none in
    # the straight ways between the three mouths
    taken = set()
    keep = ({(x, y) for x in range(0, 9) for y in (8, 9)} | {(x, y) for x in range(29, 38) for y in (11, 12, 13)}
            | {(x, y) for x in (17, 18) for y in range(19, 28)})
    for gy in range(5, 23, 3):
        for gx in range(6 + (gy % 2) * 2, 34, 4):
            x, y = gx + c.rng.randint(-1, 1), gy + c.rng.randint(-1, 1)
            if (x, y) in keep or (x, y - 1) in keep or not (c.open[y][x] and c.open[y - 1][x]):
                continue
            centre = ((x - 19) / 13) ** 2 + ((y - 13) / 9) ** 2
            r = c.rng.random()
            if r < 0.8 - 0.3 * centre:
                if c.tall(x, y, T["column_top"], T["column_base"]):
                    taken.add((x, y))
            elif r < 0.95:
                if c.put(x, y, T["stalagmite"]):
                    taken.add((x, y))
    for x, y in ((11, 10), (23, 14), (14, 17), (27, 17), (20, 5), (9, 14), (29, 7), (25, 20), (12, 19)):
        if c.open[y][x] and (x, y) not in taken and (x, y) not in keep:
            c.put(x, y, T["stalagmite"])
    c.scatter([T["stones"], T["pebbles"]], 8)
    c.floor_variety(0.1)
    return c


def cave2_5():
    """The crystal grotto: the rock opens into a hall grown with crystals, blue and violet, the
    tallest round a ledge at the far end where the treasure lies; a ladder leads down."""
    c = Cave("Cave2_5", 34, 24, 25)
    c.tunnel([(0, 5.5), (6, 6), (10, 9)], 2.8)
    c.hall(16, 12, 9, 7, 0.15)
    c.hall(6.5, 16, 4, 3.2, 0.12)
    c.tunnel([(9, 15), (12, 14)], 2.6)
    c.tunnel([(24, 14), (28, 17)], 2.6)
    c.hall(28.5, 18, 3.5, 2.6, 0.12)
    c.smooth()
    c.sand(6.5, 16, 2.2, 1.6)
    c.area("gate_w", 0, 5, 0, 6)
    c.area("gate_down", 29, 17, 29, 17)
    c.point("start_w", 1, 5)
    c.point("start_down", 28, 18)
    c.point("slime_a_n", 13, 8)
    c.point("slime_a_e", 22, 12)
    c.point("eye_a", 16, 16)
    c.point("item", 5, 16)
    c.put(29, 17, T["hole"])
    for x, y in ((3, 14), (8, 14), (4, 18), (9, 17)):
        if c.open[y][x] and c.open[y - 1][x]:
            c.tall(x, y, T["tall_crystal"], T["tall_crystal_base"])
    for x, y in ((11, 8), (20, 7), (24, 10), (9, 12), (19, 17), (14, 18), (23, 16), (17, 9), (12, 15)):
        if c.open[y][x]:
            c.put(x, y, T["blue"] if (x + y) % 2 else T["violet"])
    # the heart of the grotto: a giant crystal, the floor round it shining
    for i in range(2):
        c.put(16 + i, 12, T["giant_base"] + i)
        c.upper[(16 + i, 11)] = T["giant_top"] + i
    for y in range(c.h):
        for x in range(c.w):
            if c.open[y][x] and (x - 16.5) ** 2 + ((y - 12) * 1.3) ** 2 < c.rng.uniform(6, 22) and (x, y) not in c.middle:
                c.ground_tile[(x, y)] = T["lit_floor"]
    for x, y in ((15, 14), (19, 10), (13, 11)):
        if c.open[y][x] and c.open[y - 1][x]:
            c.tall(x, y, T["tall_crystal"], T["tall_crystal_base"])
    c.scatter([T["shards"]], 10)
    c.face_theme = [T["face_blue"], T["face_violet"]]
    c.scatter([T["pebbles"], T["stones"]], 6)
    c.floor_variety(0.08)
    return c


def cave3_1():
    """The antechamber: the keeper's paved way runs from the stair through the hall to its door
    in the west, between tall crystals; cogwheels and hour plates lie where they fell from its
    works, by a broken hourglass. A healing spring in a quiet niche, the warp pad mid-hall."""
    c = Cave("Cave3_1", 32, 30, 31)
    c.tunnel([(25.5, 3), (25, 8)], 3.0)
    c.hall(18, 13, 10, 6.5, 0.14)
    c.tunnel([(22, 18), (26, 22), (27, 24)], 2.8)
    c.hall(27, 24.5, 3.4, 2.6, 0.1)
    c.tunnel([(13, 18), (9, 22), (6, 23.5)], 3.0)
    c.tunnel([(8, 23.5), (0, 23.5)], 4.4, 0.6)
    c.rect(0, 22, 3, 25)
    c.tunnel([(24, 8), (29, 5)], 2.4)
    c.hall(29, 5, 2.2, 2, 0.1)
    # the west wall: a bay and a shoulder of rock, so it does not step evenly down
    c.bay(8.4, 9.6, 1.8, 2.0)
    c.bay(7.2, 15.4, 1.5, 1.6)
    c.outcrop([(9, 13), (8, 12)])
    c.smooth()
    c.fill(23, 0, 27, 2)
    c.face_tiles[(25, 2)] = T["stairs_up"]
    c.open[2][25] = True
    c.area("gate_up", 25, 2, 25, 2)
    c.area("gate_w", 0, 22, 0, 25)
    c.area("warp_rect", 15, 13, 15, 13)
    c.area("warp_help", 13, 11, 17, 15)
    c.point("start_up", 25, 3)
    c.point("start_w", 1, 24)
    c.point("start_warp", 19, 13)
    c.point("warp_object", 15, 13)
    c.point("heal", 27, 24)
    c.point("item", 29, 5)
    c.point("slime_a_w", 8, 14)
    c.point("eye_a_s", 10, 22)
    c.point("eye_a_e", 24, 16)
    c.point("slime_a_n", 14, 8)
    # the paved way: down from the stair, across the hall and out to the keeper's door
    c.paved_way([(25.5, 3.5), (25.0, 9.5), (21.0, 12.5), (14.5, 16.5), (10.0, 21.0), (5.0, 23.5), (0.0, 23.5)], 0.75, 1.0)
    for x in (3, 6):
        for y in (22, 25):
            if c.open[y][x] and c.open[y - 1][x]:
                c.tall(x, y, T["tall_crystal"], T["tall_crystal_base"])
    # what fell from the works
    for x, y in ((11, 11), (21, 10), (17, 17), (27, 15)):
        c.put(x, y, T["cogs"])
    for x, y in ((10, 10), (26, 11)):
        c.put(x, y, T["great_cog"])
    c.put(12, 16, T["hourglass"])
    for x, y, t in ((11, 18, "hour"), (14, 19, "quarter"), (8, 18, "hour"), (22, 8, "hour")):
        c.put(x, y, T[t])
    for x, y in ((29, 23), (25, 26), (28, 4)):
        if c.open[y][x]:
            c.put(x, y, T["mushrooms"])
    c.face_theme = [T["face_violet"], T["face_blue"]]
    c.scatter([T["stones"], T["pebbles"]], 6, avoid=[(x, y) for x in range(0, 8) for y in range(21, 27)])
    c.floor_variety(0.08)
    return c


def cave3_2():
    """The keeper's hall: a round arena with a stopped dial in its floor, ringed by columns of
    rock; the only way is the passage from the east."""
    c = Cave("Cave3_2", 28, 20, 32)
    c.hall(12.5, 10, 10, 7.6, 0.06)
    c.tunnel([(21, 9.5), (28, 9.5)], 2.6, 0.2)
    c.smooth()
    c.area("gate_e", 27, 9, 27, 10)
    c.point("start_e", 26, 9)
    c.point("time_a", 11, 9)
    for i in range(3):
        for j in range(3):
            c.ground_tile[(11 + i, 9 + j)] = T["dial"] + i + 8 * j
    # the hours, set round the dial in plates: the arena floor is the clock's face
    for k in range(12):
        a = k / 12 * 6.2831853 - 1.5708
        x, y = int(math.floor(12.5 + 5.6 * math.cos(a))), int(math.floor(10.0 + 4.6 * math.sin(a)))
        if c.open[y][x] and (x, y) not in c.ground_tile:
            c.put(x, y, T["quarter"] if k % 3 == 0 else T["hour"])
    # and columns round the wall, out of the fight's way
    for k in range(12):
        a = k / 12 * 6.2831853 + 0.26
        x, y = int(round(12.5 + 9.0 * math.cos(a) - 0.5)), int(round(10 + 6.6 * math.sin(a) - 0.5))
        if c.open[y][x] and c.open[y - 1][x] and abs(y - 9.5) > 1.5:
            c.tall(x, y, T["column_top"], T["column_base"])
    c.face_theme = [T["face_violet"]]
    c.floor_variety(0.06)
    return c


def main():
    for build in (cave1_1, cave1_2, cave2_1, cave2_2, cave2_3, cave2_4, cave2_5, cave3_1, cave3_2):
        build().write()


if __name__ == "__main__":
    main()

// Tileset 3: the caves: rock walls seen from above and from the front, openings and stairs,
// stalagmites, boulders and glowing crystals.
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

const Pixel ink = hex(0x120e16);

template <class F> Art full(F f)
{
  Art a(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) a.put(x, y, f(x, y));
  return a;
}

Pixel rockTop(int x, int y)
{
  float n = tiledNoise(float(x), float(y), 32, 4, 401);
  Pixel c = n < 0.45f ? hex(0x221c26) : hex(0x2a2230);
  if (chance(x, y, 402) < 0.04f) c = hex(0x3a3040);
  return c;
}

// The top of a rock mass: lumps embossed by light from the top left, so that rock standing in
// a hall reads as rock and not as a hole.
Pixel rockMassPixel(int x, int y)
{
  float here = tiledNoise(float(x), float(y), 32, 8, 405);
  float lit = tiledNoise(float(x - 1), float(y - 1), 32, 8, 405);
  Pixel c = hex(0x2c2432);
  if (lit > here + 0.035f) c = hex(0x3a3042);
  else if (here > lit + 0.035f) c = hex(0x1e1824);
  if (chance(x, y, 406) < 0.03f) c = hex(0x463a4e);
  return c;
}

// A cliff face seen from the front, lit from above: a bright lip, then upright facets of rock
// that darken towards the foot. depth counts pixels down from the lip, height is the whole face.
Pixel cliffPixel(int x, int depth, int height, int seed = 0)
{
  x &= 31;
  if (depth < 2) return depth == 0 ? hex(0x8a7a86) : hex(0x6e5e6a);
  if (depth >= height - 1) return hex(0x1a141e);
  // Facets 5 to 9 pixels wide, the same every 32 pixels so faces join across cells.
  int start = 0, width = 7;
  for (int f = 0; start < 32; f++) {
    width = 5 + int(hashOf(f, seed, 431) % 5);
    if (x < start + width || start + width >= 32) break;
    start += width;
  }
  int across = x - start;
  float t = float(depth) / float(height);
  Pixel c = mixPixel(hex(0x66566a), hex(0x352a38), t);
  if (across == 0) c = mixPixel(hex(0x86768a), hex(0x4a3e4e), t);
  else if (across == width - 1 || x == 31) c = mixPixel(hex(0x3a2e3e), hex(0x221a26), t);
  // Ledges across the facets, broken at each crack.
  int ledge = (depth + int(hashOf(start, 1 + seed, 432) % 6)) % 9;
  if (ledge == 0 && across > 0) c = lighten(c, 0.12f);
  if (ledge == 1 && across > 0) c = darken(c, 0.18f);
  if (chance(x, depth, 433) < 0.03f) c = lighten(c, 0.2f);
  return c;
}

// The old whole-cell face: a lip of rock top, then the cliff down to the cell's foot.
Pixel rockFace(int x, int y)
{
  if (y < 6) return rockTop(x, y);
  return cliffPixel(x, y - 6, 26);
}

void crystal(Art& a, int x, int y, int height, Pixel light, Pixel mid, Pixel dark)
{
  for (int j = 0; j < height; j++) {
    int half = std::max(1, (height - j) * 3 / height + 1);
    if (j < 3) half = j + 1;
    for (int i = -half; i <= half; i++) a.put(x + i, y - height + j, i < 0 ? light : i == 0 ? mid : dark);
  }
}

Art crystals(Pixel light, Pixel mid, Pixel dark)
{
  Art a(32, 32);
  crystal(a, 11, 28, 18, light, mid, dark);
  crystal(a, 19, 28, 24, light, mid, dark);
  crystal(a, 25, 28, 12, light, mid, dark);
  crystal(a, 6, 28, 9, light, mid, dark);
  a.outline(ink);
  return a;
}

Art bigCrystal()
{
  Art a(32, 64);
  crystal(a, 16, 60, 56, hex(0xd8f4ff), hex(0x80d0f0), hex(0x3a8ac0));
  crystal(a, 8, 60, 26, hex(0xd8f4ff), hex(0x80d0f0), hex(0x3a8ac0));
  crystal(a, 24, 60, 34, hex(0xd8f4ff), hex(0x80d0f0), hex(0x3a8ac0));
  a.outline(ink);
  return a;
}

Art stalagmite()
{
  Art a(32, 32);
  for (int j = 0; j < 26; j++) {
    int half = 1 + j * 9 / 26;
    for (int i = -half; i <= half; i++) a.put(16 + i, 3 + j, i < -half / 2 ? hex(0x7e6e78) : i > half / 2 ? hex(0x403440) : hex(0x5e4e5a));
  }
  a.rect(5, 28, 22, 2, hex(0x403440));
  a.outline(ink);
  return a;
}

Art caveBoulder()
{
  Art a(32, 32);
  a.ellipse(16, 18, 14, 11, hex(0x5e4e5a));
  a.shadeBall(14, 15, 14, hex(0x7e6e78), hex(0x3a2e38), 8);
  a.line(9, 19, 14, 16, hex(0x3a2e38));
  a.outline(ink);
  return a;
}

Art stones()
{
  Art a(32, 32);
  for (auto [x, y, r] : {std::tuple{8, 12, 3}, {22, 9, 2}, {15, 22, 3}, {26, 24, 2}}) a.ellipse(x, y, r + 0.5f, r, hex(0x6e5e6a));
  a.outline(hex(0x2a2230));
  return a;
}

Art glowMushrooms()
{
  Art a(32, 32);
  for (auto [x, y] : {std::pair{10, 18}, {19, 24}, {22, 13}}) {
    a.rect(x - 1, y, 2, 5, hex(0xc8d0e0));
    a.ellipse(x, y, 4.5f, 3, hex(0x5ae0c8));
    a.put(x - 1, y - 1, hex(0xd8fff4));
  }
  a.outline(ink);
  return a;
}

Art bones()
{
  Art a(32, 32);
  a.line(6, 20, 20, 14, hex(0xe8e0cc));
  a.line(6, 21, 20, 15, hex(0xe8e0cc));
  a.ellipse(6, 20, 2.5f, 2.5f, hex(0xe8e0cc));
  a.ellipse(20, 14, 2.5f, 2.5f, hex(0xe8e0cc));
  a.ellipse(24, 22, 4, 3.5f, hex(0xe8e0cc));
  a.put(23, 22, ink);
  a.put(25, 22, ink);
  a.outline(hex(0x2a2230));
  return a;
}

// The rock edge set. A rock cell's tile follows from which of its eight neighbours are open
// (not rock): bit 1 north, 2 east, 4 south, 8 west, 16 north-east, 32 south-east, 64 south-west,
// 128 north-west. A corner bit counts only where both sides next to it are rock, which leaves 47
// masks; the tile of a mask is rockEdgeFirst plus its place among them in ascending order (the
// cave map generator numbers them the same way).
const int rockEdgeFirst = 72;
const int sideBits[4][3] = {{1, 2, 16}, {4, 2, 32}, {4, 8, 64}, {1, 8, 128}}; // vertical, horizontal, corner

int reducedMask(int m)
{
  for (const auto& c : sideBits)
    if (m & (c[0] | c[1])) m &= ~c[2];
  return m;
}

std::vector<int> rockEdgeMasks()
{
  std::vector<int> masks;
  for (int m = 0; m < 256; m++)
    if (reducedMask(m) == m) masks.push_back(m);
  return masks;
}

const float rimInset = 4.0f, outerRound = 10.0f, faceHeight = 26.0f, chamfer = 26.0f;

float lumpy(int x, int y) { return (tiledNoise(float(x), float(y), 32, 4, 441) - 0.5f) * 2.5f; }

// Distance from pixel (x, y) into the rock of one quarter of a cell with open mask m.
float quarterRockDistance(int m, int x, int y)
{
  bool right = x >= 16, bottom = y >= 16;
  bool vertical = m & (bottom ? 4 : 1), horizontal = m & (right ? 2 : 8);
  bool corner = m & (bottom ? (right ? 32 : 64) : (right ? 16 : 128));
  float u = float(right ? 31 - x : x), v = float(bottom ? 31 - y : y);
  float a = u + 0.5f - rimInset - 2.0f * borderWobble(float(y), 3) + lumpy(x, y);
  float b = v + 0.5f - rimInset - 2.0f * borderWobble(float(x), 5) + lumpy(x, y);
  if (vertical && horizontal) {
    // A corner open on both sides is cut across at 45 degrees, so that a staircase of such
    // corners reads as one slanting wall of rock; the cut's ends are rounded a little.
    float cut = (a + b - chamfer) * 0.7071f;
    float d = std::min(std::min(a, b), cut);
    if (a < outerRound && b < outerRound) d = std::min(d, outerRound - std::hypot(outerRound - a, outerRound - b));
    return d;
  }
  if (vertical) return b;
  if (horizontal) return a;
  // Floor touching only at the corner: a small triangle of floor whose slant joins the slanting
  // rims of the cells beside it (see slantedRimDistance), so a one-cell staircase of rock is
  // one straight slope and not a row of notches.
  if (corner) return (a + b + rimInset) * 0.7071f;
  return 99.0f;
}

// A rock cell open on one side of each pair only (north or south, and east or west) is cut across
// the whole cell from the corner of its rock side to the far corner, meeting the rims of straight
// edges and of further slanted cells at the same height on every border, so that a staircase of
// rock is one straight slope. Where the open sides lie is given back.
bool slantsAcross(int m, bool& towardsEast, bool& towardsSouth)
{
  if (((m & 1) != 0) == ((m & 4) != 0) || ((m & 2) != 0) == ((m & 8) != 0)) return false;
  towardsEast = m & 2;
  towardsSouth = m & 4;
  return true;
}

// Distance into the rock of a slanted cell; times sqrt 2 it is the height above the slanted foot.
float slantedRimDistance(bool towardsEast, bool towardsSouth, int x, int y)
{
  // Pixel edges: X across from the rock side, Y away from the open side; the rim runs from
  // (0, inset) to (32 - inset, 32).
  float X = towardsEast ? float(x) + 0.5f : 31.5f - float(x), Y = towardsSouth ? 31.5f - float(y) : float(y) + 0.5f;
  // The wobble slides from the top or bottom rim's (which follows x) to the side rim's (which follows y).
  float t = std::clamp(X / 32.0f, 0.0f, 1.0f);
  float wobble = (1.0f - t) * borderWobble(float(x), 5) + t * borderWobble(float(y), 3);
  return (Y - X - rimInset - 2.0f * wobble + lumpy(x, y)) * 0.7071f;
}

// Distance from pixel (x, y) into the rock of a cell with open mask m; below 0 is open floor.
float rockDistance(int m, int x, int y)
{
  bool towardsEast = false, towardsSouth = false;
  if (!slantsAcross(m, towardsEast, towardsSouth)) return quarterRockDistance(m, x, y);
  // The open corner quarter is wholly the slant's; the other three keep any floor at their corners.
  bool openQuarter = (y >= 16) == towardsSouth && (x >= 16) == towardsEast;
  float d = slantedRimDistance(towardsEast, towardsSouth, x, y);
  return openQuarter ? d : std::min(d, quarterRockDistance(m, x, y));
}

// Height of pixel (x, y) above the foot of the cliff of a cell open to the south.
float heightAboveFoot(int m, int x, int y)
{
  bool towardsEast = false, towardsSouth = false;
  if (slantsAcross(m, towardsEast, towardsSouth)) return slantedRimDistance(towardsEast, towardsSouth, x, y) * 1.4142f;
  return (31 - y) + 0.5f - rimInset - 2.0f * borderWobble(float(x), 5) + lumpy(x, y);
}

// One pixel of rock with open mask m: clear over the floor, an inked rim, the dark top (deeper
// away from the rim), and where the south is open a cliff face above the floor.
Pixel rockEdgePixel(int m, int x, int y, int seed = 0)
{
  float d = rockDistance(m, x, y);
  if (d < 0) return clearPixel;
  if (m & 4) {
    float fromFoot = heightAboveFoot(m, x, y);
    if (fromFoot < faceHeight) {
      if (d < 1.2f) return ink;
      return cliffPixel(x, int(faceHeight - fromFoot), int(faceHeight), seed);
    }
  }
  if (d < 1.2f) return ink;
  if (d < 3.0f) return hex(0x4e4252);
  if (d < 5.0f) return hex(0x3a3040);
  // The rock darkens within the quarter next to its rim, so that it is even wherever the rims turn.
  return mixPixel(rockMassPixel(x, y), hex(0x140f18), std::clamp((d - 4.0f) / 8.0f, 0.0f, 1.0f) * 0.7f);
}

Art rockEdge(int m, int seed = 0)
{
  Art a(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) a.put(x, y, rockEdgePixel(m, x, y, seed));
  return a;
}

std::string rockEdgeName(int m)
{
  static const char* names[8] = {"N", "E", "S", "W", "NE", "SE", "SW", "NW"};
  std::string open;
  for (int i = 0; i < 8; i++)
    if (m & (1 << i)) open += std::string(open.empty() ? "" : " ") + names[i];
  return m == 0 ? "rock, closed all round" : "rock edge, open " + open;
}

// A wide prism of crystal standing on (cx, base): a pointed head, then straight faces.
void prism(Art& a, int cx, int base, int height, int half, Pixel light, Pixel mid, Pixel dark)
{
  for (int j = 0; j < height; j++) {
    int w = std::min(half, 1 + j * half / std::max(1, half + 2));
    for (int i = -w; i <= w; i++) {
      Pixel c = i < -w / 3 ? light : i > w / 3 ? dark : mid;
      if (i == -w / 3 - 1 && j > 2) c = lighten(light, 0.3f);
      a.put(cx + i, base - height + j, c);
    }
  }
}

Art giantCrystal()
{
  Art a(64, 64);
  const Pixel light = hex(0xd8f4ff), mid = hex(0x80d0f0), dark = hex(0x3a8ac0);
  const Pixel vlight = hex(0xe8d4ff), vmid = hex(0xb48af0), vdark = hex(0x6a4ab0);
  prism(a, 11, 61, 34, 7, vlight, vmid, vdark);
  prism(a, 53, 59, 38, 7, vlight, vmid, vdark);
  prism(a, 23, 62, 52, 10, light, mid, dark);
  prism(a, 41, 62, 62, 11, light, mid, dark);
  prism(a, 32, 63, 28, 7, vlight, vmid, vdark);
  a.outline(ink);
  return a;
}

Art crystalShards()
{
  Art a(32, 32);
  prism(a, 9, 24, 7, 2, hex(0xd8f4ff), hex(0x80d0f0), hex(0x3a8ac0));
  prism(a, 21, 17, 5, 1, hex(0xe8d4ff), hex(0xb48af0), hex(0x6a4ab0));
  prism(a, 24, 27, 6, 2, hex(0xd8f4ff), hex(0x80d0f0), hex(0x3a8ac0));
  a.outline(ink);
  return a;
}

// Floor in the glow of crystals: the cave floor strewn with glinting grit.
Pixel crystalLitFloor(int x, int y)
{
  Pixel c = caveFloorPixel(x, y);
  float r = chance(x, y, 501);
  if (r < 0.015f) c = hex(0xb8e8ff);
  else if (r < 0.025f) c = hex(0xd0b8ff);
  else if (r < 0.05f) c = hex(0x5a6a8a);
  return c;
}

// Floor round glowing mushrooms: spores and a green-blue sheen on the stone.
Pixel sporeLitFloor(int x, int y)
{
  Pixel c = caveFloorPixel(x, y);
  float r = chance(x, y, 511);
  if (r < 0.02f) c = hex(0x8af0d8);
  else if (r < 0.06f) c = hex(0x3e5a5a);
  return c;
}

// The far wall of a chasm, seen over its northern lip: rock falling away into the dark.
Pixel chasmWallPixel(int x, int y)
{
  float lip = 6.0f + 1.5f * borderWobble(float(x), 9);
  if (float(y) < lip) return clearPixel;
  int depth = int(float(y) - lip);
  if (depth == 0) return hex(0x75677a);
  Pixel c = cliffPixel(x, depth + 1, 30);
  return mixPixel(c, hex(0x060508), std::clamp(float(depth) / 24.0f, 0.0f, 1.0f));
}

// The upper tier of a two-cell cliff, standing in the rock cell above a plain stretch of face:
// its foot meets the lower tier's lip as a ledge. An end slopes down towards the side where the
// tall cliff stops (1 left, 2 right, 3 both).
Pixel upperCliffPixel(int end, int x, int y)
{
  float top = 9.0f + 1.5f * borderWobble(float(x), 7);
  if ((end & 1) && x < 14) top = std::max(top, 9.0f + float(14 - x) * 1.3f);
  if ((end & 2) && x > 17) top = std::max(top, 9.0f + float(x - 17) * 1.3f);
  if (float(y) < top) return mixPixel(rockMassPixel(x, y), hex(0x140f18), 0.45f);
  int depth = int(float(y) - top);
  if (depth < 2) return depth == 0 ? ink : hex(0x8a7a86);
  return cliffPixel(x, depth - 1, 30 + 4);
}

// Things set into a plain stretch of cliff (the edge tile open to the south only).
Art faceWith(int kind)
{
  Art a = rockEdge(4);
  switch (kind) {
  case 0: a.paste(crystals(hex(0xd8f4ff), hex(0x80d0f0), hex(0x3a8ac0)), 0, 0); break;
  case 1: a.paste(crystals(hex(0xe8d4ff), hex(0xb48af0), hex(0x6a4ab0)), 0, 0); break;
  case 2:
    for (int x = 0; x < 32; x++) {
      if ((x * 7) % 11 > 2) continue;
      int len = 6 + int(hashOf(x, 0, 451) % 14);
      for (int y = 8; y < 8 + len && y < 28; y++) a.putIfSolid(x, y, (y + x) % 5 ? hex(0x3a6a3a) : hex(0x5a8a4a));
    }
    break;
  case 3: // shoring of an old mine: two posts and a lintel
    a.rect(4, 8, 24, 4, hex(0x7a5432));
    a.rect(4, 8, 24, 1, hex(0xa87a4a));
    a.rect(5, 12, 4, 17, hex(0x6a4628));
    a.rect(23, 12, 4, 17, hex(0x6a4628));
    a.rect(5, 12, 1, 17, hex(0x946a40));
    a.rect(23, 12, 1, 17, hex(0x946a40));
    a.rect(10, 12, 12, 16, hex(0x0c0a0e));
    break;
  default: // a seam of water running down the rock
    for (int y = 9; y < 28; y++)
      for (int x = 14; x < 18 + (y > 20); x++) a.putIfSolid(x + (y / 7) % 2, y, (x + y) % 4 ? hex(0x2c4a5e) : hex(0x6aa0be));
    break;
  }
  return a;
}

// Floor cells on the same ground as the autotile cave floor: along their borders they match it
// pixel for pixel, inside they follow noise of their own, so a floor strewn with them shows no
// repeat; some carry a little something.
Pixel floorVariant(int kind, int x, int y)
{
  Pixel c = caveFloorPixel(x, y);
  float edge = float(std::min(std::min(x, 31 - x), std::min(y, 31 - y)));
  float inside = std::clamp((edge - 1.0f) / 6.0f, 0.0f, 1.0f);
  float own = tiledNoise(float(x), float(y), 32, 4, 461 + kind);
  if (chance(x, y, 466 + kind) > inside) return c;
  c = own < 0.4f ? hex(0x3a3040) : own < 0.72f ? hex(0x4a3e4e) : hex(0x544656);
  if (chance(x, y, 467 + kind) < 0.035f) c = hex(0x6e6070);
  float n = tiledNoise(float(x), float(y), 32, 2, 471 + kind);
  switch (kind) {
  case 0: // a worn, paler patch
    if (n * inside > 0.5f) c = lighten(c, 0.08f);
    break;
  case 1: // a damp, darker patch with a glint of water
    if (n * inside > 0.45f) c = (chance(x, y, 462) < 0.05f) ? hex(0x4e6a80) : hex(0x30283a);
    break;
  case 2: { // a crack
    int cy = 16 + int(4.0f * std::sin(float(x) * 0.45f)) + int(hashOf(x / 6, 0, 463) % 3);
    if (x > 4 && x < 28 && (y == cy || (y == cy + 1 && x % 3 == 0))) c = hex(0x1e1824);
    break;
  }
  case 3: // gravel
    if (chance(x, y, 464) < 0.10f * inside) c = chance(x, y, 465) < 0.5f ? hex(0x6e6070) : hex(0x2a2230);
    break;
  default: break;
  }
  return c;
}

Art pebbles()
{
  Art a(32, 32);
  for (auto [x, y, r] : {std::tuple{9, 20, 2}, {13, 22, 1}, {21, 11, 2}, {24, 14, 1}, {17, 25, 1}}) a.ellipse(x, y, r + 0.5f, r, hex(0x6e5e6a));
  a.outline(hex(0x2a2230));
  return a;
}

Art rubble()
{
  Art a(32, 32);
  for (auto [x, y, r] : {std::tuple{10, 20, 8}, {22, 22, 7}, {16, 12, 7}, {26, 12, 4}, {6, 10, 4}}) {
    a.ellipse(float(x), float(y), r + 1.0f, float(r), hex(0x5e4e5a));
    a.shadeBall(float(x) - 2, float(y) - 2, float(r) + 1, hex(0x7e6e78), hex(0x3a2e38), x);
  }
  a.outline(ink);
  return a;
}

Art fallenBeam()
{
  Art a(32, 32);
  for (int i = 0; i < 30; i++)
    for (int w = -3; w <= 3; w++) a.put(1 + i, 24 - i * 14 / 30 + w, w < -1 ? hex(0xa87a4a) : w > 1 ? hex(0x5a3a20) : hex(0x7a5432));
  a.paste(rubble(), 0, 6);
  Art clipped(32, 32);
  clipped.paste(a, 0, 0);
  clipped.outline(ink);
  return clipped;
}

Art rails(bool across)
{
  Art a(32, 32);
  for (int i = 0; i < 32; i += 8)
    for (int t = 0; t < 5; t++)
      for (int w = 3; w < 29; w++) {
        Pixel c = t == 0 ? hex(0x8a6440) : t == 4 ? hex(0x4a321e) : hex(0x6e4e30);
        if (across) a.put(i + 1 + t, w, c); else a.put(w, i + 1 + t, c);
      }
  for (int l : {8, 23})
    for (int s = 0; s < 32; s++) {
      if (across) { a.put(s, l, hex(0xb0b0b8)); a.put(s, l + 1, hex(0x5a5a66)); }
      else { a.put(l, s, hex(0xb0b0b8)); a.put(l + 1, s, hex(0x5a5a66)); }
    }
  return a;
}

Art mineCart()
{
  Art a(32, 32);
  a.rect(3, 8, 26, 16, hex(0x6a4628));
  a.rect(3, 8, 26, 2, hex(0x9a9aa6));
  a.rect(3, 22, 26, 2, hex(0x5a5a66));
  for (int x = 7; x < 29; x += 7) a.rect(x, 10, 1, 12, hex(0x4a321e));
  a.ellipse(16, 9, 10, 3, hex(0x6e5e6a));
  a.shadeBall(14, 7, 9, hex(0x9a8aa0), hex(0x4a3e4e), 3);
  a.ellipse(8, 26, 3.5f, 3.5f, hex(0x2a2a30));
  a.ellipse(24, 26, 3.5f, 3.5f, hex(0x2a2a30));
  a.outline(ink);
  return a;
}

Art lanternPost()
{
  Art a(32, 32);
  a.rect(14, 8, 4, 22, hex(0x6a4628));
  a.rect(14, 8, 1, 22, hex(0x946a40));
  a.rect(10, 6, 12, 3, hex(0x7a5432));
  a.rect(18, 9, 6, 8, hex(0x3a3040));
  a.rect(19, 10, 4, 6, hex(0xffd27a));
  a.put(20, 11, hex(0xfff4c8));
  a.rect(10, 28, 12, 2, hex(0x403440));
  a.outline(ink);
  return a;
}

Art oreCrates()
{
  Art a(32, 32);
  a.rect(2, 12, 16, 16, hex(0x7a5432));
  a.rect(2, 12, 16, 2, hex(0xa87a4a));
  a.line(2, 14, 17, 27, hex(0x5a3a20));
  a.rect(16, 6, 14, 12, hex(0x6a4628));
  a.rect(16, 6, 14, 2, hex(0x946a40));
  for (auto [x, y] : {std::pair{20, 4}, {24, 5}, {27, 3}}) a.ellipse(float(x), float(y), 2.5f, 2, hex(0xb48af0));
  a.outline(ink);
  return a;
}

Art column()
{
  Art a(32, 64);
  for (int y = 0; y < 62; y++) {
    float waist = 7.0f + 3.0f * std::abs(float(y) - 30.0f) / 30.0f + (y > 54 ? float(y - 54) : 0.0f);
    for (int x = 0; x < 32; x++) {
      float dx = float(x) + 0.5f - 16.0f;
      if (std::abs(dx) > waist) continue;
      float t = dx / waist;
      Pixel c = t < -0.45f ? hex(0x86768a) : t > 0.45f ? hex(0x3a2e3e) : hex(0x5e4e5a);
      if ((y + int(hashOf(x / 3, 0, 471) % 5)) % 11 == 0) c = darken(c, 0.2f);
      a.put(x, y, c);
    }
  }
  a.outline(ink);
  return a;
}

Art bridge(bool across)
{
  Art a(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      int along = across ? x : y, side = across ? y : x;
      Pixel c = hex(0x060508);
      if (side >= 5 && side <= 26) {
        int plank = along % 8;
        c = plank == 7 ? hex(0x2a1a10) : (hashOf(along / 8, 0, 481) & 1) ? hex(0x8a6440) : hex(0x7a5432);
        if (plank == 0) c = lighten(c, 0.15f);
      }
      if (side == 4 || side == 27) c = hex(0xc8b08a);   // the ropes
      a.put(x, y, c);
    }
  return a;
}

// The stone plates that mark the hours round the dial, out on the arena floor.
Art hourPlate(bool quarter)
{
  Art a(32, 32);
  float r = quarter ? 11.0f : 8.0f;
  a.ellipse(16, 17, r + 0.5f, r * 0.75f, hex(0x625868));
  a.ellipse(16, 16, r - 1.0f, r * 0.75f - 1.5f, hex(0x6a6070));
  a.rect(15, 17 - int(r * 0.5f), 2, int(r), hex(0xd8c078));
  if (quarter) {
    a.ellipse(16, 16, 2.5f, 2.5f, hex(0x80d0f0));
    a.put(15, 15, hex(0xd8f4ff));
  }
  a.outline(hex(0x2a2230));
  return a;
}

// A dial inlaid in the floor of the time-keeper's hall, three cells across.
Art floorDial()
{
  Art a(96, 96);
  for (int y = 0; y < 96; y++)
    for (int x = 0; x < 96; x++) {
      float dx = float(x) + 0.5f - 48.0f, dy = float(y) + 0.5f - 48.0f, r = std::hypot(dx, dy);
      Pixel c = caveFloorPixel(x, y);
      if (r < 44.0f) {
        c = (hashOf(x / 6, y / 6, 491) & 1) ? hex(0x6a6070) : hex(0x625868);
        if (chance(x, y, 492) < 0.05f) c = hex(0x4e4456);
      }
      if (r >= 40.0f && r < 44.0f) c = r < 41.0f || r >= 43.0f ? hex(0x2a2230) : hex(0xb8a060);
      if (r >= 24.0f && r < 26.0f) c = hex(0x8a7a50);
      float angle = std::atan2(dy, dx);
      for (int h = 0; h < 12; h++) {
        float ha = float(h) / 12.0f * 6.2831853f;
        float hx = std::cos(ha), hy = std::sin(ha);
        float along = dx * hx + dy * hy, off = std::abs(-dx * hy + dy * hx);
        if (along > 30.0f && along < 38.0f && off < (h % 3 == 0 ? 2.5f : 1.3f)) c = hex(0xd8c078);
      }
      // The hands, stopped.
      auto hand = [&](float ha, float len, float w) {
        float hx = std::cos(ha), hy = std::sin(ha);
        float along = dx * hx + dy * hy, off = std::abs(-dx * hy + dy * hx);
        return along > -4.0f && along < len && off < w * (1.0f - along / (len + 6.0f));
      };
      if (hand(-1.5708f, 30.0f, 3.0f) || hand(0.5236f, 20.0f, 3.5f)) c = hex(0x2a2230);
      if (r < 4.0f) c = hex(0xb8a060);
      // Cracks across the inlay.
      if (r < 44.0f && std::abs(dy - 0.6f * dx - 10.0f * std::sin(dx * 0.15f)) < 0.7f && dx > 6) c = hex(0x1e1824);
      (void)angle;
      a.put(x, y, c);
    }
  return a;
}

} // namespace

// --- The cave entrance: daylight, moss and ferns where the shaft lets the light in, puddles of
// the rain that comes down with it, and the cold camp of someone who explored before.

// How strongly light falls on pixel (x, y) of a pool cells wide and rows tall: a bell round the
// middle that has died away before the picture's border, so the pool needs no edge tiles.
float poolLight(int x, int y, int width, int height)
{
  float dx = (float(x) + 0.5f - width * 0.5f) / (width * 0.5f), dy = (float(y) + 0.5f - height * 0.5f) / (height * 0.5f);
  float r = std::sqrt(dx * dx + dy * dy) + (tiledNoise(float(x), float(y), 32, 4, 603) - 0.5f) * 0.2f;
  return std::clamp((1.0f - r) * 1.6f, 0.0f, 1.0f);
}

// Floor in daylight: the grain of the cave floor warmed and lifted; the light is laid as a
// dither of lit pixels whose share follows the light, so its rim fades without a line.
Pixel daylitFloor(int x, int y, float light)
{
  Pixel c = caveFloorPixel(x, y);
  float t = light * light * (3.0f - 2.0f * light);
  c = mixPixel(c, hex(0x9a8a84), 0.45f * t);                        // the stone lit
  if (chance(x, y, 601) < t * 1.1f) c = mixPixel(c, hex(0xf0e0b8), 0.2f + 0.3f * t);
  if (t > 0.5f && chance(x, y, 602) < 0.02f) c = hex(0xfff0c8);   // a dust mote in the light
  return c;
}

Art daylightPool()
{
  Art a(128, 64);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 128; x++) a.put(x, y, daylitFloor(x, y, poolLight(x, y, 128, 64)));
  return a;
}

// A fleck of daylight one cell across, for the light that strays past the pool.
Pixel daylightFleck(int x, int y) { return daylitFloor(x, y, 0.8f * poolLight(x, y, 32, 32)); }

// Moss in the light: soft green tufts that thin out towards the cell's border.
Pixel mossyFloor(int x, int y)
{
  Pixel c = caveFloorPixel(x, y);
  float dx = (float(x) + 0.5f - 16.0f) / 14.0f, dy = (float(y) + 0.5f - 16.0f) / 12.0f;
  float inside = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * 1.8f;
  float n = 0.6f * tiledNoise(float(x), float(y), 32, 4, 611) + 0.4f * tiledNoise(float(x), float(y), 32, 8, 613);
  if (n * inside > 0.36f) c = n > 0.62f ? hex(0x4a6e3c) : hex(0x3a5634);
  if (n * inside > 0.46f && chance(x, y, 612) < 0.1f) c = hex(0x6e9650);
  return c;
}

Art caveFerns()
{
  Art a(32, 32);
  const Pixel dark = hex(0x2e5a2a), mid = hex(0x4a8a3a), light = hex(0x7ab856);
  for (auto [bx, by, lean] : {std::tuple{10, 24, -1}, {20, 26, 1}, {15, 20, 0}}) {
    for (int k = 0; k < 12; k++) {
      int x = bx + lean * k / 2 + (k > 6 ? lean * (k - 6) : 0), y = by - k;
      a.put(x, y, mid);
      if (k > 2 && k % 2 == 0) {
        a.put(x - 2, y + 1, dark);
        a.put(x - 1, y, light);
        a.put(x + 1, y, light);
        a.put(x + 2, y + 1, dark);
      }
    }
  }
  a.outline(hex(0x1a2a1a));
  return a;
}

// A puddle of the rain that runs down the shaft: a sheen of sky, fading to wet stone.
Pixel puddleFloor(int x, int y)
{
  Pixel c = caveFloorPixel(x, y);
  float dx = (float(x) + 0.5f - 16.0f) / 11.0f, dy = (float(y) + 0.5f - 17.0f) / 7.0f;
  float r = std::sqrt(dx * dx + dy * dy) + (tiledNoise(float(x), float(y), 32, 4, 621) - 0.5f) * 0.35f;
  if (r < 1.25f) c = darken(c, 0.18f);                            // wet stone round it
  if (r < 1.0f) c = r > 0.85f ? hex(0x2e3448) : mixPixel(hex(0x5a7890), hex(0x3e5470), r);
  if (r < 0.7f && (x + y * 3) % 9 == 0 && chance(x, y, 622) < 0.5f) c = hex(0xa8c8dc);
  return c;
}

Art coldCampfire()
{
  Art a(32, 32);
  for (int k = 0; k < 8; k++) {
    float t = float(k) / 8.0f * 6.2831853f;
    float x = 16.0f + 9.0f * std::cos(t), y = 19.0f + 6.0f * std::sin(t);
    a.ellipse(x, y, 3.2f, 2.6f, hex(0x6e5e6a));
    a.put(int(x) - 1, int(y) - 1, hex(0x8a7a86));
  }
  a.ellipse(16, 19, 5.5f, 3.5f, hex(0x3a3438));
  a.line(11, 21, 21, 17, hex(0x2a1a12));
  a.line(12, 17, 20, 21, hex(0x3a2616));
  a.put(15, 19, hex(0x8a8a8a));
  a.put(18, 18, hex(0x9a9a9a));
  a.outline(ink);
  return a;
}

Art bedroll()
{
  Art a(32, 32);
  a.rect(4, 12, 20, 14, hex(0x6a4a6e));
  a.rect(4, 12, 20, 2, hex(0x8a6a8e));
  a.rect(4, 24, 20, 2, hex(0x4a3250));
  a.ellipse(25, 19, 5, 7, hex(0x7a5a82));                         // the rolled end
  a.ellipse(25, 19, 2.5f, 4, hex(0x5a3e60));
  a.rect(8, 6, 9, 8, hex(0x8a6a3e));                               // a pack against it
  a.rect(8, 6, 9, 2, hex(0xa8844e));
  a.rect(12, 8, 1, 6, hex(0x5a4024));
  a.outline(ink);
  return a;
}

// --- The hall before the clock room: a way paved by the keeper, cogs and plates fallen from its
// works, and a broken hourglass.

// Worn slabs of 16 px, dark with age, joined by darker seams. A broken way keeps only some of
// its slabs (which, by the variant), their corners chipped into the floor, so the paving gives
// out slab by slab instead of along the cell's border.
Pixel flagstone(int x, int y, int broken)
{
  int row = y / 16, shift = (row % 2) * 8;
  int sx = (x + shift) / 16, lx = (x + shift) % 16, ly = y % 16;
  uint32_t slab = hashOf(sx & 3, row, 631);
  Pixel c = slab % 3 == 0 ? hex(0x5e5468) : slab % 3 == 1 ? hex(0x564c60) : hex(0x62586c);
  if (lx == 15 || ly == 15) c = hex(0x2e2634);
  else if (lx == 0 || ly == 0) c = lighten(c, 0.07f);
  if (chance(x, y, 632) < 0.05f) c = darken(c, 0.12f);
  if (std::fabs(tiledNoise(float(x), float(y), 32, 4, 633) - 0.5f) < 0.02f) c = hex(0x3a3040);   // a crack
  if (broken) {
    bool kept = hashOf(sx, row, 634 + broken) % 5 < 2;
    float chip = tiledNoise(float(x), float(y), 32, 8, 636 + broken);
    float corner = std::min(std::min(lx, 15 - lx), std::min(ly, 15 - ly)) + chip * 4.0f;
    if (!kept || corner < 2.5f) return caveFloorPixel(x, y);
  }
  return c;
}

void cog(Art& a, float cx, float cy, float r, int teeth, Pixel light, Pixel dark)
{
  for (int y = 0; y < a.h; y++)
    for (int x = 0; x < a.w; x++) {
      float dx = float(x) + 0.5f - cx, dy = (float(y) + 0.5f - cy) * 1.25f;
      float d = std::sqrt(dx * dx + dy * dy), t = std::atan2(dy, dx);
      float rim = r + (std::cos(t * float(teeth)) > 0.3f ? 2.0f : 0.0f);
      if (d > rim || d < r * 0.3f) continue;
      a.put(x, y, (d > r * 0.55f && d < r * 0.7f) ? dark : (dx + dy < 0 ? light : mixPixel(light, dark, 0.5f)));
    }
}

Art smallCogs()
{
  Art a(32, 32);
  cog(a, 11, 18, 6, 8, hex(0xc8a860), hex(0x6a5430));
  cog(a, 22, 22, 4, 6, hex(0xa88850), hex(0x5a4428));
  a.outline(hex(0x2a2230));
  return a;
}

Art bigCog()
{
  Art a(32, 32);
  cog(a, 16, 17, 11, 10, hex(0xb89858), hex(0x5a4428));
  for (int x = 0; x < 32; x++)                                     // half sunk in the floor
    for (int y = 23; y < 32; y++)
      if (a.solid(x, y)) a.put(x, y, clearPixel);
  a.rect(3, 22, 26, 2, hex(0x2a2230));
  a.outline(ink);
  return a;
}

Art brokenHourglass()
{
  Art a(32, 32);
  a.ellipse(17, 22, 11, 4, hex(0xb4a078));                         // the spilt sand
  a.ellipse(14, 21, 6, 2.5f, hex(0xcab88a));
  a.rect(6, 9, 4, 14, hex(0x7a5432));                               // a frame post, fallen
  a.rect(6, 9, 12, 3, hex(0x8a6440));
  a.line(12, 14, 17, 18, hex(0xc8e8f0));                            // glass
  a.line(19, 12, 22, 17, hex(0xa8d0e0));
  a.put(24, 20, hex(0xe0f4fa));
  a.outline(ink);
  return a;
}

void paintCaves(Sheet& s)
{
  const int ts = 3;
  s.object(ts, 0, full(rockTop), "rock wall top", "B");
  s.object(ts, 1, full(rockFace), "rock wall face", "B");
  Art withCrystals = full(rockFace);
  withCrystals.paste(crystals(hex(0xe8d4ff), hex(0xb48af0), hex(0x6a4ab0)), 0, -4);
  s.object(ts, 2, withCrystals, "rock wall face with crystals", "B");
  s.object(ts, 3, full([](int x, int y) {
             Pixel c = rockFace(x, y);
             if (y < 29 && (x * 7 + y / 3) % 23 < 2 && y < 22 + int(hashOf(x, 0, 421) % 8)) c = hex(0x3a6a3a);
             return c;
           }), "rock wall face with roots", "B");
  s.object(ts, 4, full([](int x, int y) {
             float dx = (x + 0.5f - 16) / 12.0f, dy = (y + 0.5f - 32) / 28.0f;
             float r = dx * dx + dy * dy;
             if (r > 1.0f) return rockFace(x, y);
             return mixPixel(hex(0xfff4c8), hex(0xc8b88a), r);
           }), "way out to daylight", "F");
  s.object(ts, 5, full([](int x, int y) {
             float dx = (x + 0.5f - 16) / 12.0f, dy = (y + 0.5f - 32) / 28.0f;
             if (dx * dx + dy * dy > 1.0f) return rockFace(x, y);
             int step = (31 - y) / 5;
             Pixel c = mixPixel(hex(0x8a7a80), hex(0x2a2230), step / 6.0f);
             return (31 - y) % 5 == 4 ? darken(c, 0.35f) : c;
           }), "stairs up", "F");
  s.object(ts, 6, full([](int x, int y) {
             float dx = (x + 0.5f - 16) / 12.0f, dy = (y + 0.5f - 16) / 11.0f;
             float r = dx * dx + dy * dy;
             if (r > 1.0f) return caveFloorPixel(x, y);
             if (r > 0.8f) return hex(0x75677a);
             if (std::abs(x - 12) <= 0 || std::abs(x - 20) <= 0) return hex(0x9a7a4a);   // ladder rails
             if (std::abs(x - 16) < 4 && y % 5 == 0) return hex(0x9a7a4a);
             return mixPixel(hex(0x100c14), hex(0x060508), r);
           }), "hole down with a ladder", "F");
  s.object(ts, 7, crystals(hex(0xd8f4ff), hex(0x80d0f0), hex(0x3a8ac0)), "blue crystals", "B");
  s.object(ts, 8, stalagmite(), "stalagmite", "B");
  s.object(ts, 9, caveBoulder(), "boulder", "B");
  s.object(ts, 10, stones(), "loose stones", "F");
  s.object(ts, 11, glowMushrooms(), "glowing mushrooms", "F");
  s.object(ts, 12, bones(), "old bones", "F");
  s.object(ts, 13, bigCrystal(), "tall crystal", "O" "B");
  s.object(ts, 14, crystals(hex(0xe8d4ff), hex(0xb48af0), hex(0x6a4ab0)), "violet crystals", "B");
  s.object(ts, 15, rubble(), "fallen rocks", "B");
  s.object(ts, 16, fallenBeam(), "fallen beam and rocks", "B");
  s.object(ts, 17, rails(true), "rails east-west", "F");
  s.object(ts, 18, rails(false), "rails north-south", "F");
  s.object(ts, 19, mineCart(), "ore cart", "B");
  s.object(ts, 20, lanternPost(), "miner's lantern post", "B");
  s.object(ts, 22, oreCrates(), "ore crates", "B");
  s.object(ts, 23, pebbles(), "pebbles", "F");
  static const char* floors[8] = {"cave floor, worn", "cave floor, damp", "cave floor, cracked", "cave floor, gravel",
                                  "cave floor A", "cave floor B", "cave floor C", "cave floor D"};
  for (int k = 0; k < 8; k++) s.object(ts, 24 + k, full([k](int x, int y) { return floorVariant(k, x, y); }), floors[k], "F");
  s.object(ts, 32, column(), "rock column", "O" "B");
  s.object(ts, 34, bridge(true), "plank bridge east-west", "F");
  s.object(ts, 35, bridge(false), "plank bridge north-south", "F");
  s.object(ts, 42, crystalShards(), "crystal shards", "F");
  s.object(ts, 43, full(crystalLitFloor), "cave floor in crystal light", "F");
  s.object(ts, 59, full(sporeLitFloor), "cave floor in mushroom glow", "F");
  s.object(ts, 60, giantCrystal(), "giant crystal", "OOBB");
  s.object(ts, 33, full(daylightFleck), "cave floor, a fleck of daylight", "F");
  s.object(ts, 62, full(mossyFloor), "cave floor with moss", "F");
  s.object(ts, 63, caveFerns(), "ferns in the daylight", "F");
  s.object(ts, 67, full(puddleFloor), "cave floor with a puddle", "F");
  s.object(ts, 70, coldCampfire(), "cold campfire", "B");
  s.object(ts, 71, bedroll(), "bedroll and pack", "B");
  s.object(ts, 119, full([](int x, int y) { return flagstone(x, y, 0); }), "flagstones", "F");
  s.object(ts, 120, full([](int x, int y) { return flagstone(x, y, 1); }), "flagstones giving out", "F");
  s.object(ts, 124, full([](int x, int y) { return flagstone(x, y, 2); }), "flagstones giving out, other slabs", "F");
  s.object(ts, 121, smallCogs(), "fallen cogwheels", "F");
  s.object(ts, 122, bigCog(), "great cogwheel, half sunk", "B");
  s.object(ts, 123, brokenHourglass(), "broken hourglass", "F");
  // The tileset of the caves is full: the pool of daylight under the entrance, four cells by
  // two, is kept in the forest's free corner.
  s.object(4, 116, daylightPool(), "pool of daylight on the cave floor", "FFFFFFFF");
  s.object(ts, 41, full(chasmWallPixel), "far wall of a chasm", "B");
  s.object(ts, 44, hourPlate(false), "hour plate", "F");
  s.object(ts, 45, hourPlate(true), "quarter-hour plate", "F");
  s.object(ts, 48, floorDial(), "floor dial", "FFFFFFFFF");
  static const char* faces[5] = {"cliff with blue crystals", "cliff with violet crystals", "cliff with roots",
                                 "cliff with mine shoring", "cliff with a seam of water"};
  for (int k = 0; k < 5; k++) s.object(ts, 51 + k, faceWith(k), faces[k], "B");
  // Plain cliff with other facets, so that a long wall does not repeat cell by cell.
  s.object(ts, 46, rockEdge(4, 1), "cliff, other facets", "B");
  s.object(ts, 47, rockEdge(4, 2), "cliff, third facets", "B");
  static const char* tiers[4] = {"tall cliff, upper tier", "tall cliff, upper tier, left end",
                                 "tall cliff, upper tier, right end", "tall cliff, upper tier, both ends"};
  for (int k = 0; k < 4; k++) s.object(ts, 36 + k, full([k](int x, int y) { return upperCliffPixel(k, x, y); }), tiers[k], "B");
  std::vector<int> masks = rockEdgeMasks();
  for (size_t i = 0; i < masks.size(); i++) s.object(ts, rockEdgeFirst + int(i), rockEdge(masks[i]), rockEdgeName(masks[i]), "B");
}

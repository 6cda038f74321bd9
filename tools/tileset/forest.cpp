// Tileset 4: the forest: tall trees whose crowns hang over the party, the canopy that walls the
// paths in, logs and stumps, ferns, the wall of dead wood that has to burn, dig holes.
#include "paint.h"

#include <cmath>
#include <string>

namespace {

const Pixel ink = hex(0x121c12);
const Pixel bark = hex(0x5a3e28), barkLight = hex(0x7a5636), barkDark = hex(0x3a2618);

template <class F> Art full(F f)
{
  Art a(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) a.put(x, y, f(x, y));
  return a;
}

Art forestTree(Pixel light, Pixel mid, Pixel dark, int seed)
{
  Art a(64, 96);
  a.rect(25, 52, 14, 40, bark);
  a.rect(20, 86, 24, 6, bark);
  for (int y = 52; y < 92; y++) {
    a.put(27, y, barkLight);
    if ((y + seed) % 6 == 0) a.put(31, y, barkDark);
    a.put(37, y, barkDark);
  }
  a.paste(roundTree(64, 68, light, mid, dark, ink, seed), 0, 0);
  a.outline(ink);
  return a;
}

// The canopy is a mass of leaf clumps. So that it shows no tile-sized repeat, each canopy tile
// is one of sixteen edge-matched pieces: every edge between two cells carries one of two clump
// patterns, chosen per edge by the map, and both cells paint the clumps of their shared edge the
// same way. Clumps inside a cell never reach its border; the clump on every corner is the same.
struct Clump {
  float cx, cy, r;
  int seed;
};

const Pixel leafGap = hex(0x12301c), leafDark = hex(0x1c4426), leafMid = hex(0x2e6e36);
const Pixel leafLight = hex(0x4e9a46), leafShine = hex(0x6ab85a);
const Pixel leafMidWarm = hex(0x36743a), leafLightWarm = hex(0x5a9e44);

void paintClump(Art& a, const Clump& c)
{
  bool warm = hashOf(c.seed, 7, 531) % 4 == 0;        // a few clumps of older, yellower leaves
  for (int y = 0; y < a.h; y++)
    for (int x = 0; x < a.w; x++) {
      float dx = x + 0.5f - c.cx, dy = y + 0.5f - c.cy, d = std::sqrt(dx * dx + dy * dy);
      if (d > c.r + 1.0f) continue;
      if (d > c.r) { a.put(x, y, leafGap); continue; }
      int rx = int(std::floor(dx)), ry = int(std::floor(dy));
      float lit = -(dx * 0.6f + dy * 0.8f) / c.r + (chance(rx + 64, ry + 64, 540 + c.seed) - 0.5f) * 0.5f;
      Pixel p = warm ? leafMidWarm : leafMid;
      if (lit > 0.75f) p = leafShine;
      else if (lit > 0.3f) p = warm ? leafLightWarm : leafLight;
      else if (lit < -0.45f) p = leafDark;
      a.put(x, y, p);
    }
}

// The clumps that straddle one edge, in edge coordinates: t along the edge, d across it.
struct EdgeClump {
  float t, d, r;
};
const EdgeClump horizontalEdge[2][2] = {{{16, 0, 6}, {0, 0, 0}}, {{12, -1, 4.5f}, {21, 1, 5}}};
const EdgeClump verticalEdge[2][2] = {{{15, 0, 6}, {0, 0, 0}}, {{11, 1, 5}, {21, -1, 4.5f}}};

enum CanopyPart { CanopyWhole, CanopyFoot, CanopyOverhang };

// Leaves that spill from the canopy over the ground beside it, so the wood's east and west
// sides end in lobes instead of the straight line of a cell border. west: the canopy lies west.
Art canopyFringe(bool west, bool foot)
{
  Art a(32, 32);
  const float ys[3] = {5, 16, 26};
  for (int k = 0; k < 3; k++) {
    if (foot && k == 2) continue;
    float r = 5.0f + float(hashOf(k, west, 611) % 2);
    float cx = west ? 1.0f + float(hashOf(k, 1, 612) % 3) : 31.0f - float(hashOf(k, 1, 612) % 3);
    paintClump(a, {cx, ys[k], r, 620 + k});
  }
  if (foot)
    for (int y = 15; y < 32; y++)
      for (int x = 0; x < 32; x++) a.put(x, y, clearPixel);
  a.outline(ink);
  return a;
}

// Edge bits: north, east, south, west pattern of the piece.
Art canopyPiece(int n, int e, int s, int w, CanopyPart part)
{
  Art a(32, 32);
  a.rect(0, 0, 32, 32, leafGap);
  // Inner clumps, different for every combination of edges.
  int id = n + 2 * e + 4 * s + 8 * w + 16 * int(part);
  for (int k = 0; k < 4; k++) {
    uint32_t h = hashOf(id, k, 551);
    float r = 6.0f + float(h % 3);
    float cx = r + 1 + float((h >> 4) % uint32_t(31 - 2 * r));
    float cy = r + 1 + float((h >> 12) % uint32_t(31 - 2 * r));
    paintClump(a, {cx, cy, r, int(h % 997)});
  }
  auto edge = [&](const EdgeClump* set, int bit, bool horizontal, float line, int side) {
    for (int k = 0; k < 2; k++) {
      const EdgeClump& c = set[k];
      if (c.r == 0) continue;
      int seed = 600 + bit * 10 + k + (horizontal ? 0 : 50);
      if (horizontal) paintClump(a, {c.t, line + c.d, c.r, seed});
      else paintClump(a, {line + c.d, c.t, c.r, seed});
    }
    (void)side;
  };
  edge(horizontalEdge[n], n, true, 0, 0);
  edge(horizontalEdge[s], s, true, 32, 0);
  edge(verticalEdge[w], w, false, 0, 0);
  edge(verticalEdge[e], e, false, 32, 0);
  for (auto [x, y] : {std::pair{0, 0}, {32, 0}, {0, 32}, {32, 32}}) paintClump(a, {float(x), float(y), 7, 700});
  if (part == CanopyFoot) {
    // The canopy ends over trunks standing in its shadow, two or three to a cell, spaced
    // differently in every piece so the edge of the wood is no fence.
    bool trunk[32] = {};
    int shade[32] = {};
    for (int k = 0, x = 1 + int(hashOf(id, 9, 601) % 5); k < 3 && x < 28; k++) {
      int w = 3 + int(hashOf(id, k, 602) % 3);
      if (x + w > 30) break;
      for (int i = 0; i < w; i++) { trunk[x + i] = true; shade[x + i] = i == 0 ? 1 : i == w - 1 ? 2 : 0; }
      x += w + 4 + int(hashOf(id, k, 603) % 7);
    }
    for (int y = 16; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        float edgeY = 16 + std::fabs(borderWobble(float(x), 3)) * 1.5f;
        if (y < edgeY) continue;
        if (y < edgeY + 3) { a.put(x, y, leafGap); continue; }
        bool root = y > 27 && ((x > 0 && trunk[x - 1]) || (x < 31 && trunk[x + 1]));
        if (trunk[x] || root)
          a.put(x, y, shade[x] == 1 ? barkLight : shade[x] == 2 || root ? barkDark : bark);
        else
          a.put(x, y, darken(forestFloorPixel(x, y), y < 24 ? 0.35f : 0.15f));
      }
  }
  if (part == CanopyOverhang) {
    // Only the leaves that hang over the path north of the canopy; the line meets its
    // neighbours' at the cell borders and sags or lifts in between.
    float sag = float(int(hashOf(id, 3, 604) % 7) - 3);
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        float edgeY = 14 + borderWobble(float(x), 5) * 2.5f + sag * std::sin(3.1416f * float(x) / 31.0f);
        if (y < edgeY) a.put(x, y, clearPixel);
      }
    a.outline(ink);
  }
  return a;
}

Art thornWall(int seed)
{
  Art a(32, 32);
  // Grey dead trunks packed side by side, with thorny branches across them.
  for (int x = 0; x < 32; x += 6) {
    int top = 1 + int(hashOf(x, seed, 511) % 4);
    a.rect(x, top, 5, 30 - top, hex(0x6e625a));
    for (int y = top; y < 31; y++) {
      a.put(x, y, hex(0x8e8276));
      a.put(x + 4, y, hex(0x4a4038));
    }
    a.rect(x, top, 5, 1, hex(0xa89a8a));
  }
  for (int k = 0; k < 4; k++) {
    int y = 6 + k * 7;
    for (int x = 0; x < 32; x++) {
      int yy = y + int(std::lround(std::sin((x + k * 5 + seed) * 0.6f) * 1.5f));
      a.put(x, yy, hex(0x3e3228));
      if ((x + k) % 5 == 0) a.put(x, yy - 1, hex(0x3e3228));
    }
  }
  return a;
}

Art log()
{
  Art a(64, 32);
  a.rect(4, 10, 52, 16, bark);
  for (int x = 4; x < 56; x++) {
    a.put(x, 11, barkLight);
    if (x % 7 == 0) a.put(x, 17, barkDark);
    a.put(x, 24, barkDark);
  }
  a.ellipse(56, 18, 5, 8, hex(0xc8a070));
  a.ellipse(56, 18, 2.5f, 4, hex(0xa07a4a));
  a.ellipse(20, 9, 4, 2, hex(0x4e9a46));                // moss on top
  a.outline(ink);
  return a;
}

Art stump()
{
  Art a(32, 32);
  a.rect(8, 14, 16, 14, bark);
  a.rect(5, 25, 22, 4, bark);
  a.ellipse(16, 14, 8, 4, hex(0xc8a070));
  a.ellipse(16, 14, 4.5f, 2, hex(0xa07a4a));
  for (int y = 16; y < 29; y++) a.put(10, y, barkLight);
  a.outline(ink);
  return a;
}

Art fern()
{
  Art a(32, 32);
  for (int k = 0; k < 5; k++) {
    float ang = -2.6f + k * 0.55f;
    for (int t = 0; t < 12; t++) {
      int x = 16 + int(std::cos(ang) * t), y = 26 + int(std::sin(ang) * t * 1.3f);
      a.put(x, y, hex(0x4e9a46));
      if (t % 2 == 0 && t > 2) { a.put(x - 1, y + 1, hex(0x6ab85a)); a.put(x + 1, y + 1, hex(0x2e6e36)); }
    }
  }
  a.outline(ink);
  return a;
}

Art forestBush()
{
  Art a(32, 32);
  a.ellipse(16, 18, 14, 11, hex(0x2e6e36));
  a.ellipse(9, 14, 7, 7, hex(0x2e6e36));
  a.ellipse(23, 14, 7, 7, hex(0x2e6e36));
  a.shadeBall(14, 15, 14, hex(0x4e9a46), hex(0x1c4426), 6);
  for (auto [x, y] : {std::pair{10, 16}, {18, 12}, {22, 20}}) { a.put(x, y, hex(0xd83a4a)); a.put(x + 1, y, hex(0xd83a4a)); }
  a.outline(ink);
  return a;
}

Art mossyRock()
{
  Art a(32, 32);
  a.ellipse(16, 18, 14, 11, hex(0x7a7a70));
  a.shadeBall(14, 15, 14, hex(0x9a9a8e), hex(0x4e4e48), 7);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++)
      if (a.solid(x, y) && y < 16 + int(std::sin(x * 0.5f) * 2) && y < 14) a.put(x, y, chance(x, y, 521) < 0.3f ? hex(0x6ab85a) : hex(0x4e9a46));
  a.outline(ink);
  return a;
}

Art digHole()
{
  return full([](int x, int y) {
    Pixel ground = forestFloorPixel(x, y);
    float dx = (x + 0.5f - 16) / 12.0f, dy = (y + 0.5f - 17) / 9.0f;
    float r = dx * dx + dy * dy;
    if (r > 1.25f) return ground;
    if (r > 1.0f) return hex(0x6a4a2a);                 // thrown-up earth
    return dy < -0.3f ? hex(0x2a1a10) : hex(0x3e2818);
  });
}

Art blueFlowers()
{
  Art a(32, 32);
  for (auto [x, y] : {std::pair{8, 10}, {22, 8}, {15, 19}, {25, 23}, {7, 25}}) {
    a.rect(x, y + 2, 1, 4, hex(0x2e6e36));
    a.put(x, y - 1, hex(0x8ab8ff));
    a.put(x - 1, y, hex(0x8ab8ff));
    a.put(x + 1, y, hex(0x8ab8ff));
    a.put(x, y + 1, hex(0x8ab8ff));
    a.put(x, y, hex(0xf8f6f0));
  }
  return a;
}

// The landmarks: an ancient tree five tiles tall, a hollow stump, a giant trunk fallen across a
// stream, the mushrooms of a fairy ring, standing stones.
Art giantTree()
{
  Art a(128, 160);
  // Roots first, then the trunk, then the crown over both.
  for (int k = 0; k < 5; k++) {
    float x0 = 64, x1 = 14 + k * 25.0f;
    for (int t = 0; t <= 30; t++) {
      float f = t / 30.0f;
      float x = x0 + (x1 - x0) * f, y = 128 + f * 26 + std::sin(f * 3 + k) * 2;
      a.ellipse(x, y, 7 - f * 4, 5 - f * 2.5f, bark);
    }
  }
  a.rect(42, 70, 44, 70, bark);
  for (int y = 70; y < 150; y++) {
    for (int x = 42; x < 86; x++) {
      if (!a.solid(x, y)) continue;
      int band = (x + int(std::sin(y * 0.15f) * 2)) % 9;
      if (band == 0) a.put(x, y, barkDark);
      else if (band == 3 && x < 60) a.put(x, y, barkLight);
    }
    a.put(44, y, barkLight);
  }
  a.ellipse(66, 118, 7, 11, hex(0x1e140c));                // a hollow in the trunk
  a.ellipse(66, 121, 5, 7, hex(0x100a06));
  Art crown = roundTree(128, 104, hex(0x5aa850), hex(0x2e7a3a), hex(0x1a4a2a), ink, 17);
  Art crown2 = roundTree(76, 60, hex(0x6ab85a), hex(0x3a8a42), hex(0x1e542e), ink, 19);
  a.paste(crown, 0, 0);
  a.paste(crown2, 26, 8);
  for (auto [x, y] : {std::pair{30, 70}, {96, 66}, {64, 88}}) a.ellipse(float(x), float(y), 10, 7, hex(0x2e7a3a));
  a.outline(ink);
  return a;
}

Art hollowStump()
{
  Art a(96, 64);
  for (int k = 0; k < 4; k++) a.ellipse(14 + k * 22.0f, 56, 12, 6, bark);
  a.rect(14, 18, 68, 40, bark);
  a.ellipse(48, 18, 34, 12, hex(0xc8a070));
  a.ellipse(48, 18, 27, 8.5f, hex(0xa07a4a));
  a.ellipse(48, 18, 18, 5.5f, hex(0x3a2414));               // hollow inside
  for (int y = 24; y < 58; y++)
    for (int x = 14; x < 82; x++)
      if (a.at(x, y).r == bark.r && a.at(x, y).g == bark.g && (x * 3 + y / 4) % 11 == 0) a.put(x, y, barkDark);
  for (int y = 26; y < 56; y++) a.put(18, y, barkLight);
  a.ellipse(26, 30, 6, 4, hex(0x4e9a46));                  // moss
  a.ellipse(70, 40, 7, 4, hex(0x4e9a46));
  a.ellipse(62, 48, 8, 6, hex(0x1e140c));                  // a way in
  a.outline(ink);
  return a;
}

Art mushrooms(int seed)
{
  Art a(32, 32);
  for (int k = 0; k < 3; k++) {
    uint32_t h = hashOf(seed, k, 571);
    int x = 6 + int(h % 20), y = 12 + int((h >> 8) % 14);
    float r = 3.0f + float((h >> 16) % 3);
    a.rect(x - 1, y, 3, int(r) + 2, hex(0xe8e0c8));
    a.ellipse(float(x) + 0.5f, float(y), r + 1, r * 0.7f, seed == 2 ? hex(0x8a6ad8) : hex(0xd83a4a));
    a.put(x - 1, y - 1, hex(0xf8f6f0));
    a.put(x + 2, y, hex(0xf8f6f0));
  }
  a.outline(ink);
  return a;
}

Art standingStone()
{
  Art a(32, 64);
  a.ellipse(16, 40, 11, 22, hex(0x7a7a70));
  a.rect(5, 40, 22, 20, hex(0x7a7a70));
  a.shadeBall(12, 30, 24, hex(0x9a9a8e), hex(0x4e4e48), 13);
  for (int y = 20; y < 56; y += 7) a.rect(12, y, 8, 1, hex(0x3aa8c8));   // worn glyphs
  a.ellipse(16, 20, 10, 6, hex(0x4e9a46));
  a.rect(4, 58, 24, 4, hex(0x4e4e48));
  a.outline(ink);
  return a;
}

Art ringStones()
{
  // Worn flagstones laid edge to edge, so that a row of these cells reads as one paved band.
  return full([](int x, int y) {
    int cx = x / 11, cy = (y + (cx % 2) * 5) / 10;
    int lx = x % 11, ly = (y + (cx % 2) * 5) % 10;
    if (lx == 10 || ly == 9) return chance(x, y, 583) < 0.5f ? hex(0x2a3a24) : hex(0x3a5a30);
    Pixel c = (hashOf(cx, cy, 584) % 3 == 0) ? hex(0x8a8a7e) : hex(0x7a7a70);
    if (lx == 0 || ly == 0) c = lighten(c, 0.15f);
    if (chance(x, y, 581) < 0.12f) c = hex(0x4e9a46);
    return c;
  });
}

Art giantTrunk()
{
  // 128 x 64: the root plate on the west bank, the trunk over the water, the snapped top east.
  Art a(128, 64);
  a.rect(20, 4, 92, 56, bark);
  for (int x = 20; x < 112; x++) {
    a.put(x, 4, ink);
    for (int y = 5; y < 9; y++) a.put(x, y, barkLight);
    if ((x / 3) % 5 == 0) a.rect(x, 14 + (x % 7), 1, 30, barkDark);
    for (int y = 52; y < 60; y++) a.put(x, y, barkDark);
    a.put(x, 59, ink);
    if (x % 17 == 3) a.ellipse(float(x), 10, 5, 2.5f, hex(0x4e9a46));
  }
  a.ellipse(16, 32, 16, 31, hex(0x6a4a2a));                // the torn-up roots and earth
  a.ellipse(16, 32, 11, 24, bark);
  for (int k = 0; k < 6; k++) a.line(16, 32, 2 + k * 5, k % 2 ? 2 : 62, barkDark);
  for (int y = 6; y < 58; y++) a.rect(110 + int(hashOf(y, 1, 599) % 10), y, 14, 1, clearPixel);
  a.ellipse(112, 32, 5, 22, hex(0xc8a070));                // the splintered end
  a.outline(ink);
  return a;
}

} // namespace


void paintForest(Sheet& s)
{
  const int ts = 4;
  s.object(ts, 0, forestTree(hex(0x5aa850), hex(0x2e7a3a), hex(0x1a4a2a), 11), "forest tree", "OO" "OO" "BB");
  s.object(ts, 2, forestTree(hex(0x7ab04a), hex(0x4a8a34), hex(0x2a5a24), 13), "forest tree, light leaves", "OO" "OO" "BB");
  s.object(ts, 4, forestBush(), "berry bush", "B");
  s.object(ts, 5, fern(), "fern", "F");
  s.object(ts, 6, stump(), "stump", "B");
  s.object(ts, 7, mossyRock(), "mossy rock", "B");
  s.object(ts, 20, canopyFringe(true, false), "canopy fringe, wood to the west", "O");
  s.object(ts, 21, canopyFringe(false, false), "canopy fringe, wood to the east", "O");
  s.object(ts, 22, canopyFringe(true, true), "canopy fringe over trunks, wood to the west", "O");
  s.object(ts, 23, canopyFringe(false, true), "canopy fringe over trunks, wood to the east", "O");
  // The plain pieces keep the numbers the canopy always had; the edge-matched sets follow.
  s.object(ts, 12, canopyPiece(0, 0, 0, 0, CanopyWhole), "canopy", "B");
  s.object(ts, 13, canopyPiece(0, 0, 0, 0, CanopyFoot), "canopy edge with trunks", "B");
  s.object(ts, 14, canopyPiece(0, 0, 0, 0, CanopyOverhang), "canopy edge overhanging from the south", "O");
  for (int k = 1; k < 16; k++)
    s.object(ts, 32 + k, canopyPiece(k & 1, (k >> 1) & 1, (k >> 2) & 1, (k >> 3) & 1, CanopyWhole),
             "canopy, edges " + std::to_string(k), "B");
  for (int k = 1; k < 8; k++) {
    // Foot pieces: north, east, west bits; overhang pieces: south, east, west bits.
    s.object(ts, 48 + k, canopyPiece(k & 1, (k >> 1) & 1, 0, (k >> 2) & 1, CanopyFoot), "canopy edge with trunks, edges " + std::to_string(k), "B");
    s.object(ts, 56 + k, canopyPiece(0, (k >> 1) & 1, k & 1, (k >> 2) & 1, CanopyOverhang), "canopy overhang, edges " + std::to_string(k), "O");
  }
  s.object(ts, 24, log(), "fallen log", "BB");
  s.object(ts, 26, thornWall(1), "wall of dead wood", "B");
  s.object(ts, 27, thornWall(2), "wall of dead wood, second", "B");
  s.object(ts, 28, digHole(), "dig hole", "F");
  s.object(ts, 29, blueFlowers(), "blue flowers", "F");
  s.object(ts, 30, full(forestFloorPixel), "forest floor", "F");
  s.object(ts, 64, giantTree(), "ancient tree", "OOOO" "OOOO" "OOOO" "OBBO" "BBBB");
  s.object(ts, 68, hollowStump(), "hollow stump", "BBB" "BBB");
  s.object(ts, 71, mushrooms(1), "red mushrooms", "F");
  s.object(ts, 79, mushrooms(2), "violet mushrooms", "F");
  s.object(ts, 87, mushrooms(3), "red mushrooms, second", "F");
  Art glow(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
      if (dx * dx + dy * dy < 150 && chance(x, y, 591) < 0.10f) glow.put(x, y, chance(x, y, 592) < 0.5f ? hex(0xb8f0a0) : hex(0x7ad8c8));
    }
  s.object(ts, 95, glow, "glowing spores", "F");
  s.object(ts, 100, standingStone(), "standing stone", "O" "B");
  s.object(ts, 101, ringStones(), "ring of flat stones", "F");
  s.object(ts, 112, giantTrunk(), "giant fallen trunk", "FFFF" "FFFF");
}

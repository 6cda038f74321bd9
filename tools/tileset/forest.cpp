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
    // The canopy ends over a row of trunks standing in its shadow.
    for (int y = 16; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        float edgeY = 16 + std::fabs(borderWobble(float(x), 3)) * 1.5f;
        if (y < edgeY) continue;
        if (y < edgeY + 3) { a.put(x, y, leafGap); continue; }
        int lx = (x + 3) % 11;
        a.put(x, y, lx < 4 ? (lx == 0 ? barkLight : lx == 3 ? barkDark : bark) : darken(forestFloorPixel(x, y), y < 24 ? 0.35f : 0.15f));
      }
  }
  if (part == CanopyOverhang) {
    // Only the leaves that hang over the path north of the canopy.
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        float edgeY = 14 + borderWobble(float(x), 5) * 2.5f;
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
}

// Tileset 0: the autotile terrains. Every quarter is painted from a signed distance to the
// terrain's border, worked out from which sides of the cell border another terrain; the
// border waves by the same function along every side, so neighbouring cells join up.
#include "paint.h"

#include <algorithm>
#include <cmath>

#include "field/autotile.h"

namespace {

using Shader = Pixel (*)(float d, int x, int y);

struct Terrain {
  int id;
  const char* name;
  uint8_t pass;
  float margin;        // pixels of the surrounding ground left at an open side; < 0: no border
  Shader paint;
  bool natural;        // shaped by nature, not laid: its corners round off as far as a quarter allows
  float cornerPower = 2.0f;  // the norm its corner arcs are round in: below 2 they lean towards the diagonal
};

// Length of (a, b) in the terrain's corner norm (2: the ordinary round arc).
float cornerLength(const Terrain& t, float a, float b)
{
  if (t.cornerPower == 2.0f) return std::hypot(a, b);
  return std::pow(std::pow(std::abs(a), t.cornerPower) + std::pow(std::abs(b), t.cornerPower), 1.0f / t.cornerPower);
}

float fuzz(int x, int y, int seed) { return (tiledNoise(float(x), float(y), 32, 8, seed) - 0.5f) * 3.0f; }

Pixel grassShader(float, int x, int y) { return grassPixel(x, y); }
Pixel forestShader(float, int x, int y) { return forestFloorPixel(x, y); }
Pixel caveShader(float, int x, int y) { return caveFloorPixel(x, y); }
Pixel ruinShader(float, int x, int y) { return ruinFloorPixel(x, y); }

Pixel pathShader(float d, int x, int y)
{
  if (d + (chance(x, y, 51) < 0.25f ? -1.0f : 0.0f) < 0) return grassPixel(x, y);
  if (d < 1.5f) return hex(0x8c6a3c);
  float n = tiledNoise(float(x), float(y), 32, 4, 52);
  Pixel c = n < 0.45f ? hex(0xc09458) : hex(0xcca266);
  float r = chance(x, y, 53);
  if (r < 0.04f) c = hex(0xe2c890);
  else if (chance(x, (y + 31) & 31, 53) < 0.04f) c = hex(0x9a7444);
  else if (r > 0.975f) c = hex(0xa8804a);
  return c;
}

// A soft rim: over a few pixels the ground thins out into what lies round it, in a dither whose
// share follows the distance, so a drift or a beach has no line round it.
bool thinnedOut(float d, int x, int y, int seed, float width)
{
  return chance(x, y, seed) >= std::clamp((d + fuzz(x, y, seed + 1) * 0.8f + 1.0f) / width, 0.0f, 1.0f);
}

Pixel sandShader(float d, int x, int y)
{
  if (thinnedOut(d, x, y, 63, 5.0f)) return grassPixel(x, y);
  Pixel c = tiledNoise(float(x), float(y), 32, 4, 61) < 0.5f ? hex(0xe4cf92) : hex(0xeAd89e);
  float r = chance(x, y, 62);
  if (r < 0.05f) c = hex(0xccb276);
  else if (r > 0.97f) c = hex(0xf6ead0);
  return c;
}

Pixel tallGrassShader(float d, int x, int y)
{
  if (d + fuzz(x, y, 71) < 0) return grassPixel(x, y);
  // Upright blades: columns of dark stems with light tips, staggered.
  int col = x;
  int top = int(hashOf(col, 0, 72) % 8);
  int phase = (y + top) % 8;
  Pixel c = hex(0x3a7a2e);
  if (phase < 2 && (hashOf(col, (y + top) / 8, 73) & 1)) c = hex(0x86c850);
  else if (phase < 5 && (hashOf(col, (y + top) / 8, 73) & 1)) c = hex(0x5c9e3c);
  else if (chance(x, y, 74) < 0.08f) c = hex(0x2c6226);
  return c;
}

Pixel farmShader(float d, int x, int y)
{
  if (d < 0) return grassPixel(x, y);
  if (d < 2) return hex(0x5a3a22);
  int row = y % 8;
  Pixel c = row < 3 ? hex(0x8e5e36) : row < 6 ? hex(0x74492a) : hex(0x5e3a22);
  if (row == 0) c = hex(0xa06c40);
  if (chance(x, y, 81) < 0.05f) c = darken(c, 0.2f);
  return c;
}

Pixel plazaShader(float d, int x, int y)
{
  if (d < 0) return grassPixel(x, y);
  if (d < 2) return hex(0x7a7062);
  int row = y / 6, offset = (row % 2) * 4;
  int bx = (x + offset) % 8, by = y % 6;
  if (by == 5 || bx == 7) return hex(0x8a8070);
  static const Pixel stones[3] = {hex(0xc8bca4), hex(0xbcb098), hex(0xd2c8b0)};
  Pixel c = stones[hashOf(((x + offset) / 8) & 3, row, 91) % 3];
  if (by == 0 || bx == 0) c = lighten(c, 0.18f);
  if (by == 4 || bx == 6) c = darken(c, 0.1f);
  return c;
}

Pixel forestPathShader(float d, int x, int y)
{
  if (thinnedOut(d, x, y, 101, 4.0f)) return forestFloorPixel(x, y);
  if (d < 1.5f) return hex(0x3e3020);
  Pixel c = tiledNoise(float(x), float(y), 32, 4, 102) < 0.5f ? hex(0x7a5e36) : hex(0x846840);
  float r = chance(x, y, 103);
  if (r < 0.05f) c = hex(0xa8843e);
  else if (r > 0.95f) c = hex(0x5a4628);
  return c;
}

Pixel caveSandShader(float d, int x, int y)
{
  if (thinnedOut(d, x, y, 111, 7.0f)) return caveFloorPixel(x, y);
  Pixel c = tiledNoise(float(x), float(y), 32, 4, 112) < 0.5f ? hex(0x7a6a5a) : hex(0x84725e);
  float r = chance(x, y, 113);
  if (r < 0.05f) c = hex(0x9a8872);
  else if (r > 0.96f) c = hex(0x5e5048);
  return c;
}

Pixel pitShader(float d, int x, int y)
{
  // A broken lip, then rock walls falling away into the dark.
  if (d + fuzz(x, y, 123) * 0.7f < 0) return caveFloorPixel(x, y);
  if (d < 1.5f) return hex(0x75677a);
  if (d < 3.0f) return hex(0x4e4252);
  if (d < 10.0f) {
    float t = (d - 3.0f) / 7.0f;
    Pixel c = mixPixel(hex(0x3a3040), hex(0x0a080c), t);
    if ((x + int(hashOf(x, 0, 121) % 3)) % 4 == 0) c = darken(c, 0.35f);
    return c;
  }
  return chance(x, y, 122) < 0.02f ? hex(0x16121a) : hex(0x060508);
}

Pixel mosaicShader(float d, int x, int y)
{
  if (d < 0) return ruinFloorPixel(x, y);
  if (d < 1.5f) return hex(0xc8a040);
  if (d < 2.5f) return hex(0x33294a);
  // Diamonds on a 16 px lattice, gold at the joints.
  int cx = (x + 8) % 16 - 8, cy = (y + 8) % 16 - 8;
  int m = std::abs(cx) + std::abs(cy);
  if (m <= 1) return hex(0xe2c060);
  if (m <= 6) return ((x / 16 + y / 16) & 1) ? hex(0x5868b0) : hex(0x4a5a9c);
  if (m == 7) return hex(0x8a78c8);
  return hex(0x3a3462);
}

// A rim that thins out from the cell's border deep into the quarter, its front pushed in and out
// by a broad noise: what creeps or spills over the slabs has no edge and no cell-sized shape.
bool creptOut(float d, int x, int y, int seed, float width)
{
  float front = (tiledNoise(float(x), float(y), 32, 8, seed) - 0.5f) * 8.0f;
  return chance(x, y, seed + 1) >= std::clamp((d + 4.0f + front) / width, 0.0f, 1.0f);
}

Pixel mossShader(float d, int x, int y)
{
  if (creptOut(d, x, y, 134, 12.0f)) return ruinFloorPixel(x, y);
  float n = tiledNoise(float(x), float(y), 32, 4, 132);
  Pixel c = n < 0.5f ? hex(0x4a7a3a) : hex(0x5a8e44);
  float r = chance(x, y, 133);
  if (r < 0.06f) c = hex(0x7aae54);
  else if (r > 0.94f) c = hex(0x3a6030);
  return c;
}

Pixel floodShader(float d, int x, int y)
{
  if (creptOut(d, x, y, 191, 10.0f)) return ruinFloorPixel(x, y);
  return floodedPixel(x, y);
}

Pixel meadowShader(float d, int x, int y)
{
  if (d + fuzz(x, y, 141) < 0) return grassPixel(x, y);
  Pixel c = grassPixel(x, y);
  // Flowers of three colours on a loose 8 px lattice, each a plus of four petals.
  int gx = x / 8, gy = y / 8;
  uint32_t h = hashOf(gx, gy, 142);
  int fx = gx * 8 + 2 + int(h % 4), fy = gy * 8 + 2 + int((h >> 4) % 4);
  static const Pixel petals[3] = {hex(0xf4f0e8), hex(0xf6d84a), hex(0xf08cb0)};
  Pixel petal = petals[(h >> 8) % 3];
  int dx = x - fx, dy = y - fy;
  if (dx == 0 && dy == 0) return hex(0xe8a030);
  if (std::abs(dx) + std::abs(dy) == 1) return petal;
  if (dx == 0 && dy == 2) return hex(0x3a7a2e);
  return c;
}

// A sunny glade in the wood: grass that thins out into the forest floor over the margin, its
// rim a dither whose share of grass follows the distance, so the glade has no hard border.
Pixel gladeEdge(float d, int x, int y, Pixel inside)
{
  // The fade starts at the cell's border and reaches well into the quarter, its front pushed in
  // and out by a broad noise, so that a glade of a few cells is a soft irregular patch of light
  // and not a rectangle with rounded corners.
  float front = (tiledNoise(float(x), float(y), 32, 8, 182) - 0.5f) * 10.0f;
  float share = std::clamp((d + 6.0f + front) / 16.0f, 0.0f, 1.0f);
  if (chance(x, y, 181) >= share) return forestFloorPixel(x, y);
  return share < 0.8f ? mixPixel(inside, forestFloorPixel(x, y), 0.35f) : inside;
}

Pixel gladeShader(float d, int x, int y) { return gladeEdge(d, x, y, grassPixel(x, y)); }
Pixel gladeFlowerShader(float d, int x, int y) { return gladeEdge(d, x, y, meadowShader(99.0f, x, y)); }

// Water and its ice share everything up to the edge of the water itself.
// The outermost rim of a bank is lush wet grass, darker than the meadow and lighter than the
// forest floor, so it sits as well by a field as in the wood.
Pixel wetGrass(int x, int y) { return mixPixel(grassPixel(x, y), forestFloorPixel(x, y), 0.45f); }

Pixel riverBank(float d, int x, int y)
{
  if (d < 0) return wetGrass(x, y);
  if (d < 0.8f) return hex(0x7e6236);
  return chance(x, y, 151) < 0.2f ? hex(0xb89c64) : hex(0xcab27a);
}

Pixel riverShader(float d, int x, int y)
{
  if (d < 2) return riverBank(d, x, y);
  if (d < 3) return hex(0x285488);
  Pixel c = mixPixel(hex(0x4a90d4), hex(0x2f6cb8), std::min(1.0f, (d - 3) / 4));
  // Ripples: short light dashes drifting across.
  int band = (x / 6 + y * 3) % 11;
  if (band == 0 && chance(x / 6, y, 152) < 0.5f && (x % 6) < 4) c = hex(0x8cc6f0);
  else if (chance(x, y, 153) < 0.02f) c = hex(0x6aaae6);
  return c;
}

// Freezing keeps the water's quarters, so a frozen cell cannot tell open water beside it from
// more ice: the ice is therefore one seamless sheet up to the cell's border, and where it meets
// open water the change from ice to water is its edge. Only along the bank, which the quarters
// do know, it has a rim of frost.
// depth: pixels inside the water's own outline.
Pixel iceSurface(float depth, int x, int y)
{
  if (depth < 1) return hex(0x6e98b0);
  if (depth < 3) return mixPixel(hex(0xbedae8), iceSheetPixel(x, y), depth - 1.5f);
  return iceSheetPixel(x, y);
}

Pixel riverIceShader(float d, int x, int y)
{
  if (d < 2) return riverBank(d, x, y);
  return iceSurface(d - 2, x, y);
}

Pixel pondBank(float d, int x, int y)
{
  if (d < 0) return wetGrass(x, y);
  if (d < 1.2f) return hex(0x3e6a2a);
  // A rim of round stones.
  return (hashOf((x + y) / 3, (x - y + 64) / 3, 171) & 1) ? hex(0x8c8a7e) : hex(0x6e6c62);
}

Pixel pondShader(float d, int x, int y)
{
  if (d < 3) return pondBank(d, x, y);
  if (d < 4) return hex(0x1c5268);
  Pixel c = mixPixel(hex(0x3a8eae), hex(0x246c8e), std::min(1.0f, (d - 4) / 4));
  float n = tiledNoise(float(x), float(y), 32, 4, 172);
  if (n > 0.7f && (x + y * 2) % 7 == 0) c = hex(0x74c4d6);
  else if (chance(x, y, 173) < 0.02f) c = hex(0x5aaac4);
  return c;
}

Pixel pondIceShader(float d, int x, int y)
{
  if (d < 3) return pondBank(d, x, y);
  return iceSurface(d - 3, x, y);
}

// Natural ground (sand, paths, grass, moss, water) rounds its corners as far as a quarter
// allows, so an outline that steps from cell to cell along a diagonal reads as a wavy line and
// not as a staircase; laid ground (the field, the square, the mosaic) keeps crisp corners.
const Terrain terrains[] = {
  {0, "grass", Free, -1, grassShader, true},
  {1, "dirt path", Free, 3, pathShader, true},
  {2, "sand", Free, 5, sandShader, true},
  {3, "tall grass", Free, 3, tallGrassShader, true},
  {4, "tilled field", Free, 3, farmShader, false},
  {5, "cobbled square", Free, 2, plazaShader, false},
  {6, "forest floor", Free, -1, forestShader, true},
  {7, "forest path", Free, 5, forestPathShader, true},
  {8, "cave floor", Free, -1, caveShader, true},
  {9, "cave sand", Free, 6, caveSandShader, true},
  {10, "cave pit", Blocked, 5, pitShader, true},
  {11, "ruin floor", Free, -1, ruinShader, false},
  {12, "ruin mosaic", Free, 2, mosaicShader, false},
  {13, "ruin moss", Free, 5, mossShader, true},
  {14, "flower meadow", Free, 3, meadowShader, true},
  {15, "glade in the wood", Free, 7, gladeShader, true},
  {16, "glade in the wood, flowering", Free, 7, gladeFlowerShader, true},
  {20, "flooded slabs", Free, 5, floodShader, true},
  // Water sits deeper in its cell, so its inner corners have room for an arc as wide as its
  // outer ones: where the shore steps from cell to cell both turns of the step are the same
  // curve and the staircase reads as one bending line. Ice keeps its water's margin, so a
  // frozen cell's shore is exactly the open water's.
  {autotileRiverWater, "river water", Blocked, 5, riverShader, true, 1.5f},
  {autotilePondWater, "pond water", Blocked, 4, pondShader, true, 1.5f},
  {autotileRiverIce, "river ice", Free, 5, riverIceShader, true, 1.5f},
  {autotilePondIce, "pond ice", Free, 4, pondIceShader, true, 1.5f},
};

// Distance into the terrain of cell pixel (x, y) for one piece at one corner.
float insideDistance(const Terrain& t, AutotilePiece piece, int corner, int x, int y)
{
  if (t.margin < 0 || piece == PieceFill) return 99.0f;
  bool right = corner & 1, bottom = corner & 2;
  float u = float(right ? 31 - x : x), v = float(bottom ? 31 - y : y);
  float a = u + 0.5f - t.margin - borderWobble(float(y), 3);   // across the left or right side
  float b = v + 0.5f - t.margin - borderWobble(float(x), 5);   // across the top or bottom side
  // An outer corner's arc must end inside its quarter (a wobble's width short of it), an inner
  // corner's within the margin the neighbouring cells leave.
  const float outerRadius = t.natural ? 14.0f - t.margin : 7.0f, innerRadius = t.natural ? t.margin : 3.0f;
  switch (piece) {
  case PieceSideEdge: return a;
  case PieceTopBottomEdge: return b;
  case PieceInnerCorner:
    if (a > -innerRadius && b > -innerRadius) return cornerLength(t, a + innerRadius, b + innerRadius) - innerRadius;
    return std::max(a, b);
  default:
    if (a < outerRadius && b < outerRadius) return outerRadius - cornerLength(t, outerRadius - a, outerRadius - b);
    return std::min(a, b);
  }
}

void paintTerrain(Sheet& sheet, const Terrain& t)
{
  sheet.define(0, t.id, t.name, t.pass);
  int bx = (t.id % autotileBlocksPerRow) * autotileBlockWidth * 16;
  int by = (t.id / autotileBlocksPerRow) * autotileBlockHeight * 16;
  for (int corner = 0; corner < 4; corner++)
    for (int piece = 0; piece < 6; piece++) {
      const int8_t* cell = autotilePieceCells[corner][piece];
      int qx = bx + cell[0] * 16, qy = by + cell[1] * 16;
      for (int j = 0; j < 16; j++)
        for (int i = 0; i < 16; i++) {
          int x = i + ((corner & 1) ? 16 : 0), y = j + ((corner & 2) ? 16 : 0);
          float d = insideDistance(t, AutotilePiece(piece), corner, x, y);
          Pixel p = t.paint(d, x, y);
          sheet.image.setPixel(unsigned(qx + i), unsigned(qy + j), sf::Color(p.r, p.g, p.b, 255));
        }
    }
}

} // namespace

void paintTerrains(Sheet& sheet)
{
  for (const Terrain& t : terrains) paintTerrain(sheet, t);
}

// Tileset 1: the ruins under the pond: slab floors, blue stone walls with arches, pillars and
// statues, the channels (dry beds, rims, bridges) and the channel water with its ice. The water
// and ice tiles are numbered by the game's freezing table.
#include "paint.h"
#include "field/freezing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace {

const Pixel ink = hex(0x1a1c2a);
const Pixel brick = hex(0x5a6280), brickLight = hex(0x7a84a4), brickDark = hex(0x40465e);
const Pixel topStone = hex(0x2e3246);
const Pixel gold = hex(0xd8b04a);

// Calls f once for every pixel of a one-tile Art, with x and y running from 0 to 31. Being a
// template, it takes plain functions such as wallTopPixel as well as the lambdas in paintRuins. A
// painter gets nothing but the coordinates, so any texture has to be derived from them.
template <class F> Art full(F f)
{
  Art a(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) a.put(x, y, f(x, y));
  return a;
}

// Bricks are 16 wide and 8 tall with every second course shifted by half a brick. The foot test
// comes first, so the fourth course, which starts at y 24, is cut off at 29. The lamp, banner,
// moss and doorway tiles all build on this function, so a change here shows in each of them.
Pixel wallFacePixel(int x, int y)
{
  if (y >= 29) return y == 29 ? hex(0x262a3a) : hex(0x363a50);   // shadow at the foot
  // Pixel (20, 10) has row 1, ly 2 and offset 8, which gives lx 12 in brick number 1. Since 32 is
  // a multiple of 16, the joints line up with those of a tile placed alongside.
  int row = y / 8, ly = y % 8, offset = (row % 2) * 8;
  int lx = (x + offset) % 16;
  // Mortar returns early, which keeps the highlight and the speckles below off the joints.
  if (ly == 7 || lx == 15) return brickDark;
  Pixel c = (hashOf((x + offset) / 16, row, 201) & 1) ? brick : hex(0x555c78);
  if (ly == 0 || lx == 0) c = brickLight;
  if (chance(x, y, 202) < 0.04f) c = darken(c, 0.15f);
  return c;
}

Pixel wallTopPixel(int x, int y)
{
  // Kept calm: the wall tops fill whole stretches between the halls, where any strong pattern
  // would show the 32-px repeat.
  Pixel c = tiledNoise(float(x), float(y), 32, 8, 211) < 0.5f ? topStone : hex(0x31354a);
  if (chance(x, y, 212) < 0.025f) c = hex(0x3a3e56);
  return c;
}

// The walls of a hall show a rim on every side that meets the floor: bricks seen from above
// on the east and west, a parapet edge on the south, the tall face on the north (where the
// wall's face looks at the viewer). Which rim a wall cell shows is a code of its open sides.
enum WallSide { OpenN = 1, OpenE = 2, OpenW = 4, OpenNE = 8, OpenNW = 16, OpenSE = 32, OpenSW = 64 };

// Drops the corner notches that a straight rim already covers, so each look has one code.
int canonicalWall(int code)
{
  if (code & (OpenN | OpenE)) code &= ~OpenNE;
  if (code & (OpenN | OpenW)) code &= ~OpenNW;
  if (code & OpenE) code &= ~OpenSE;
  if (code & OpenW) code &= ~OpenSW;
  return code;
}

// Bands of the rim, from the floor inwards: the outer line, a lit edge, two courses of blocks
// seen from above, the shadow line where the rim meets the wall's top. Rims facing east lie in
// the shade of a light from the top left.
const int rimDepth = 11;

Pixel rimPixel(int depth, int along, bool shaded)
{
  if (depth == 0) return ink;
  Pixel face = shaded ? hex(0x4a5270) : brickLight, deep = shaded ? brickDark : brick;
  if (depth < rimDepth - 2) {
    int row = (depth - 1) / 4, ly = (depth - 1) % 4;
    if (ly == 3 || (along + row * 5) % 10 == 0) return shaded ? hex(0x363c52) : brickDark;
    return row == 0 ? deep : face;
  }
  if (depth == rimDepth - 2) return shaded ? hex(0x8a94b4) : hex(0xb8c2de);   // the coping's lit edge
  if (depth == rimDepth - 1) return ink;
  return clearPixel;
}

Pixel notchPixel(int a, int b, bool shaded)
{
  int d = std::min(a, b);
  return rimPixel(d, std::max(a, b), shaded);
}

Art wallCap(int code)
{
  Art a = full(wallTopPixel);
  auto over = [&](int x, int y, Pixel p) { if (p.a) a.put(x, y, p); };
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      int nx = 31 - x, sy = 31 - y;
      if (code & OpenN) over(x, y, rimPixel(y, x, false));
      if (code & OpenE) over(x, y, rimPixel(nx, y, true));
      if (code & OpenW) over(x, y, rimPixel(x, y, false));
      // Corner notches, where two rims of the neighbours meet at this cell's corner.
      if ((code & OpenNE) && nx < rimDepth && y < rimDepth) over(x, y, notchPixel(nx, y, true));
      if ((code & OpenNW) && x < rimDepth && y < rimDepth) over(x, y, notchPixel(x, y, false));
      if ((code & OpenSE) && nx < rimDepth && sy < rimDepth) over(x, y, notchPixel(nx, sy, true));
      if ((code & OpenSW) && x < rimDepth && sy < rimDepth) over(x, y, notchPixel(x, sy, false));
    }
  return a;
}

// The end of a face where the wall turns a corner: a column of cut stone.
void faceEnd(Art& a, bool west)
{
  for (int y = 0; y < 32; y++)
    for (int d = 0; d < 7; d++) {
      int x = west ? d : 31 - d;
      Pixel p = d == 0 ? ink : d == 1 ? (west ? hex(0xa8b2d0) : brick) : (y % 8 == 7 || d == 6) ? brickDark : west ? brickLight : hex(0x4a5270);
      if (y >= 29) p = d == 0 ? ink : hex(0x262a3a);
      a.put(x, y, p);
    }
}

// A crack that runs down through the courses, with a lit lip on one side.
Art crackedFace()
{
  Art a = full(wallFacePixel);
  int x = 9 + int(hashOf(1, 2, 283) % 12);
  for (int y = 0; y < 29; y++) {
    a.put(x, y, ink);
    a.put(x + 1, y, hex(0x2a2e40));
    a.put(x - 1, y, brickLight);
    if (hashOf(x, y, 284) % 3 == 0) x += (hashOf(x, y, 285) & 1) ? 1 : -1;
    if (y == 14) for (int k = 1; k < 6; k++) a.put(x + k, y + k / 2, ink);
  }
  return a;
}

// The variant picks the overlay and also shifts the noise seed, so the four tiles differ in their
// base colour pattern too. Any value other than 0, 1 or 2 gets the sparkles.
Pixel waterPixel(int x, int y, int variant)
{
  Pixel c = mixPixel(hex(0x2f8aa8), hex(0x23708e), tiledNoise(float(x), float(y), 32, 4, 221 + variant));
  switch (variant) {
  // x / 4 is constant over four pixels and the last of them is left out, so the marks are dashes
  // three pixels long. Row 1 has one at x 28 to 30, row 2 at 20 to 22, row 3 at 12 to 14.
  case 0: if ((x / 4 + y * 2) % 9 == 0 && x % 4 < 3) c = hex(0x6ec4d6); break;
  // Holds where x + 2y leaves 8 after division by 16: x 8 and 24 in row 0, 6 and 22 in row 1,
  // which makes slanted lines one pixel wide.
  case 1: if (std::abs((x + y * 2) % 16 - 8) == 0) c = hex(0x5ab4cc); break;
  // Limited to rows 3, 11, 19 and 27, in runs of up to six pixels; row 3 is lit at x 0 to 2, 9 to
  // 14 and 21 to 26.
  case 2: if (y % 8 == 3 && (x + y) % 12 < 6) c = hex(0x78cce0); break;
  default: if (chance(x, y, 224) < 0.03f) c = hex(0x9ae0ee); break;
  }
  return c;
}

// The channel's ice is the same sheet as every other frozen water: channel cells frozen side by
// side join up, and its edge is where the open water beside it begins.
Pixel icePixel(int x, int y) { return iceSheetPixel(x, y); }

// The cracks are laid over the same ground as the plain bed, so cracked and whole tiles differ in
// nothing but the crack lines.
Pixel bedPixel(int x, int y, bool cracked)
{
  Pixel c = tiledNoise(float(x), float(y), 32, 4, 241) < 0.5f ? hex(0x2a2a34) : hex(0x32323e);
  if (chance(x, y, 242) < 0.05f) c = hex(0x44424e);
  if (cracked && std::fabs(tiledNoise(float(x), float(y), 32, 3, 243) - 0.5f) < 0.03f) c = hex(0x16161c);
  return c;
}

// The shaft spans y 8 to 57 and is drawn first; the capital and the base then overlap its two
// ends. Light columns on the left and dark ones on the right make it look round.
Art pillar()
{
  Art a(32, 64);
  a.rect(8, 8, 16, 50, hex(0x8a94b4));
  for (int y = 8; y < 58; y++) {
    a.put(9, y, hex(0xaab4d2));
    a.put(12, y, hex(0xaab4d2));
    a.put(19, y, hex(0x6a7494));
    a.put(22, y, hex(0x5a6484));
  }
  a.rect(5, 2, 22, 7, hex(0xa0aac8));
  a.rect(5, 2, 22, 2, hex(0xc8d0e8));
  a.rect(6, 8, 20, 1, gold);
  a.rect(5, 56, 22, 6, hex(0x7a84a4));
  a.rect(5, 56, 22, 1, hex(0xa0aac8));
  a.outline(ink);
  return a;
}

Art brokenPillar()
{
  Art a(32, 32);
  a.rect(8, 10, 16, 18, hex(0x8a94b4));
  // Clears 0 to 4 pixels from the top of each column for a jagged break. The hash depends on x
  // alone, so the break is the same on every run.
  for (int x = 8; x < 24; x++) a.rect(x, 10, 1, int(hashOf(x, 0, 251) % 5), clearPixel);
  // Uses putIfSolid because the line above may have cleared the top of columns 9 and 22, and a
  // plain put would fill those gaps again.
  for (int y = 10; y < 28; y++) { a.putIfSolid(9, y, hex(0xaab4d2)); a.putIfSolid(22, y, hex(0x5a6484)); }
  a.rect(5, 26, 22, 4, hex(0x7a84a4));
  a.rect(26, 22, 4, 3, hex(0x8a94b4));
  a.outline(ink);
  return a;
}

Art statue()
{
  Art a(32, 64);
  a.rect(6, 48, 20, 14, hex(0x7a84a4));
  a.rect(6, 48, 20, 2, hex(0xa0aac8));
  a.ellipse(16, 30, 8, 16, hex(0x9aa4c4));
  a.ellipse(16, 12, 6, 7, hex(0x9aa4c4));
  a.ellipse(9, 8, 3, 4, hex(0x9aa4c4));                // ears of a watching creature
  a.ellipse(23, 8, 3, 4, hex(0x9aa4c4));
  a.shadeBall(14, 22, 18, hex(0xc0c8e2), hex(0x6a7494), 9);
  // The eyes go on after the shading so that it cannot tint them.
  a.put(13, 12, hex(0x70e0f0));
  a.put(19, 12, hex(0x70e0f0));
  a.outline(ink);
  return a;
}

Art vase()
{
  Art a(32, 32);
  a.ellipse(16, 19, 9, 10, hex(0x4a6aa8));
  a.rect(12, 5, 8, 6, hex(0x4a6aa8));
  a.rect(10, 4, 12, 2, hex(0x6a8ac8));
  a.rect(8, 18, 16, 2, gold);
  a.shadeBall(14, 16, 10, hex(0x7a9ad8), hex(0x2e4a80), 3);
  a.outline(ink);
  return a;
}

Art brazier()
{
  Art a(32, 32);
  a.rect(14, 16, 4, 12, hex(0x5a5060));
  a.rect(10, 27, 12, 3, hex(0x5a5060));
  a.ellipse(16, 15, 9, 4, hex(0x8a7a50));
  a.ellipse(16, 9, 5, 7, hex(0x60c8f0));                // a cold blue flame
  a.ellipse(16, 11, 2.5f, 4, hex(0xd8f8ff));
  a.outline(ink);
  return a;
}

Art rubble()
{
  Art a(32, 32);
  // Naming std::tuple in the first entry fixes the element type for the bare braces that follow.
  for (auto [x, y, r] : {std::tuple{10, 20, 6}, {21, 22, 5}, {16, 13, 5}, {25, 14, 3}}) {
    // Every stone is shaded on a layer of its own and then pasted, which keeps its light and
    // shadow off the stones already laid. The outline is drawn once at the end, round the whole
    // heap.
    Art s(32, 32);
    s.ellipse(x, y, r + 0.5f, r, hex(0x7a84a4));
    s.shadeBall(x - 1, y - 1, r, hex(0xa0aac8), hex(0x545c78), x);
    a.paste(s, 0, 0);
  }
  a.outline(ink);
  return a;
}

Art runeFloor()
{
  Art a = full(ruinFloorPixel);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      float dx = x + 0.5f - 16, dy = y + 0.5f - 16, r = std::sqrt(dx * dx + dy * dy);
      if (std::fabs(r - 11) < 0.8f || std::fabs(r - 6) < 0.6f) a.put(x, y, hex(0x68d0e8));
      // int() cuts toward zero, so -0.5 and 0.5 both become 0 and the spokes are two pixels wide,
      // at 15 and 16. They run between the two rings.
      if ((std::abs(int(dx)) == 0 || std::abs(int(dy)) == 0) && r > 6 && r < 11) a.put(x, y, hex(0x4aa8c8));
    }
  return a;
}

Art healFloor()
{
  Art a = full(ruinFloorPixel);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      float dx = x + 0.5f - 16, dy = y + 0.5f - 16, r = std::sqrt(dx * dx + dy * dy);
      if (r < 13 && r > 11.5f) a.put(x, y, gold);
      else if (r <= 11.5f) a.put(x, y, ((x + y) % 4 == 0) ? hex(0x9ae6b0) : hex(0x5cc08a));
      // A separate if, not another else: these pixels have already been coloured by the disc
      // branch and are overwritten here.
      if (r < 4) a.put(x, y, hex(0xd8ffe4));
    }
  return a;
}

Art stairsDown()
{
  return full([](int x, int y) {
    if (x < 3 || x > 28) return hex(0x7a84a4);
    int step = y / 6;
    // step runs from 0 to 5, the last step being just rows 30 and 31, so the weight goes from 0 to
    // 1. The float divisor matters, as whole-number division would give 0 for the first five
    // steps.
    Pixel c = mixPixel(hex(0x6c7590), hex(0x14141c), step / 5.0f);
    if (y % 6 == 0) c = lighten(c, 0.2f);
    return c;
  });
}

// What stands in the halls: shelves of a library, a throne, a fallen pillar, flooded slabs and
// the great rune circle of the last hall.
Art bookshelf(int seed)
{
  Art a(32, 64);
  a.rect(2, 4, 28, 58, hex(0x4a3424));
  a.rect(2, 4, 28, 3, hex(0x6a4a30));
  static const Pixel spines[6] = {hex(0x8a2a3a), hex(0x2a4a8a), hex(0x3a7a4a), hex(0xa88a3a), hex(0x6a3a7a), hex(0x9a6a4a)};
  for (int shelf = 0; shelf < 4; shelf++) {
    int y0 = 8 + shelf * 13;
    a.rect(4, y0 + 11, 24, 2, hex(0x2a1c12));
    for (int x = 4; x < 28;) {
      uint32_t h = hashOf(x, shelf, seed);
      int w = 2 + int(h % 3), top = int((h >> 4) % 4);
      if ((h >> 9) % 7 == 0) { x += w; continue; }             // a gap where a book is gone
      a.rect(x, y0 + top, w, 11 - top, spines[(h >> 12) % 6]);
      a.rect(x, y0 + top + 2, w, 1, gold);
      x += w;
    }
  }
  a.outline(ink);
  return a;
}

Art readingTable()
{
  Art a(32, 32);
  a.rect(2, 10, 28, 12, hex(0x6a4a30));
  a.rect(2, 10, 28, 2, hex(0x8a6a44));
  a.rect(4, 22, 3, 8, hex(0x4a3424));
  a.rect(25, 22, 3, 8, hex(0x4a3424));
  a.rect(8, 7, 12, 6, hex(0xe8e0c8));                      // an open book
  a.rect(14, 7, 1, 6, hex(0xa89a80));
  a.rect(22, 4, 3, 8, hex(0xd8d0b8));                      // a candle stub
  a.put(23, 3, hex(0x8ae8ff));
  a.outline(ink);
  return a;
}

Art bookPile()
{
  Art a(32, 32);
  static const Pixel c[4] = {hex(0x8a2a3a), hex(0x2a4a8a), hex(0xa88a3a), hex(0x3a7a4a)};
  for (int k = 0; k < 5; k++) {
    int w = 14 + int(hashOf(k, 1, 293) % 8), x = 6 + int(hashOf(k, 2, 293) % 8);
    a.rect(x, 26 - k * 4, w, 4, c[k % 4]);
    a.rect(x, 26 - k * 4, w, 1, lighten(c[k % 4], 0.3f));
  }
  a.rect(3, 24, 8, 5, hex(0xe8e0c8));                      // loose pages
  a.outline(ink);
  return a;
}

Art throne()
{
  Art a(64, 64);
  a.rect(12, 2, 40, 40, hex(0x3a4a9a));                    // the high back
  a.ellipse(32, 4, 20, 8, hex(0x3a4a9a));
  a.rect(16, 8, 32, 30, hex(0x2a3470));
  a.ellipse(32, 16, 7, 7, gold);
  a.ellipse(32, 16, 4, 4, hex(0x70e0f0));
  a.rect(6, 30, 52, 12, hex(0x8a94b4));                    // arms and seat
  a.rect(6, 30, 52, 2, hex(0xc8d0e8));
  a.rect(14, 36, 36, 8, hex(0x5a2a4a));
  a.rect(6, 42, 10, 18, hex(0x7a84a4));
  a.rect(48, 42, 10, 18, hex(0x7a84a4));
  a.rect(16, 44, 32, 16, hex(0x6a7494));
  a.rect(2, 58, 60, 5, hex(0x545c78));                     // the step
  a.rect(2, 58, 60, 1, hex(0xa0aac8));
  for (int x = 14; x < 52; x += 6) a.put(x, 31, gold);
  a.outline(ink);
  return a;
}

Art fallenPillar()
{
  Art a(96, 32);
  a.rect(4, 8, 84, 16, hex(0x8a94b4));
  for (int x = 4; x < 88; x++) {
    a.put(x, 9, hex(0xaab4d2));
    a.put(x, 12, hex(0xaab4d2));
    a.put(x, 19, hex(0x6a7494));
    a.put(x, 22, hex(0x5a6484));
  }
  a.rect(0, 5, 8, 22, hex(0xa0aac8));                      // the capital, broken off
  a.rect(0, 5, 2, 22, hex(0xc8d0e8));
  a.rect(7, 6, 1, 20, gold);
  for (int y = 8; y < 24; y++) a.rect(84 + int(hashOf(y, 0, 295) % 6), y, 12, 1, clearPixel);
  a.ellipse(90, 26, 4, 3, hex(0x7a84a4));
  a.ellipse(60, 27, 3, 2, hex(0x7a84a4));
  a.outline(ink);
  return a;
}

Pixel mossySlabPixel(int x, int y)
{
  // Moss creeps out of the joints where four slabs meet in the middle of the cell, thinning out
  // along them before the cell's border, so a mossy slab beside plain ones shows no cut edge.
  // A bold blob across the slabs would read as the same green mark in every hall.
  Pixel c = ruinFloorPixel(x, y);
  float fromJoint = float(std::min(std::abs(x - 15), std::abs(y - 15)));
  float dx = x - 15.0f, dy = y - 15.0f, fromCrossing = std::sqrt(dx * dx + dy * dy);
  // A ragged cushion round the crossing, reaching a little further along the joints.
  float spread = 0.45f * fromCrossing + 0.35f * fromJoint + 0.9f * chance(x, y, 266);
  float reach = 1.9f + 3.6f * tiledNoise(float(x), float(y), 32, 4, 262) + 1.8f * tiledNoise(float(x), float(y), 32, 8, 265);
  if (spread < reach) {
    bool inJoint = x == 15 || y == 15;
    Pixel moss = inJoint ? hex(0x3c6434) : (chance(x, y, 263) < 0.25f ? hex(0x6e9e4a) : hex(0x50803e));
    if (!inJoint && chance(x, y, 264) < 0.06f) moss = hex(0x8cbc5c);
    return moss;
  }
  if (spread < reach + 0.6f) return mixPixel(c, hex(0x50803e), 0.35f);
  return c;
}

Pixel greatCirclePixel(int x, int y)
{
  // 160 x 160 px: rings and spokes of runes round a six-pointed figure, lit like the spirits.
  Pixel c = darken(ruinFloorPixel(x, y), 0.2f);
  float dx = x + 0.5f - 80, dy = y + 0.5f - 80, r = std::sqrt(dx * dx + dy * dy);
  float ang = std::atan2(dy, dx);
  if (r > 77) return ruinFloorPixel(x, y);
  if (std::fabs(r - 75) < 1.3f || std::fabs(r - 66) < 0.9f || std::fabs(r - 24) < 1.1f || std::fabs(r - 14) < 0.7f) c = hex(0x68d0e8);
  else if (r > 66 && r < 75 && int((ang + 3.1416f) * 20) % 3 == 0 && int(r) % 3 != 0) c = hex(0x4aa8c8);
  for (int k = 0; k < 6; k++) {
    float a0 = k * 1.0472f, a1 = a0 + 2.0944f;
    float x0 = std::cos(a0) * 66, y0 = std::sin(a0) * 66, x1 = std::cos(a1) * 66, y1 = std::sin(a1) * 66;
    float len = std::hypot(x1 - x0, y1 - y0);
    float dist = std::fabs((x1 - x0) * (y0 - dy) - (x0 - dx) * (y1 - y0)) / len;
    if (dist < 1.0f && r < 66.5f) c = hex(0x4aa8c8);
  }
  if (r < 7) c = hex(0xd8f8ff);
  return c;
}

// The pieces of the great circle, five by five cells, row by row: the middle three by three at
// tiles 109.., the rim in the tiles left free around the sheet.
const int greatCircleTiles[25] = {112, 113, 114, 115, 116,
                                  37,  109, 110, 111, 40,
                                  38,  117, 118, 119, 82,
                                  39,  125, 126, 127, 81,
                                  120, 121, 122, 123, 124};

} // namespace

void paintRuins(Sheet& s)
{
  const int ts = 1;
  s.object(ts, 0, full(ruinFloorPixel), "slab floor", "F");
  s.object(ts, 1, full([](int x, int y) {
             Pixel c = ruinFloorPixel(x, y);
             return std::fabs(tiledNoise(float(x), float(y), 32, 3, 261) - 0.5f) < 0.03f ? hex(0x2e3244) : c;
           }), "cracked slab floor", "F");
  s.object(ts, 2, full(mossySlabPixel), "mossy slab floor", "F");
  s.object(ts, 3, runeFloor(), "floor with a rune circle", "F");
  s.object(ts, 4, healFloor(), "healing circle", "F");
  s.object(ts, 5, stairsDown(), "stairs down", "F");
  s.object(ts, 6, full([](int x, int y) { return darken(ruinFloorPixel(x, y), 0.45f); }), "shadowed floor", "F");
  s.object(ts, 8, full(wallTopPixel), "wall top", "B");
  s.object(ts, 9, full(wallFacePixel), "wall face", "B");
  Art lampWall = full(wallFacePixel);
  lampWall.rect(13, 8, 6, 10, hex(0x3a3a48));
  lampWall.rect(14, 9, 4, 7, hex(0x8ae8ff));
  lampWall.rect(15, 10, 2, 3, hex(0xe8ffff));
  lampWall.rect(12, 18, 8, 2, gold);
  s.object(ts, 10, lampWall, "wall face with a lamp", "B");
  Art banner = full(wallFacePixel);
  banner.rect(10, 0, 12, 24, hex(0x3a4a9a));
  banner.rect(10, 0, 12, 2, gold);
  banner.rect(15, 6, 2, 10, gold);
  banner.rect(12, 10, 8, 2, gold);
  for (int x = 10; x < 22; x++) banner.put(x, 24 + (x % 2), hex(0x3a4a9a));
  s.object(ts, 11, banner, "wall face with a banner", "B");
  s.object(ts, 12, full([](int x, int y) {
             Pixel c = wallFacePixel(x, y);
             if (y < 29 && tiledNoise(float(x), float(y), 32, 4, 271) > 0.64f) c = (chance(x, y, 272) < 0.3f) ? hex(0x6a9a48) : hex(0x46703a);
             return c;
           }), "mossy wall face", "B");
  Art arch = full(wallTopPixel);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      float dx = (x + 0.5f - 16) / 13.0f, dy = (y + 0.5f - 32) / 22.0f;
      float r = dx * dx + dy * dy;
      if (r <= 1.0f) arch.put(x, y, clearPixel);
      else if (r <= 1.35f) arch.put(x, y, (int(std::atan2(dy, dx) * 6) % 2) ? brickLight : brick);
    }
  arch.rect(14, 6, 4, 5, gold);
  s.object(ts, 13, arch, "arch top", "O");
  // Wall caps by open sides (tile 8 is the cap with none), then the ends of faces.
  for (int code = 1, tile = 44; code < 128; code++) {
    if (canonicalWall(code) != code) continue;
    s.object(ts, tile++, wallCap(code), "wall top, rim " + std::to_string(code), "B");
  }
  Art faceW = full(wallFacePixel), faceE = full(wallFacePixel), faceBoth = full(wallFacePixel);
  faceEnd(faceW, true);
  faceEnd(faceE, false);
  faceEnd(faceBoth, true);
  faceEnd(faceBoth, false);
  s.object(ts, 77, faceW, "wall face, west end", "B");
  s.object(ts, 78, faceE, "wall face, east end", "B");
  s.object(ts, 79, faceBoth, "wall face, both ends", "B");
  s.object(ts, 80, crackedFace(), "cracked wall face", "B");

  s.object(ts, 14, full([](int x, int y) {
             if (x < 3 || x > 28) return wallFacePixel(x, y);
             return mixPixel(hex(0x10101a), darken(ruinFloorPixel(x, y), 0.5f), y / 32.0f);
           }), "doorway", "F");
  s.object(ts, 16, pillar(), "pillar", "O" "B");
  s.object(ts, 17, brokenPillar(), "broken pillar", "B");
  s.object(ts, 18, statue(), "statue", "O" "B");
  s.object(ts, 19, vase(), "vase", "B");
  s.object(ts, 20, brazier(), "brazier with a cold flame", "B");
  s.object(ts, 21, rubble(), "rubble", "B");
  // Channel rims: floor with the stone edge of a channel on one side.
  s.object(ts, 27, full([](int x, int y) {
             if (y >= 27) return y == 27 ? hex(0xa0aac8) : y >= 30 ? hex(0x1a1a22) : hex(0x7a84a4);
             return ruinFloorPixel(x, y);
           }), "floor, channel to the south", "F");
  s.object(ts, 28, full([](int x, int y) {
             if (y <= 3) return y == 0 ? hex(0x1a1a22) : y == 3 ? hex(0x545c78) : hex(0x7a84a4);
             return ruinFloorPixel(x, y);
           }), "floor, channel to the north", "F");
  s.object(ts, 29, full([](int x, int y) {
             if (x >= 28) return x == 28 ? hex(0xa0aac8) : hex(0x7a84a4);
             return ruinFloorPixel(x, y);
           }), "floor, channel to the east", "F");
  s.object(ts, 30, full([](int x, int y) {
             if (x <= 3) return x == 3 ? hex(0x545c78) : hex(0x7a84a4);
             return ruinFloorPixel(x, y);
           }), "floor, channel to the west", "F");
  s.object(ts, 32, full([](int x, int y) { return bedPixel(x, y, false); }), "dry channel bed", "B");
  s.object(ts, 33, full([](int x, int y) { return bedPixel(x, y, true); }), "dry channel bed, cracked", "B");
  s.object(ts, 34, full([](int x, int y) { return y < 8 ? darken(bedPixel(x, y, false), 0.5f) : bedPixel(x, y, false); }),
           "dry channel bed under the north rim", "B");
  s.object(ts, 35, full([](int x, int y) {
             if (x < 4 || x > 27) return x == 4 || x == 27 ? ink : hex(0xa0aac8);
             return (y % 8 == 7) ? hex(0x545c78) : hex(0x8a94b4);
           }), "stone bridge, north-south", "F");
  s.object(ts, 36, full([](int x, int y) {
             if (y < 4 || y > 27) return y == 4 || y == 27 ? ink : hex(0xa0aac8);
             return (x % 8 == 7) ? hex(0x545c78) : hex(0x8a94b4);
           }), "stone bridge, east-west", "F");
  s.object(ts, channelWater, full([](int x, int y) { return waterPixel(x, y, 0); }), "channel water", "B");
  s.object(ts, channelIce, full(icePixel), "channel ice", "F");
  s.object(ts, channelWaterRipples, full([](int x, int y) { return waterPixel(x, y, 1); }), "channel water, ripples", "B");
  s.object(ts, channelWaterCurrent, full([](int x, int y) { return waterPixel(x, y, 2); }), "channel water, current", "B");
  s.object(ts, channelWaterSparkles, full([](int x, int y) { return waterPixel(x, y, 3); }), "channel water, sparkles", "B");
  s.object(ts, 88, bookshelf(301), "bookshelf", "O" "B");
  s.object(ts, 89, bookshelf(302), "bookshelf, second", "O" "B");
  s.object(ts, 90, readingTable(), "reading table", "B");
  s.object(ts, 91, bookPile(), "pile of books", "B");
  s.object(ts, 92, throne(), "throne", "OO" "BB");
  s.object(ts, 104, fallenPillar(), "fallen pillar", "BBB");
  s.object(ts, 107, full(floodedPixel), "flooded slabs", "F");
  for (int k = 0; k < 25; k++) {
    Art piece = full([k](int x, int y) { return greatCirclePixel((k % 5) * 32 + x, (k / 5) * 32 + y); });
    s.object(ts, greatCircleTiles[k], piece, "great rune circle (" + std::to_string(k % 5) + "," + std::to_string(k / 5) + ")", "F");
  }
}

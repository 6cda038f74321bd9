// Tileset 1: the ruins under the pond: slab floors, blue stone walls with arches, pillars and
// statues, the channels (dry beds, rims, bridges) and the channel water with its ice. The water
// tiles 41, 85, 86, 87 and the ice 43 are fixed numbers the game's freezing rule relies on.
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

const Pixel ink = hex(0x1a1c2a);
const Pixel brick = hex(0x5a6280), brickLight = hex(0x7a84a4), brickDark = hex(0x40465e);
const Pixel topStone = hex(0x2e3246), topLight = hex(0x454a64);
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
  Pixel c = tiledNoise(float(x), float(y), 32, 4, 211) < 0.5f ? topStone : hex(0x34384e);
  if (chance(x, y, 212) < 0.05f) c = topLight;
  return c;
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

// Later layers overwrite earlier ones: base tint, diagonal glints, cracks, then the rim, which has
// to come last so that no glint or crack runs across it.
Pixel icePixel(int x, int y)
{
  Pixel c = mixPixel(hex(0xd0ecf8), hex(0xb0d8ee), tiledNoise(float(x), float(y), 32, 4, 231));
  if ((x + y) % 13 == 0 || (x + y) % 13 == 1) c = hex(0xeefaff);
  // A narrow band around the middle value of smooth noise follows its contour, which gives thin
  // winding lines instead of spots.
  if (std::fabs(tiledNoise(float(x), float(y), 32, 4, 232) - 0.5f) < 0.025f) c = hex(0x94c4e0);
  // A slab with rounded, ragged corners and a seam of dark water round it: the channel's ice
  // must show its edge against the open water beside it.
  float ex = std::min(x, 31 - x) + 0.5f, ey = std::min(y, 31 - y) + 0.5f;
  const float round = 6.0f;
  // Depth inside the slab. Near a corner it is measured from an arc of radius 6 centred 6 pixels
  // in, elsewhere from the nearest side. Pixel (0, 0) gives 6 - hypot(5.5, 5.5), about -1.8 and so
  // outside, while (0, 16) gives 0.5.
  float e = ex < round && ey < round ? round - std::hypot(round - ex, round - ey) : std::min(ex, ey);
  e -= tiledNoise(float(x), float(y), 32, 8, 233) * 1.6f;
  // True where the nearest side is the top or the left, ties included, so the bevel is bright
  // there and dull at the bottom and right.
  bool litSide = std::min(x, y) <= std::min(31 - x, 31 - y);
  // Variant 0 is what tile 41 is painted with, so the water past the slab's corners has the same
  // pattern as the plain channel water.
  if (e < 0.0f) c = waterPixel(x, y, 0);
  else if (e < 1.0f) c = hex(0x1f5e7c);
  else if (e < 2.2f) c = litSide ? hex(0xf0faff) : hex(0x7aaecc);
  return c;
}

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

} // namespace

void paintRuins(Sheet& s)
{
  const int ts = 1;
  s.object(ts, 0, full(ruinFloorPixel), "slab floor", "F");
  s.object(ts, 1, full([](int x, int y) {
             Pixel c = ruinFloorPixel(x, y);
             return std::fabs(tiledNoise(float(x), float(y), 32, 3, 261) - 0.5f) < 0.03f ? hex(0x2e3244) : c;
           }), "cracked slab floor", "F");
  s.object(ts, 2, full([](int x, int y) {
             Pixel c = ruinFloorPixel(x, y);
             float n = tiledNoise(float(x), float(y), 32, 4, 262);
             if (n > 0.62f) c = (chance(x, y, 263) < 0.2f) ? hex(0x7aae54) : hex(0x4a7a3a);
             return c;
           }), "mossy slab floor", "F");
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
             // The limit on y keeps moss off the shadow at the foot of the wall.
             if (y < 29 && tiledNoise(float(x), float(y), 32, 4, 271) > 0.64f) c = (chance(x, y, 272) < 0.3f) ? hex(0x6a9a48) : hex(0x46703a);
             return c;
           }), "mossy wall face", "B");
  Art arch = full(wallTopPixel);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      // Scales the offset from the middle of the bottom edge by 13 across and 22 up, so r is the
      // squared distance in an ellipse and 1 is its rim. The opening therefore tops out near y 10.
      float dx = (x + 0.5f - 16) / 13.0f, dy = (y + 0.5f - 32) / 22.0f;
      float r = dx * dx + dy * dy;
      // The ring of stones outside the opening alternates by angle. dy is negative in all 32 rows,
      // so the angle is too and % 2 yields 0 or -1; the test relies on non-zero, not on 1.
      if (r <= 1.0f) arch.put(x, y, clearPixel);
      else if (r <= 1.35f) arch.put(x, y, (int(std::atan2(dy, dx) * 6) % 2) ? brickLight : brick);
    }
  // The keystone covers the ring at its crown, so it has to follow the loop.
  arch.rect(14, 6, 4, 5, gold);
  s.object(ts, 13, arch, "arch top", "O");
  s.object(ts, 14, full([](int x, int y) {
             if (x < 3 || x > 28) return wallFacePixel(x, y);
             return mixPixel(hex(0x10101a), darken(ruinFloorPixel(x, y), 0.5f), y / 32.0f);
           }), "doorway", "F");
  // The adjacent literals join into "OB", one letter per tile from the top down, to match art two
  // tiles tall.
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
             // Joints lie across the walking direction at rows 7, 15, 23 and 31, so the rhythm
             // carries on into the next bridge tile.
             return (y % 8 == 7) ? hex(0x545c78) : hex(0x8a94b4);
           }), "stone bridge, north-south", "F");
  s.object(ts, 36, full([](int x, int y) {
             if (y < 4 || y > 27) return y == 4 || y == 27 ? ink : hex(0xa0aac8);
             return (x % 8 == 7) ? hex(0x545c78) : hex(0x8a94b4);
           }), "stone bridge, east-west", "F");
  s.object(ts, 41, full([](int x, int y) { return waterPixel(x, y, 0); }), "channel water", "B");
  // Marked F, whereas the channel's water and dry bed tiles are marked B.
  s.object(ts, 43, full(icePixel), "channel ice", "F");
  s.object(ts, 85, full([](int x, int y) { return waterPixel(x, y, 1); }), "channel water, ripples", "B");
  s.object(ts, 86, full([](int x, int y) { return waterPixel(x, y, 2); }), "channel water, current", "B");
  s.object(ts, 87, full([](int x, int y) { return waterPixel(x, y, 3); }), "channel water, sparkles", "B");
}

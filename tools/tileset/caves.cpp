// Tileset 3: the caves: rock walls seen from above and from the front, openings and stairs,
// stalagmites, boulders and glowing crystals.
#include "paint.h"

#include <cmath>
#include <tuple>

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

Pixel rockFace(int x, int y)
{
  if (y >= 29) return y == 29 ? hex(0x1a141e) : hex(0x2c2432);
  // Uneven ledges of rock, lit from above.
  int ledge = (y + int(hashOf(x / 5, 0, 411) % 4)) % 10;
  Pixel c = ledge < 2 ? hex(0x6e5e6a) : ledge < 7 ? hex(0x564854) : hex(0x403440);
  if (chance(x, y, 412) < 0.04f) c = hex(0x7e6e78);
  if ((x + int(hashOf(y / 7, 1, 413) % 9)) % 13 == 0) c = hex(0x30262e);
  return c;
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

} // namespace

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
}

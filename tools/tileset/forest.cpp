// Tileset 4: the forest: tall trees whose crowns hang over the party, the canopy that walls the
// paths in, logs and stumps, ferns, the wall of dead wood that has to burn, dig holes.
#include "paint.h"

#include <cmath>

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

Pixel canopyPixel(int x, int y)
{
  // Overlapping leaf balls on a 16 px lattice, tiling every 32 px.
  int cx = (x + 8) % 16 - 8, cy = (y + 8) % 16 - 8;
  if ((x / 16 + y / 16) % 2) cx = x % 16 - 8, cy = y % 16 - 8;
  float r = std::sqrt(float(cx * cx + cy * cy));
  float lit = -(cx * 0.6f + cy * 0.8f) / 9.0f + (chance(x & 31, y & 31, 501) - 0.5f) * 0.4f;
  if (r > 8.5f) return hex(0x12301c);
  if (lit > 0.45f) return hex(0x4e9a46);
  if (lit < -0.4f) return hex(0x1c4426);
  return hex(0x2e6e36);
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
  s.object(ts, 12, full(canopyPixel), "canopy", "B");
  Art canopyFoot = full([](int x, int y) {
    if (y < 16) return canopyPixel(x, y);
    if (y < 19) return hex(0x12301c);
    return ((x % 11) < 4) ? ((x % 11) == 0 ? barkLight : bark) : forestFloorPixel(x, y);
  });
  s.object(ts, 13, canopyFoot, "canopy edge with trunks", "B");
  Art canopyTop(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      float edge = 14 + std::sin(x * 0.4f) * 3;
      if (y >= edge) canopyTop.put(x, y, canopyPixel(x, y));
    }
  canopyTop.outline(ink);
  s.object(ts, 14, canopyTop, "canopy edge overhanging from the south", "O");
  s.object(ts, 24, log(), "fallen log", "BB");
  s.object(ts, 26, thornWall(1), "wall of dead wood", "B");
  s.object(ts, 27, thornWall(2), "wall of dead wood, second", "B");
  s.object(ts, 28, digHole(), "dig hole", "F");
  s.object(ts, 29, blueFlowers(), "blue flowers", "F");
  s.object(ts, 30, full(forestFloorPixel), "forest floor", "F");
}

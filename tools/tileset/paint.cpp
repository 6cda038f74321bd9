#include "paint.h"

#include <algorithm>
#include <cstdio>

Pixel mixPixel(Pixel a, Pixel b, float t)
{
  t = std::clamp(t, 0.0f, 1.0f);
  // The difference is taken as int, so it may be negative. The clamped t keeps the result within 0
  // to 255; 200 to 100 at 0.25 gives 175.
  auto m = [t](uint8_t p, uint8_t q) { return uint8_t(std::lround(p + (q - p) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

Pixel lighten(Pixel c, float amount) { return mixPixel(c, hex(0xffffff), amount); }
Pixel darken(Pixel c, float amount) { return mixPixel(c, hex(0x000000), amount); }

uint32_t hashOf(int x, int y, int seed)
{
  // Unsigned arithmetic makes the overflow wrap and lets negative coordinates through. A changed
  // constant repaints every texture drawn from this hash.
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(seed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// 24 bits fit a float exactly, so the largest value stays below 1 instead of rounding up to it.
float chance(int x, int y, int seed) { return float(hashOf(x, y, seed) & 0xffffff) / float(0x1000000); }

float tiledNoise(float x, float y, int period, int cells, int seed)
{
  float step = float(period) / float(cells);
  float fx = x / step, fy = y / step;
  int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  float tx = fx - ix, ty = fy - iy;
  // Smoothstep flattens the slope at the lattice points, which hides creases between cells.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto lattice = [&](int i, int j) {
    // Wrapping the lattice makes the noise repeat: with period 32 and 4 cells, x = 28 blends
    // columns 3 and 4, and 4 becomes 0. The added cells turns a negative remainder positive, so -1
    // becomes 3.
    i = ((i % cells) + cells) % cells;
    j = ((j % cells) + cells) % cells;
    return chance(i, j, seed);
  };
  float a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float borderWobble(float t, int seed)
{
  const float tau = 6.2831853f;
  // Seeds that differ by 7 give the same wave. The offset stays within 1.5 pixels either way.
  float phase = float(seed % 7) * 0.9f;
  return 0.9f * std::sin(tau * t / 32.0f + phase) + 0.6f * std::sin(tau * t / 16.0f + 2.0f * phase + 1.0f);
}

void Art::rect(int x, int y, int width, int height, Pixel c)
{
  for (int j = y; j < y + height; j++)
    for (int i = x; i < x + width; i++) put(i, j, c);
}

void Art::ellipse(float cx, float cy, float rx, float ry, Pixel c)
{
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      // Measured from pixel centres, so a whole-number centre gives a symmetric shape: cx 16 with
      // rx 8 spans columns 8 to 23.
      float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) put(i, j, c);
    }
}

void Art::line(int x0, int y0, int x1, int y1, Pixel c)
{
  // Bresenham's line with dy held negative. Both tests below may pass in one round, giving a
  // diagonal step: (0,0) to (2,1) paints (0,0), (1,1), (2,1).
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    put(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void Art::outline(Pixel c)
{
  // Neighbours are read from the old pixels while the copy is written; in place, the outline would
  // count as painted and spread right and down.
  std::vector<Pixel> next = px;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      if (solid(x, y)) continue;
      if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) next[size_t(y) * w + x] = c;
    }
  px = next;
}

void Art::shadeBall(float cx, float cy, float r, Pixel light, Pixel dark, int mask)
{
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      if (!solid(x, y)) continue;
      float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      if (dx * dx + dy * dy > 1.0f) continue;
      float lit = -(dx * 0.6f + dy * 0.8f);           // towards the light at the top left
      // The noise roughens the shading borders: light is certain above 0.55 and possible from 0.2,
      // dark certain below -0.45 and possible from -0.1. mask only selects the noise pattern.
      float n = chance(x, y, 811 + mask);
      if (lit + n * 0.35f > 0.55f) put(x, y, light);
      else if (lit - n * 0.35f < -0.45f) put(x, y, dark);
    }
}

void Art::paste(const Art& other, int x, int y)
{
  for (int j = 0; j < other.h; j++)
    for (int i = 0; i < other.w; i++)
      if (other.solid(i, j)) put(x + i, y + j, other.at(i, j));
}

Sheet::Sheet() { image.create(sheetWidth, sheetHeight, sf::Color(0, 0, 0, 0)); }

namespace {
// Each tileset is a block 8 tiles wide and 16 high, 256 by 512 pixels. Tile 30 of tileset 4 lands
// at 512 + 6 * 32 = 704 across and 512 + 3 * 32 = 608 down.
const int originX[5] = {0, 512, 0, 256, 512};
const int originY[5] = {0, 0, 512, 512, 512};
}

int Sheet::tileX(int tileset, int tile) const { return originX[tileset] + (tile % 8) * tileSize; }
int Sheet::tileY(int tileset, int tile) const { return originY[tileset] + (tile / 8) * tileSize; }

void Sheet::define(int tileset, int tile, const std::string& name, uint8_t pass)
{
  TileInfo& t = info[tileset][tile];
  // A clash is recorded and the later definition wins; painting goes on so that one run reports
  // further clashes, and main then exits before writing.
  if (!t.name.empty()) {
    std::fprintf(stderr, "yk_tileset: tile %d of tileset %d defined twice\n", tile, tileset);
    clashed = true;
  }
  t.name = name;
  t.pass = pass;
  t.edges = "1111";
}

void Sheet::place(int tileset, int tile, const Art& art)
{
  int x0 = tileX(tileset, tile), y0 = tileY(tileset, tile);
  for (int j = 0; j < art.h; j++)
    for (int i = 0; i < art.w; i++) {
      Pixel p = art.at(i, j);
      // Skipping clear pixels keeps what was placed there earlier.
      if (p.a == 0) continue;
      image.setPixel(unsigned(x0 + i), unsigned(y0 + j), sf::Color(p.r, p.g, p.b, 255));
    }
}

void Sheet::object(int tileset, int tile, const Art& art, const std::string& name, const char* passes)
{
  place(tileset, tile, art);
  int cols = art.w / tileSize, rows = art.h / tileSize;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) {
      char p = passes[r * cols + c];
      if (p == '.') continue;
      std::string part = name;
      if (cols * rows > 1) part += " (" + std::to_string(c) + "," + std::to_string(r) + ")";
      // The tile below is 8 numbers on: a 64 by 96 picture at tile 2 names 2, 3, 10, 11, 18 and
      // 19. A picture must not run past the eighth column, where numbers and pixels would part
      // ways.
      define(tileset, tile + r * 8 + c, part, p == 'B' ? Blocked : p == 'O' ? Overhead : Free);
    }
}

Pixel grassPixel(int x, int y)
{
  x &= 31;
  y &= 31;
  const Pixel deep = hex(0x3f8a34), mid = hex(0x56a43c), light = hex(0x74bd48), tip = hex(0x9bd45a);
  float n = tiledNoise(float(x), float(y), 32, 4, 11);
  Pixel c = n < 0.42f ? deep : mid;
  if (n > 0.72f) c = light;
  // The same noise is read again one row up to find the root under a tip. Row 0 looks at row 31,
  // so a blade continues across the border into the next tile.
  float r = chance(x, y, 12);
  // Short blades: a light tip with a dark root under it.
  if (r < 0.05f) c = tip;
  else if (chance(x, (y + 31) & 31, 12) < 0.05f) c = mixPixel(c, deep, 0.7f);
  else if (r > 0.97f) c = deep;
  return c;
}

Pixel forestFloorPixel(int x, int y)
{
  x &= 31;
  y &= 31;
  // Low contrast between the patches: a strong pattern here shows the 32-px repeat across a
  // whole clearing.
  const Pixel deep = hex(0x26502e), mid = hex(0x2c5832), light = hex(0x346638), leaf = hex(0x6a5a2c);
  float n = tiledNoise(float(x), float(y), 32, 8, 21);
  Pixel c = n < 0.5f ? deep : mid;
  if (n > 0.85f) c = light;
  float r = chance(x, y, 22);
  if (r < 0.035f) c = leaf;
  else if (r < 0.07f) c = hex(0x4f8a46);
  return c;
}

Pixel caveFloorPixel(int x, int y)
{
  x &= 31;
  y &= 31;
  // Low contrast between the patches, so that a wide floor shows no tile-sized repeat.
  const Pixel deep = hex(0x3a3040), mid = hex(0x4a3e4e), light = hex(0x544656);
  float n = tiledNoise(float(x), float(y), 32, 4, 31);
  Pixel c = n < 0.4f ? deep : mid;
  if (n > 0.72f) c = light;
  float r = chance(x, y, 32);
  if (r < 0.04f) c = hex(0x6e6070);            // a pebble's lit top
  else if (chance(x, (y + 31) & 31, 32) < 0.04f) c = hex(0x2a2230);
  return c;
}

Pixel ruinFloorPixel(int x, int y)
{
  x &= 31;
  y &= 31;
  // Square slabs of 16 px with dark joints, each slab a touch different.
  int sx = x / 16, sy = y / 16, lx = x % 16, ly = y % 16;
  // Joints lie only on the right and bottom of a slab, so they stay one pixel wide where tiles
  // meet.
  if (lx == 15 || ly == 15) return hex(0x3c4258);
  Pixel base = (hashOf(sx, sy, 41) & 1) ? hex(0x6c7590) : hex(0x656d88);
  if (lx == 0 || ly == 0) return lighten(base, 0.14f);
  if (lx == 14 || ly == 14) return darken(base, 0.12f);
  float r = chance(x, y, 42);
  if (r < 0.05f) return darken(base, 0.1f);
  if (r > 0.97f) return lighten(base, 0.1f);
  return base;
}

Pixel floodedPixel(int x, int y)
{
  Pixel c = mixPixel(ruinFloorPixel(x, y), hex(0x2f8aa8), 0.45f);
  if (std::abs((x * 2 + y * 3) % 23 - 11) == 0 && chance(x, y, 297) < 0.6f) c = hex(0x8ad4e4);
  return c;
}

Pixel iceSheetPixel(int x, int y)
{
  x &= 31;
  y &= 31;
  // Every frozen cell shows the same four quarters, so the sheet repeats every 32 px: all of it
  // is periodic noise (nothing that starts or ends at the cell's border) and kept soft, with no
  // crisp shape the eye would find again in every cell. It is a grey-teal a good way darker
  // than the pale-blue hero and his companions, so whoever stands on it stays easy to see, and
  // still well lighter than any water it covers.
  Pixel c = mixPixel(hex(0x769cab), hex(0x88aab6), tiledNoise(float(x), float(y), 32, 2, 301));
  float frost = tiledNoise(float(x), float(y), 32, 4, 302);
  if (frost > 0.55f) c = mixPixel(c, hex(0xaac8d4), (frost - 0.55f) * 2.2f);
  float crack = std::fabs(tiledNoise(float(x), float(y), 32, 4, 303) - 0.5f);
  if (crack < 0.018f) c = mixPixel(c, hex(0xd2e6ee), 0.45f);      // a hairline crack, faint
  float r = chance(x, y, 305);
  if (r < 0.004f) c = hex(0xeef8fc);                                // a glint
  else if (r > 0.994f) c = hex(0x62889a);                           // a trapped bubble
  return c;
}

Art roundTree(int width, int height, Pixel light, Pixel mid, Pixel dark, Pixel outlineColour, int seed)
{
  Art crown(width, height);
  float cx = width / 2.0f, cy = height / 2.0f;
  // A cluster of leafy lobes around one big ball.
  crown.ellipse(cx, cy, width / 2.0f - 2, height / 2.0f - 2, mid);
  for (int i = 0; i < 9; i++) {
    float a = float(i) / 9 * 6.2831853f + seed;
    // A lobe reaches 7 - 6 = 1 pixel short of the side, leaving room for the outline.
    float lx = cx + std::cos(a) * (width / 2.0f - 7), ly = cy + std::sin(a) * (height / 2.0f - 7);
    crown.ellipse(lx, ly, 6.0f, 5.5f, mid);
  }
  crown.shadeBall(cx - 1, cy - 1, std::min(width, height) / 2.0f, light, dark, seed);
  // Leaf texture: scattered light flecks in the lit half, dark ones in the shade.
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      if (!crown.solid(x, y)) continue;
      float r = chance(x, y, 900 + seed);
      if (r < 0.06f) crown.put(x, y, y < cy ? lighten(light, 0.2f) : mid);
      else if (r > 0.94f) crown.put(x, y, dark);
    }
  // Outlined after the flecks, which would otherwise speckle the outline too.
  crown.outline(outlineColour);
  return crown;
}

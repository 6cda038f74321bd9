// The window skin and the three area overlays.
#include "pictures.h"
#include "common/helpers.h"

#include <cmath>
#include <vector>

// The skin's border is read along whole rows and columns by every panel, so each border texel
// is fixed by its depth from the outer edge alone, and the corners are the same rings bent round.
static const Rgba skinOuter = {52, 66, 112, 1};
static const Rgba skinBand = {128, 152, 206, 1};
static const Rgba skinInner = {226, 233, 250, 1};
static const Rgba skinTop = {251, 250, 246, 1};
static const Rgba skinBottom = {238, 235, 226, 1};

static Rgba skinRing(float depth)
{
  if (depth < 1.0f) return skinOuter;
  if (depth < 3.0f) return skinBand;
  return skinInner;
}

void drawWindowSkin(Canvas& c)
{
  const int size = 640, border = 4;
  makeCanvas(c, size, size);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float dx = std::fmin(px, float(size) - px), dy = std::fmin(py, float(size) - py);
      Rgba colour;
      if (dx < border && dy < border) {
        float depth = float(border) - std::hypot(float(border) - dx, float(border) - dy);
        colour = depth >= border ? mixColour(skinTop, skinBottom, py / size) : skinRing(std::fmax(depth, 0.0f));
        colour.a = clamp01(depth + 0.5f);
      } else if (dx < border || dy < border) {
        colour = skinRing(std::fmin(dx, dy));
      } else {
        // a slow fall from top to bottom: a short panel cut from the top still looks even
        colour = mixColour(skinTop, skinBottom, py / size);
      }
      setPixel(c, x, y, colour);
    }
}

// Three octaves, each turned and shifted, so the lattice of the value noise does not show.
static float fractalNoise(const Noise& a, const Noise& b, float x, float y)
{
  float x2 = 0.8f * x - 0.6f * y + 5.3f, y2 = 0.6f * x + 0.8f * y + 1.9f;
  float x3 = 0.28f * x + 0.96f * y + 9.1f, y3 = -0.96f * x + 0.28f * y + 4.4f;
  return 0.6f * sampleNoise(a, x, y) + 0.28f * sampleNoise(b, x2 * 2.1f, y2 * 2.1f) +
         0.12f * sampleNoise(a, x3 * 4.3f, y3 * 4.3f);
}

void drawForestShade(Canvas& c)
{
  makeCanvas(c, 400, 400);
  randomState = 11;
  Noise canopy, twigs;
  makeNoise(canopy, 29);
  makeNoise(twigs, 31);
  // Pools of sun where the canopy is thinnest: few and wide, and each one fading out over many
  // texels, since every texel is a 4-pixel block on screen, unsmoothed: light that changed much
  // from one texel to the next would show the blocks as a staircase round the pool's rim.
  struct Fleck { float x, y, r; };
  std::vector<Fleck> flecks;
  for (int tries = 0; tries < 400 && flecks.size() < 30; tries++) {
    float fx = float(randomBetween(0, 399)), fy = float(randomBetween(0, 399));
    float r = float(randomBetween(100, 170)) / 10.0f;
    if (fractalNoise(canopy, twigs, fx / 30.0f, fy / 30.0f) > 0.47f) continue;
    flecks.push_back({fx, fy, r});
  }
  // The shade and the sun are worked out together: sun laid over the dark shade would only grey
  // it, so where the light falls the shade gives way to it.
  const Rgba shadeColour = {16, 52, 36, 1}, sunColour = {255, 226, 84, 1};
  for (int py = 0; py < 400; py++)
    for (int px = 0; px < 400; px++) {
      float x = float(px) + 0.5f, y = float(py) + 0.5f;
      float shade = 0.06f + 0.28f * smoothStep(0.36f, 0.68f, fractalNoise(canopy, twigs, x / 30.0f, y / 30.0f));
      float sun = 0;
      for (const Fleck& f : flecks) {
        // a bell of light, slightly flattened as the sun slants in
        float d = std::hypot(x - f.x, (y - f.y) * 1.2f) / (0.7f * f.r);
        sun = std::fmax(sun, std::exp(-0.5f * d * d));
      }
      if (sun < 0.02f) sun = 0;
      float shadeA = shade * (1.0f - sun), sunA = 0.34f * sun;
      float a = shadeA + sunA;
      if (a <= 0) continue;
      Rgba colour = mixColour(shadeColour, sunColour, sunA / a);
      colour.a = clamp01(a);
      setPixel(c, px, py, colour);
    }
}

void drawCaveDark(Canvas& c)
{
  makeCanvas(c, 640, 480);
  randomState = 7;
  Noise grain;
  makeNoise(grain, 64);
  // Twice enlarged round the hero: clear for five tiles (80 pixels here), then a gloom that at
  // the screen's edge still lets a foe be seen (about 60 % dark ten tiles out), and never
  // quite black even in the far corners.
  paintAlpha(c, {6, 8, 24, 1}, [&](float x, float y) {
    float r = std::hypot(x - 320.0f, y - 240.0f);
    float dither = (sampleNoise(grain, x / 3.0f, y / 3.0f) - 0.5f) * 0.03f;
    return clamp01(0.62f * smoothStep(56.0f, 150.0f, r) + 0.26f * smoothStep(150.0f, 280.0f, r) + dither);
  });
}

// Distance to the nearest cell border of a wrapping Worley pattern (second nearest minus nearest).
struct CellPoints {
  int cells = 0;
  float size = 1;
  std::vector<float> xs, ys;
};

static void makeCellPoints(CellPoints& p, int cells, float size)
{
  p.cells = cells;
  p.size = size;
  for (int i = 0; i < cells * cells; i++) {
    p.xs.push_back(float(randomBetween(10, 90)) / 100.0f);
    p.ys.push_back(float(randomBetween(10, 90)) / 100.0f);
  }
}

static float cellBorder(const CellPoints& p, float x, float y)
{
  float gx = x / p.size, gy = y / p.size;
  int ix = int(std::floor(gx)), iy = int(std::floor(gy));
  float first = 1e9f, second = 1e9f;
  for (int oy = -2; oy <= 2; oy++)
    for (int ox = -2; ox <= 2; ox++) {
      int cx = ix + ox, cy = iy + oy;
      int wx = ((cx % p.cells) + p.cells) % p.cells, wy = ((cy % p.cells) + p.cells) % p.cells;
      size_t k = size_t(wy) * size_t(p.cells) + size_t(wx);
      float d = std::hypot(gx - (float(cx) + p.xs[k]), gy - (float(cy) + p.ys[k]));
      if (d < first) { second = first; first = d; }
      else if (d < second) second = d;
    }
  return (second - first) * p.size;
}

void drawRuinShimmer(Canvas& c)
{
  makeCanvas(c, 432, 416);
  randomState = 23;
  CellPoints net;
  makeCellPoints(net, 10, 44.0f);
  Noise wobble, glow;
  makeNoise(wobble, 13);
  makeNoise(glow, 7);
  // Light through the water overhead, kept faint and soft: it lies over every foe of the ruins,
  // so it must read as atmosphere and never as a pattern. Wide, dim bands of a sea green (the
  // pale blue belongs to the spirits, the last boss and the ice) and a few slow pools.
  paintAlpha(c, {120, 214, 176, 1}, [&](float x, float y) {
    float wx = x + 18.0f * (sampleNoise(wobble, x / 26.0f, y / 26.0f) - 0.5f);
    float wy = y + 18.0f * (sampleNoise(wobble, x / 26.0f + 4.0f, y / 26.0f + 2.0f) - 0.5f);
    float border = cellBorder(net, wx, wy);
    float band = 1.0f - smoothStep(0.0f, 14.0f, border);
    float pool = smoothStep(0.5f, 0.9f, sampleNoise(glow, x / 40.0f, y / 40.0f));
    return clamp01(0.05f * band + 0.10f * pool + 0.02f);
  });
}

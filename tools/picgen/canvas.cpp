/*
 * Paints pictures in floating point and rounds them to 8 bits only on saving. The two painters
 * walk the whole canvas, ask a callback for a distance or an alpha at each pixel centre and pass
 * the result to blendPixel, which composites it over what is there. makeCanvas has to run first,
 * because it sizes the row-by-row array that the bounds checks rely on. makeNoise draws from the
 * shared random generator, so callers set randomState before it.
 */
#include "canvas.h"
#include "common/helpers.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cmath>

void makeCanvas(Canvas& c, int width, int height, Rgba fill)
{
  c.width = width;
  c.height = height;
  c.pixels.assign(size_t(width) * size_t(height), fill);
}

bool saveCanvas(const Canvas& c, const std::string& path)
{
  sf::Image image;
  image.create(unsigned(c.width), unsigned(c.height));
  for (int y = 0; y < c.height; y++)
    for (int x = 0; x < c.width; x++) {
      const Rgba& p = c.pixels[size_t(y) * size_t(c.width) + size_t(x)];
      // Clamping before rounding keeps the value inside Uint8: an alpha of 0.5 arrives as 127.5
      // and is stored as 128.
      auto byte = [](float v) { return sf::Uint8(std::lround(std::clamp(v, 0.0f, 255.0f))); };
      // a fully clear texel keeps black, so nothing stray bleeds in when a sprite is smoothed
      if (p.a <= 0.0f) image.setPixel(unsigned(x), unsigned(y), sf::Color(0, 0, 0, 0));
      else image.setPixel(unsigned(x), unsigned(y), sf::Color(byte(p.r), byte(p.g), byte(p.b), byte(p.a * 255.0f)));
    }
  return image.saveToFile(path);
}

void blendPixel(Canvas& c, int x, int y, Rgba colour, float coverage)
{
  if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
  float sa = clamp01(colour.a * coverage);
  if (sa <= 0.0f) return;
  Rgba& d = c.pixels[size_t(y) * size_t(c.width) + size_t(x)];
  // Colours are not premultiplied, so the weighted sums below are divided by the new alpha. White
  // at 0.5 over a clear texel stays 255 with alpha 0.5; over opaque black it becomes 127.5 with
  // alpha 1.
  float oa = sa + d.a * (1.0f - sa);
  if (oa <= 0.0f) return;
  d.r = (colour.r * sa + d.r * d.a * (1.0f - sa)) / oa;
  d.g = (colour.g * sa + d.g * d.a * (1.0f - sa)) / oa;
  d.b = (colour.b * sa + d.b * d.a * (1.0f - sa)) / oa;
  d.a = oa;
}

void setPixel(Canvas& c, int x, int y, Rgba colour)
{
  if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
  c.pixels[size_t(y) * size_t(c.width) + size_t(x)] = colour;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float smoothStep(float edge0, float edge1, float v)
{
  // The edges must differ, since their gap is the divisor.
  float t = clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

float mix(float a, float b, float t) { return a + (b - a) * t; }

Rgba mixColour(Rgba a, Rgba b, float t)
{
  return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

// Spreads an edge over one pixel: -0.5 gives full coverage, 0 gives half, 0.5 gives none.
float coverageOf(float distance) { return clamp01(0.5f - distance); }

void paintShape(Canvas& c, Rgba colour, const std::function<float(float, float)>& distance)
{
  for (int y = 0; y < c.height; y++)
    for (int x = 0; x < c.width; x++)
      blendPixel(c, x, y, colour, coverageOf(distance(float(x) + 0.5f, float(y) + 0.5f)));
}

void paintAlpha(Canvas& c, Rgba colour, const std::function<float(float, float)>& alpha)
{
  for (int y = 0; y < c.height; y++)
    for (int x = 0; x < c.width; x++)
      blendPixel(c, x, y, colour, alpha(float(x) + 0.5f, float(y) + 0.5f));
}

float distanceToCircle(float x, float y, float cx, float cy, float radius)
{
  return std::hypot(x - cx, y - cy) - radius;
}

float distanceToCapsule(float x, float y, float ax, float ay, float bx, float by, float radius)
{
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float len2 = dx * dx + dy * dy;
  // Clamping to the segment rounds the ends; a zero-length segment skips the division and becomes
  // a circle.
  float t = len2 > 0.0f ? clamp01((px * dx + py * dy) / len2) : 0.0f;
  return std::hypot(px - dx * t, py - dy * t) - radius;
}

void makeNoise(Noise& n, int cells)
{
  n.cells = cells;
  n.lattice.resize(size_t(cells) * size_t(cells));
  for (float& v : n.lattice) v = float(nextRandom()) / 32767.0f;
}

float sampleNoise(const Noise& n, float x, float y)
{
  // floor, unlike a cast, keeps fractions positive: -0.25 is cell -1 plus 0.75.
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  auto at = [&](int cx, int cy) {
    // % keeps the sign of its left side, so cells is added: with 29 cells, -1 wraps to 28.
    cx = ((cx % n.cells) + n.cells) % n.cells;
    cy = ((cy % n.cells) + n.cells) % n.cells;
    return n.lattice[size_t(cy) * size_t(n.cells) + size_t(cx)];
  };
  float top = mix(at(ix, iy), at(ix + 1, iy), tx);
  float bottom = mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
  return mix(top, bottom, ty);
}

// A floating-point picture to paint soft shapes on, saved through sf::Image at the end.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgba {
  float r, g, b, a;   // 0..255 colour, 0..1 alpha
};

struct Canvas {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;   // straight (not premultiplied) colour
};

void makeCanvas(Canvas& c, int width, int height, Rgba fill = {0, 0, 0, 0});
bool saveCanvas(const Canvas& c, const std::string& path);

// Lays colour over one pixel with the given coverage (0..1), source-over.
void blendPixel(Canvas& c, int x, int y, Rgba colour, float coverage);
// Sets one pixel outright, for pictures whose every texel is dictated (the window skin).
void setPixel(Canvas& c, int x, int y, Rgba colour);

// Coverage of a shape given as a signed distance in pixels (negative inside), antialiased.
float coverageOf(float distance);
// Paints a shape from its signed-distance function, evaluated at pixel centres.
void paintShape(Canvas& c, Rgba colour, const std::function<float(float, float)>& distance);
// Paints a field of alpha (0..1) per pixel centre in one colour.
void paintAlpha(Canvas& c, Rgba colour, const std::function<float(float, float)>& alpha);

float distanceToCircle(float x, float y, float cx, float cy, float radius);
float distanceToCapsule(float x, float y, float ax, float ay, float bx, float by, float radius);
float clamp01(float v);
float smoothStep(float edge0, float edge1, float v);
float mix(float a, float b, float t);
Rgba mixColour(Rgba a, Rgba b, float t);

// Value noise over a lattice filled from the game's own generator; period in pixels.
struct Noise {
  int cells = 0;
  std::vector<float> lattice;   // cells * cells values in 0..1, wrapping
};
void makeNoise(Noise& n, int cells);
float sampleNoise(const Noise& n, float x, float y);   // x, y in lattice cells, wraps

// Particle pictures. They are drawn at a fifth to a whole of their size, often tinted, so each is
// a bold light shape on a clear ground with a soft glow that survives the shrinking.
#include "pictures.h"

#include <cmath>

static const float pi = 3.14159265f;

static void paintGlow(Canvas& c, Rgba colour, float cx, float cy, float radius, float strength)
{
  paintAlpha(c, colour, [&](float x, float y) {
    float t = clamp01(1.0f - std::hypot(x - cx, y - cy) / radius);
    return strength * t * t;
  });
}

// A star of four rays whose sides curve inwards; size is the ray length.
static float distanceToStar(float x, float y, float cx, float cy, float size, float turn)
{
  float dx = x - cx, dy = y - cy;
  float u = std::fabs(dx * std::cos(turn) + dy * std::sin(turn));
  float v = std::fabs(-dx * std::sin(turn) + dy * std::cos(turn));
  float s = std::sqrt(u) + std::sqrt(v);
  return (s * s - size) * 0.5f;
}

void drawSparkAttack(Canvas& c)
{
  makeCanvas(c, 40, 40);
  paintGlow(c, {255, 255, 255, 1}, 20, 20, 18, 0.55f);
  paintShape(c, {255, 255, 255, 0.75f}, [](float x, float y) { return distanceToStar(x, y, 20, 20, 10, pi / 4); });
  paintShape(c, {255, 255, 255, 1}, [](float x, float y) { return distanceToStar(x, y, 20, 20, 19, 0); });
  paintShape(c, {255, 255, 255, 1}, [](float x, float y) { return distanceToCircle(x, y, 20, 20, 4.5f); });
}

void drawSparkHeal(Canvas& c)
{
  makeCanvas(c, 40, 40);
  paintGlow(c, {120, 235, 150, 1}, 20, 20, 19, 0.8f);
  paintShape(c, {70, 190, 110, 1}, [](float x, float y) {
    return std::fmin(distanceToCapsule(x, y, 20, 7, 20, 33, 5.0f), distanceToCapsule(x, y, 7, 20, 33, 20, 5.0f));
  });
  paintShape(c, {240, 255, 240, 1}, [](float x, float y) {
    return std::fmin(distanceToCapsule(x, y, 20, 9, 20, 31, 3.2f), distanceToCapsule(x, y, 9, 20, 31, 20, 3.2f));
  });
}

void drawIceCrystal(Canvas& c)
{
  makeCanvas(c, 40, 40);
  paintGlow(c, {190, 235, 255, 1}, 20, 20, 19, 0.5f);
  // six arms with one pair of twigs each, outlined so the flake reads on snow as on grass
  auto flake = [](float x, float y, float width) {
    float d = 1e9f;
    for (int arm = 0; arm < 6; arm++) {
      float a = float(arm) * pi / 3.0f, ca = std::cos(a), sa = std::sin(a);
      float tipX = 20 + 16 * ca, tipY = 20 + 16 * sa;
      float midX = 20 + 9 * ca, midY = 20 + 9 * sa;
      d = std::fmin(d, distanceToCapsule(x, y, 20, 20, tipX, tipY, width));
      for (int side = -1; side <= 1; side += 2) {
        float b = a + float(side) * pi / 3.0f;
        d = std::fmin(d, distanceToCapsule(x, y, midX, midY, midX + 6 * std::cos(b), midY + 6 * std::sin(b), width * 0.8f));
      }
    }
    return d;
  };
  paintShape(c, {80, 150, 215, 1}, [&](float x, float y) { return flake(x, y, 3.2f); });
  paintShape(c, {235, 250, 255, 1}, [&](float x, float y) { return flake(x, y, 1.7f); });
  paintShape(c, {255, 255, 255, 1}, [](float x, float y) { return distanceToCircle(x, y, 20, 20, 3.0f); });
}

void drawWindGust(Canvas& c)
{
  makeCanvas(c, 60, 40);
  // three streaks, thin and faint behind, thick and bright at the leading edge on the right
  struct Streak { float y, from, to, bend, width; };
  const Streak streaks[] = {
    {20, 4, 56, 4, 3.2f},
    {11, 14, 46, 3, 2.0f},
    {29, 10, 44, 3, 2.0f},
  };
  for (const Streak& s : streaks) {
    paintAlpha(c, {228, 255, 240, 1}, [&](float x, float y) {
      if (x < s.from - 3 || x > s.to + 3) return 0.0f;
      float t = clamp01((x - s.from) / (s.to - s.from));
      float centre = s.y - s.bend * std::sin(t * pi);
      float half = s.width * (0.25f + 0.75f * t);
      float edge = clamp01(half + 0.5f - std::fabs(y - centre));
      float head = s.to - x < 0 ? clamp01(1.0f - (x - s.to) / 3.0f) : 1.0f;
      return edge * head * (0.15f + 0.85f * t);
    });
  }
}

// One tongue of fire: u runs from its base (0) to its tip (1), across from its middle.
static float flameBody(float x, float y, float baseX, float baseY, float height, float width, float lean)
{
  float u = (baseY - y) / height;
  if (u < 0.0f || u > 1.0f) return 0.0f;
  float half = width * std::sqrt(std::sin(pi * std::pow(u, 0.6f))) * (1.05f - 0.55f * u);
  float centre = baseX + lean * u * u + 2.5f * std::sin(u * 7.0f) * u;
  float across = std::fabs(x - centre) / std::fmax(half, 0.5f);
  return (1.0f - smoothStep(0.6f, 1.0f, across)) * (1.0f - 0.3f * u);
}

void drawFlameTongue(Canvas& c)
{
  makeCanvas(c, 96, 96);
  // grey to white: the pillar is tinted orange and added onto the scene, so brightness is glow
  paintAlpha(c, {255, 255, 255, 1}, [](float x, float y) {
    float body = flameBody(x, y, 48, 95, 92, 25, 0);
    float left = flameBody(x, y, 36, 93, 56, 12, -10);
    float right = flameBody(x, y, 60, 94, 62, 12, 11);
    return clamp01(std::fmax(body, std::fmax(left, right) * 0.85f));
  });
  paintAlpha(c, {255, 255, 255, 1}, [](float x, float y) {
    float r = std::hypot((x - 48.0f) / 13.0f, (y - 76.0f) / 19.0f);
    return 0.8f * clamp01(1.0f - r);
  });
  // the outer rim slightly grey, so the tint shows as a darker orange round a yellow-white core
  for (Rgba& p : c.pixels) {
    float k = 0.55f + 0.45f * p.a;
    p.r *= k; p.g *= k; p.b *= k;
  }
}

void drawSplashDrop(Canvas& c)
{
  makeCanvas(c, 40, 50);
  // a drop flying to the right: round head, pointed tail
  auto drop = [](float x, float y, float grow) {
    float head = distanceToCircle(x, y, 26, 25, 8.0f + grow);
    float t = clamp01((26.0f - x) / 20.0f);
    float tail = x < 26.0f && x > 5.0f - grow ? std::fabs(y - 25.0f) - (8.0f + grow) * (1.0f - t) : 1e9f;
    return std::fmin(head, tail);
  };
  paintShape(c, {140, 150, 165, 1}, [&](float x, float y) { return drop(x, y, 1.5f); });
  paintShape(c, {236, 242, 248, 1}, [&](float x, float y) { return drop(x, y, 0.0f); });
  paintShape(c, {255, 255, 255, 1}, [](float x, float y) { return distanceToCircle(x, y, 28, 22, 2.5f); });
}

void drawWarpStreak(Canvas& c)
{
  makeCanvas(c, 30, 100);
  paintAlpha(c, {120, 220, 255, 1}, [](float x, float y) {
    float along = std::pow(std::sin(pi * clamp01(y / 100.0f)), 1.2f);
    float across = std::exp(-std::pow((x - 15.0f) / 6.0f, 2.0f));
    return along * across * 0.9f;
  });
  paintAlpha(c, {255, 255, 255, 1}, [](float x, float y) {
    float along = std::pow(std::sin(pi * clamp01((y - 8.0f) / 84.0f)), 1.5f);
    float across = std::exp(-std::pow((x - 15.0f) / 2.2f, 2.0f));
    return along * across;
  });
}

void drawSpiritOrb(Canvas& c)
{
  makeCanvas(c, 160, 160);
  paintAlpha(c, {170, 212, 255, 1}, [](float x, float y) {
    float t = clamp01(1.0f - std::hypot(x - 80.0f, y - 80.0f) / 79.0f);
    return t * t;
  });
  paintAlpha(c, {255, 255, 255, 1}, [](float x, float y) {
    float t = clamp01(1.0f - std::hypot(x - 80.0f, y - 80.0f) / 34.0f);
    return t * t * (3.0f - 2.0f * t);
  });
}

// yk_picgen NAME OUT       draws the generated picture NAME ("window.png", "part_ice.png", ...) into OUT
// yk_picgen --jpeg IN OUT  re-encodes a rasterised drawing as a baseline JPEG over black
// Pictures that are gradients, glows and noise are computed here; drawings come from the SVGs.
#include "pictures.h"

#include <SFML/Graphics/Image.hpp>
#include <cstdio>
#include <cstring>
#include <string>

struct Generated {
  const char* name;
  void (*draw)(Canvas&);
};

static const Generated generated[] = {
  {"window.png",        drawWindowSkin},
  {"bg_forest.png",     drawForestShade},
  {"bg_cave.png",       drawCaveDark},
  {"bg_ruin.png",       drawRuinShimmer},
  {"part_attack.png",   drawSparkAttack},
  {"part_heal.png",     drawSparkHeal},
  {"part_ice.png",      drawIceCrystal},
  {"part_wind.png",     drawWindGust},
  {"part_flame.png",    drawFlameTongue},
  {"part_ball_hit.png", drawSplashDrop},
  {"part_warp.png",     drawWarpStreak},
  {"part_spirit.png",   drawSpiritOrb},
};

static int reencodeAsJpeg(const char* in, const char* out)
{
  sf::Image image;
  if (!image.loadFromFile(in)) {
    std::fprintf(stderr, "yk_picgen: cannot read %s\n", in);
    return 1;
  }
  // a JPEG has no alpha: whatever is clear in the drawing becomes black
  sf::Vector2u size = image.getSize();
  for (unsigned y = 0; y < size.y; y++)
    for (unsigned x = 0; x < size.x; x++) {
      sf::Color p = image.getPixel(x, y);
      auto over = [&](sf::Uint8 v) { return sf::Uint8(v * p.a / 255); };
      image.setPixel(x, y, sf::Color(over(p.r), over(p.g), over(p.b), 255));
    }
  if (!image.saveToFile(out)) {
    std::fprintf(stderr, "yk_picgen: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

int main(int argc, char** argv)
{
  if (argc == 4 && std::strcmp(argv[1], "--jpeg") == 0) return reencodeAsJpeg(argv[2], argv[3]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: yk_picgen NAME OUT | yk_picgen --jpeg IN.png OUT.jpg\n");
    return 2;
  }
  for (const Generated& g : generated) {
    if (std::strcmp(g.name, argv[1]) != 0) continue;
    Canvas canvas;
    g.draw(canvas);
    if (!saveCanvas(canvas, argv[2])) {
      std::fprintf(stderr, "yk_picgen: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "yk_picgen: no generated picture named %s\n", argv[1]);
  return 2;
}

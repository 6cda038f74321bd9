// Pixel-art painting for the tile sheet: hard-edged shapes on small pictures whose pixels are
// either fully opaque or fully clear, so that nothing blends into a fringe when the layers are
// pre-rendered over a transparent target.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

struct Pixel {
  uint8_t r, g, b, a;
};

constexpr Pixel hex(uint32_t v) { return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255}; }
const Pixel clearPixel = {0, 0, 0, 0};

Pixel mixPixel(Pixel a, Pixel b, float t);         // t 0 gives a, 1 gives b; stays opaque
Pixel lighten(Pixel c, float amount);              // towards white
Pixel darken(Pixel c, float amount);               // towards black
uint32_t hashOf(int x, int y, int seed);
float chance(int x, int y, int seed);              // 0 <= value < 1, fixed per pixel and seed
// Smooth value noise that repeats every period pixels in both directions.
float tiledNoise(float x, float y, int period, int cells, int seed);
// A gentle wave along a border, repeating every 32 pixels, so borders meet across cells.
float borderWobble(float t, int seed);

// A small picture: clear where nothing is painted.
struct Art {
  int w, h;
  std::vector<Pixel> px;
  Art(int width, int height) : w(width), h(height), px(size_t(width) * height, clearPixel) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Pixel at(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : clearPixel; }
  bool solid(int x, int y) const { return at(x, y).a != 0; }
  void put(int x, int y, Pixel c) { if (inside(x, y)) px[size_t(y) * w + x] = c; }
  void putIfSolid(int x, int y, Pixel c) { if (solid(x, y)) put(x, y, c); }
  void rect(int x, int y, int width, int height, Pixel c);
  void ellipse(float cx, float cy, float rx, float ry, Pixel c);
  void line(int x0, int y0, int x1, int y1, Pixel c);
  // Gives every clear pixel next to a painted one (four neighbours) the colour c.
  void outline(Pixel c);
  // Shades painted pixels by where they lie in a sphere of centre (cx, cy) and radius r:
  // lit from the top left.
  void shadeBall(float cx, float cy, float r, Pixel light, Pixel dark, int mask = 0);
  void paste(const Art& other, int x, int y);     // painted pixels of other over this
};

// The tile sheet being built and what each tile is.
const int sheetWidth = 768;
const int sheetHeight = 1024;
const int tileSize = 32;

enum Pass : uint8_t { Free = 0, Blocked = 1, Overhead = 2 };

struct TileInfo {
  std::string name;          // empty: the tile is unused
  uint8_t pass = Free;
  std::string edges = "1111"; // Bottom, Top, Left, Right
};

struct Sheet {
  sf::Image image;
  TileInfo info[5][128];
  bool clashed = false;       // some tile was defined twice
  Sheet();
  int tileX(int tileset, int tile) const;
  int tileY(int tileset, int tile) const;
  void define(int tileset, int tile, const std::string& name, uint8_t pass);
  // Lays art over the sheet with its top-left corner at the tile's corner.
  void place(int tileset, int tile, const Art& art);
  // Places a picture several tiles large and names its tiles; passes is one letter per tile,
  // row after row: F free, B blocked, O overhead, '.' unused.
  void object(int tileset, int tile, const Art& art, const std::string& name, const char* passes);
};

void paintTerrains(Sheet& sheet);    // tileset 0
void paintRuins(Sheet& sheet);       // tileset 1
void paintSettlement(Sheet& sheet);  // tileset 2
void paintCaves(Sheet& sheet);       // tileset 3
void paintForest(Sheet& sheet);      // tileset 4

// Shared pieces of scenery, drawn the same wherever they appear.
Pixel grassPixel(int x, int y);
Pixel forestFloorPixel(int x, int y);
Pixel caveFloorPixel(int x, int y);
Pixel ruinFloorPixel(int x, int y);
// Slabs under a film of water that has spilt from a pool.
Pixel floodedPixel(int x, int y);
// The frozen water of every kind: one sheet of ice whose pixels join up across cells.
Pixel iceSheetPixel(int x, int y);
Art roundTree(int width, int height, Pixel light, Pixel mid, Pixel dark, Pixel outlineColour, int seed);

// yk_maprender [options] MAP TileSet.png OUT.png
//   MAP             a Tiled map (.tmj) or a game map file (.map)
//   --pass FILE     the passability table ("MapPass.dat"); for a .tmj it defaults to the one
//                   its tilesets give (the tiles/ folder beside the map)
//   --points FILE   a point table (".ev") to outline; a .tmj brings its own
//   --outline       outline the named points (yellow) and rectangles (cyan), print them
//   --scale N       enlarge the picture N times, for looking at tiles closely
//
// Draws a map the way the field shows it with no actors on it: the ground layer, then layers 1
// and 2, then every overhead tile of the three layers, each layer first laid into a clear
// picture of its own with the game's blending and then over black, so a seam, a fringe or a
// tile in the wrong pass shows here as it would in play.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "field/map.h"
#include "tiled.h"

namespace {

const int originX[5] = {0, 512, 0, 256, 512};
const int originY[5] = {0, 0, 512, 512, 512};

struct Layer {
  int w, h;
  std::vector<float> rgba;   // straight colour 0..255, alpha 0..1
  Layer(int width, int height) : w(width), h(height), rgba(size_t(width) * height * 4)
  {
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = 255, rgba[i + 1] = 254, rgba[i + 2] = 255, rgba[i + 3] = 0;   // the layers' clear colour
    }
  }
  // Source over with the blending the game draws tiles with.
  void blend(int x, int y, const sf::Color& c)
  {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float* d = &rgba[(size_t(y) * w + x) * 4];
    float a = c.a / 255.0f;
    d[0] = c.r * a + d[0] * (1 - a);
    d[1] = c.g * a + d[1] * (1 - a);
    d[2] = c.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
  }
};

uint8_t passOf(const uint8_t* pass, const CellLayer& l) { return pass[l.tileset * 128 + l.tile]; }

// One cell layer into a layer picture; false when its numbers have no place in the sheet.
bool drawCellLayerInto(Layer& out, const sf::Image& sheet, const uint8_t* pass, const CellLayer& l, int px, int py, bool overheadPass)
{
  if (l.tileset == -1) return true;
  if (l.tileset < 0 || l.tileset > 4 || l.tile < 0) return false;
  bool overhead = passOf(pass, l) == PassOverhead;
  if (overhead != overheadPass) return true;
  auto copy = [&](int sx, int sy, int size, int dx, int dy) {
    for (int j = 0; j < size; j++)
      for (int i = 0; i < size; i++) {
        int x = sx + i, y = sy + j;
        if (x < 0 || y < 0 || x >= int(sheet.getSize().x) || y >= int(sheet.getSize().y)) continue;
        out.blend(dx + i, dy + j, sheet.getPixel(unsigned(x), unsigned(y)));
      }
  };
  if (l.tileset == 0) {
    for (int i = 0; i < 4; i++) {
      int q = l.quarter[i];
      if (q < 0 || q >= 1024) return false;
      copy((q % 32) * 16, (q / 32) * 16, 16, px + (i % 2) * 16, py + (i / 2) * 16);
    }
  } else {
    copy(originX[l.tileset] + (l.tile % 8) * 32, originY[l.tileset] + (l.tile / 8) * 32, 32, px, py);
  }
  return true;
}

bool readBytes(const std::string& path, std::vector<char>& bytes)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

int32_t readInt(const char* p, int bytes)
{
  uint32_t v = 0;
  for (int i = 0; i < bytes; i++) v |= uint32_t(uint8_t(p[i])) << (8 * i);
  return bytes == 2 ? int32_t(int16_t(v)) : int32_t(v);
}

float readFloat(const char* p)
{
  uint32_t v = uint32_t(readInt(p, 4));
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

bool readGameMap(const std::string& path, ConvertedMap& map, std::string& error)
{
  std::vector<char> b;
  if (!readBytes(path, b)) return error = path + ": cannot read", false;
  if (b.size() < 58) return error = path + ": shorter than a map header", false;
  map.width = readInt(&b[0], 4);
  map.height = readInt(&b[4], 4);
  if (map.width < 1 || map.height < 1 || map.width > mapSizeLimit || map.height > mapSizeLimit)
    return error = path + ": size out of range", false;
  if (b.size() != 58 + size_t(30) * map.width * map.height) return error = path + ": size does not match its cells", false;
  map.cells.resize(size_t(map.width) * map.height);
  std::memcpy(map.cells.data(), &b[58], map.cells.size() * sizeof(MapCell));   // the cell layout is the file's
  return true;
}

bool readGamePoints(const std::string& path, ConvertedMap& map, std::string& error)
{
  std::vector<char> b;
  if (!readBytes(path, b) || b.size() < 2) return error = path + ": cannot read", false;
  int count = readInt(&b[0], 2);
  if (count < 0 || b.size() < 2 + size_t(36) * count) return error = path + ": shorter than its count", false;
  map.points.clear();
  for (int i = 0; i < count; i++) {
    const char* r = &b[2 + size_t(36) * i];
    std::string name;
    for (int k = 0; k < pointNameBytes; k++) {
      char c = char(uint8_t(r[16 + k]) ^ pointNameKey);
      if (c == 0) break;
      name += c;
    }
    map.points.push_back({name, NamedPoint{readFloat(r), readFloat(r + 4), readFloat(r + 8), readFloat(r + 12)}});
  }
  return true;
}

bool endsWith(const std::string& s, const std::string& tail)
{
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void frame(sf::Image& img, int x0, int y0, int x1, int y1, sf::Color c)
{
  auto put = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < int(img.getSize().x) && y < int(img.getSize().y)) img.setPixel(unsigned(x), unsigned(y), c);
  };
  for (int x = x0; x <= x1; x++) put(x, y0), put(x, y1);
  for (int y = y0; y <= y1; y++) put(x0, y), put(x1, y);
}

} // namespace

int main(int argc, char** argv)
{
  std::string passPath, pointsPath;
  bool outline = false;
  int scale = 1;
  std::vector<std::string> args;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "--pass" && i + 1 < argc) passPath = argv[++i];
    else if (a == "--points" && i + 1 < argc) pointsPath = argv[++i];
    else if (a == "--outline") outline = true;
    else if (a == "--scale" && i + 1 < argc) scale = std::max(1, std::atoi(argv[++i]));
    else args.push_back(a);
  }
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: yk_maprender [--pass MapPass.dat] [--points MAP.ev] [--outline] [--scale N] MAP.tmj|MAP.map TileSet.png OUT.png\n");
    return 2;
  }
  const std::string mapPath = args[0];
  ConvertedMap map;
  std::string error;
  std::vector<char> pass(mapPassBytes, 0);
  bool ok = endsWith(mapPath, ".tmj") ? readTiledMap(mapPath, map, error) : readGameMap(mapPath, map, error);
  if (ok && !pointsPath.empty()) ok = readGamePoints(pointsPath, map, error);
  if (ok && !passPath.empty()) {
    std::vector<char> bytes;
    if (!readBytes(passPath, bytes) || bytes.size() != size_t(mapPassBytes)) ok = false, error = passPath + ": not a 6400-byte passability table";
    else pass = bytes;
  } else if (ok && endsWith(mapPath, ".tmj")) {
    std::string dir = mapPath.substr(0, mapPath.find_last_of('/') + 1) + "tiles/";
    TiledTileset sets[tilesetCount];
    for (int k = 0; k < tilesetCount && ok; k++) {
      TiledTileset set;
      ok = readTiledTileset(dir + "ts" + std::to_string(k) + ".tsj", set, error);
      if (ok) sets[set.index] = set;
    }
    if (ok) pass = mapPassImage(sets);
  } else if (ok) {
    std::fprintf(stderr, "yk_maprender: a .map needs --pass; drawing every tile as if free\n");
  }
  sf::Image sheet;
  if (ok && !sheet.loadFromFile(args[1])) ok = false, error = args[1] + ": cannot read the tile sheet";
  if (!ok) {
    std::fprintf(stderr, "yk_maprender: %s\n", error.c_str());
    return 1;
  }

  const uint8_t* table = reinterpret_cast<const uint8_t*>(pass.data());
  const int w = map.width * 32, h = map.height * 32;
  Layer ground(w, h), upper(w, h), overhead(w, h);
  int bad = 0;
  // Row by row, column by column, as the pre-rendering goes.
  for (int y = 0; y < map.height; y++)
    for (int x = 0; x < map.width; x++) {
      const MapCell& cell = map.cells[size_t(x) * map.height + y];
      bad += !drawCellLayerInto(ground, sheet, table, cell.layers[0], x * 32, y * 32, false);
      bad += !drawCellLayerInto(upper, sheet, table, cell.layers[1], x * 32, y * 32, false);
      bad += !drawCellLayerInto(upper, sheet, table, cell.layers[2], x * 32, y * 32, false);
      for (int k = 0; k < 3; k++) drawCellLayerInto(overhead, sheet, table, cell.layers[k], x * 32, y * 32, true);
    }
  if (bad) std::fprintf(stderr, "yk_maprender: %d cell layers name a tile outside the sheet; left out\n", bad);

  sf::Image out;
  out.create(unsigned(w * scale), unsigned(h * scale), sf::Color::Black);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      float c[3] = {0, 0, 0};
      for (const Layer* l : {&ground, &upper, &overhead}) {
        const float* s = &l->rgba[(size_t(y) * w + x) * 4];
        for (int k = 0; k < 3; k++) c[k] = s[k] * s[3] + c[k] * (1 - s[3]);
      }
      sf::Color px(uint8_t(std::lround(c[0])), uint8_t(std::lround(c[1])), uint8_t(std::lround(c[2])));
      for (int j = 0; j < scale; j++)
        for (int i = 0; i < scale; i++) out.setPixel(unsigned(x * scale + i), unsigned(y * scale + j), px);
    }
  if (outline)
    for (const auto& [name, p] : map.points) {
      bool isRect = p.x2 != p.x || p.y2 != p.y;
      int x0 = int(p.x) * 32 * scale, y0 = int(p.y) * 32 * scale;
      int x1 = (int(p.x2) + 1) * 32 * scale - 1, y1 = (int(p.y2) + 1) * 32 * scale - 1;
      sf::Color c = isRect ? sf::Color(0, 230, 255) : sf::Color(255, 230, 0);
      frame(out, x0, y0, x1, y1, c);
      if (!isRect) frame(out, x0 + 1, y0 + 1, x1 - 1, y1 - 1, sf::Color(60, 40, 0));
      std::printf("%-12s %s (%g, %g)", name.c_str(), isRect ? "rect " : "point", p.x, p.y);
      if (isRect) std::printf(" to (%g, %g)", p.x2, p.y2);
      std::printf("\n");
    }
  if (!out.saveToFile(args[2])) {
    std::fprintf(stderr, "yk_maprender: cannot write %s\n", args[2].c_str());
    return 1;
  }
  return 0;
}

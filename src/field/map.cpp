/*
 * Reads a map's cells, its point table and the passability table out of dataPack, then answers
 * lookups on them. readDataEntry fetches the bytes, and a loader that returns false has not yet
 * replaced its table, so the earlier data stays usable. Cells are range-checked on loading because
 * the passability lookups turn tileset and tile into an index without checking again.
 * readMapPoints takes the map size from the matching .map entry and not from the map in play, so
 * either can be loaded first.
 */
#include "field/map.h"
#include "assets/pack.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int32_t mapWidth = 0;
int32_t mapHeight = 0;
uint8_t mapHeader[mapHeaderBytes] = {};
MapCell mapCells[mapGridSize][mapGridSize] = {};
std::map<std::string, NamedPoint> namedPoints;
uint8_t mapPass[mapPassBytes] = {};

namespace {

// A map is parsed here first, so a broken file leaves the map in play untouched.
MapCell parsedCells[mapGridSize][mapGridSize];

int16_t readShort(const unsigned char* p)
{
  return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

int32_t readInt(const unsigned char* p)
{
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

float readFloat(const unsigned char* p)
{
  uint32_t bits = static_cast<uint32_t>(readInt(p));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool brokenEntry(const char* name, const char* why)
{
  std::fprintf(stderr, "Data.dat: broken data file \"%s\": %s\n", name, why);
  return false;
}

// The entry's bytes, or false when the data pack cannot give any. A name the pack lacks still
// reads entry 0, as every pack lookup does, but it is worth a warning.
bool readDataEntry(const char* name, std::vector<char>& bytes)
{
  if (dataPack.count <= 0) {
    std::fprintf(stderr, "Data.dat: no data pack to read \"%s\" from\n", name);
    return false;
  }
  if (!packHasEntry(dataPack, name))
    std::fprintf(stderr, "Data.dat: no entry \"%s\", reading entry 0 instead\n", name);
  bytes = readPackEntryBytes(dataPack, name);
  // An empty result is a failure only if the pack lists a non-zero size. A truly empty entry still
  // returns true, so callers must check the length themselves.
  if (bytes.empty() && dataPack.sizes[findPackEntry(dataPack, name)][0] != 0) {
    std::fprintf(stderr, "Data.dat: cannot read \"%s\"\n", name);
    return false;
  }
  return true;
}

// An empty layer may hold any tile number. For the rest, tile is an int8_t and cannot exceed 127,
// so the highest index is 4 * 128 + 127 = 639.
bool layerInRange(const CellLayer& layer)
{
  if (layer.tileset == -1) return true;
  return layer.tileset >= 0 && layer.tileset <= 4 && layer.tile >= 0;
}

bool coordinateOnMap(float v, int32_t cells)
{
  // The upper bound is exclusive: on 50 cells, 49.9 passes and 50 does not, so a value cut to an
  // integer is a valid cell.
  return std::isfinite(v) && v >= 0 && v < static_cast<float>(cells);
}

bool pointOnMap(const NamedPoint& p, int32_t width, int32_t height)
{
  return coordinateOnMap(p.x, width) && coordinateOnMap(p.y, height) && coordinateOnMap(p.x2, width) &&
         coordinateOnMap(p.y2, height);
}

// The size of the map a point table belongs to: its ".map" sibling, or the widest map any file
// may hold when there is none to read.
void pointTableMapSize(const char* name, int32_t& width, int32_t& height)
{
  width = mapSizeLimit;
  height = mapSizeLimit;
  std::string mapName = name;
  const std::string tail = ".ev";
  if (mapName.size() < tail.size() || mapName.compare(mapName.size() - tail.size(), tail.size(), tail) != 0) return;
  mapName.replace(mapName.size() - tail.size(), tail.size(), ".map");
  readMapSize(mapName.c_str(), width, height);
}

int32_t tileIndex(const CellLayer& layer)
{
  // Needs a non-empty layer: tileset -1 would give an index below zero.
  return layer.tileset * 128 + layer.tile;
}

} // namespace

bool loadMapPass()
{
  std::vector<char> bytes;
  if (!readDataEntry("MapPass.dat", bytes)) return false;
  if (bytes.size() != static_cast<size_t>(mapPassBytes))
    std::fprintf(stderr, "Data.dat: \"MapPass.dat\" holds %zu bytes instead of %d\n", bytes.size(), mapPassBytes);
  // Tiles the entry does not reach stay free with closed edges, as before any table was read.
  std::memset(mapPass, 0, sizeof mapPass);
  std::memcpy(mapPass, bytes.data(), bytes.size() < sizeof mapPass ? bytes.size() : sizeof mapPass);
  return true;
}

bool readMapFile(const char* name)
{
  std::vector<char> bytes;
  if (!readDataEntry(name, bytes)) return false;
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 8 + static_cast<size_t>(mapHeaderBytes)) return brokenEntry(name, "shorter than its header");
  int32_t width = readInt(data);
  int32_t height = readInt(data + 4);
  if (width < 1 || width > mapSizeLimit || height < 1 || height > mapSizeLimit)
    return brokenEntry(name, "map size outside 1..50 cells");
  size_t cellsAt = 8 + mapHeaderBytes;
  if (bytes.size() < cellsAt + size_t(mapCellBytes) * width * height) return brokenEntry(name, "fewer cells than its size");

  const unsigned char* cell = data + cellsAt;
  // Columns come first in the file, so x is the outer loop. With height 15, cell (2, 3) is number
  // 2 * 15 + 3 = 33 and starts at byte 58 + 33 * 30 = 1048.
  for (int32_t x = 0; x < width; x++) {
    for (int32_t y = 0; y < height; y++) {
      for (int32_t k = 0; k < 3; k++) {
        CellLayer& layer = parsedCells[x][y].layers[k];
        const unsigned char* p = cell + 10 * k;
        layer.tileset = static_cast<int8_t>(p[0]);
        layer.tile = static_cast<int8_t>(p[1]);
        for (int32_t q = 0; q < 4; q++) layer.quarter[q] = readShort(p + 2 + 2 * q);
        if (!layerInRange(layer)) return brokenEntry(name, "a cell names a tileset or tile that does not exist");
      }
      cell += mapCellBytes;
    }
  }
  // Nothing can be refused from here on. Cells beyond the new size keep what an earlier map left
  // there, so readers must stay within mapWidth and mapHeight.
  mapWidth = width;
  mapHeight = height;
  std::memcpy(mapHeader, data + 8, mapHeaderBytes);
  for (int32_t x = 0; x < width; x++)
    for (int32_t y = 0; y < height; y++) mapCells[x][y] = parsedCells[x][y];
  return true;
}

bool readMapSize(const char* name, int32_t& width, int32_t& height)
{
  // The name is checked first because looking up a missing one would read entry 0 and report the
  // size of something else.
  if (dataPack.count <= 0 || !packHasEntry(dataPack, name)) return false;
  std::vector<char> bytes = readPackEntryBytes(dataPack, name);
  if (bytes.size() < 8) return false;
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  int32_t w = readInt(data), h = readInt(data + 4);
  if (w < 1 || w > mapSizeLimit || h < 1 || h > mapSizeLimit) return false;
  width = w;
  height = h;
  return true;
}

bool readMapPoints(const char* name)
{
  std::vector<char> bytes;
  if (!readDataEntry(name, bytes)) return false;
  if (bytes.size() < 2) return brokenEntry(name, "no point count");
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  int32_t count = readShort(data);
  int32_t present = static_cast<int32_t>((bytes.size() - 2) / pointRecordBytes);
  // The smaller of the stated count and the complete records is used. 146 bytes hold (146 - 2) /
  // 36 = 4, so a count of 6 gives a warning and 4 records; a negative count gives none.
  int32_t records = count < 0 ? 0 : count < present ? count : present;
  if (count < 0 || size_t(2) + size_t(pointRecordBytes) * count != bytes.size())
    std::fprintf(stderr, "Data.dat: \"%s\" counts %d points but holds %d; reading %d\n", name, count, present, records);

  int32_t width = 0, height = 0;
  pointTableMapSize(name, width, height);
  namedPoints.clear();
  for (int32_t i = 0; i < records; i++) {
    const unsigned char* record = data + 2 + pointRecordBytes * i;
    NamedPoint point = {readFloat(record), readFloat(record + 4), readFloat(record + 8), readFloat(record + 12)};
    std::string pointName;
    for (int32_t b = 0; b < pointNameBytes; b++) {
      char c = static_cast<char>(record[16 + b] ^ pointNameKey);
      if (c == 0) break;
      pointName.push_back(c);
    }
    // Points place actors and bound loops over cells: one off the map is refused, and its name
    // then yields the all-zero point like any name the map lacks.
    if (!pointOnMap(point, width, height)) {
      std::fprintf(stderr, "Data.dat: broken data file \"%s\": point \"%s\" (%g, %g, %g, %g) lies outside the %dx%d map\n",
                   name, pointName.c_str(), point.x, point.y, point.x2, point.y2, width, height);
      continue;
    }
    // A later record with the same name replaces the earlier one.
    namedPoints[pointName] = point;
  }
  return true;
}

bool cellInMap(int32_t x, int32_t y)
{
  return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight;
}

PassKind passKindOf(const CellLayer& layer)
{
  return static_cast<PassKind>(mapPass[tileIndex(layer)]);
}

bool edgeOpen(const CellLayer& layer, int32_t edge)
{
  // Each tile has four edge bytes in TileEdge order. Tileset 2, tile 5 is index 261, so its right
  // edge is at 1280 + 1044 + 3 = 2327.
  return mapPass[passEdgeOffset + tileIndex(layer) * 4 + edge] != 0;
}

bool isTileBlocked(const CellLayer& layer, bool waterWalker)
{
  // These four tiles of tileset 1 are open to a water walker whatever the table says. Otherwise
  // only PassBlocked counts as blocked; PassOverhead does not.
  if (waterWalker && layer.tileset == 1 &&
      (layer.tile == 41 || layer.tile == 85 || layer.tile == 86 || layer.tile == 87))
    return false;
  return passKindOf(layer) == PassBlocked;
}

// The reference stays good while other names are added, but readMapPoints and releaseMapPoints
// clear the table and end its life.
NamedPoint& namedPoint(const std::string& name)
{
  return namedPoints[name];
}

void releaseMapPoints()
{
  namedPoints.clear();
}

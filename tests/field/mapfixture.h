// Small maps, point tables and passability tables built as bytes, and a private data pack.
#pragma once
#include "field/map.h"
#include "assets/pack.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

inline CellLayer emptyLayer() { return CellLayer{-1, 0, {0, 0, 0, 0}}; }
inline CellLayer tileLayer(int8_t tileset, int8_t tile) { return CellLayer{tileset, tile, {0, 0, 0, 0}}; }
inline CellLayer autoLayer(int8_t tile, int16_t q0, int16_t q1, int16_t q2, int16_t q3)
{
  return CellLayer{0, tile, {q0, q1, q2, q3}};
}
inline MapCell groundCell(CellLayer ground) { return MapCell{{ground, emptyLayer(), emptyLayer()}}; }

// A map of w x h cells, every cell plain ground (tileset 2, tile 0) until changed.
struct FixtureMap {
  int32_t w, h;
  std::vector<MapCell> cells;     // [x * h + y], column by column as in the file
  FixtureMap(int32_t width, int32_t height)
      : w(width), h(height), cells(size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0), groundCell(tileLayer(2, 0))) {}
  MapCell& at(int32_t x, int32_t y) { return cells[size_t(x) * h + y]; }
};

inline void putInt(std::vector<char>& out, int32_t v)
{
  for (int i = 0; i < 4; i++) out.push_back(static_cast<char>((uint32_t(v) >> (8 * i)) & 0xff));
}

inline void putShort(std::vector<char>& out, int16_t v)
{
  out.push_back(static_cast<char>(uint16_t(v) & 0xff));
  out.push_back(static_cast<char>(uint16_t(v) >> 8));
}

inline void putFloat(std::vector<char>& out, float f)
{
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  putInt(out, static_cast<int32_t>(bits));
}

// The .map image; width and height may be given apart from the cells to make broken files.
inline std::vector<char> mapBytes(const FixtureMap& map, int32_t width, int32_t height)
{
  std::vector<char> out;
  putInt(out, width);
  putInt(out, height);
  for (int i = 0; i < mapHeaderBytes; i++) out.push_back(static_cast<char>(i));
  for (const MapCell& cell : map.cells) {
    for (const CellLayer& layer : cell.layers) {
      out.push_back(static_cast<char>(layer.tileset));
      out.push_back(static_cast<char>(layer.tile));
      for (int16_t q : layer.quarter) putShort(out, q);
    }
  }
  return out;
}
inline std::vector<char> mapBytes(const FixtureMap& map) { return mapBytes(map, map.w, map.h); }

struct FixturePoint {
  std::string name;               // up to 20 bytes
  NamedPoint point;
};

// The .ev image; count may claim another number of records than there are.
inline std::vector<char> pointBytes(const std::vector<FixturePoint>& points, int32_t count)
{
  std::vector<char> out;
  putShort(out, static_cast<int16_t>(count));
  for (const FixturePoint& p : points) {
    putFloat(out, p.point.x);
    putFloat(out, p.point.y);
    putFloat(out, p.point.x2);
    putFloat(out, p.point.y2);
    char field[pointNameBytes] = {};
    std::memcpy(field, p.name.data(), p.name.size() < sizeof field ? p.name.size() : sizeof field);
    for (char c : field) out.push_back(static_cast<char>(c ^ pointNameKey));
  }
  return out;
}
inline std::vector<char> pointBytes(const std::vector<FixturePoint>& points)
{
  return pointBytes(points, static_cast<int32_t>(points.size()));
}

// A passability table with every tile free and every edge open.
struct FixturePass {
  std::vector<char> bytes = std::vector<char>(mapPassBytes, 0);
  FixturePass() { std::fill(bytes.begin() + passEdgeOffset, bytes.end(), 1); }
  void kind(int32_t tileset, int32_t tile, PassKind k) { bytes[tileset * 128 + tile] = static_cast<char>(k); }
  void edge(int32_t tileset, int32_t tile, int32_t e, bool open)
  {
    bytes[passEdgeOffset + (tileset * 128 + tile) * 4 + e] = open ? 1 : 0;
  }
};

// Writes "Data.dat" into the working folder and reads its index into dataPack.
inline bool installDataPack(const std::vector<std::pair<std::string, std::vector<char>>>& entries)
{
  std::vector<char> image;
  std::string error;
  if (!buildPackImage(entries, image, error)) return false;
  {
    std::ofstream out("Data.dat", std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
  }
  dataPack = PackIndex{};
  return readPackIndex(dataPack, "Data.dat");
}

// Puts a map straight into the live grid, without any file.
inline void installMap(const FixtureMap& map)
{
  std::memset(mapCells, 0, sizeof mapCells);
  mapWidth = map.w;
  mapHeight = map.h;
  for (int32_t x = 0; x < map.w; x++)
    for (int32_t y = 0; y < map.h; y++) mapCells[x][y] = map.cells[size_t(x) * map.h + y];
}

inline void installPass(const FixturePass& pass)
{
  std::memcpy(mapPass, pass.bytes.data(), mapPassBytes);
}

// The maps are drawn in Tiled: this reads its tilesets (.tsj) and maps (.tmj) and turns them into
// the game's own files, "<Name>.map", "<Name>.ev" and "MapPass.dat". Shared by yk_mapconv,
// yk_mappass and yk_validate, so the three agree on what a tile property means.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "field/map.h"

const int32_t tilesetCount = 5;          // tilesets the tile sheet holds (0 autotiles, 1..4 tiles)
const int32_t tilesPerTileset = 128;     // tile numbers 0..127
const int32_t tiledTileSize = 32;        // pixels of one map cell in Tiled

// A tile's passability as its Tiled properties give it.
struct TileProps {
  uint8_t pass;                          // PassKind
  uint8_t edges[4];                      // TileEdge order: Bottom, Top, Left, Right; 1 open
};

struct TiledTileset {
  std::string path;                      // where it came from, for messages
  int32_t index;                         // the game's tileset number, property "index"
  int32_t tileCount;                     // tiles in the Tiled tileset
  TileProps tiles[tilesPerTileset];      // defaults: free with all four edges open
};

// A map converted to the game's cells and point table.
struct ConvertedMap {
  int32_t width, height;
  std::vector<MapCell> cells;            // column by column, cell (x, y) at x * height + y
  std::vector<std::pair<std::string, NamedPoint>> points; // in object order
};

// Each reader returns false with a message naming the file (and the cell or object) in error.
bool readTiledTileset(const std::string& path, TiledTileset& tileset, std::string& error);
bool readTiledMap(const std::string& path, ConvertedMap& map, std::string& error);

// The byte images of the game's files.
std::vector<char> mapFileImage(const ConvertedMap& map);
std::vector<char> pointFileImage(const ConvertedMap& map);
std::vector<char> mapPassImage(const TiledTileset (&tilesets)[tilesetCount]);

// Tiles whose passability the game's rules fix (water, ice); the first rule a tileset breaks,
// or an empty string.
std::string checkFixedTiles(const TiledTileset& tileset);

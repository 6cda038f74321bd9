// yk_tileset --sheet TileSet.png      paints the game's tile sheet
// yk_tileset --tiled DIR              writes the map editor's tilesets, previews and catalogue
//
// Everything is painted here from code, one tileset per source file, so the sheet, the
// editor's view of it and the passability the maps are built with always come from one place.
#include <cstdio>
#include <cstring>
#include <string>

#include "paint.h"
#include "tiled.h"

static void paintSheet(Sheet& sheet)
{
  paintTerrains(sheet);
  paintRuins(sheet);
  paintSettlement(sheet);
  paintCaves(sheet);
  paintForest(sheet);
}

int main(int argc, char** argv)
{
  if (argc != 3 || (std::strcmp(argv[1], "--sheet") != 0 && std::strcmp(argv[1], "--tiled") != 0)) {
    std::fprintf(stderr, "usage: yk_tileset --sheet TileSet.png | --tiled DIR\n");
    return 2;
  }
  Sheet sheet;
  paintSheet(sheet);
  if (sheet.clashed) return 1;
  if (std::strcmp(argv[1], "--sheet") == 0) {
    if (!sheet.image.saveToFile(argv[2])) {
      std::fprintf(stderr, "yk_tileset: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  return writeTiledFiles(sheet, argv[2]) ? 0 : 1;
}

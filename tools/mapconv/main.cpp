// yk_mapconv MAP.tmj OUT.map OUT.ev
// Converts one map drawn in Tiled into the game's cell file and point table. A map the game
// could not use (too large, unknown tiles, missing layers, badly named points) is refused with
// the file and the cell or object at fault, and nothing is written.
#include "tiled.h"
#include "screens/options.h"

#include <cstdio>

int main(int argc, char** argv)
{
  if (argc != 4) {
    std::fprintf(stderr, "usage: yk_mapconv MAP.tmj OUT.map OUT.ev\n");
    return 2;
  }
  ConvertedMap map;
  std::string error;
  if (!readTiledMap(argv[1], map, error)) {
    std::fprintf(stderr, "yk_mapconv: %s\n", error.c_str());
    return 1;
  }
  std::vector<char> cells = mapFileImage(map);
  std::vector<char> points = pointFileImage(map);
  if (!writeFileSafely(argv[2], cells.data(), cells.size())) return 1;
  if (!writeFileSafely(argv[3], points.data(), points.size())) return 1;
  return 0;
}

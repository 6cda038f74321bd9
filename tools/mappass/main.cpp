// yk_mappass OUT.dat TILESET.tsj...
// Writes "MapPass.dat" from the pass and edges properties of the five tilesets, so that the
// passability of a tile is edited where the tile is drawn. Refuses a set of tilesets that does
// not hold each of 0..4 once, and tiles whose passability the game's rules fix (water and ice)
// when the tileset says otherwise.
#include "tiled.h"
#include "screens/options.h"

#include <cstdio>

int main(int argc, char** argv)
{
  if (argc != 2 + tilesetCount) {
    std::fprintf(stderr, "usage: yk_mappass OUT.dat ts0.tsj ts1.tsj ts2.tsj ts3.tsj ts4.tsj\n");
    return 2;
  }
  TiledTileset tilesets[tilesetCount];
  bool seen[tilesetCount] = {};
  for (int i = 0; i < tilesetCount; i++) {
    TiledTileset set;
    std::string error;
    if (!readTiledTileset(argv[2 + i], set, error)) {
      std::fprintf(stderr, "yk_mappass: %s\n", error.c_str());
      return 1;
    }
    if (seen[set.index]) {
      std::fprintf(stderr, "yk_mappass: %s: a second tileset with index %d\n", argv[2 + i], int(set.index));
      return 1;
    }
    std::string broken = checkFixedTiles(set);
    if (!broken.empty()) {
      std::fprintf(stderr, "yk_mappass: %s\n", broken.c_str());
      return 1;
    }
    seen[set.index] = true;
    tilesets[set.index] = set;
  }
  std::vector<char> image = mapPassImage(tilesets);
  return writeFileSafely(argv[1], image.data(), image.size()) ? 0 : 1;
}

// What the map editor needs beside the sheet: one preview picture and one tileset file per
// tileset, and the catalogue of tile numbers.
#include "tiled.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "field/autotile.h"
#include "field/freezing.h"

namespace {

// Turns a painted Sheet into the editor's files: writeTiledFiles walks the five tilesets, saves a
// preview and a JSON text for each, then writes one catalogue covering them all. The builders only
// read the sheet and return their result; writeText and saveToFile do the writing. JSON and
// catalogue follow the same rules: a tile with an empty name is left out, the pass value goes
// through passWord, and edges appear only when they differ from "1111". The titles are indexed by
// tileset number, so their order matters.
const char* const tilesetTitles[5] = {"terrains", "ruins", "settlement", "caves", "forest"};

// Whatever is neither Blocked nor Overhead comes out as "free", so a further pass value would need
// its own branch here.
const char* passWord(uint8_t pass) { return pass == Blocked ? "blocked" : pass == Overhead ? "overhead" : "free"; }

bool writeText(const std::string& path, const std::string& text)
{
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A path that cannot be opened leaves the stream failed, so this one test covers the open as
  // well as the write.
  if (!out) std::fprintf(stderr, "yk_tileset: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

} // namespace

sf::Image tilesetPreview(const Sheet& sheet, int tileset)
{
  sf::Image preview;
  // Starts transparent, so in tileset 0 the places past the last terrain stay clear. The JSON
  // states 256 x 512, which this equals only while tileSize is 32.
  preview.create(8 * tileSize, 16 * tileSize, sf::Color(0, 0, 0, 0));
  if (tileset > 0) {
    preview.copy(sheet.image, 0, 0, sf::IntRect(sheet.tileX(tileset, 0), sheet.tileY(tileset, 0), 8 * tileSize, 16 * tileSize));
    return preview;
  }
  // A terrain is shown by its lone cell, the first two quarter rows and columns of its block.
  for (int t = 0; t < autotileTerrainCount; t++) {
    int q = autotileBlockBase(t);
    // Turns a quarter's number into its pixel corner, quarters being 16 pixels square; the 32 x 32
    // copy below therefore takes two by two of them. Terrain 10 lands in column 2, row 1 of the
    // preview.
    int sx = (q % autotileQuartersPerRow) * 16, sy = (q / autotileQuartersPerRow) * 16;
    preview.copy(sheet.image, unsigned((t % 8) * tileSize), unsigned((t / 8) * tileSize), sf::IntRect(sx, sy, 32, 32));
  }
  return preview;
}

std::string tilesetJson(const Sheet& sheet, int tileset)
{
  std::ostringstream j;
  j << "{ \"columns\":8,\n"
    << " \"image\":\"ts" << tileset << ".png\",\n"
    << " \"imageheight\":512,\n"
    << " \"imagewidth\":256,\n"
    << " \"margin\":0,\n"
    << " \"name\":\"ts" << tileset << " " << tilesetTitles[tileset] << "\",\n"
    << " \"properties\":[\n"
    << "        {\n         \"name\":\"index\",\n         \"type\":\"int\",\n         \"value\":" << tileset << "\n        }],\n"
    << " \"spacing\":0,\n"
    << " \"tilecount\":128,\n"
    << " \"tiledversion\":\"1.10.2\",\n"
    << " \"tileheight\":32,\n"
    << " \"tiles\":[";
  bool first = true;
  for (int t = 0; t < 128; t++) {
    const TileInfo& info = sheet.info[tileset][t];
    // Skipped ids leave gaps in the list, while tilecount stays 128.
    if (info.name.empty()) continue;
    // The comma goes before an entry, not after it, because nobody knows in advance which named
    // tile is the last; the flag rather than t == 0 marks the first, as tile 0 may be unnamed.
    j << (first ? "\n" : ",\n") << "        {\n         \"id\":" << t << ",\n         \"properties\":[\n"
      << "                {\n                 \"name\":\"pass\",\n                 \"type\":\"string\",\n"
      << "                 \"value\":\"" << passWord(info.pass) << "\"\n                }";
    if (info.edges != "1111")
      j << ",\n                {\n                 \"name\":\"edges\",\n                 \"type\":\"string\",\n"
        << "                 \"value\":\"" << info.edges << "\"\n                }";
    j << "]\n        }";
    first = false;
  }
  j << "],\n"
    << " \"tilewidth\":32,\n"
    << " \"type\":\"tileset\",\n"
    << " \"version\":\"1.10\"\n"
    << "}\n";
  return j.str();
}

std::string catalogueText(const Sheet& sheet)
{
  std::ostringstream c;
  c << "# Tile catalogue\n\n"
    << "Written by `yk_tileset --tiled data/maps/tiles` together with the `ts<k>.tsj` tilesets and\n"
    << "their `ts<k>.png` previews; the painting code in `tools/tileset/` is the source of all of\n"
    << "them, so change a tile there and run the command again (the tests check that these files\n"
    << "match the generator). Tile id = the game's tile number; tileset 0's ids are terrains, which\n"
    << "the map converter turns into autotile quarters. Pass is the `pass` property (edges are all\n"
    << "open unless listed). Pieces of a larger picture carry their (column,row) inside it.\n"
    << "Water that the cold barrier freezes names the ice tile it turns into, from the freezing\n"
    << "table in `src/field/freezing.h` that the game itself freezes by.\n";
  for (int ts = 0; ts < 5; ts++) {
    c << "\n## Tileset " << ts << ": " << tilesetTitles[ts] << "\n\n| tile | what | pass |\n|---|---|---|\n";
    for (int t = 0; t < 128; t++) {
      const TileInfo& info = sheet.info[ts][t];
      if (info.name.empty()) continue;
      c << "| " << t << " | " << info.name << " | " << passWord(info.pass);
      if (info.edges != "1111") c << ", edges " << info.edges;
      // A null rule means the tile does not freeze, and the cell then ends without this part.
      if (const FreezeRule* rule = freezeRuleFor(ts, t)) c << ", freezes to " << rule->frozenTile;
      c << " |\n";
    }
  }
  return c.str();
}

bool writeTiledFiles(const Sheet& sheet, const std::string& dir)
{
  bool ok = true;
  for (int ts = 0; ts < 5; ts++) {
    std::string base = dir + "/ts" + std::to_string(ts);
    if (!tilesetPreview(sheet, ts).saveToFile(base + ".png")) ok = false;
    // The write stands left of && so that it still happens after an earlier failure; swapped, one
    // bad file would keep the later ones from being written. The catalogue below follows the same
    // order.
    ok = writeText(base + ".tsj", tilesetJson(sheet, ts)) && ok;
  }
  return writeText(dir + "/CATALOGUE.md", catalogueText(sheet)) && ok;
}

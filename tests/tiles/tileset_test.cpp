// The tile sheet and the tilesets as the game gets them: the picture out of Graphic.dat, the
// passability out of Data.dat, read with the game's own readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <SFML/Graphics/Image.hpp>

#include "assets/pack.h"
#include "field/autotile.h"
#include "field/map.h"
#include "support/harness.h"

namespace {

// Left and top pixel of each tileset's area on the sheet. Tileset 0 takes a 512 x 512 square;
// tilesets 1 to 4 are each 256 wide and 512 tall, which is 8 tiles by 16.
const int originX[5] = {0, 512, 0, 256, 512};
const int originY[5] = {0, 0, 512, 512, 512};

// Reads the picture from the pack while the temporary folder is the working folder; the returned
// image is decoded pixels and no longer needs the folder. The checks are EXPECT because ASSERT can
// only be used in functions that return void.
sf::Image loadSheet()
{
  sf::Image sheet;
  PackIndex index = {};
  TempGameDir dir;
  EXPECT_TRUE(readPackIndex(index, "Graphic.dat"));
  std::vector<char> bytes = readPackEntryBytes(index, "TileSet.png");
  EXPECT_FALSE(bytes.empty());
  EXPECT_TRUE(sheet.loadFromMemory(bytes.data(), bytes.size()));
  return sheet;
}

// Fills the globals dataPack and mapPass, which stay filled after the folder is left. The index
// has to be read first, and the && skips loadMapPass when that fails. The result is returned so
// that callers can ASSERT on it.
bool loadPassTable()
{
  TempGameDir dir;
  return readPackIndex(dataPack, "Data.dat") && loadMapPass();
}

// The kinds lie 128 to a tileset, so tile 43 of tileset 1 is byte 171. For tileset 0 the tile is a
// terrain number, not a cell of the picture.
uint8_t passKind(int tileset, int tile) { return mapPass[tileset * 128 + tile]; }
// The edges follow the kinds, four bytes per tile: tile 43 of tileset 1 has its first at
// passEdgeOffset + 684. A zero byte is a closed edge.
bool edgesOpen(int tileset, int tile)
{
  for (int e = 0; e < 4; e++)
    if (mapPass[passEdgeOffset + (tileset * 128 + tile) * 4 + e] == 0) return false;
  return true;
}

// Tile 41 of tileset 1 is column 1, row 5, so it starts at (512 + 32, 160) = (544, 160). This
// holds for tilesets 1 to 4; tileset 0 is laid out in terrain blocks and needs blockRect.
sf::IntRect tileRect(int tileset, int tile)
{
  return {originX[tileset] + (tile % 8) * 32, originY[tileset] + (tile / 8) * 32, 32, 32};
}

// Only alpha counts: one pixel that is not fully clear makes the tile painted, whatever its
// colour.
bool tileIsEmpty(const sf::Image& sheet, int tileset, int tile)
{
  sf::IntRect r = tileRect(tileset, tile);
  for (int y = r.top; y < r.top + 32; y++)
    for (int x = r.left; x < r.left + 32; x++)
      if (sheet.getPixel(x, y).a != 0) return false;
  return true;
}

// Water and ice both lean to blue (the ice's glints are blue-white); land (grass, sand,
// stones) does neither.
bool cold(sf::Color c) { return c.b > c.r + 30 || (c.r > 200 && c.g > 225 && c.b > 235); }
// Weighted 3:6:1 without dividing by 10, so white gives 2550. The values only make sense when
// compared with each other.
int luma(sf::Color c) { return c.r * 3 + c.g * 6 + c.b; }

// Pixel area of a terrain's block, 4 by 6 quarters of 16 pixels. Terrain 17 starts at quarter 388;
// with 32 quarters in a row that is column 4, row 12, so pixel (64, 192).
sf::IntRect blockRect(int terrain)
{
  int q = autotileBlockBase(terrain);
  return {(q % autotileQuartersPerRow) * 16, (q / autotileQuartersPerRow) * 16, 64, 96};
}

} // namespace

TEST(TileSheet, IsTheSizeTheTilesetOriginsNeed)
{
  sf::Image sheet = loadSheet();
  // The furthest tileset origin is 512 in both directions: 512 + 256 gives the width, 512 + 512
  // the height.
  EXPECT_EQ(sheet.getSize().x, 768u);
  EXPECT_EQ(sheet.getSize().y, 1024u);
}

TEST(TileSheet, ChannelWaterAndIceStandWhereTheFreezingRuleLooks)
{
  sf::Image sheet = loadSheet();
  struct Expect { int tile, x, y; bool ice; };
  // The pixel positions are written out rather than computed, so a change to the origins or to
  // tileRect shows up here instead of moving the check along with it.
  const Expect fixed[] = {{41, 544, 160, false}, {43, 608, 160, true}, {85, 672, 320, false}, {86, 704, 320, false}, {87, 736, 320, false}};
  int64_t waterLuma = 0, iceLuma = 0;
  for (const Expect& e : fixed) {
    sf::IntRect r = tileRect(1, e.tile);
    ASSERT_EQ(r.left, e.x);
    ASSERT_EQ(r.top, e.y);
    int coldPixels = 0;
    for (int y = e.y; y < e.y + 32; y++)
      for (int x = e.x; x < e.x + 32; x++) {
        sf::Color c = sheet.getPixel(x, y);
        ASSERT_EQ(c.a, 255) << "tile " << e.tile << " must cover its whole cell";
        // cold gives a bool, so this adds 1 for each pixel that passes; the tile is right when all
        // 1024 do.
        coldPixels += cold(c);
        (e.ice ? iceLuma : waterLuma) += luma(c);
      }
    EXPECT_EQ(coldPixels, 32 * 32) << "tile " << e.tile << " is not water or ice all over";
  }
  // One ice tile and four water tiles were summed, hence the different divisors: 1024 pixels
  // against 4 * 1024.
  double iceMean = double(iceLuma) / 1024, waterMean = double(waterLuma) / (4 * 1024);
  EXPECT_GT(iceMean, waterMean * 1.3) << "the ice must be much lighter than the water it replaces";
  // The tiles between them are kept clear of water so no other number looks freezable.
  EXPECT_TRUE(tileIsEmpty(sheet, 1, 42));
}

TEST(TileSheet, FrozenBlocksRepeatTheWaterShapesQuarterForQuarter)
{
  sf::Image sheet = loadSheet();
  // Each pair is a water terrain and the ice terrain that takes its place. Both blocks are walked
  // with the same offsets, so a pixel is compared with its counterpart.
  const int pairs[2][2] = {{autotileRiverWater, autotileRiverIce}, {autotilePondWater, autotilePondIce}};
  for (auto& pair : pairs) {
    sf::IntRect water = blockRect(pair[0]), ice = blockRect(pair[1]);
    int coldCount = 0;
    int64_t waterLuma = 0, iceLuma = 0;
    for (int y = 0; y < 96; y++)
      for (int x = 0; x < 64; x++) {
        sf::Color w = sheet.getPixel(water.left + x, water.top + y), i = sheet.getPixel(ice.left + x, ice.top + y);
        ASSERT_EQ(w.a, 255);
        ASSERT_EQ(i.a, 255) << "ice of terrain " << pair[1] << " is not opaque at " << x << "," << y;
        // Where one picture is cold the other must be too; this is what proves that both have the
        // same shoreline.
        ASSERT_EQ(cold(w), cold(i)) << "terrains " << pair[0] << " and " << pair[1] << " differ in shape at " << x << "," << y;
        if (cold(w)) {
          coldCount++;
          waterLuma += luma(w);
          iceLuma += luma(i);
        } else {
          // Outside the water the two blocks must be identical to the bit, or the land would
          // visibly change when the water freezes.
          ASSERT_EQ(w.toInteger(), i.toInteger()) << "the shore must stay as it was at " << x << "," << y;
        }
      }
    // At least a third of the block, more than 2048 of its 6144 pixels, has to be water. Otherwise
    // two blocks of plain land would pass the comparisons above.
    EXPECT_GT(coldCount, 64 * 96 / 3) << "terrain " << pair[0] << " shows too little water";
    // Both sums cover the same pixels, so they can be compared without taking means. 13 / 10 is
    // the factor 1.3 in whole numbers.
    EXPECT_GT(iceLuma, waterLuma * 13 / 10) << "terrain " << pair[1] << " does not read as ice";
  }
}

TEST(TileSheet, LayerPicturesHaveNoHalfTransparentPixels)
{
  sf::Image sheet = loadSheet();
  // Tilesets 1 to 4: opaque or clear, nothing between (a fringe would show over the layers).
  for (int ts = 1; ts <= 4; ts++)
    for (int y = originY[ts]; y < originY[ts] + 512; y++)
      for (int x = originX[ts]; x < originX[ts] + 256; x++) {
        uint8_t a = sheet.getPixel(x, y).a;
        ASSERT_TRUE(a == 0 || a == 255) << "tileset " << ts << " at " << x << "," << y;
      }
  // Tileset 0 is ground: every painted terrain block is opaque, the strip under the blocks clear.
  for (int t = 0; t < autotileTerrainCount; t++) {
    sf::IntRect r = blockRect(t);
    // The first pixel decides whether the block counts as painted, and the other pixels must then
    // agree with it. A half-filled block fails either way.
    bool painted = sheet.getPixel(r.left, r.top).a != 0;
    for (int y = r.top; y < r.top + 96; y++)
      for (int x = r.left; x < r.left + 64; x++)
        ASSERT_EQ(sheet.getPixel(x, y).a, painted ? 255 : 0) << "terrain " << t << " at " << x << "," << y;
  }
  // Five rows of blocks, each 96 high, end at pixel 480, which leaves 32 rows of the 512 for this
  // strip.
  for (int y = 480; y < 512; y++)
    for (int x = 0; x < 512; x++) ASSERT_EQ(sheet.getPixel(x, y).a, 0);
}

TEST(TilePassability, WaterIceAndTheirEdgesFollowTheRules)
{
  ASSERT_TRUE(loadPassTable());
  // Kind and edges are separate entries: water is blocked by its kind while its four edges stay
  // open.
  for (int t : {41, 85, 86, 87}) {
    EXPECT_EQ(passKind(1, t), PassBlocked) << t;
    EXPECT_TRUE(edgesOpen(1, t)) << "water walkers cross tile " << t;
  }
  EXPECT_EQ(passKind(1, 43), PassFree);
  EXPECT_TRUE(edgesOpen(1, 43));
  // In tileset 0 the table is indexed by terrain, so one entry stands for all shapes of that
  // terrain.
  EXPECT_EQ(passKind(0, autotileRiverWater), PassBlocked);
  EXPECT_EQ(passKind(0, autotilePondWater), PassBlocked);
  EXPECT_EQ(passKind(0, autotileRiverIce), PassFree);
  EXPECT_EQ(passKind(0, autotilePondIce), PassFree);
  EXPECT_TRUE(edgesOpen(0, autotileRiverIce));
  EXPECT_TRUE(edgesOpen(0, autotilePondIce));
}

TEST(TilePassability, EveryTileHasOpenEdgesAndAKnownKind)
{
  ASSERT_TRUE(loadPassTable());
  for (int ts = 0; ts < 5; ts++)
    for (int t = 0; t < 128; t++) {
      // The kind is unsigned, so an upper bound is enough, as long as PassOverhead stays the
      // highest kind. A new kind above it would need this line changed.
      EXPECT_LE(passKind(ts, t), PassOverhead) << ts << "/" << t;
      EXPECT_TRUE(edgesOpen(ts, t)) << ts << "/" << t;
    }
  // The table has room for ten tilesets but the sheet holds five; the unused slots must read as
  // free.
  for (int ts = 5; ts < 10; ts++)
    for (int t = 0; t < 128; t++) EXPECT_EQ(passKind(ts, t), PassFree);
}

TEST(TilePassability, CrownsAndRoofsHangOverTrunksAndWallsBlock)
{
  ASSERT_TRUE(loadPassTable());
  struct Case { int tileset, tile; uint8_t kind; const char* what; };
  // Tiles in one column lie 8 apart, so tall things read downwards: 37 and 45 are the crown of the
  // big tree and 53 is its trunk. If the pictures move on the sheet, these numbers must move with
  // them.
  const Case cases[] = {
    {2, 0, PassOverhead, "red house, upper roof"},   {2, 8, PassBlocked, "red house, lower roof"},
    {2, 25, PassBlocked, "red house, door"},          {2, 37, PassOverhead, "big tree crown"},
    {2, 45, PassOverhead, "big tree crown, lower"},  {2, 53, PassBlocked, "big tree trunk"},
    {2, 39, PassOverhead, "small tree crown"},       {2, 47, PassBlocked, "small tree trunk"},
    {2, 65, PassBlocked, "fence"},                   {2, 72, PassFree, "flowers"},
    {2, 105, PassFree, "cave mouth"},                {2, 97, PassBlocked, "cliff over the cave mouth"},
    {1, 9, PassBlocked, "ruin wall face"},           {1, 13, PassOverhead, "arch top"},
    {1, 16, PassOverhead, "pillar capital"},         {1, 24, PassBlocked, "pillar base"},
    {1, 32, PassBlocked, "dry channel bed"},         {1, 35, PassFree, "stone bridge"},
    {3, 0, PassBlocked, "rock wall"},                {3, 6, PassFree, "hole down"},
    {4, 0, PassOverhead, "forest tree crown"},       {4, 16, PassBlocked, "forest tree trunk"},
    {4, 26, PassBlocked, "wall of dead wood"},       {0, 10, PassBlocked, "cave pit"},
    {0, 1, PassFree, "dirt path"},
  };
  for (const Case& c : cases) EXPECT_EQ(passKind(c.tileset, c.tile), c.kind) << c.what;
}

TEST(TilePassability, ThePlazaWellCannotBeWalkedInto)
{
  // The well stands two cells tall (roof over the windlass, then the stone ring): neither cell
  // may let anyone in, or the hero walks into the well's frame from above.
  TempGameDir dir;
  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  ASSERT_TRUE(loadMapPass());
  ASSERT_TRUE(readMapFile("Town.map"));
  // 7 and 15 are 8 apart, so they are one above the other in the last column of tileset 2.
  const int wellTiles[] = {7, 15};
  int wellCells = 0;
  for (int x = 0; x < mapWidth; x++)
    for (int y = 0; y < mapHeight; y++) {
      bool well = false, blocked = false;
      for (const CellLayer& l : mapCells[x][y].layers) {
        if (l.tileset == 2 && (l.tile == wellTiles[0] || l.tile == wellTiles[1])) well = true;
        // One blocking layer is enough to close the cell. Tileset -1 marks an empty layer, which
        // has no entry in the table and must be skipped before the lookup.
        if (l.tileset != -1 && isTileBlocked(l, false)) blocked = true;
      }
      if (!well) continue;
      wellCells++;
      EXPECT_TRUE(blocked) << "well cell " << x << "," << y << " can be walked into";
    }
  // Without this a map with no well at all would pass, since the check above would never run.
  EXPECT_GE(wellCells, 2) << "the plaza has its well";
}

TEST(TileSheet, TownUsesOnlyPaintedTiles)
{
  sf::Image sheet = loadSheet();
  TempGameDir dir;
  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  ASSERT_TRUE(readMapFile("Town.map"));
  EXPECT_GE(mapWidth, 21);
  EXPECT_GE(mapHeight, 16);
  int used = 0;
  for (int x = 0; x < mapWidth; x++)
    for (int y = 0; y < mapHeight; y++)
      for (const CellLayer& l : mapCells[x][y].layers) {
        if (l.tileset == -1) continue;
        used++;
        // Ground cells are drawn from four quarters, so their quarter numbers are checked; the
        // other tilesets use whole tiles.
        if (l.tileset == 0) {
          for (int q : l.quarter) {
            ASSERT_GE(q, 0);
            // 960 is 30 rows of 32 quarters. Row 30 starts at pixel 480, in the clear strip below
            // the terrain blocks.
            ASSERT_LT(q, 960);
            // One pixel is enough here, because LayerPicturesHaveNoHalfTransparentPixels shows
            // that a terrain block is either opaque or clear throughout.
            EXPECT_EQ(sheet.getPixel((q % 32) * 16, (q / 32) * 16).a, 255) << "quarter " << q << " at " << x << "," << y;
          }
        } else {
          EXPECT_FALSE(tileIsEmpty(sheet, l.tileset, l.tile)) << "tile " << int(l.tile) << " of tileset " << int(l.tileset) << " at " << x << "," << y;
        }
      }
  // The ground alone gives one tile per cell, so a larger count means that layers above it are
  // filled too.
  EXPECT_GT(used, mapWidth * mapHeight);
  // The ground is whole: every cell has an opaque ground tile.
  for (int x = 0; x < mapWidth; x++)
    for (int y = 0; y < mapHeight; y++) EXPECT_NE(mapCells[x][y].layers[0].tileset, -1) << x << "," << y;
}

TEST(TiledFiles, MatchWhatTheGeneratorWrites)
{
  namespace fs = std::filesystem;
  fs::path tool = fs::path(YK_GAME_DIR) / ".." / "tools" / "tileset" / "yk_tileset";
  ASSERT_TRUE(fs::exists(tool)) << tool;
  // The process id in the name keeps test runs that overlap from writing into the same folder.
  fs::path out = fs::temp_directory_path() / ("yk_tiles_" + std::to_string(::getpid()));
  fs::create_directories(out);
  std::string command = tool.string() + " --tiled " + out.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  fs::path committed = fs::path(YK_SOURCE_DIR) / "data" / "maps" / "tiles";
  // Binary mode, so that line endings are compared as they are stored.
  auto text = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(text(out / "CATALOGUE.md"), text(committed / "CATALOGUE.md")) << "run yk_tileset --tiled data/maps/tiles";
  for (int k = 0; k < 5; k++) {
    std::string base = "ts" + std::to_string(k);
    EXPECT_EQ(text(out / (base + ".tsj")), text(committed / (base + ".tsj"))) << base << ".tsj is out of date";
    // The pictures are compared as decoded pixels, not as files, so a different PNG encoding of
    // the same picture still matches.
    sf::Image fresh, kept;
    ASSERT_TRUE(fresh.loadFromFile((out / (base + ".png")).string()));
    ASSERT_TRUE(kept.loadFromFile((committed / (base + ".png")).string()));
    // The sizes must agree first, since memcmp reads as many bytes from both pictures as the fresh
    // one holds.
    ASSERT_EQ(fresh.getSize(), kept.getSize());
    // Four bytes per pixel, RGBA. The first factor is widened to size_t so that the whole product
    // is computed in that type.
    EXPECT_EQ(0, std::memcmp(fresh.getPixelsPtr(), kept.getPixelsPtr(), size_t(fresh.getSize().x) * fresh.getSize().y * 4))
        << base << ".png is out of date";
  }
  // A failed ASSERT returns before this line and leaves the folder behind for a look.
  fs::remove_all(out);
}

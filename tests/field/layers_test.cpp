/*
 * Checks how the three layers of each map cell are pre-rendered into off-screen targets, and how
 * water turns to ice. A test installs a small map and, where it draws, a pass table before calling
 * prerenderMap; the colour read back from a target then tells which part of the tile sheet was
 * copied there. Freezing changes the cell and marks the save's grid at once, while the ice is
 * shown from a target of its own until the next pre-render. Map, save and target slots are
 * globals, so a test must install or clear what it relies on.
 */
#include "field/mapfixture.h"
#include "field/map.h"
#include "shell/shell.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "screens/save.h"

#include <gtest/gtest.h>
#include <SFML/Graphics.hpp>
#include <memory>

namespace {

// Every 8 x 8 block of the test sheet has its own colour, so a drawn pixel tells which part
// of the sheet it came from. Tileset 4 tile 0 is transparent on its left half.
sf::Color sheetColour(unsigned x, unsigned y)
{
  // The sheet has 96 by 128 blocks, so both numbers fit in a byte.
  return sf::Color(static_cast<sf::Uint8>(x / 8), static_cast<sf::Uint8>(y / 8), 77, 255);
}

// Stands in for the loaded graphics. The sprite bank and the target slots hold plain pointers into
// this object, so it must live as long as anything draws.
struct LayerTargets {
  sf::Texture sheet;
  std::unique_ptr<sf::RenderTexture> targets[4];
  LayerTargets()
  {
    sf::Image image;
    image.create(768, 1024);
    for (unsigned y = 0; y < 1024; y++)
      for (unsigned x = 0; x < 768; x++) image.setPixel(x, y, sheetColour(x, y));
    for (unsigned y = 512; y < 544; y++)
      for (unsigned x = 512; x < 528; x++) image.setPixel(x, y, sf::Color(0, 0, 0, 0));
    sheet.loadFromImage(image);
    spriteBank[SpriteTileSet].setTexture(sheet, true);
    // Tileset 0 consists of 16-pixel quarters, 32 to a row; the others of 32-pixel tiles, 8 to a
    // row. Tile 41 of tileset 1 is row 5, column 1, and so lies at (512 + 32, 160).
    const int32_t origins[5][2] = {{0, 0}, {512, 0}, {0, 512}, {256, 512}, {512, 512}};
    std::memcpy(tilesetOrigins, origins, sizeof origins);
    // Alpha 0 marks a pixel that nothing was drawn on.
    uiColours[ColourLayerClear] = sf::Color(255, 254, 255, 0);
    for (int i = 0; i < 4; i++) {
      targets[i] = std::make_unique<sf::RenderTexture>();
      targets[i]->create(1600, 1600, sf::ContextSettings());
      renderTargets[MapUpper + i] = targets[i].get();
    }
  }
  ~LayerTargets()
  {
    // The targets are freed right after this body, so the global slots must let go of them here.
    for (int i = 0; i < 4; i++) renderTargets[MapUpper + i] = nullptr;
  }
  sf::Image picture(int32_t slot)
  {
    finishLayerPictures();
    // The texture is brought up to date only by display, so the copy has to follow it.
    renderTargets[slot]->display();
    return renderTargets[slot]->getTexture().copyToImage();
  }
};

// The sheet position whose colour the target shows at (x, y), or (-1, -1) for nothing drawn.
sf::Vector2i sourceAt(const sf::Image& picture, unsigned x, unsigned y)
{
  sf::Color c = picture.getPixel(x, y);
  // Alpha decides first, because the clear colour would otherwise decode to the position (2040,
  // 2032).
  if (c.a == 0) return {-1, -1};
  return {c.r * 8, c.g * 8};
}

void clearFrozenGrid()
{
  std::memset(saveBlock.frozenTiles, 0, sizeof saveBlock.frozenTiles);
}

} // namespace

TEST(Layers, PrerenderPutsEachLayerIntoItsTarget)
{
  LayerTargets layers;
  FixtureMap map(3, 2);
  // The quarters run top left, top right, bottom left, bottom right. Quarter 33 is row 1, column 1
  // and starts at (16, 16); quarter 1023 starts at (496, 496).
  map.at(0, 0).layers[0] = autoLayer(5, 1, 2, 33, 1023);
  map.at(1, 0).layers[0] = tileLayer(1, 41);
  map.at(2, 0).layers[0] = tileLayer(2, 3);          // overhead on the ground layer
  map.at(0, 1).layers[1] = tileLayer(3, 9);
  map.at(0, 1).layers[2] = tileLayer(4, 0);          // left half transparent
  map.at(1, 1).layers[1] = tileLayer(2, 3);
  map.at(2, 1) = MapCell{{emptyLayer(), emptyLayer(), emptyLayer()}};
  installMap(map);
  FixturePass pass;
  // The pass kind belongs to the tile and not to the layer, so this tile goes to the overhead
  // target from layer 0 and from layer 1 alike.
  pass.kind(2, 3, PassOverhead);
  installPass(pass);
  prerenderMap();

  sf::Image ground = layers.picture(MapGround);
  EXPECT_EQ(sourceAt(ground, 0, 0), sf::Vector2i(16, 0));      // quarter 1
  EXPECT_EQ(sourceAt(ground, 16, 0), sf::Vector2i(32, 0));     // quarter 2
  EXPECT_EQ(sourceAt(ground, 0, 16), sf::Vector2i(16, 16));    // quarter 33
  EXPECT_EQ(sourceAt(ground, 24, 24), sf::Vector2i(504, 504)); // quarter 1023, 8 pixels in
  EXPECT_EQ(sourceAt(ground, 32, 0), sf::Vector2i(544, 160));  // tileset 1 tile 41
  // The tile's last pixel is (575, 191) on the sheet, which decodes to the corner of its 8 x 8
  // block.
  EXPECT_EQ(sourceAt(ground, 63, 31), sf::Vector2i(568, 184));
  EXPECT_EQ(sourceAt(ground, 64, 0), sf::Vector2i(-1, -1));    // the overhead tile is not here
  EXPECT_EQ(sourceAt(ground, 64, 32), sf::Vector2i(-1, -1));   // no ground at all
  EXPECT_EQ(sourceAt(ground, 100, 0), sf::Vector2i(-1, -1));   // beyond the map

  sf::Image upper = layers.picture(MapUpper);
  EXPECT_EQ(sourceAt(upper, 0, 32), sf::Vector2i(256 + 32, 512 + 32));  // layer 1 under the clear half
  EXPECT_EQ(sourceAt(upper, 16, 32), sf::Vector2i(512 + 16, 512));       // layer 2 over it
  EXPECT_EQ(sourceAt(upper, 32, 32), sf::Vector2i(-1, -1));
  EXPECT_EQ(sourceAt(upper, 0, 0), sf::Vector2i(-1, -1));

  sf::Image overhead = layers.picture(MapOverhead);
  EXPECT_EQ(sourceAt(overhead, 64, 0), sf::Vector2i(96, 512));
  EXPECT_EQ(sourceAt(overhead, 32, 32), sf::Vector2i(96, 512));
  EXPECT_EQ(sourceAt(overhead, 0, 0), sf::Vector2i(-1, -1));
  EXPECT_EQ(overhead.getPixel(0, 0), sf::Color(255, 254, 255, 0));

  // The addresses are compared: each sprite must show the live target and not a copy of it.
  EXPECT_EQ(spriteBank[SpriteMapGround].getTexture(), &renderTargets[MapGround]->getTexture());
  EXPECT_EQ(spriteBank[SpriteMapUpper].getTexture(), &renderTargets[MapUpper]->getTexture());
  EXPECT_EQ(spriteBank[SpriteMapOverhead].getTexture(), &renderTargets[MapOverhead]->getTexture());
  EXPECT_EQ(spriteBank[SpriteFrozenTiles].getTexture(), &renderTargets[FrozenTiles]->getTexture());
}

struct FreezeCase {
  const char* what;
  CellLayer before;
  int32_t layer;
  bool freezes;
  CellLayer after;
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the raw
// bytes.
std::ostream& operator<<(std::ostream& out, const FreezeCase& c) { return out << c.what; }

class FreezeTiles : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(FreezeTiles, ChangesOnlyTheWaterOfTheGroundLayer)
{
  const FreezeCase& c = GetParam();
  FixtureMap map(4, 4);
  map.at(2, 3).layers[c.layer] = c.before;
  installMap(map);
  clearFrozenGrid();
  EXPECT_EQ(freezeTile(2, 3), c.freezes) << c.what;
  const CellLayer& now = mapCells[2][3].layers[c.layer];
  EXPECT_EQ(now.tileset, c.after.tileset);
  EXPECT_EQ(now.tile, c.after.tile);
  for (int q = 0; q < 4; q++) EXPECT_EQ(now.quarter[q], c.after.quarter[q]) << c.what << " quarter " << q;
  // The grid is indexed x * 50 + y whatever the size of the map, so cell (2, 3) is entry 103.
  EXPECT_EQ(saveBlock.frozenTiles[2 * 50 + 3], c.freezes ? 1 : 0);
  // Ice no longer counts as water, so a repeat is refused just as for a tile that never froze.
  EXPECT_FALSE(freezeTile(2, 3)) << "a second freeze of " << c.what;
}

// In tileset 0 the quarters move with the tile: 17 to 19 adds 8 (388 to 396), 18 to 27 adds 196
// (392 to 588). In tileset 1 the waters become tile 43 and keep their quarters. Tileset, tile and
// layer must all match, which the refused cases try one at a time.
INSTANTIATE_TEST_SUITE_P(Layers, FreezeTiles, ::testing::Values(
  FreezeCase{"autotile water 17", autoLayer(17, 388, 389, 420, 421), 0, true, autoLayer(19, 396, 397, 428, 429)},
  FreezeCase{"autotile water 18", autoLayer(18, 392, 393, 424, 425), 0, true, autoLayer(27, 588, 589, 620, 621)},
  FreezeCase{"water 41", CellLayer{1, 41, {1, 2, 3, 4}}, 0, true, CellLayer{1, 43, {1, 2, 3, 4}}},
  FreezeCase{"water 85", tileLayer(1, 85), 0, true, tileLayer(1, 43)},
  FreezeCase{"water 86", tileLayer(1, 86), 0, true, tileLayer(1, 43)},
  FreezeCase{"water 87", tileLayer(1, 87), 0, true, tileLayer(1, 43)},
  FreezeCase{"tile 41 of tileset 2", tileLayer(2, 41), 0, false, tileLayer(2, 41)},
  FreezeCase{"tile 17 of tileset 1", tileLayer(1, 17), 0, false, tileLayer(1, 17)},
  FreezeCase{"autotile 17 on layer 1", autoLayer(17, 388, 389, 420, 421), 1, false, autoLayer(17, 388, 389, 420, 421)},
  FreezeCase{"water 41 on layer 2", tileLayer(1, 41), 2, false, tileLayer(1, 41)},
  FreezeCase{"already ice", autoLayer(19, 396, 397, 428, 429), 0, false, autoLayer(19, 396, 397, 428, 429)}
));

TEST(Layers, FreezingOutsideTheMapTouchesNothing)
{
  FixtureMap map(5, 4);
  installMap(map);
  // Water just beyond the loaded size, in the grid's spare room: it is not part of the map.
  mapCells[5][0].layers[0] = tileLayer(1, 41);
  mapCells[0][4].layers[0] = tileLayer(1, 41);
  clearFrozenGrid();
  SaveBlock before = saveBlock;
  // One step past each edge of the 5 x 4 map, then far positions. Only the first pair names its
  // type; the list takes its element type from it.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {-1, -1}, {69, 69}, {70, 0}, {-1000, 3}}) {
    EXPECT_FALSE(freezeTile(x, y)) << x << "," << y;
  }
  // Comparing the whole block shows that a refused cell wrote nothing elsewhere in the save
  // either.
  EXPECT_EQ(std::memcmp(&before, &saveBlock, sizeof saveBlock), 0);
  EXPECT_EQ(mapCells[5][0].layers[0].tile, 41);
  EXPECT_EQ(mapCells[0][4].layers[0].tile, 41);
}

TEST(Layers, FrozenTileShowsAtOnceAndMovesIntoTheGroundAtTheNextPrerender)
{
  LayerTargets layers;
  FixtureMap map(3, 3);
  map.at(1, 2).layers[0] = autoLayer(17, 388, 389, 420, 421);
  installMap(map);
  FixturePass pass;
  installPass(pass);
  clearFrozenGrid();
  prerenderMap();
  // Quarter 388 is row 12, column 4 of the sheet, hence (64, 192).
  EXPECT_EQ(sourceAt(layers.picture(MapGround), 32, 64), sf::Vector2i(64, 192));   // quarter 388

  ASSERT_TRUE(freezeTile(1, 2));
  sf::Image frozen = layers.picture(FrozenTiles);
  EXPECT_EQ(sourceAt(frozen, 32, 64), sf::Vector2i(192, 192));   // quarter 396
  EXPECT_EQ(sourceAt(frozen, 48, 80), sf::Vector2i(208, 208));   // quarter 429
  EXPECT_EQ(sourceAt(frozen, 0, 0), sf::Vector2i(-1, -1));
  // The ground picture still shows water here, since the ice was drawn only into its own target.
  EXPECT_EQ(sourceAt(layers.picture(MapGround), 32, 64), sf::Vector2i(64, 192));

  // The pre-render draws the ground from the changed cell and empties the target for frozen tiles,
  // so the ice is not held in two pictures.
  prerenderMap();
  EXPECT_EQ(sourceAt(layers.picture(MapGround), 32, 64), sf::Vector2i(192, 192));
  sf::Image emptied = layers.picture(FrozenTiles);
  // The range is the 3 x 3 cells of the map, 96 pixels a side.
  for (unsigned y = 0; y < 96; y += 4)
    for (unsigned x = 0; x < 96; x += 4) ASSERT_EQ(emptied.getPixel(x, y).a, 0) << x << "," << y;
}

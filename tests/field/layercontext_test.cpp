// The layer pictures drawn in a context of their own and, as when none can be made, in the
// window's context: the same pictures, the same field frames, and a switch between the two in
// the middle of play that loses nothing.
#include "field/fieldscene.h"
#include "field/draw.h"
#include "field/freezing.h"
#include "assets/assets.h"
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using LayerContextTest = TownTest;

void enterAt(int32_t map, float x, float y)
{
  currentMapId = map;
  entryPointName = "";
  heroActor.x = x;
  heroActor.y = y;
  enterMap();
  resetEventState();
  gameStartFade = -1;
  screenFadeCounter = -1;
}

// Freezes the first n water cells of the map, as the barrier does in one frame.
int freezeFirstWater(int n)
{
  int frozen = 0;
  {
    LayerDrawing drawing;
    for (int32_t x = 0; x < mapWidth && frozen < n; x++)
      for (int32_t y = 0; y < mapHeight && frozen < n; y++)
        if (freezeRuleFor(mapCells[x][y].layers[0].tileset, mapCells[x][y].layers[0].tile) && freezeTile(x, y))
          frozen++;
  }
  if (frozen > 0) {
    renderTargets[FrozenTiles]->display();
    mapHasFrozenTiles = 1;
  }
  return frozen;
}

std::vector<sf::Image> layerPictures()
{
  std::vector<sf::Image> pictures;
  for (int32_t slot : {MapGround, MapUpper, MapOverhead, FrozenTiles})
    pictures.push_back(renderTargets[slot]->getTexture().copyToImage());
  return pictures;
}

struct Drawn {
  std::vector<sf::Image> pictures;  // ground, upper, overhead, frozen tiles
  sf::Image screen;
};

// The pictures filled with red and taken for new targets, so that whatever the next map's
// pre-rendering leaves out shows.
void spoilPictures()
{
  for (int32_t slot : {MapGround, MapUpper, MapOverhead, FrozenTiles}) {
    renderTargets[slot]->clear(sf::Color(255, 0, 0, 255));
    renderTargets[slot]->display();
  }
  forgetLayerExtents();
}

// The map entered afresh, some water frozen, a field frame run: the pictures and the screen.
// Nobody stands on it and nothing glows, so that only the map's pictures make up the screen.
Drawn drawMap(int32_t map)
{
  spoilPictures();
  enterAt(map, 12.5f, 9.5f);
  heroActor.kind = "";
  npcCount = 0;
  mapObjectCount = 0;
  for (Actor& enemy : enemyActors) enemy.active = 0;
  clearEffectSlots();
  runFrames(1);
  freezeFirstWater(6);
  runFrames(2);
  return {layerPictures(), screenImage()};
}

// Town, the first map with autotile water and the first with channel water: every kind of
// piece and of ice.
std::vector<int32_t> mapsToDraw()
{
  std::vector<int32_t> maps = {Town};
  bool autotileWater = false, channelWaterSeen = false;
  for (int32_t map = 1; map < MapCount && !(autotileWater && channelWaterSeen); map++) {
    enterAt(map, 12.5f, 9.5f);
    bool found = false;
    for (int32_t x = 0; x < mapWidth; x++)
      for (int32_t y = 0; y < mapHeight; y++) {
        const CellLayer& g = mapCells[x][y].layers[0];
        if (!freezeRuleFor(g.tileset, g.tile)) continue;
        bool& seen = g.tileset == 0 ? autotileWater : channelWaterSeen;
        if (!seen) found = true;
        seen = true;
      }
    if (found) maps.push_back(map);
  }
  EXPECT_TRUE(autotileWater && channelWaterSeen);
  return maps;
}

} // namespace

TEST_F(LayerContextTest, TheWindowsContextDrawsWhatTheLayerContextDraws)
{
  for (int32_t map : mapsToDraw()) {
    SCOPED_TRACE(mapNames[map]);
    layerContextWanted = true;
    Drawn own = drawMap(map);
    releaseLayerContext();
    layerContextWanted = false;
    Drawn window = drawMap(map);
    for (size_t k = 0; k < own.pictures.size(); k++) EXPECT_TRUE(sameImage(own.pictures[k], window.pictures[k])) << k;
    EXPECT_GT(pixelsOtherThan(own.screen, sf::Color::Black), 100000);
    EXPECT_TRUE(drawnAlike(own.screen, window.screen));
    layerContextWanted = true;
  }
}

TEST_F(LayerContextTest, ThePicturesComeOutWholeWhenTheLayersTurnToTheWindowsContextMidway)
{
  for (int32_t map : {Town, Forest2_1}) {
    SCOPED_TRACE(mapNames[map]);
    layerContextWanted = true;
    enterAt(map, 12.5f, 9.5f);
    finishLayerPictures();
    std::vector<sf::Image> own = layerPictures();
    // The blocks in view drawn by the layer context, the rest by the window's.
    spoilPictures();
    enterAt(map, 12.5f, 9.5f);
    runFrames(1);
    releaseLayerContext();
    layerContextWanted = false;
    finishLayerPictures();
    std::vector<sf::Image> mixed = layerPictures();
    for (size_t k = 0; k < own.size(); k++) EXPECT_TRUE(sameImage(own[k], mixed[k])) << k;
    // And back: the context is made again at the next drawing, over what the window's drew.
    spoilPictures();
    layerContextWanted = true;
    enterAt(map, 12.5f, 9.5f);
    finishLayerPictures();
    std::vector<sf::Image> again = layerPictures();
    for (size_t k = 0; k < own.size(); k++) EXPECT_TRUE(sameImage(own[k], again[k])) << k;
  }
}

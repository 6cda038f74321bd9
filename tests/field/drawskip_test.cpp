// The field frame leaves out what cannot change the picture: empty cells of the layer pictures,
// a layer with nothing in view, an overlay copy faded out. Each case here draws the same frame
// twice, the quick way and the plain way (every layer and overlay whole), from the same state,
// and wants the two screens alike: the same to the last bit but for the rounding of a blend.
#include "field/fieldscene.h"
#include "field/draw.h"
#include "field/freezing.h"
#include "assets/assets.h"
#include "common/types.h"
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Everything drawField changes as it draws: the overlay's cycle and the actors' animations.
struct DrawnState {
  int32_t counter;
  Actor hero, party[partyCapacity], npcs[npcCapacity], enemies[enemyCapacity], shots[projectileCapacity],
      objects[mapObjectCapacity], items[itemCapacity];
  void take()
  {
    counter = overlayAnimCounter;
    hero = heroActor;
    std::copy(partyActors, partyActors + partyCapacity, party);
    std::copy(npcActors, npcActors + npcCapacity, npcs);
    std::copy(enemyActors, enemyActors + enemyCapacity, enemies);
    std::copy(projectileActors, projectileActors + projectileCapacity, shots);
    std::copy(mapObjectActors, mapObjectActors + mapObjectCapacity, objects);
    std::copy(itemActors, itemActors + itemCapacity, items);
  }
  void restore() const
  {
    overlayAnimCounter = counter;
    heroActor = hero;
    std::copy(party, party + partyCapacity, partyActors);
    std::copy(npcs, npcs + npcCapacity, npcActors);
    std::copy(enemies, enemies + enemyCapacity, enemyActors);
    std::copy(shots, shots + projectileCapacity, projectileActors);
    std::copy(objects, objects + mapObjectCapacity, mapObjectActors);
    std::copy(items, items + itemCapacity, itemActors);
  }
};

sf::Image drawnScreen(bool whole)
{
  fieldDrawnWhole = whole;
  renderTargets[Screen]->clear(sf::Color::Black);
  currentTarget = renderTargets[Screen];
  drawField();
  fieldDrawnWhole = false;
  renderTargets[Screen]->display();
  return renderTargets[Screen]->getTexture().copyToImage();
}

int pixelsDiffering(const sf::Image& one, const sf::Image& other)
{
  int differing = 0;
  const sf::Uint8* a = one.getPixelsPtr();
  const sf::Uint8* b = other.getPixelsPtr();
  size_t n = size_t(one.getSize().x) * one.getSize().y;
  for (size_t i = 0; i < n; i++) differing += std::memcmp(a + 4 * i, b + 4 * i, 4) != 0;
  return differing;
}

// Draws the frame both ways from the same state: alike but for a blend's rounding, which a
// driver may do differently for a layer drawn whole and drawn cell by cell.
::testing::AssertionResult alikeWhenDrawnPlain()
{
  DrawnState state;
  state.take();
  sf::Image plain = drawnScreen(true);
  DrawnState after;
  after.take();
  state.restore();
  sf::Image quick = drawnScreen(false);
  EXPECT_EQ(overlayAnimCounter, after.counter);
  return drawnAlike(plain, quick);
}

// The frame as a script's map change leaves it: the field drawn, then the change made, and
// only then the screen read. Against the same frame drawn with nothing after it.
int pixelsChangedByAChangeAfterDrawing(const std::function<void()>& change)
{
  DrawnState state;
  state.take();
  sf::Image alone = drawnScreen(false);
  state.restore();
  renderTargets[Screen]->clear(sf::Color::Black);
  currentTarget = renderTargets[Screen];
  drawField();
  change();
  renderTargets[Screen]->display();
  return pixelsDiffering(alone, renderTargets[Screen]->getTexture().copyToImage());
}

bool freezable(const CellLayer& g)
{
  return freezeRuleFor(g.tileset, g.tile) != nullptr;
}

// Freezes up to n water cells, the hero put beside the first; false when the map has none.
bool freezeSomeWater(int n)
{
  int frozen = 0;
  for (int32_t x = 0; x < mapWidth && frozen < n; x++)
    for (int32_t y = 0; y < mapHeight && frozen < n; y++) {
      if (!freezable(mapCells[x][y].layers[0])) continue;
      if (frozen == 0) {
        heroActor.x = static_cast<float>(x) + 0.5f;
        heroActor.y = static_cast<float>(y) + 0.5f;
      }
      if (freezeTile(x, y)) frozen++;
    }
  if (frozen > 0) {
    renderTargets[FrozenTiles]->display();
    mapHasFrozenTiles = 1;
  }
  return frozen > 0;
}

void enterQuietly(int32_t map)
{
  currentMapId = map;
  entryPointName = "";
  heroActor.x = 12.5f;
  heroActor.y = 9.5f;
  enterMap();
  resetEventState();
  gameStartFade = -1;
  screenFadeCounter = -1;
}

// Camera spots across the map: its corners, its middle and between.
std::vector<sf::Vector2f> cameraSpots()
{
  float w = static_cast<float>(mapWidth), h = static_cast<float>(mapHeight);
  return {{0.5f, 0.5f}, {w - 0.5f, h - 0.5f}, {w / 2, h / 2}, {w / 3 + 0.3f, h * 0.7f + 0.45f}, {w - 0.5f, 0.5f}};
}

struct AreaCase {
  const char* area;
  int32_t firstMap, lastMap;
};

const AreaCase areaCases[] = {
  {"settlement", Town, FieldE},
  {"caves", Cave1_1, Cave3_2},
  {"forest", Forest1_1, Forest3_2},
  {"ruins", Ruin1, Ruin10_b},
};

using DrawSkipTest = TownTest;

} // namespace

TEST_F(DrawSkipTest, EveryAreaLooksTheSameAsDrawnWholeWithAndWithoutFrozenWater)
{
  for (const AreaCase& c : areaCases) {
    SCOPED_TRACE(c.area);
    // The area's first map without water, and its first map with some, frozen.
    bool dryDone = false, frozenDone = false;
    for (int32_t map = c.firstMap; map <= c.lastMap && !(dryDone && frozenDone); map++) {
      SCOPED_TRACE(mapNames[map]);
      enterQuietly(map);
      bool hasWater = false;
      for (int32_t x = 0; x < mapWidth && !hasWater; x++)
        for (int32_t y = 0; y < mapHeight && !hasWater; y++) hasWater = freezable(mapCells[x][y].layers[0]);
      if (hasWater ? frozenDone : dryDone) continue;
      if (hasWater) {
        ASSERT_TRUE(freezeSomeWater(12));
        frozenDone = true;
      } else {
        dryDone = true;
      }
      runFrames(3);
      for (sf::Vector2f spot : cameraSpots()) {
        heroActor.x = spot.x;
        heroActor.y = spot.y;
        EXPECT_TRUE(alikeWhenDrawnPlain()) << "camera at " << spot.x << ", " << spot.y;
      }
      if (hasWater) {
        // Back by the ice, so that the frozen layer is in view.
        ASSERT_TRUE(freezeSomeWater(1));
        EXPECT_TRUE(alikeWhenDrawnPlain()) << "beside the ice";
      }
    }
    EXPECT_TRUE(dryDone || frozenDone);
  }
}

TEST_F(DrawSkipTest, TheRuinsLookTheSameThroughTheWholeOverlayCycle)
{
  enterQuietly(Ruin1);
  runFrames(2);
  // Every frame of the cycle, both copies faded out in turn among them.
  for (int32_t c = 0; c < 90; c++) {
    overlayAnimCounter = c;
    EXPECT_TRUE(alikeWhenDrawnPlain()) << "counter " << c;
  }
}

TEST_F(DrawSkipTest, PortraitViewLooksTheSameAsDrawnWhole)
{
  for (int32_t map : {Town, Cave1_1, Forest1_1, Ruin11}) {
    SCOPED_TRACE(mapNames[map]);
    enterQuietly(map);
    runFrames(2);
    portraitMode = true;
    for (sf::Vector2f spot : cameraSpots()) {
      heroActor.x = spot.x;
      heroActor.y = spot.y;
      EXPECT_TRUE(alikeWhenDrawnPlain()) << "camera at " << spot.x << ", " << spot.y;
    }
    portraitMode = false;
  }
}

TEST_F(DrawSkipTest, ASmallerMapAfterALargerOneShowsNothingOfTheLarger)
{
  // The larger map's cells outside the smaller one must be gone from the layer pictures, once
  // they are whole, even though only the maps' area is pre-rendered again.
  bool found = false;
  enterQuietly(0);
  for (int32_t map = 1; map < MapCount && !found; map++) {
    int32_t previousW = mapWidth, previousH = mapHeight;
    enterQuietly(map);
    found = mapWidth < previousW || mapHeight < previousH;
  }
  ASSERT_TRUE(found);
  finishLayerPictures();
  sf::Image ground = renderTargets[MapGround]->getTexture().copyToImage();
  sf::Image upper = renderTargets[MapUpper]->getTexture().copyToImage();
  for (unsigned y = 0; y < 1600; y += 8)
    for (unsigned x = 0; x < 1600; x += 8) {
      if (x < unsigned(mapWidth * 32) && y < unsigned(mapHeight * 32)) continue;
      ASSERT_EQ(ground.getPixel(x, y), sf::Color(255, 254, 255, 0)) << x << ", " << y;
      ASSERT_EQ(upper.getPixel(x, y), sf::Color(255, 254, 255, 0)) << x << ", " << y;
    }
}

TEST_F(DrawSkipTest, AFrameDrawnBeforeAMapChangeStillShowsTheOldMap)
{
  // A script changes the map after the frame's field is drawn: the new map's pictures are
  // drawn in their own context, and must not reach the frame already drawn from the old ones.
  enterQuietly(Town);
  finishLayerPictures();
  runFrames(2);
  EXPECT_EQ(pixelsChangedByAChangeAfterDrawing([] { enterQuietly(Cave1_1); }), 0);
  // And the next frame shows the new map, as drawing it whole would.
  runFrames(1);
  EXPECT_TRUE(alikeWhenDrawnPlain());
}

TEST_F(DrawSkipTest, AFrameDrawnBeforeReenteringAFrozenMapStillShowsItsIce)
{
  // Re-entering a map whose water was frozen lays the ice again and clears the frozen picture
  // after the frame has drawn from it.
  int32_t watery = -1;
  for (int32_t map = 0; map < MapCount && watery < 0; map++) {
    enterQuietly(map);
    for (int32_t x = 0; x < mapWidth && watery < 0; x++)
      for (int32_t y = 0; y < mapHeight && watery < 0; y++)
        if (freezable(mapCells[x][y].layers[0])) watery = map;
  }
  ASSERT_GE(watery, 0);
  SCOPED_TRACE(mapNames[watery]);
  finishLayerPictures();
  ASSERT_TRUE(freezeSomeWater(12));
  runFrames(2);
  float x = heroActor.x, y = heroActor.y;
  EXPECT_EQ(pixelsChangedByAChangeAfterDrawing([watery] {
              saveBlock.frozenTilesPresent = 1;
              enterQuietly(watery);
            }),
            0);
  heroActor.x = x;
  heroActor.y = y;
  runFrames(1);
  EXPECT_TRUE(alikeWhenDrawnPlain());
}

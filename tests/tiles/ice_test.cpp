// The ice in the real game: the hero walks over water with the cold barrier up, and the frozen
// stretch behind him must read as one sheet he stands out on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SFML/Graphics/Image.hpp>

#include "common/types.h"
#include "events/entities.h"
#include "events/events.h"
#include "field/actors.h"
#include "field/draw.h"
#include "field/field.h"
#include "field/fieldscene.h"
#include "field/map.h"
#include "screens/save.h"
#include "support/harness.h"

namespace {

bool freezable(int x, int y)
{
  const CellLayer& g = mapCells[x][y].layers[0];
  if (g.tileset == 0) return g.tile == 17 || g.tile == 18;
  return g.tileset == 1 && (g.tile == 41 || g.tile == 85 || g.tile == 86 || g.tile == 87);
}

bool frozen(int x, int y)
{
  const CellLayer& g = mapCells[x][y].layers[0];
  if (g.tileset == 0) return g.tile == 19 || g.tile == 27;
  return g.tileset == 1 && g.tile == 43;
}

// The longest straight run of freezable water on the map, east-west or north-south, that starts
// beside a cell the hero can stand on: where he starts and the way he walks.
struct Crossing {
  int x = -1, y = -1, dx = 0, dy = 0, length = 0;
};

Crossing longestCrossing()
{
  Crossing best;
  for (int dir = 0; dir < 2; dir++) {
    int dx = dir == 0, dy = dir == 1;
    for (int x = 1; x < mapWidth - 1; x++)
      for (int y = 1; y < mapHeight - 1; y++) {
        if (freezable(x, y) || !freezable(x + dx, y + dy)) continue;
        if (isTileBlocked(mapCells[x][y].layers[0], false)) continue;
        if (mapCells[x][y].layers[1].tileset != -1 && isTileBlocked(mapCells[x][y].layers[1], false)) continue;
        int n = 0;
        while (x + dx * (n + 1) < mapWidth && y + dy * (n + 1) < mapHeight && freezable(x + dx * (n + 1), y + dy * (n + 1))) n++;
        if (n > best.length) best = {x, y, dx, dy, n};
      }
  }
  return best;
}

// Where map cell (x, y) lies on the screen: the layer pictures are shown from the view's corner.
sf::Vector2i onScreen(int x, int y)
{
  FieldView view = cameraView();
  return {x * 32 - std::max(view.viewLeft, 0), y * 32 - std::max(view.viewTop, 0)};
}

int luma(sf::Color c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

// The three kinds of water the barrier freezes: the pond (autotile 18), the river (autotile 17)
// and a ruin channel (tileset 1), each where the hero can reach it.
struct IceCase {
  MapId map;
  const char* point;
  const char* shot;
};
const IceCase iceCases[] = {{FieldE, "start_w", "ice_pond"}, {FieldN, "start_in", "ice_river"}, {Ruin4_b, "start_w", "ice_channel"}};

class IceInPlay : public TownTest {
protected:
  // Arrives on the map, then walks the hero across its widest water with the barrier up and
  // keeps the screen as it stands.
  sf::Image crossWithBarrier(MapId id, const char* point, const std::string& shot)
  {
    for (int n : {0, 1, 2, 10, 15, 19, 37}) saveBlock.storyFlags[n] = 1;
    currentMapId = id;
    entryPointName = point;
    resetEventState();
    enterMap();
    Crossing c = longestCrossing();
    EXPECT_GE(c.length, 2) << "no water to cross";
    // Nothing but the hero and the water: no enemies in the way, no remark on the bank.
    for (Actor& e : enemyActors) e.active = 0;
    rectEventCount = 0;
    heroActor.x = c.x + 0.5f;
    heroActor.y = c.y + 0.5f;
    saveBlock.magicLearned = 1;
    saveBlock.mp[0] = saveBlock.mpMax[0] = 5000;
    tapKeys({sf::Keyboard::X});
    EXPECT_TRUE(barrierActive);
    // A channel too narrow to show much ice across it is crossed to its far row and walked along.
    int steps = c.length < 4 ? c.length : std::min(c.length - 2, 6);
    walkTo(c.x + c.dx * steps, c.y + c.dy * steps, c.dx ? sf::Keyboard::Right : sf::Keyboard::Down);
    if (c.length < 4) walkTo(int(heroActor.x) + 6 * c.dy, int(heroActor.y) + 6 * c.dx, c.dx ? sf::Keyboard::Down : sf::Keyboard::Right);
    holdKeys({});
    runFrames(2);
    start = c;
    if (!shot.empty()) saveScreenshot(shot);
    return renderTargets[Screen]->getTexture().copyToImage();
  }
  void walkTo(int x, int y, sf::Keyboard::Key key)
  {
    holdKeys({key});
    runUntil([&] { return heroActor.x >= x + 0.5f && heroActor.y >= y + 0.5f; }, 600);
    EXPECT_GE(heroActor.x, x + 0.49f);
    EXPECT_GE(heroActor.y, y + 0.49f);
  }
  // The share of the hero's pixels that stand well apart in brightness from the ice under them
  // (a dark outline round a body of the ice's own tone is not enough): the screen with him,
  // against the same screen with him stepped away and the camera held still.
  double heroContrast()
  {
    barrierActive = false;
    clearEffectSlots();
    runFrames(1);
    sf::Image with = renderTargets[Screen]->getTexture().copyToImage();
    static Actor pinned;
    pinned = heroActor;
    cameraFocusActor = &pinned;
    sf::Vector2i h = onScreen(int(heroActor.x), int(heroActor.y));
    heroActor.x = heroActor.y = 1.5f;
    runFrames(1);
    sf::Image without = renderTargets[Screen]->getTexture().copyToImage();
    cameraFocusActor = nullptr;
    int count = 0, apart = 0;
    for (int y = std::max(h.y - 48, 0); y < std::min(h.y + 48, 480); y++)
      for (int x = std::max(h.x - 48, 0); x < std::min(h.x + 48, 640); x++) {
        sf::Color a = with.getPixel(x, y), b = without.getPixel(x, y);
        if (a == b) continue;
        apart += std::abs(luma(a) - luma(b)) >= 40;
        count++;
      }
    EXPECT_GT(count, 100) << "the hero was not found on the screen";
    return double(apart) / std::max(count, 1);
  }
  Crossing start;
};

} // namespace

TEST_F(IceInPlay, FrozenWaterShowsNoSeamsBetweenItsCells)
{
  for (const IceCase& m : iceCases) {
    SCOPED_TRACE(m.shot);
    sf::Image screen = crossWithBarrier(m.map, m.point, m.shot);
    // Wherever two frozen cells meet on the screen, the line between them must not stand out
    // from the ice round it. The brightness across the two cells, averaged along the border,
    // keeps a seam (it runs the whole border) and smooths the ice's grain away; it may stray
    // from its mean near the border no further than it does in the middle of the cells.
    double seam = 0, inside = 0;
    int pairs = 0;
    sf::Vector2i hero = onScreen(int(heroActor.x), int(heroActor.y));
    for (int x = 0; x < mapWidth; x++)
      for (int y = 0; y < mapHeight; y++)
        for (int dir = 0; dir < 2; dir++) {
          int dx = dir == 0, dy = dir == 1;
          if (x + dx >= mapWidth || y + dy >= mapHeight || !frozen(x, y) || !frozen(x + dx, y + dy)) continue;
          sf::Vector2i p = onScreen(x, y);
          if (p.x < 0 || p.y < 64 || p.x + 64 > 640 || p.y + 64 > 480) continue; // under the status display
          if (std::abs(p.x - hero.x) < 64 && std::abs(p.y - hero.y) < 64) continue; // the hero is no seam
          double profile[64] = {}, mean = 0;
          for (int k = 0; k < 64; k++) {
            for (int t = 4; t < 28; t++)
              profile[k] += luma(screen.getPixel(dx ? p.x + k : p.x + t, dx ? p.y + t : p.y + k)) / 24.0;
            mean += profile[k] / 64;
          }
          double nearBorder = 0, middle = 0;
          for (int k = 28; k < 36; k++) nearBorder = std::max(nearBorder, std::fabs(profile[k] - mean));
          for (int k : {12, 13, 14, 15, 16, 17, 18, 19, 44, 45, 46, 47, 48, 49, 50, 51})
            middle = std::max(middle, std::fabs(profile[k] - mean));
          seam += nearBorder;
          inside += middle;
          pairs++;
        }
    std::printf("%s: %d borders of frozen cells, brightness off its mean near them %.1f, in the middle %.1f\n",
                m.shot, pairs, seam / std::max(pairs, 1), inside / std::max(pairs, 1));
    ASSERT_GT(pairs, 0) << m.shot << ": no frozen cells on screen";
    EXPECT_LE(seam / pairs, inside / pairs + 4.0) << m.shot << ": the ice shows its cell borders";
  }
}

// The pale-blue hero must not melt into the ice he stands on.
TEST_F(IceInPlay, TheHeroStandsOutOnTheIce)
{
  for (const IceCase& m : iceCases) {
    SCOPED_TRACE(m.shot);
    crossWithBarrier(m.map, m.point, "");
    double contrast = heroContrast();
    std::printf("%s: %.0f %% of the hero's pixels stand apart from the ice under him\n", m.shot, contrast * 100);
    EXPECT_GE(contrast, 0.6);
  }
}

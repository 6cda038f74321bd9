// A game on the field for scenario tests: the real data set loaded, a new game entered on Town.
#pragma once
#include "field/mapfixture.h"
#include "field/map.h"
#include "field/actors.h"
#include "field/field.h"
#include "shell/shell.h"
#include "shell/input.h"
#include "assets/sound.h"
#include "screens/save.h"
#include "events/entities.h"
#include "events/events.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

const int loadingFrames = 29;

// Start-up and the whole loading sequence; true once the title is up.
inline bool bootToTitle()
{
  if (!startHeadlessGame()) return false;
  runFrames(loadingFrames);
  return gameState == Title;
}

// The same for a test that judges what the frames leave behind, never their pixels: the frames
// that follow run the same game without being drawn, in a fraction of the time.
inline bool bootToTitleUndrawn()
{
  bool up = bootToTitle();
  drawFrames(false);
  return up;
}

// A new game entered straight on Town, already faded in, with the sound log on and empty.
inline void enterTownNewGame()
{
  startNewGame();
  // The opening has been watched, so no arrival scene holds the field.
  saveBlock.storyFlags[0] = 1;
  resetEventState();
  enterMap();
  // The engine's tests want the settlement bare: no villagers, areas, items or glows in the way.
  npcCount = 0;
  npcIndexByName.clear();
  rectEventCount = 0;
  mapObjectCount = 0;
  for (Actor& item : itemActors) item.active = 0;
  clearEffectSlots();
  gameStartFade = -1;
  screenFadeCounter = -1;
  soundLogOn = true;
  soundLog.clear();
}

// An open map of w x h plain cells replaces the loaded one, its layers drawn again.
inline void useOpenMap(FixtureMap map, FixturePass pass = FixturePass())
{
  installMap(map);
  installPass(pass);
  prerenderMap();
}

inline int countSounds(const std::string& cue)
{
  return static_cast<int>(std::count(soundLog.begin(), soundLog.end(), cue));
}

// The mean brightness (0..255) of the visible screen, sampled every `step` pixels.
inline double meanBrightness(unsigned step = 2)
{
  sf::Image image = renderTargets[Screen]->getTexture().copyToImage();
  double sum = 0;
  int samples = 0;
  for (unsigned y = 0; y < 480; y += step)
    for (unsigned x = 0; x < 640; x += step, samples++) {
      sf::Color c = image.getPixel(x, y);
      sum += c.r + c.g + c.b;
    }
  return sum / (samples * 3.0);
}

// A test that runs on Town in a new game, in a private working folder.
class TownTest : public ::testing::Test {
protected:
  TempGameDir dir;
  void SetUp() override
  {
    ASSERT_TRUE(bootToTitle());
    enterTownNewGame();
  }
  void TearDown() override { shutdownGame(); }
};

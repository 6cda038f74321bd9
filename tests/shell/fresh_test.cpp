// A whole test binary runs every case in one process; each case must find the tables a fresh
// process has, whatever the case before it left behind.
#include "field/fieldscene.h"
#include "assets/assets.h"
#include "field/effects.h"
#include "screens/ending.h"

#include <gtest/gtest.h>

namespace {

void buildNothing(const char*) {}

} // namespace

TEST(FreshGlobals, AGameLeftMidwayLeavesNothingForTheNextCase)
{
  {
    TempGameDir dir;
    ASSERT_TRUE(bootToTitle());
    enterTownNewGame();
    ASSERT_GE(spawnNpc("村長", "ev", FacingUp, 3.5f, 4.5f), 0);
    ASSERT_GE(spawnEffect(EffectHeal, 10, 10, nullptr), 0);
    respawnPoint = MapPosition{Cave1_1, 5.5f, 6.5f, FacingLeft};
    saveBlock.storyFlags[3] = 1;
    currentMapId = Ruin11;
    endingPhase = EndingLogoHold;
    scriptBuilderOverride = buildNothing;
    drawFrames(false);
    reportLoadingFailure("a failure the next case must not inherit");
    resetGameGlobals();   // the game is still running: the reset shuts it down first
  }
  EXPECT_EQ(gameWindow, nullptr);
  EXPECT_EQ(renderTargets[Screen], nullptr);
  EXPECT_FALSE(loadingFailed());
  EXPECT_TRUE(loadingProblems.empty());
  EXPECT_TRUE(textureMap.empty());
  EXPECT_EQ(npcCount, 0);
  EXPECT_TRUE(npcIndexByName.empty());
  for (const EffectSlot& slot : effectSlots) EXPECT_FALSE(slot.active);
  EXPECT_EQ(respawnPoint.map, 0);
  EXPECT_EQ(respawnPoint.x, 0);
  EXPECT_EQ(respawnPoint.facing, FacingDown);
  EXPECT_EQ(saveBlock.storyFlags[3], 0);
  EXPECT_EQ(currentMapId, Town);
  EXPECT_EQ(endingPhase, EndingWait);
  EXPECT_EQ(scriptBuilderOverride, nullptr);
  EXPECT_TRUE(framesDrawn);
  EXPECT_EQ(cameraFocusActor, &heroActor);
  EXPECT_EQ(loadingScript, &mainScript);

  // The next start-up loads as the first one of a process does, the failure before it forgotten.
  TempGameDir dir;
  ASSERT_TRUE(bootToTitle());
  EXPECT_EQ(gameState, Title);
  EXPECT_FALSE(loadingFailed());
  shutdownGame();
}

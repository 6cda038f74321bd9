// The game over: 224 frames of picture and curtain, the refill and the respawn at frame 128.
#include "field/fieldscene.h"
#include "field/combat.h"
#include "assets/assets.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using K = sf::Keyboard;

// The picture's and the curtain's alpha in frame c of the sequence.
void expectedAlphas(int c, int& picture, int& curtain)
{
  int v = 0;
  curtain = 0;
  if (c <= 63) v = 4 * c;
  else if (c <= 127) { v = 255; curtain = 4 * c - 256; }
  else if (c <= 159) curtain = 255;
  else if (c <= 223) curtain = 895 - 4 * c;
  picture = 2 * v / 3;
}

// The sequence is judged by its alphas and the state it leaves; frames are drawn only where a
// test looks at the screen.
class GameOverTest : public TownTest {
protected:
  void SetUp() override
  {
    TownTest::SetUp();
    drawFrames(false);
  }
};

TEST_F(GameOverTest, TheSequenceFadesRefillsAtFrame128RespawnsAndEndsAt224)
{
  respawnPoint = MapPosition{Town, 12.5f, 8.5f, FacingRight};
  saveBlock.hp = 10;
  saveBlock.hpMax = 300;
  for (int n = 0; n < 3; n++) {
    saveBlock.mp[n] = n;
    saveBlock.mpMax[n] = 60 + n;
  }
  barrierActive = true;
  heroActor.action = ActionTackle;
  float x = heroActor.x, y = heroActor.y;
  damageHero(40);
  ASSERT_EQ(gameOverTimer, 0);
  double fieldBrightness = meanBrightness();

  holdKeys({K::Left});
  std::vector<int> pictures, curtains;
  double blackFrame = -1, lastFrame = -1;   // the screen after frames 141 and 224
  for (int c = 1; c <= 224; c++) {
    drawFrames(c == 141 || c == 224);
    runFrames(1);
    pictures.push_back(spriteBank[SpriteBgTransition].getColor().a);
    curtains.push_back(plainSprite().getColor().a);
    if (c == 141) blackFrame = meanBrightness();
    if (c == 224) lastFrame = meanBrightness();
    if (c == 1) {
      EXPECT_FALSE(barrierActive);
      EXPECT_EQ(heroActor.action, ActionNone);
      EXPECT_EQ(countSounds("敗北"), 1);
    }
    if (c == 127) {
      EXPECT_EQ(saveBlock.hp, 0) << "the refill waits for frame 128";
      EXPECT_FLOAT_EQ(heroActor.x, x) << "the field stands still under the picture";
      EXPECT_FLOAT_EQ(heroActor.y, y);
    }
    if (c == 128) {
      EXPECT_EQ(saveBlock.hp, 300);
      for (int n = 0; n < 3; n++) EXPECT_EQ(saveBlock.mp[n], 60 + n);
      EXPECT_EQ(currentMapId, Town);
      EXPECT_EQ(saveBlock.mapId, Town);
      EXPECT_FLOAT_EQ(heroActor.x, 12.5f);
      EXPECT_FLOAT_EQ(heroActor.y, 8.5f);
      EXPECT_EQ(heroActor.facing, FacingRight);
      EXPECT_EQ(entryPointName, "");
    }
    if (c < 224) {
      ASSERT_EQ(gameOverTimer, c);
    }
  }
  EXPECT_EQ(gameOverTimer, -1);
  for (int c = 1; c <= 224; c++) {
    int picture, curtain;
    expectedAlphas(c, picture, curtain);
    if (c < 224) {
      EXPECT_EQ(pictures[c - 1], picture) << "frame " << c;
    }
    EXPECT_EQ(curtains[c - 1], curtain) << "frame " << c;
  }
  EXPECT_EQ(pictures[62], 168);
  EXPECT_EQ(pictures[63], 170);
  EXPECT_EQ(curtains[126], 252);
  EXPECT_EQ(curtains[222], 3);
  EXPECT_GE(blackFrame, 0);
  EXPECT_LT(blackFrame, 1.0) << "black around the respawn";
  EXPECT_GT(lastFrame, fieldBrightness * 0.5);
  EXPECT_EQ(countSounds("敗北"), 1);

  // The field runs again in the next frame.
  runFrames(1);
  EXPECT_EQ(heroActor.facing, FacingLeft);
  holdKeys({});
}

TEST_F(GameOverTest, BeforeAnyCaveTheRespawnIsTownAtTheCornerFacingDown)
{
  respawnPoint = MapPosition{0, 0, 0, FacingDown};   // as at start-up: no area entered in this run
  saveBlock.hp = 1;
  damageHero(100);
  runUntil([] { return gameOverTimer < 0; }, 300);
  EXPECT_EQ(gameOverTimer, -1);
  EXPECT_EQ(currentMapId, Town);
  EXPECT_FLOAT_EQ(heroActor.x, 0);
  EXPECT_FLOAT_EQ(heroActor.y, 0);
  EXPECT_EQ(heroActor.facing, FacingDown);
  EXPECT_EQ(saveBlock.hp, saveBlock.hpMax);
}

TEST_F(GameOverTest, TheSequenceGoesOnWithoutFocus)
{
  saveBlock.hp = 1;
  damageHero(100);
  scriptedDevices.focused = false;
  runFrames(130);
  EXPECT_EQ(gameOverTimer, 130);
  EXPECT_EQ(saveBlock.hp, saveBlock.hpMax);
  scriptedDevices.focused = true;
}

} // namespace

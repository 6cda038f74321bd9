/*
 * Drives the ending sequence frame by frame and checks its phases, from the opening wait through
 * three picture pages and a logo to the restart in the field. The fixture moves the hero and
 * starts the ending, and the tests then step frames and read the shared globals endingPhase and
 * endingFrame. Drawing is off by default, so a test that takes a screenshot turns it on for the
 * frames just before.
 */
#include "field/fieldscene.h"
#include "support/pictures.h"
#include "screens/ending.h"
#include "field/effects.h"
#include "assets/assets.h"

using K = sf::Keyboard;

namespace {

class EndingTest : public TownTest {
protected:
  void SetUp() override
  {
    TownTest::SetUp();
    // Walk away from the opening point so the return to it shows.
    heroActor.x = 3.5f;
    heroActor.y = 4.5f;
    heroActor.facing = FacingUp;
    // Set so that the restart's clearing of it to 0 can be seen.
    saveBlock.memberPresent[2] = 1;
    screenFadeCounter = 0;
    startEnding();
    // Thousands of frames pass between the moments the screen is looked at; those in between
    // run the same sequence without being drawn, and drawing comes back just before a look.
    drawFrames(false);
  }
  // The phase has just begun; it lasts exactly `frames` frames, then the next one begins.
  void expectPhaseLasts(int32_t phase, int frames)
  {
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(endingPhase, phase);
    ASSERT_EQ(endingFrame, 1);
    // The count starts at 1, so a phase of 26 frames is still running at frame 26, after 25 steps.
    // The next step enters the following phase at frame 1, which lets calls be chained.
    runFrames(frames - 1);
    ASSERT_EQ(endingPhase, phase) << "one frame early";
    runFrames(1);
    ASSERT_EQ(endingPhase, phase + 1) << "after " << frames << " frames";
  }
  void runToPhase(int32_t phase)
  {
    // The logo's fade-in begins on frame 181 + 3 * (26 + 900 + 26) = 3037, well within the limit
    // of 6000.
    runUntil([phase] { return endingPhase == phase; }, 6000);
    ASSERT_EQ(endingPhase, phase);
  }
};

// Pixels of the screen rectangle that differ from the sprite's picture beyond a small tolerance.
int differingFromSprite(const sf::Image& shot, const sf::Sprite& sprite, int x, int y)
{
  sf::Image picture = sprite.getTexture()->copyToImage();
  sf::IntRect r = sprite.getTextureRect();
  int n = 0;
  for (int j = 0; j < r.height; j++)
    for (int i = 0; i < r.width; i++) {
      if (x + i >= 640 || y + j >= 480) continue;
      sf::Color a = shot.getPixel(x + i, y + j);
      sf::Color b = picture.getPixel(r.left + i, r.top + j);
      // Pixels that are not fully opaque would show what lies behind the sprite, so they are not
      // compared.
      if (b.a != 255) continue;
      // The three channel differences are added up: 10 in each makes 30 and still passes.
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) n++;
    }
  return n;
}

} // namespace

TEST_F(EndingTest, StartingPlaysTheMusicAndTheLightsOnABlackScreen)
{
  EXPECT_EQ(gameState, Ending);
  EXPECT_EQ(endingPhase, EndingWait);
  EXPECT_EQ(endingFrame, 0);
  EXPECT_EQ(currentBgmName, "エンディング");
  ASSERT_GE(endingEffectSlot, 0);
  EXPECT_EQ(effectSlots[endingEffectSlot].effectTemplate, &effectTemplates[EffectEnding]);
  EXPECT_TRUE(effectSlots[endingEffectSlot].endless);
  // The wait starts at frame 0, not 1, so 180 steps leave it at 180 and step 181 begins the first
  // page.
  runFrames(180);
  EXPECT_EQ(endingPhase, EndingWait);
  EXPECT_EQ(endingFrame, 180);
  runFrames(1);
  EXPECT_EQ(endingPhase, EndingPage1FadeIn);
  EXPECT_EQ(endingFrame, 1);
}

TEST_F(EndingTest, EachPageFadesInHoldsAndFadesOutOnItsFrameCount)
{
  runFrames(181);
  const SpriteRole pictures[3] = {SpriteEnding1, SpriteEnding2, SpriteEnding3};
  for (int page = 0; page < 3; page++) {
    // Each page takes three consecutive phases: fade-in, hold and fade-out.
    int32_t fadeIn = EndingPage1FadeIn + 3 * page;
    expectPhaseLasts(fadeIn, 26);
    // The last frame of the fade-in: opaque and one pixel short of the resting place.
    EXPECT_EQ(spriteBank[pictures[page]].getPosition(), sf::Vector2f(121, 40));
    EXPECT_EQ(spriteBank[pictures[page]].getColor().a, 255);
    EXPECT_EQ(spriteBank[SpriteEndingFrame].getPosition(), sf::Vector2f(101, 20));
    // The hold is at frame 1 here, so this reaches 401, and the two taps below take two frames
    // each, giving 405.
    runFrames(400);
    // Confirm and cancel do not shorten a page.
    drawFrames(true);
    tapKeys({K::Enter});
    tapKeys({K::X});
    EXPECT_EQ(endingPhase, fadeIn + 1);
    EXPECT_EQ(endingFrame, 405);
    sf::Image shot = screenImage();
    saveScreenshot("ending_page" + std::to_string(page + 1));
    drawFrames(false);
    EXPECT_EQ(spriteBank[pictures[page]].getPosition(), sf::Vector2f(120, 40));
    // Only the soft lights drifting over it may change the picture a little.
    sf::IntRect rect = spriteBank[pictures[page]].getTextureRect();
    sf::Vector2i size(rect.width, rect.height);
    int area = size.x * size.y;
    // Fewer than one pixel in twenty may differ from this page's picture, while more than a
    // quarter must differ from another page's, which shows that the right one is on screen.
    EXPECT_LT(differingFromSprite(shot, spriteBank[pictures[page]], 120, 40) * 20, area) << page;
    EXPECT_GT(differingFromSprite(shot, spriteBank[pictures[(page + 1) % 3]], 120, 40) * 4, area) << page;
    // From frame 405, these 496 steps end a hold of 900 frames and enter the fade-out at frame 1.
    runFrames(900 - 404);
    ASSERT_EQ(endingPhase, fadeIn + 2);
    expectPhaseLasts(fadeIn + 2, 26);
    EXPECT_EQ(spriteBank[pictures[page]].getColor().a, 0);
    EXPECT_EQ(spriteBank[pictures[page]].getPosition(), sf::Vector2f(146, 40));
  }
  EXPECT_EQ(endingPhase, EndingLogoFadeIn);
}

TEST_F(EndingTest, ConfirmDuringTheLogosHoldStartsItsFadeOutAtOnce)
{
  runToPhase(EndingLogoFadeIn);
  tapKeys({K::Enter});
  EXPECT_EQ(endingPhase, EndingLogoFadeIn) << "the fade-in is not skipped";
  runToPhase(EndingLogoHold);
  EXPECT_EQ(spriteBank[SpriteEndingLogo].getPosition(), sf::Vector2f(122, 150));
  runFrames(29);
  drawFrames(true);
  runFrames(1);
  sf::IntRect rect = spriteBank[SpriteEndingLogo].getTextureRect();
  sf::Vector2i size(rect.width, rect.height);
  EXPECT_LT(differingFromSprite(screenImage(), spriteBank[SpriteEndingLogo], 120, 150) * 20, size.x * size.y);
  EXPECT_TRUE(effectSlots[endingEffectSlot].endless);
  // The key is held for a single frame because a tap would run a second one, and the fade-out must
  // be at frame 1 for expectPhaseLasts.
  holdKeys({K::Enter});
  runFrames(1);
  holdKeys({});
  EXPECT_EQ(endingPhase, EndingLogoFadeOut);
  EXPECT_EQ(endingFrame, 1);
  expectPhaseLasts(EndingLogoFadeOut, 26);
  // The logo moves 52 pixels from 120 in 26 frames, twice as far as a page picture.
  EXPECT_EQ(spriteBank[SpriteEndingLogo].getPosition(), sf::Vector2f(172, 150));
  EXPECT_FALSE(effectSlots[endingEffectSlot].endless) << "the lights stop appearing";
  EXPECT_EQ(endingPhase, EndingRestart);
}

TEST_F(EndingTest, UntouchedTheLogoHoldsForThirtySeconds)
{
  runToPhase(EndingLogoHold);
  expectPhaseLasts(EndingLogoHold, 1800);
}

TEST_F(EndingTest, TheRestartFadesTheMusicAndEntersTheSettlementAtItsOpeningPoint)
{
  // Jumps straight to the last fade-out, skipping the pages and the logo's hold.
  endingPhase = EndingLogoFadeOut;
  endingFrame = 1;
  runFrames(26);
  ASSERT_EQ(endingPhase, EndingRestart);
  runFrames(1);
  EXPECT_FLOAT_EQ(bgmFadeStep, 100.0f / 60.0f);
  EXPECT_EQ(screenFadeCounter, 1);
  // The fade counter goes from 1 to 99 with the story flags and party untouched; the next frame
  // changes them together with the game state.
  runFrames(98);
  EXPECT_EQ(gameState, Ending);
  EXPECT_EQ(saveBlock.storyFlags[41], 0);
  EXPECT_EQ(saveBlock.memberPresent[2], 1);
  runFrames(1);
  EXPECT_EQ(gameState, Field);
  EXPECT_EQ(screenFadeCounter, -1);
  EXPECT_EQ(saveBlock.storyFlags[41], 1);
  EXPECT_EQ(saveBlock.memberPresent[2], 0);
  EXPECT_EQ(currentMapId, Town);
  EXPECT_EQ(entryPointName, "op_1");
  const NamedPoint& op = namedPoints.at("op_1");
  EXPECT_FLOAT_EQ(heroActor.x, op.x + 0.5f);
  EXPECT_FLOAT_EQ(heroActor.y, op.y + 0.5f);
  EXPECT_EQ(heroActor.facing, FacingDown);
}

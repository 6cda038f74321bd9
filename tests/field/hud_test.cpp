/*
 * Draws the status display and checks it pixel by pixel. Most tests set saveBlock or the boss
 * globals, call drawAlone for a picture over solid blue, and compare that picture with a fixed
 * colour or with a second picture drawn after one value changed. Positions follow from a few
 * measures: gauge segments are 10 pixels wide and stand for 50 points, and panels widen with their
 * segments. The last test runs the real frame loop instead, so the display lies over the field
 * there.
 */
#include "field/fieldscene.h"
#include "field/combat.h"
#include "assets/assets.h"
#include "screens/draw.h"
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Opaque and unlike the panel's grey glass, so a pixel still exactly this colour proves that
// nothing was drawn there.
const sf::Color ground(0, 0, 255, 255);
const sf::Color bossFill(234, 120, 90, 255);

// The status display drawn alone over a plain blue picture, in a new game's state.
class HudTest : public TownTest {
protected:
  sf::RenderTexture canvas;
  void SetUp() override
  {
    TownTest::SetUp();
    ASSERT_TRUE(canvas.create(640, 480));
    // Any running event hides the boss gauge; -1 stands for none, so tests that want the gauge
    // start from here.
    currentEventLabel = -1;
    bossFightActive = 0;
  }
  // Points the global currentTarget at the canvas for one drawHud call and then puts it back,
  // since later frames draw through the same pointer. The result is a copy, so a test can hold
  // several pictures while the canvas is cleared and reused.
  sf::Image drawAlone()
  {
    sf::RenderTexture* kept = currentTarget;
    canvas.clear(ground);
    currentTarget = &canvas;
    drawHud();
    canvas.display();
    currentTarget = kept;
    return canvas.getTexture().copyToImage();
  }
};

// Compares red, green and blue separately and ignores alpha; the tolerance absorbs rounding in the
// blend.
bool near(sf::Color a, sf::Color b, int tolerance = 2)
{
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The backing's dark glass over the blue ground.
sf::Color backingOverGround()
{
  // Source-over blend with alpha 180, where 75 is 255 - 180 and 127 rounds to nearest: 80 over 0
  // gives 56 and 80 over 255 gives 131, so the glass is about (56, 56, 131).
  auto mix = [](int src, int dst) { return static_cast<sf::Uint8>((src * 180 + dst * 75 + 127) / 255); };
  return sf::Color(mix(80, 0), mix(80, 0), mix(80, 255), 255);
}

// Pixels of the area further apart than a blend's rounding: the display is translucent glass,
// text and icons, all blended.
int differingPixels(const sf::Image& a, const sf::Image& b, int x0, int y0, int x1, int y1)
{
  // x1 and y1 are exclusive, whereas IntRect takes a width and a height.
  return comparePictures(a, b, sf::IntRect(x0, y0, x1 - x0, y1 - y0)).beyondRounding;
}

TEST_F(HudTest, NewGameShowsEightFullHitPointSegmentsOnA184PixelPanelAndNoMagicGauge)
{
  ASSERT_EQ(saveBlock.hpMax, 400);
  ASSERT_EQ(saveBlock.mpMax[0], 300);
  ASSERT_FALSE(saveBlock.magicLearned);
  sf::Image hud = drawAlone();
  saveScreenshot("hud_new_game");
  EXPECT_TRUE(near(hud.getPixel(13, 62), backingOverGround()));
  // The panel starts at x 12 and is 104 pixels plus 10 per segment: 400 / 50 = 8 segments make
  // 184, so column 195 is its last.
  EXPECT_TRUE(near(hud.getPixel(12 + 183, 62), backingOverGround()));
  EXPECT_EQ(hud.getPixel(12 + 184, 62), ground);
  EXPECT_EQ(hud.getPixel(11, 30), ground);
  EXPECT_EQ(hud.getPixel(100, 64), ground);
  saveBlock.magicLearned = 1;
  sf::Image learned = drawAlone();
  EXPECT_GT(differingPixels(hud, learned, 112, 40, 172, 60), 100) << "the magic gauge, 6 segments";
  // Six magic segments are fewer than the eight for hit points, so learning magic must not widen
  // the panel.
  EXPECT_EQ(differingPixels(hud, learned, 172, 40, 640, 480), 0);
  EXPECT_EQ(differingPixels(hud, learned, 0, 0, 640, 40), 0);
}

TEST_F(HudTest, TheHeroPanelFollowsTheLargerGauge)
{
  // 600 / 50 = 12 segments outnumber the hit points' 8, giving 104 + 120 = 224 pixels, although
  // magic is not learned yet.
  saveBlock.mpMax[0] = 600;
  sf::Image hud = drawAlone();
  EXPECT_TRUE(near(hud.getPixel(12 + 223, 20), backingOverGround()));
  EXPECT_EQ(hud.getPixel(12 + 224, 20), ground);
}

struct GaugeCase {
  int hp, hpMax;
  int filledPixels;   // columns of the gauge in full colour
};

// A column is worth 5 points whatever the maximum: 130 fills 26. With a maximum of 430 only 8
// whole segments exist, so 420 would reach 84 columns but stops at 80, as 9999 does.
const GaugeCase gaugeCases[] = {
  {400, 400, 80}, {130, 400, 26}, {150, 400, 30}, {110, 400, 22}, {0, 400, 0},
  {420, 430, 80}, {9999, 400, 80}, {60, 400, 12},
};

TEST_F(HudTest, GaugeSegmentsFillInProportionToTheValue)
{
  saveBlock.mpMax[0] = 0;
  for (const GaugeCase& c : gaugeCases) {
    saveBlock.hpMax = c.hpMax;
    // The full and empty pictures serve as references: each column of the shown gauge must match
    // one or the other, which leaves no half-tinted column at the edge.
    saveBlock.hp = 100000;
    sf::Image full = drawAlone();
    saveBlock.hp = 0;
    sf::Image grey = drawAlone();
    saveBlock.hp = c.hp;
    sf::Image shown = drawAlone();
    int segments = c.hpMax / 50, right = 112 + 10 * segments;
    EXPECT_GT(differingPixels(full, grey, 112, 18, right, 38), 10 * segments * 20 / 2) << "the icon shows darker as the background";
    int wrong = 0;
    for (int y = 18; y < 38; y++)
      for (int x = 112; x < right; x++) {
        const sf::Image& expected = x < 112 + c.filledPixels ? full : grey;
        wrong += apartBeyondRounding(shown.getPixel(x, y), expected.getPixel(x, y)) ? 1 : 0;
      }
    EXPECT_EQ(wrong, 0) << c.hp << " of " << c.hpMax;
    // Beyond the last whole segment lies only the panel.
    EXPECT_TRUE(near(shown.getPixel(right + 2, 28), backingOverGround())) << c.hpMax;
  }
}

TEST_F(HudTest, TheMagicGaugeFillsLikeTheHitPointGauge)
{
  saveBlock.magicLearned = 1;
  saveBlock.mpMax[0] = 300;
  saveBlock.mp[0] = 300;
  sf::Image full = drawAlone();
  saveBlock.mp[0] = 0;
  sf::Image grey = drawAlone();
  saveBlock.mp[0] = 130;
  sf::Image shown = drawAlone();
  EXPECT_GT(differingPixels(full, grey, 112, 40, 172, 60), 60 * 20 / 2);
  EXPECT_EQ(differingPixels(shown, full, 112, 40, 112 + 26, 60), 0);
  EXPECT_EQ(differingPixels(shown, grey, 112 + 26, 40, 172, 60), 0);
  EXPECT_EQ(differingPixels(shown, full, 0, 0, 640, 40), 0) << "the hit-point gauge is its own";
}

TEST_F(HudTest, AMaximumBelowFiftyDrawsNoSegment)
{
  saveBlock.mpMax[0] = 0;
  saveBlock.hpMax = 40;
  saveBlock.hp = 40;
  sf::Image hud = drawAlone();
  for (int x = 112; x < 116 && x < 12 + 104; x++) EXPECT_TRUE(near(hud.getPixel(x, 28), backingOverGround()));
  EXPECT_EQ(hud.getPixel(12 + 104, 28), ground) << "the panel is 104 pixels with no segment";
}

TEST_F(HudTest, CompanionPanelsKeepTheirPlaces)
{
  // Index 0 of mpMax is the hero's, so companion n of memberPresent uses mpMax[n + 1]. Their
  // panels are 48 pixels plus 10 per segment: 300 gives 108 and 200 gives 88.
  saveBlock.mpMax[1] = 300;
  saveBlock.mpMax[2] = 200;
  saveBlock.memberPresent[1] = 1;
  sf::Image second = drawAlone();
  EXPECT_EQ(second.getPixel(14, 72), ground) << "no first companion";
  EXPECT_TRUE(near(second.getPixel(13, 150), backingOverGround()));
  EXPECT_TRUE(near(second.getPixel(12 + 87, 150), backingOverGround()));
  EXPECT_EQ(second.getPixel(12 + 88, 150), ground);
  EXPECT_EQ(second.getPixel(13, 153), ground);
  saveBlock.memberPresent[0] = 1;
  sf::Image both = drawAlone();
  EXPECT_TRUE(near(both.getPixel(13, 106), backingOverGround()));
  EXPECT_TRUE(near(both.getPixel(12 + 107, 106), backingOverGround()));
  EXPECT_EQ(both.getPixel(12 + 108, 106), ground);
  EXPECT_EQ(differingPixels(second, both, 0, 112, 640, 480), 0) << "the second panel did not move";
  EXPECT_GT(differingPixels(second, both, 52, 80, 112, 100), 100) << "a six-segment magic gauge";
  EXPECT_GT(differingPixels(second, both, 18, 73, 50, 105), 50) << "the face";
}

TEST_F(HudTest, TheLevelShowsWithItsExperiencePercentage)
{
  saveBlock.level = 12;
  saveBlock.exp = levelNeed(12) * 40 / 100;
  sf::Image twelve = drawAlone();
  // The added 1 lifts the experience above 41 percent even where the division rounds down.
  saveBlock.exp = levelNeed(12) * 41 / 100 + 1;
  sf::Image more = drawAlone();
  EXPECT_GT(differingPixels(twelve, more, 86, 43, 112, 64), 5) << "the percentage";
  EXPECT_EQ(differingPixels(twelve, more, 0, 40, 86, 64), 0) << "the level itself";
  saveBlock.level = 50;
  saveBlock.exp = 0;
  sf::Image top = drawAlone();
  EXPECT_GT(differingPixels(twelve, top, 40, 40, 86, 64), 5);
}

struct BossCase {
  int hp, hpMax;
  int fill;
};

// The bar is 500 pixels wide and its fill rounds down: 7 of 10 gives 350, while 1 of 3000 gives no
// column at all.
const BossCase bossCases[] = {{3000, 3000, 500}, {1500, 3000, 250}, {1, 3000, 0}, {0, 3000, 0}, {7, 10, 350}};

TEST_F(HudTest, TheBossGaugeShowsTheSharedPool)
{
  bossFightActive = 1;
  bossGaugePanel.state = PanelShown;
  for (const BossCase& c : bossCases) {
    bossHp = c.hp;
    bossHpMax = c.hpMax;
    sf::Image hud = drawAlone();
    if (c.fill > 0) {
      EXPECT_EQ(hud.getPixel(110, 450), bossFill) << c.hp;
      EXPECT_EQ(hud.getPixel(110 + c.fill - 1, 459), bossFill) << c.hp;
    }
    // A full bar has no empty column to look at, so this check is left out at 500.
    if (c.fill < 500) { EXPECT_EQ(hud.getPixel(110 + c.fill, 450), uiColours[ColourDisabled]) << c.hp; }
    EXPECT_NE(hud.getPixel(110 + 250, 461), bossFill);
    EXPECT_NE(hud.getPixel(30, 450), ground) << "the panel";
  }
  saveScreenshot("hud_boss");
}

TEST_F(HudTest, TheBossGaugeWaitsForEventsAndTheHiddenPanelAndTheMenuHidesEverything)
{
  bossFightActive = 1;
  bossHp = bossHpMax = 100;
  bossGaugePanel.state = PanelShown;
  sf::Image fight = drawAlone();
  EXPECT_EQ(fight.getPixel(300, 450), bossFill);
  currentEventLabel = 3;
  sf::Image event = drawAlone();
  for (int x = 0; x < 640; x += 7) EXPECT_EQ(event.getPixel(x, 450), ground);
  currentEventLabel = -1;
  bossGaugePanel.state = PanelHidden;
  sf::Image hidden = drawAlone();
  for (int x = 0; x < 640; x += 7) EXPECT_EQ(hidden.getPixel(x, 450), ground);
  bossGaugePanel.state = PanelShown;
  // A maximum of 0 must still draw the bar, wholly empty.
  bossHpMax = 0;
  sf::Image noPool = drawAlone();
  EXPECT_EQ(noPool.getPixel(300, 450), uiColours[ColourDisabled]);
  gameState = Menu;
  EXPECT_EQ(pixelsOtherThan(drawAlone(), ground), 0);
  // EXPECT does not leave the test, so the state is restored even after a mismatch.
  gameState = Field;
}

TEST_F(HudTest, TheFrameLoopDrawsTheDisplayOverTheField)
{
  heroActor.kind = "";
  // This needs frames that are really drawn, so the fixture must not switch drawing off as other
  // field fixtures do.
  runFrames(1);
  sf::Image full = renderTargets[Screen]->getTexture().copyToImage();
  saveBlock.hp = 130;
  bossFightActive = 1;
  bossHp = 1500;
  bossHpMax = 3000;
  bossGaugePanel.state = PanelShown;
  runFrames(1);
  sf::Image hurt = renderTargets[Screen]->getTexture().copyToImage();
  saveScreenshot("hud_field_boss");
  EXPECT_EQ(differingPixels(full, hurt, 112, 18, 112 + 26, 38), 0);
  EXPECT_GT(differingPixels(full, hurt, 112 + 26, 18, 112 + 80, 38), 200);
  EXPECT_EQ(hurt.getPixel(110 + 249, 450), bossFill);
  EXPECT_EQ(hurt.getPixel(110 + 250, 450), uiColours[ColourDisabled]);
}

} // namespace

// Experience, levels and their rewards, and the popup that reports a level-up.
#include "field/fieldscene.h"
#include "field/combat.h"
#include "events/entities.h"
#include "screens/draw.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Levels, TheNeedOfEachLevelFollowsTheCurve)
{
  const std::pair<int32_t, int32_t> needs[] = {
    {1, 6}, {2, 13}, {3, 25}, {4, 42}, {5, 63}, {6, 88}, {7, 118}, {8, 152}, {9, 190}, {10, 233},
    {20, 879}, {49, 4881}, {50, 5073},
  };
  for (auto [level, need] : needs) EXPECT_EQ(levelNeed(level), need) << level;
  for (int32_t l = 2; l <= topLevel; l++) EXPECT_GT(levelNeed(l), levelNeed(l - 1)) << l;
}

TEST(Levels, TheLevelsGiveSixHundredHitPointsAndOneHundredEightyFiveAttackInAll)
{
  int hp = 0, attack = 0;
  std::vector<int32_t> hpLevels;
  for (int32_t l = 1; l < topLevel; l++) {
    if (levelRewardTable[l] == RewardHpUp) {
      hp += 50;
      hpLevels.push_back(l);
    } else if (levelRewardTable[l] == RewardAttackUp) {
      attack += 5;
    }
  }
  EXPECT_EQ(hp, 600);
  EXPECT_EQ(attack, 185);
  EXPECT_EQ(hpLevels, (std::vector<int32_t>{2, 4, 6, 8, 12, 17, 19, 24, 28, 31, 40, 48}));
}

void startAt(int32_t level, int32_t exp)
{
  saveBlock.level = level;
  saveBlock.exp = exp;
  saveBlock.hp = saveBlock.hpMax = 200;
  saveBlock.attack = 20;
  levelUpPending = 0;
}

TEST(Levels, GainsCarryOverSeveralLevelsWithTheirRewards)
{
  struct GainCase {
    int32_t level, exp, gain;
    int32_t level2, exp2, hpUp, attackUp;
  };
  const GainCase cases[] = {
    {1, 0, 6, 2, 0, 0, 5},
    {1, 0, 5, 1, 5, 0, 0},
    {1, 0, 100, 5, 14, 100, 10},
    {49, 4880, 10, 50, 0, 0, 5},
    {50, 0, 1000, 50, 0, 0, 0},
    {48, 4690, 100000, 50, 0, 50, 5},
  };
  for (const GainCase& c : cases) {
    startAt(c.level, c.exp);
    addExperience(c.gain);
    EXPECT_EQ(saveBlock.level, c.level2) << c.level << "+" << c.gain;
    EXPECT_EQ(saveBlock.exp, c.exp2) << c.level << "+" << c.gain;
    EXPECT_EQ(saveBlock.hp - 200, c.hpUp) << c.level << "+" << c.gain;
    EXPECT_EQ(saveBlock.hpMax - 200, c.hpUp) << c.level << "+" << c.gain;
    EXPECT_EQ(saveBlock.attack - 20, c.attackUp) << c.level << "+" << c.gain;
    EXPECT_EQ(levelUpPending != 0, c.level2 != c.level) << c.level << "+" << c.gain;
  }
}

TEST(Levels, ThePopupCountsComeFromTheLastGainThatRaisedALevel)
{
  popupMpUp = 1;
  startAt(1, 0);
  addExperience(100);
  EXPECT_EQ(popupMpUp, 0);
  EXPECT_EQ(popupHpUps, 2);
  EXPECT_EQ(popupAttackUps, 2);
  addExperience(1);              // no level: the counts stay
  EXPECT_EQ(popupHpUps, 2);
  EXPECT_EQ(popupAttackUps, 2);
}

class PopupTest : public TownTest {
protected:
  void SetUp() override
  {
    TownTest::SetUp();
    useOpenMap(FixtureMap(40, 12));
    heroActor.x = 20.5f;
    heroActor.y = 5.5f;
  }
  // The popup's place on the screen as it stands after the last frame.
  sf::Image popupBand()
  {
    sf::Image image = renderTargets[Screen]->getTexture().copyToImage();
    sf::Image band;
    band.create(220, 84);
    band.copy(image, 0, 0, sf::IntRect(220, 360, 220, 84));
    return band;
  }
  static int32_t differingPixels(const sf::Image& a, const sf::Image& b)
  {
    int32_t n = 0;
    for (unsigned y = 0; y < 84; y++)
      for (unsigned x = 0; x < 220; x++)
        if (a.getPixel(x, y) != b.getPixel(x, y)) n++;
    return n;
  }
};

// Two kills in one frame raise three levels: one sound, one popup with the second kill's rewards;
// the popup slides in, stays 240 frames from its start and slides out.
TEST_F(PopupTest, ALevelUpOpensThePopupOnceAndItLeavesAfterItsTime)
{
  drawFrames(false);   // the panel's place is read from the panel, not from the screen
  saveBlock.level = 1;
  saveBlock.exp = 0;
  saveBlock.magicLearned = 0;
  saveBlock.dropCursor = 1;      // the next two kills leave nothing
  for (int i = 0; i < 2; i++) {
    int32_t slot = spawnEnemy(FacingDown, nullptr, 30.5f, 5.5f + i, 10, 1, "ウィザード");
    ASSERT_GE(slot, 0);
    enemyActors[slot].deathTimer = 1;
    enemyActors[slot].stopFrames = 1000;   // dying where it stands, without a step of its pattern
  }
  runFrames(1);
  EXPECT_EQ(saveBlock.level, 4);  // 32 takes level 1 to 3, the next 32 level 3 to 4
  EXPECT_EQ(saveBlock.exp, 20);
  EXPECT_EQ(countSounds("レベルアップ"), 1);
  ASSERT_TRUE(levelUpPopupShown());
  EXPECT_EQ(popupHpUps, 0);
  EXPECT_EQ(popupAttackUps, 1);
  EXPECT_EQ(popupMpUp, 0);
  std::vector<int32_t> xs;
  for (int f = 0; f < 300 && levelUpPopupShown(); f++) {
    xs.push_back(levelUpPanel.x);
    runFrames(1);
  }
  ASSERT_EQ(xs.size(), 250u);
  EXPECT_EQ(xs[0], -220);         // one slide step already in the kills' own frame
  EXPECT_EQ(xs[10], 180);
  EXPECT_EQ(xs[11], 220);
  EXPECT_EQ(xs[239], 220);
  EXPECT_EQ(xs[240], 260);
  EXPECT_EQ(xs[249], 620);
  EXPECT_EQ(levelUpPanel.x, 660);
  EXPECT_EQ(countSounds("レベルアップ"), 1);
}

TEST_F(PopupTest, ThePopupShowsItsLinesAndStandsStillWithoutFocus)
{
  runFrames(1);
  sf::Image none = popupBand();
  popupMpUp = 0;
  popupHpUps = 1;
  popupAttackUps = 1;
  openAbilityPopup();
  runFrames(12);
  EXPECT_EQ(levelUpPanel.x, 220);
  EXPECT_EQ(levelUpPanel.state, PanelShown);
  sf::Image both = popupBand();
  saveScreenshot("levelup_popup");
  EXPECT_GT(differingPixels(both, none), 10000);

  scriptedDevices.focused = false;
  runFrames(10);
  EXPECT_EQ(levelUpPopupTimer, 12);
  EXPECT_EQ(levelUpPanel.x, 220);
  scriptedDevices.focused = true;

  popupHpUps = 0;
  runFrames(1);
  sf::Image attackOnly = popupBand();
  EXPECT_GT(differingPixels(both, attackOnly), 100) << "the HP line goes and the attack line moves left";

  popupAttackUps = 0;
  popupMpUp = 1;
  runFrames(1);
  sf::Image mp = popupBand();
  saveScreenshot("ability_popup");
  EXPECT_GT(differingPixels(mp, attackOnly), 100);

  hideLevelUpPopup();
  runFrames(1);
  EXPECT_FALSE(levelUpPopupShown());
  EXPECT_EQ(differingPixels(popupBand(), none), 0);
}

} // namespace

/*
 * Spends experience on levels and their rewards, and runs the popup that announces them.
 * addExperience works on saveBlock, takes the price of each level from levelNeed, and leaves the
 * number of raises in the popup counters. The popup is a separate step: openAbilityPopup starts
 * the panel and its frame count, tickLevelUpPopup advances both, and drawLevelUpPopup reads panel
 * and counters. Opening does not touch the counters, so they have to be filled before the popup is
 * drawn.
 */
#include "field/combat.h"
#include "field/field.h"
#include "shell/shell.h"
#include "assets/assets.h"
#include "screens/draw.h"
#include "screens/save.h"

#include <algorithm>
#include <cmath>

WindowPanel levelUpPanel = {};
int32_t levelUpPopupTimer = 0;
int32_t popupHpUps = 0;
int32_t popupAttackUps = 0;
int32_t popupMpUp = 0;

// What leaving each level gives: hit points at a dozen levels, attack at all the others.
const int32_t levelRewardTable[99] = {
  RewardNone,
  RewardAttackUp, RewardHpUp,     RewardAttackUp, RewardHpUp,     RewardAttackUp,  //  1- 5
  RewardHpUp,     RewardAttackUp, RewardHpUp,     RewardAttackUp, RewardAttackUp,  //  6-10
  RewardAttackUp, RewardHpUp,     RewardAttackUp, RewardAttackUp, RewardAttackUp,  // 11-15
  RewardAttackUp, RewardHpUp,     RewardAttackUp, RewardHpUp,     RewardAttackUp,  // 16-20
  RewardAttackUp, RewardAttackUp, RewardAttackUp, RewardHpUp,     RewardAttackUp,  // 21-25
  RewardAttackUp, RewardAttackUp, RewardHpUp,     RewardAttackUp, RewardAttackUp,  // 26-30
  RewardHpUp,     RewardAttackUp, RewardAttackUp, RewardAttackUp, RewardAttackUp,  // 31-35
  RewardAttackUp, RewardAttackUp, RewardAttackUp, RewardAttackUp, RewardHpUp,      // 36-40
  RewardAttackUp, RewardAttackUp, RewardAttackUp, RewardAttackUp, RewardAttackUp,  // 41-45
  RewardAttackUp, RewardAttackUp, RewardHpUp,     RewardAttackUp,                  // 46-49
};

namespace {

const int32_t hpReward = 50;
const int32_t attackReward = 5;
const int32_t popupFrames = 240;
const int32_t popupX = 220, popupY = 360, popupWidth = 220, popupHeight = 84;
const int32_t popupTitleSize = 25;
const int32_t popupLineSize = 21;
const int32_t popupLineY = 36;
const float popupIconScale = 0.4f;

void drawUpWord(float x, int32_t barStart)
{
  headingBarOnce = true;
  headingBarStart = barStart;
  headingBarEnd = 20;
  drawText(uiColours[ColourText], "UP", popupLineSize, AlignLeft, x, popupLineY);
}

void drawPopupIcon(int32_t role)
{
  sf::Sprite& icon = spriteBank[role];
  icon.setTextureRect(sf::IntRect(0, 0, 50, 50));
  drawSprite(icon, 4, 39, popupIconScale);
}

} // namespace

// Single precision throughout as the curve was tuned; the powers take the floats' exact values.
int32_t levelNeed(int32_t level)
{
  // Without the lower clamp, level 0 would give a base of -0.2, and a negative base with a
  // fractional power is NaN.
  if (level < 1) level = 1;
  if (level > topLevel) level = topLevel;
  float l = static_cast<float>(level);
  float base = l * 0.25f - 0.2f;
  float grow = static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(0.7f)));
  float scale = static_cast<float>(std::pow(static_cast<double>(l), static_cast<double>(1.2f)));
  // Level 1: base 0.05, grow about 0.123, scale 1, so need is about 6.98 and the cast drops it to
  // 6. Level 2 comes to about 13.9, hence 13.
  float need = grow * scale * 8.0f + 6.0f;
  return static_cast<int32_t>(need);
}

int32_t levelPercent(int32_t level, int32_t exp)
{
  int32_t need = levelNeed(level);
  if (need <= 0) return 0;
  // Widening first keeps exp * 100 from overflowing 32 bits. With 3 points at level 1 this is 300
  // / 6 = 50; the clamp holds a full amount at 99.
  int64_t percent = int64_t(exp) * 100 / need;
  return static_cast<int32_t>(std::clamp<int64_t>(percent, 0, 99));
}

// Points are spent level by level, so one large amount can raise several. From level 1 with 0
// points, adding 20 pays 6 and gives attack, pays 13 and gives hit points, and ends at level 3
// with 1 point left.
void addExperience(int32_t amount)
{
  if (saveBlock.level >= topLevel) return;
  saveBlock.exp += amount;
  int32_t hpUps = 0, attackUps = 0;
  bool raised = false;
  while (saveBlock.level >= 1 && saveBlock.exp >= levelNeed(saveBlock.level)) {
    // The reward and the price both belong to the level being left, so the increment has to come
    // after this lookup and the subtraction.
    if (levelRewardTable[saveBlock.level] == RewardHpUp) {
      saveBlock.hp += hpReward;
      saveBlock.hpMax += hpReward;
      hpUps += 1;
    } else if (levelRewardTable[saveBlock.level] == RewardAttackUp) {
      saveBlock.attack += attackReward;
      attackUps += 1;
    }
    saveBlock.exp -= levelNeed(saveBlock.level);
    saveBlock.level += 1;
    levelUpPending = 1;
    raised = true;
    if (saveBlock.level == topLevel) {
      // The last level keeps nothing towards a next one.
      saveBlock.exp = 0;
      break;
    }
  }
  if (!raised) return;
  popupMpUp = 0;
  popupHpUps = hpUps;
  popupAttackUps = attackUps;
}

void openAbilityPopup()
{
  initPanel(levelUpPanel, popupX, popupY, popupWidth, popupHeight, SlideFromLeft, slideNoLimit);
  levelUpPopupTimer = 0;
}

bool levelUpPopupShown()
{
  return levelUpPanel.state != PanelHidden;
}

void hideLevelUpPopup()
{
  levelUpPanel.state = PanelHidden;
}

void tickLevelUpPopup()
{
  if (!windowFocused) return;
  updatePanel(levelUpPanel);
  levelUpPopupTimer += 1;
  // Equality starts the slide once, though the timer runs on. From x = 220, steps is 420 / 40 + 1
  // = 11, and 11 moves of 40 reach 660, just past 640.
  if (levelUpPopupTimer == popupFrames) {
    levelUpPanel.state = PanelSlidingOut;
    levelUpPanel.dx = 40;
    levelUpPanel.dy = 0;
    levelUpPanel.steps = (640 - levelUpPanel.x) / 40 + 1;
  }
}

void drawLevelUpPopup()
{
  if (!drawPanel(levelUpPanel)) return;
  // The popup draws relative to its own panel, so the shared origin and alpha are borrowed here
  // and must be put back at the end.
  sf::Vector2i savedOrigin = drawOrigin;
  int32_t savedAlpha = drawAlpha;
  drawOrigin = sf::Vector2i(levelUpPanel.x + 8, levelUpPanel.y + 8);
  drawAlpha = levelUpPanel.alpha;

  headingBarOnce = true;
  headingBarStart = 0;
  headingBarEnd = headingBarToEnd;
  drawText(uiColours[ColourText], popupMpUp >= 1 ? "能力値アップ！！" : "レベルアップ！！", popupTitleSize,
           AlignLeft, 0, 0);
  // With an HP line in front, the attack line moves right to make room for it.
  int32_t attackX = 4;
  if (popupHpUps >= 1) {
    attackX = 72;
    drawUpWord(36, -32);
    drawPopupIcon(SpriteIconHp);
  }
  if (popupAttackUps >= 1) {
    drawUpWord(static_cast<float>(attackX + 66), -70);
    drawText(sf::Color(200, 80, 80, 255), "攻撃力", popupLineSize, AlignLeft, static_cast<float>(attackX), popupLineY);
  }
  if (popupMpUp >= 1) {
    drawUpWord(36, -32);
    drawPopupIcon(SpriteIconMp);
  }

  drawOrigin = savedOrigin;
  drawAlpha = savedAlpha;
}

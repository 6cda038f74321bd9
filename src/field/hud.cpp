/*
 * Draws the status display over the field: the hero's level and gauges, a panel for each companion
 * present, and the boss gauge during a fight. Values are read from saveBlock and the boss counters
 * on each call. Hit and magic points share drawGauge, which cuts its segments from one icon
 * sprite, so that sprite's scale, colour and texture rectangle change as it draws. Backing widths
 * use the same segment count as the gauges, which keeps the two in step.
 */
#include "field/field.h"
#include "field/combat.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "screens/draw.h"
#include "screens/save.h"
#include "shell/shell.h"
#include "events/events.h"

#include <algorithm>
#include <cstdio>

WindowPanel bossGaugePanel = {};
int32_t bossHpMax = 0;

namespace {

const sf::Color panelBacking(80, 80, 80, 180);
const sf::Color heroText(255, 255, 255, 255);
const sf::Color gaugeBackground(128, 128, 128, 255);
const sf::Color bossBarFill(234, 120, 90, 255);
const int32_t pointsPerSegment = 50;
const int32_t segmentLimit = 52;      // as many as the window holds right of the hero's icon
const int32_t bossBarWidth = 500;

void drawBacking(int32_t width, int32_t height, float x, float y)
{
  fillRect(panelBacking, width, height, x, y);
}

// Left half of the icon for even segments, right half for odd, so two make a whole icon.
sf::IntRect segmentHalf(int32_t i, int32_t width)
{
  return sf::IntRect(i % 2 == 0 ? 0 : 25, 0, width, 50);
}

void drawSegment(sf::Sprite& sprite, int32_t i, int32_t width, float x, float y)
{
  sprite.setTextureRect(segmentHalf(i, width));
  // The step of 10 pixels matches a 25-pixel half at the 0.4 scale drawGauge sets beforehand.
  sprite.setPosition(x + static_cast<float>(10 * i), y);
  currentTarget->draw(sprite);
}

// The gauge's length comes from a record value: a damaged one must not draw thousands of pieces.
int32_t segmentsFor(int32_t maximum)
{
  // Points beyond the last full 50 get no segment: a maximum of 120 gives 2.
  return std::clamp(maximum / pointsPerSegment, 0, segmentLimit);
}

void drawHeroPanel()
{
  // The backing fits the longer of the two gauges, and counts magic points even before magic is
  // learned.
  int32_t segments = std::max(segmentsFor(saveBlock.hpMax), segmentsFor(saveBlock.mpMax[0]));
  drawBacking(10 * segments + 104, 52, 12, 12);
  drawCharacterFrame("dovov", 255, 18, 18);
  int32_t percent = levelPercent(saveBlock.level, saveBlock.exp);
  char level[16], progress[16];
  std::snprintf(level, sizeof level, "%d", saveBlock.level);
  // Two digits keep the decimal place right: level 7 at 5 percent reads 7.05, not 7.5.
  std::snprintf(progress, sizeof progress, "%02d", percent);
  drawOrigin = sf::Vector2i(2, 0);
  drawAlpha = 255;
  headingBarOnce = true;
  headingBarStart = 0;
  headingBarEnd = headingBarToEnd;
  drawText(heroText, "レベル", 15, AlignLeft, 58, 14);
  drawText(heroText, level, 20, AlignRight, 76, 40);
  drawText(heroText, ".", 20, AlignLeft, 78, 40);
  drawText(heroText, progress, 17, AlignLeft, 86, 43);
  drawGauge(spriteBank[SpriteIconHp], saveBlock.hp, 112, 18, saveBlock.hpMax);
  if (saveBlock.magicLearned) drawGauge(spriteBank[SpriteIconMp], saveBlock.mp[0], 112, 40, saveBlock.mpMax[0]);
}

// The companion's place is fixed by its number, whoever else is in the party.
void drawCompanionPanel(int32_t n, const char* kind, float y, float faceY, float gaugeY)
{
  // Index 0 of the magic points is the hero's, so companion n uses n + 1.
  drawBacking(10 * segmentsFor(saveBlock.mpMax[n + 1]) + 48, 38, 12, y);
  drawCharacterFrame(kind, 255, 18, faceY);
  drawGauge(spriteBank[SpriteIconMp], saveBlock.mp[n + 1], 52, gaugeY, saveBlock.mpMax[n + 1]);
}

void drawBossGauge()
{
  updatePanel(bossGaugePanel);
  if (!drawPanel(bossGaugePanel)) return;
  const WindowPanel& p = bossGaugePanel;
  drawOrigin = sf::Vector2i(p.x + 8, p.y + 8);
  drawAlpha = p.alpha;
  headingBarOnce = true;
  headingBarStart = 0;
  headingBarEnd = 62;
  drawText(uiColours[ColourText], "ボス", 18, AlignLeft, 0, -3);
  sf::Sprite& icon = spriteBank[SpriteIconHp];
  // The hero's gauge left this shared sprite cut to a half or a sliver, so the whole icon is
  // selected again.
  icon.setTextureRect(sf::IntRect(0, 0, 50, 50));
  drawSprite(icon, 45, -1, 0.4f);
  float barX = static_cast<float>(p.x + 90), barY = static_cast<float>(p.y + 8);
  fillRect(uiColours[ColourDisabled], bossBarWidth, 20, barX, barY);
  // No fight has set a pool yet: show the empty bar rather than divide by nothing.
  if (bossHpMax <= 0) return;
  // Widened to 64 bits because the product with 500 can pass the 32-bit range. With 1200 of 3000
  // points left, the fill is 200 pixels.
  int64_t fill = int64_t(std::clamp(bossHp, 0, bossHpMax)) * bossBarWidth / bossHpMax;
  fillRect(bossBarFill, static_cast<int32_t>(fill), 20, barX, barY);
}

} // namespace

void drawGauge(sf::Sprite& sprite, int32_t value, float x, float y, int32_t maximum)
{
  sprite.setScale(0.4f, 0.4f);
  int32_t n = segmentsFor(maximum);
  // The cap keeps the last piece within its 25-pixel half when the value exceeds what the segments
  // can show.
  value = std::clamp(value, 0, n * pointsPerSegment);
  sprite.setColor(gaugeBackground);
  // The first pass lays the full length in grey; the second covers the filled part in the icon's
  // own colours.
  for (int32_t i = 0; i < n; i++) drawSegment(sprite, i, 25, x, y);
  sprite.setColor(sf::Color(255, 255, 255, 255));
  for (int32_t i = 0; i < n; i++) {
    // Strictly less, so a value that ends exactly on a segment border leaves its last segment to
    // the partial step, which then draws it full. For 120 of 200, segments 0 and 1 are full and
    // segment 2 is 10 of 25 wide.
    if (pointsPerSegment * i + pointsPerSegment < value) {
      drawSegment(sprite, i, 25, x, y);
      continue;
    }
    drawSegment(sprite, i, (25 * (value - pointsPerSegment * i)) / pointsPerSegment, x, y);
    break;
  }
}

void drawHud()
{
  if (gameState == Menu) return;
  drawHeroPanel();
  if (saveBlock.memberPresent[0]) drawCompanionPanel(0, "エンゼルアイ", 70, 73, 80);
  if (saveBlock.memberPresent[1]) drawCompanionPanel(1, "魔道ゼリー", 114, 115, 124);
  // The boss panel is also updated inside this call, so frames that skip it do not advance the
  // panel here.
  if (bossFightActive && currentEventLabel == -1) drawBossGauge();
}

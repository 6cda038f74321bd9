/*
 * Draws the in-game menu over a veiled backdrop. drawMenu calls every page each frame, and the
 * state of each panel decides what appears, since drawPanel returns false for a hidden one; a page
 * can therefore still slide out while another slides in. Once a panel is drawn, useOrigin points
 * the shared drawOrigin and drawAlpha at it, and the text that follows is placed and faded by them
 * until the next useOrigin.
 */
#include "screens/menu.h"
#include "screens/save.h"
#include "screens/title.h"
#include "assets/assets.h"
#include "content/content.h"
#include "content/names.h"
#include "field/map.h"
#include "field/combat.h"
#include "shell/shell.h"
#include "common/helpers.h"

#include <cstdio>
#include <string>

namespace {

const sf::Color white(255, 255, 255);
const sf::Color namePlateColour(80, 80, 180, 140);
const sf::Color veilColour(150, 150, 150, 190);
const int32_t maxLevel = 50;

// Companions with a party panel: kind and spell.
const char* const partyKinds[2] = {"エンゼルアイ", "魔道ゼリー"};
// Shares its index with partyKinds, saveBlock.memberPresent and the party panels, which start at
// menuPagePanels[1].
const char* const partySpells[2] = {"ヒーリク", "ウィドン"};

// What the difficulty description says with the cursor on the tabs or on each choice.
struct DifficultyText {
  const char* title;
  const char* first;
  const char* second;
};
// Indexed by menuCursor: row 0 is for the tab column, and row d + 1 describes difficulty d.
const DifficultyText difficultyTexts[4] = {
  {"難易度変更", "敵の強さを変更します",         "ストーリーに影響はありません"},
  {"イージー",   "敵に与えるダメージが増えます", "敵の攻撃が弱化されます"},
  {"ノーマル",   "標準的な敵の強さです",         ""},
  {"ハード　",   "敵に与えるダメージが減ります", "敵の攻撃が強化されます"}, // ends in a full-width blank
};

// Contents start 8 pixels inside the panel, so panel.width / 2 - 8 is its middle: for a width of
// 200, 8 + 92 = 100. The position is read anew each frame, which makes the contents follow a
// sliding panel.
void useOrigin(const WindowPanel& panel)
{
  drawOrigin = sf::Vector2i(panel.x + 8, panel.y + 8);
  drawAlpha = panel.alpha;
}

sf::Color colour(int32_t role)
{
  return uiColours[role];
}

void text(sf::Color c, const std::string& s, int32_t size, TextAlign align, int32_t x, int32_t y)
{
  drawText(c, s, size, align, static_cast<float>(x), static_cast<float>(y));
}

// Text with a heading bar behind it from start to end (headingBarToEnd: the text's end).
void barText(sf::Color c, const std::string& s, int32_t size, TextAlign align, int32_t x, int32_t y,
             int32_t barStart, int32_t barEnd)
{
  // The next drawText consumes this flag, so the text call must follow at once. The bar gets 3
  // pixels of margin at each end: 0 to 150 is drawn from -3 to 153. It is painted when the label
  // is, so a value lying on the same bar has to be drawn after the label.
  headingBarOnce = true;
  headingBarStart = barStart;
  headingBarEnd = barEnd;
  text(c, s, size, align, x, y);
}

std::string formatted(const char* pattern, int32_t a, int32_t b = 0)
{
  // Two int32_t values of 11 characters each and the " / " between them take 25, which fits. A
  // pattern with one number ignores b.
  char buf[32];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

// Portrait and name plate of a status or party panel; the portrait takes screen positions.
void drawPortraitAndPlate(const char* kind, int32_t plateHeight, int32_t nameSize)
{
  // Neither drawFacePortrait nor fillRect adds drawOrigin, so it is added here; they ignore
  // drawAlpha too, and only the name fades in a blink. At 0.6 the 200x160 cell covers 120x96
  // pixels, so the translucent plate at 80 overlaps its lowest 16.
  float ox = static_cast<float>(drawOrigin.x);
  float oy = static_cast<float>(drawOrigin.y);
  drawFacePortrait(kind, 0, ox + 60, oy + 48, 0.6f);
  fillRect(namePlateColour, 120, plateHeight, ox, oy + 80);
  text(white, kind, nameSize, AlignCentre, 60, 80);
}

void drawButtonCaption(const WindowPanel& panel, const char* caption)
{
  useOrigin(panel);
  text(colour(ColourText), caption, 21, AlignCentre, panel.width / 2 - 8, 0);
}

} // namespace

void drawMenuInfoBox()
{
  useOrigin(menuInfoPanel);
  barText(colour(ColourLabel), "現在地", 20, AlignLeft, 0, 0, 0, 164);
  text(colour(ColourText), areaNameOf(currentMapId), 20, AlignRight, 160, 0);
  barText(colour(ColourLabel), "プレイ時間", 20, AlignLeft, 0, 30, 0, headingBarToEnd);
  text(colour(ColourText), formatPlayTime(saveBlock.playSeconds), 21, AlignRight, 160, 60);
}

void drawStatusPage()
{
  const WindowPanel& status = menuPagePanels[0];
  if (drawPanel(status)) {
    useOrigin(status);
    drawPortraitAndPlate("dovov", 30, 21);
    const SaveBlock& s = saveBlock;
    sf::Color label = colour(ColourLabel), value = colour(ColourText);
    bool atMax = s.level >= maxLevel;
    barText(label, "レベル", 18, AlignLeft, 132, 0, 0, atMax ? 180 : 150);
    // Right-aligned against the fixed point, so more digits grow to the left. The percentage is
    // padded to two digits: level 7 at 5 percent reads 7.05.
    text(value, formatted("%d", s.level), 22, AlignRight, 220, -3);
    text(value, ".", 22, AlignLeft, 222, -3);
    int32_t percent = levelPercent(s.level, s.exp);
    text(value, formatted("%02d", percent), 19, AlignLeft, 230, 0);
    if (atMax) text(colour(ColourEmphasis), "(MAX)", 20, AlignLeft, 260, 0);
    barText(label, "HP", 21, AlignLeft, 132, 36, 0, 150);
    text(value, formatted("%3d / %3d", s.hp, s.hpMax), 21, AlignLeft, 170, 36);
    // The rows have fixed positions, so without magic the MP row stays blank and the attack row
    // does not move up.
    if (s.magicLearned) {
      barText(label, "MP", 21, AlignLeft, 132, 72, 0, 150);
      text(value, formatted("%3d / %3d", s.mp[0], s.mpMax[0]), 21, AlignLeft, 170, 72);
    }
    barText(label, "攻撃力", 20, AlignLeft, 132, 108, 0, 150);
    text(value, formatted("%3d", s.attack), 21, AlignLeft, 210, 108);
    barText(label, "アクション", 20, AlignLeft, 0, 160, 0, 310);
    text(value, "３連攻撃 / タックル", 20, AlignLeft, 120, 160);
    // This bar starts at 120 and is 190 long, ending at 310 like the one above it.
    barText(value, "バックステップ攻撃", 20, AlignLeft, 120, 190, 0, 190);
    barText(label, "魔法", 20, AlignLeft, 0, 250, 0, 310);
    text(value, "冷気バリア", 20, AlignLeft, 120, 250);
  }
  const WindowPanel& story = menuPagePanels[3];
  if (drawPanel(story)) {
    useOrigin(story);
    barText(colour(ColourLabel), "ストーリー状況", 20, AlignLeft, 0, 0, 0, headingBarToEnd);
    text(colour(ColourText), getStoryGoalText(), 20, AlignLeft, 0, 30);
  }
}

void drawPartyPage()
{
  for (int32_t k = 0; k < 2; k++) {
    const WindowPanel& panel = menuPagePanels[1 + k];
    // drawPanel comes first in the test so that an absent companion still gets an empty panel;
    // swapping the two would drop the frame as well.
    if (!drawPanel(panel) || !saveBlock.memberPresent[k]) continue;
    useOrigin(panel);
    drawPortraitAndPlate(partyKinds[k], 26, 19);
    // Entry 0 of mp and mpMax is shown on the status page, so companion k reads entry k + 1.
    barText(colour(ColourLabel), "MP", 21, AlignLeft, 132, 0, 0, 140);
    text(colour(ColourText), formatted("%3d / %3d", saveBlock.mp[k + 1], saveBlock.mpMax[k + 1]), 21,
         AlignLeft, 170, 0);
    barText(colour(ColourLabel), "魔法", 20, AlignLeft, 132, 36, 0, 140);
    text(colour(ColourText), partySpells[k], 20, AlignLeft, 190, 36);
  }
}

void drawDifficultyPage()
{
  for (int32_t d = 0; d < 3; d++) {
    const WindowPanel& panel = menuPagePanels[4 + d];
    if (!drawPanel(panel)) continue;
    useOrigin(panel);
    // The circle waits until the panel has stopped sliding. It stays during a blink, where
    // drawAlpha fades it with the caption.
    bool resting = panel.state != PanelSlidingIn && panel.state != PanelSlidingOut;
    if (d == saveBlock.difficulty && resting)
      drawSprite(spriteBank[SpriteSelectCircle], static_cast<float>(panel.width / 2 - 8),
                 static_cast<float>(panel.height / 2 - 8), 0.5f);
    text(colour(ColourText), difficultyNameOf(d), 21, AlignCentre, panel.width / 2 - 8, 0);
  }
  const WindowPanel& about = menuPagePanels[7];
  if (!drawPanel(about)) return;
  useOrigin(about);
  const DifficultyText& t = difficultyTexts[menuCursor >= 0 && menuCursor <= 3 ? menuCursor : 0];
  // On the tab column the cursor is 0, which gives -1 and matches none of the difficulties 0 to 2.
  bool current = saveBlock.difficulty == menuCursor - 1;
  // The longer bar also runs beneath the note that starts at x 90.
  barText(colour(ColourLabel), t.title, 20, AlignLeft, 0, 0, 0, current ? 230 : headingBarToEnd);
  if (current) text(colour(ColourEmphasis), "(現在の難易度)", 20, AlignLeft, 90, 0);
  text(colour(ColourText), t.first, 20, AlignLeft, 0, 30);
  text(colour(ColourText), t.second, 20, AlignLeft, 0, 60);
}

void drawQuitPage()
{
  const WindowPanel& about = menuPagePanels[9];
  if (drawPanel(about)) {
    useOrigin(about);
    barText(colour(ColourLabel), "タイトルへ", 20, AlignLeft, 0, 0, 0, headingBarToEnd);
    text(colour(ColourText), "タイトル画面に戻ります", 20, AlignLeft, 0, 30);
  }
  if (drawPanel(menuPagePanels[8])) drawButtonCaption(menuPagePanels[8], "タイトルへ");
}

void drawSavePage()
{
  const WindowPanel& about = menuPagePanels[11];
  if (drawPanel(about)) {
    useOrigin(about);
    barText(colour(ColourLabel), "セーブ", 20, AlignLeft, 0, 0, 0, headingBarToEnd);
    text(colour(ColourText), "進行状況を保存します", 20, AlignLeft, 0, 30);
    text(colour(ColourText), "前回のセーブ内容は上書きされます", 20, AlignLeft, 0, 60);
  }
  if (drawPanel(menuPagePanels[10])) drawButtonCaption(menuPagePanels[10], "上書きセーブ");
  // Both summaries use the same routine, one fed from the last save and one from the running game,
  // so they can be compared.
  if (drawPanel(menuPagePanels[12])) drawSaveSlotSummary(menuPagePanels[12], lastSaveCopy, 0, "前回セーブ");
  if (drawPanel(menuPagePanels[13])) drawSaveSlotSummary(menuPagePanels[13], saveBlock, 0, "現在状況");
}

void drawMenu()
{
  currentTarget->draw(menuBackdropSprite());
  // plainSprite is shared with bars, frames and plates, so rectangle, position and colour are all
  // set again. The veil's alpha of 190 lets about a quarter of the backdrop through, 65 / 255.
  sf::Sprite& plain = plainSprite();
  plain.setTextureRect(sf::IntRect(0, 0, 640, 480));
  plain.setPosition(0, 0);
  plain.setColor(veilColour);
  currentTarget->draw(plain);

  drawStatusPage();
  drawPartyPage();
  drawDifficultyPage();
  drawQuitPage();
  drawSavePage();

  // Tabs and the info box come after the pages, so they lie on top where a sliding page panel
  // crosses them.
  for (int32_t tab = 0; tab < MenuTabCount; tab++) {
    const WindowPanel& panel = menuTabPanels[tab];
    if (!drawPanel(panel)) continue;
    useOrigin(panel);
    text(colour(panel.enabled ? ColourText : ColourDisabled), menuTabNames[tab], 21, AlignCentre,
         panel.width / 2 - 8, 0);
  }
  if (drawPanel(menuInfoPanel)) drawMenuInfoBox();
}

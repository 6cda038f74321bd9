/*
 * Checks window panels and screen drawing at the level of single frames and pixels. The plain
 * panel tests drive initPanel and updatePanel on local panels, so they need no running game. The
 * others start a headless game first, because text, skin and portraits need its font and sprites.
 * They draw into a Canvas, read it back as an image, and compare it with a reference drawn another
 * way or with computed positions. Drawing depends on shared globals such as drawOrigin, drawAlpha,
 * headingBarOnce and spriteBank, so each test has to set up or restore what it relies on.
 */
#include "screens/draw.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "shell/shell.h"
#include "common/helpers.h"
#include "support/harness.h"
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct SlideCase {
  // What initPanel is given; limit moves the line a panel from the right starts beyond, which is
  // otherwise the screen's edge at 640.
  int32_t from, x, y, width, height, limit;
  // What it must leave in the panel: the number of updates, the starting place and the movement
  // for each update.
  int32_t steps, startX, startY, dx, dy;
};

// Steps are the distance to the edge divided by 40, plus one, and the start lies steps * 40 back
// from the target. First row: (100 + 300) / 40 + 1 = 11 and 100 - 11 * 40 = -340, so the panel's
// right side begins at -40, out of sight. Third row: (500 - 300) / 40 + 1 = 6 and 300 + 240 = 540.
const SlideCase slideCases[] = {
  {SlideFromLeft,  100, 50, 300, 100, slideNoLimit, 11, -340,   50,  40,  0},
  {SlideFromRight, 360, 50, 200, 100, slideNoLimit,  8,  680,   50, -40,  0},
  {SlideFromRight, 300, 50, 200, 100, 500,           6,  540,   50, -40,  0},
  {SlideFromTop,    20, 120, 300, 100, slideNoLimit, 6,   20, -120,   0, 40},
  // (x + width) / 40 truncates toward zero: -20 / 40 is 0, so one step.
  {SlideFromLeft,  -50, 0,   30, 10,  slideNoLimit,  1,  -90,    0,  40,  0},
  {SlideFromTop,     0, 0,  640, 39,  slideNoLimit,  1,    0,  -40,   0, 40},
};

// Draws one text at height 100 on a fresh canvas, so that two calls differ only by their arguments
// and by the draw globals.
sf::Image textImage(std::string_view text, int32_t size, TextAlign align, float x)
{
  Canvas canvas;
  drawText(sf::Color::White, text, size, align, x, 100);
  return canvas.read();
}

// Brings a headless game to its title screen before each test and shuts it down afterwards.
class LoadedGame : public testing::Test {
protected:
  // As a member, the folder exists before SetUp starts the game and outlives the shutdown in
  // TearDown.
  TempGameDir dir;
  void SetUp() override
  {
    ASSERT_TRUE(startHeadlessGame());
    runUntil([] { return gameState == Title; }, 40);
    // Checked again here because the wait above may end without the title having been reached.
    ASSERT_EQ(gameState, Title);
    // Tests leave these globals changed, for instance drawAlpha at 0 or drawOrigin at (8, 16), so
    // every test begins from neutral values.
    drawOrigin = {0, 0};
    drawAlpha = 255;
    headingBarOnce = false;
  }
  void TearDown() override { shutdownGame(); }
};

} // namespace

TEST(Panels, SlideInStartsOutsideItsEdgeAndLandsOnTarget)
{
  for (const SlideCase& c : slideCases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " x " + std::to_string(c.x) + " y " + std::to_string(c.y));
    WindowPanel panel = {};
    // Both flags start opposite to what is expected below, which proves that initPanel sets them
    // itself.
    panel.selected = true;
    panel.enabled = false;
    initPanel(panel, c.x, c.y, c.width, c.height, static_cast<SlideFrom>(c.from), c.limit);
    EXPECT_EQ(panel.steps, c.steps);
    EXPECT_EQ(panel.x, c.startX);
    EXPECT_EQ(panel.y, c.startY);
    EXPECT_EQ(panel.dx, c.dx);
    EXPECT_EQ(panel.dy, c.dy);
    EXPECT_EQ(panel.state, PanelSlidingIn);
    EXPECT_EQ(panel.alpha, 255);
    EXPECT_FALSE(panel.selected);
    EXPECT_TRUE(panel.enabled);
    // Makes one update fewer than needed, none at all when steps is 1; the next update must be the
    // one that lands. In the first row ten updates reach x 60 and the eleventh reaches 100.
    for (int i = 1; i < c.steps; i++) updatePanel(panel);
    EXPECT_EQ(panel.state, PanelSlidingIn);
    updatePanel(panel);
    EXPECT_EQ(panel.state, PanelShown);
    EXPECT_EQ(panel.x, c.x);
    EXPECT_EQ(panel.y, c.y);
    // A shown panel must stay put, however often it is updated.
    updatePanel(panel);
    EXPECT_EQ(panel.x, c.x);
  }
}

TEST(Panels, UnknownEdgeLeavesTheMovementAsItWas)
{
  WindowPanel panel = {};
  panel.steps = 3;
  panel.dx = -7;
  panel.dy = 5;
  // 9 matches no edge, so steps, dx and dy keep the values set above, while position and state are
  // still set.
  initPanel(panel, 10, 20, 30, 40, static_cast<SlideFrom>(9), slideNoLimit);
  EXPECT_EQ(panel.steps, 3);
  EXPECT_EQ(panel.dx, -7);
  EXPECT_EQ(panel.dy, 5);
  EXPECT_EQ(panel.x, 10);
  EXPECT_EQ(panel.state, PanelSlidingIn);
}

TEST(Panels, SlideOutEndsHiddenAndStillCountsAsVisibleInItsLastFrame)
{
  WindowPanel panel = {};
  initPanel(panel, 100, 100, 200, 50, SlideFromLeft, slideNoLimit);
  // The slide in takes (100 + 200) / 40 + 1 = 8 updates; the rest leave the panel resting at x
  // 100.
  for (int i = 0; i < 20; i++) updatePanel(panel);
  ASSERT_EQ(panel.state, PanelShown);
  panel.state = PanelSlidingOut;
  panel.steps = 3;
  panel.dx = 40;
  panel.dy = 0;
  for (int frame = 1; frame <= 3; frame++) {
    // Cleared before each update, so a true value can only come from that update and not from an
    // earlier frame.
    anyPanelVisible = false;
    updatePanel(panel);
    EXPECT_TRUE(anyPanelVisible) << "frame " << frame;
  }
  EXPECT_EQ(panel.state, PanelHidden);
  // Three steps of 40 from x 100.
  EXPECT_EQ(panel.x, 220);
  anyPanelVisible = false;
  updatePanel(panel);
  EXPECT_FALSE(anyPanelVisible);
  EXPECT_EQ(panel.x, 220);
  EXPECT_FALSE(drawPanel(panel));
}

TEST(Panels, BlinkRunsFifteenFramesAndEndsAtAlpha252)
{
  struct Frame { int32_t alpha; int32_t state; };
  // Alpha falls by 36 from 255 to 3 in seven updates, holds at 3 for one while the state leaves
  // the midpoint, then climbs through multiples of 36 up to 7 * 36 = 252.
  const Frame frames[15] = {
    {219, PanelBlinking}, {183, PanelBlinking}, {147, PanelBlinking}, {111, PanelBlinking},
    {75, PanelBlinking}, {39, PanelBlinking}, {3, PanelBlinkMidpoint}, {3, PanelBlinking},
    {36, PanelBlinking}, {72, PanelBlinking}, {108, PanelBlinking}, {144, PanelBlinking},
    {180, PanelBlinking}, {216, PanelBlinking}, {252, PanelShown},
  };
  WindowPanel panel = {};
  panel.state = PanelBlinking;
  panel.alpha = 255;
  panel.x = 40;
  for (int i = 0; i < 15; i++) {
    updatePanel(panel);
    EXPECT_EQ(panel.alpha, frames[i].alpha) << "frame " << i + 1;
    EXPECT_EQ(panel.state, frames[i].state) << "frame " << i + 1;
  }
  EXPECT_EQ(panel.blinkCount, 14);
  updatePanel(panel);
  EXPECT_EQ(panel.alpha, 252);
  EXPECT_EQ(panel.state, PanelShown);
  EXPECT_EQ(panel.x, 40);
}

TEST_F(LoadedGame, TextIsAlignedByItsTwoByteWidth)
{
  struct Case { const char* text; int32_t size; TextAlign align; float x; float left; };
  // Width counts a full-width character as two bytes and an ASCII one as one, each byte being half
  // the size wide. Four kana at size 20 make 8 * 20 / 2 = 80, so centring on 150 starts at 110.
  // The UTF-8 length, 12 bytes here, must not be used.
  const Case cases[] = {
    {"ファイル", 20, AlignCentre, 150, 110},
    {"ファイル", 20, AlignRight, 190, 110},
    {"３連攻撃 / タックル", 20, AlignCentre, 200, 105},
    {"３連攻撃 / タックル", 20, AlignRight, 300, 110},
    {"HP", 21, AlignCentre, 100, 90},          // 42 / 4 truncates to 10
    {"レベル 5", 15, AlignRight, 200, 140},
    {"dovov", 25, AlignCentre, 320, 289},      // 125 / 4 truncates to 31
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sf::Image aligned = textImage(c.text, c.size, c.align, c.x);
    sf::Image reference = textImage(c.text, c.size, AlignLeft, c.left);
    // Without this, two empty images would pass as equal.
    EXPECT_GT(pixelsOtherThan(reference, sf::Color::Black), 20);
    EXPECT_TRUE(sameImage(aligned, reference));
  }
}

TEST_F(LoadedGame, TextTakesTheDrawOriginAndTheDrawAlpha)
{
  sf::Image placed;
  {
    Canvas canvas;
    drawOrigin = {30, 40};
    // The origin moves (70, 60) to (100, 100), and drawAlpha replaces the colour's own alpha of 0,
    // so the text is fully visible.
    drawText(sf::Color(255, 255, 255, 0), "ファイル", 20, AlignLeft, 70, 60);
    placed = canvas.read();
  }
  sf::Image reference;
  {
    Canvas canvas;
    drawOrigin = {0, 0};
    drawText(sf::Color::White, "ファイル", 20, AlignLeft, 100, 100);
    reference = canvas.read();
  }
  EXPECT_GT(pixelsOtherThan(reference, sf::Color::Black), 20);
  EXPECT_TRUE(sameImage(placed, reference));

  Canvas canvas;
  drawAlpha = 256;   // only the low byte counts: transparent
  drawText(sf::Color::White, "ファイル", 20, AlignLeft, 100, 100);
  EXPECT_EQ(pixelsOtherThan(canvas.read(), sf::Color::Black), 0);
}

TEST_F(LoadedGame, HeadingBarRunsBehindTheTextOnceAndIsCleared)
{
  sf::Text probe(toSfString("ゲーム開始"), *font, 30);
  sf::FloatRect bounds = probe.getLocalBounds();
  struct Case { int32_t start, end, width, left; };
  // The bar reaches 3 pixels past the marked span on both sides. For 10 to 100 that gives 90 + 6 =
  // 96 pixels, starting at 25 + 10 - 3 = 32.
  const Case cases[] = {
    {0, headingBarToEnd, static_cast<int32_t>(bounds.width) + 6, 22},
    {10, 100, 96, 32},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    drawAlpha = 0;   // the text itself is invisible; the bar has its own colour
    headingBarOnce = true;
    headingBarStart = c.start;
    headingBarEnd = c.end;
    drawText(sf::Color::White, "ゲーム開始", 30, AlignLeft, 25, 100);
    EXPECT_FALSE(headingBarOnce);
    sf::Image image = canvas.read();
    int top = 100 + static_cast<int>(bounds.height) - 4;
    // The middle of the 12-pixel bar, well away from its upper and lower edges.
    int row = top + 6;
    int first = -1, last = -1;
    for (int x = 0; x < 640; x++)
      if (image.getPixel(x, row) != sf::Color::Black) {
        if (first < 0) first = x;
        last = x;
      }
    EXPECT_EQ(first, c.left);
    EXPECT_EQ(last - first + 1, c.width);
    // Together with the measured row, this count shows a solid bar 12 pixels high and nothing
    // drawn elsewhere.
    EXPECT_EQ(pixelsOtherThan(image, sf::Color::Black), c.width * 12);
    sf::Color bar = image.getPixel(first, row);
    // A green of 214 at alpha 200 over black, give or take blending.
    EXPECT_NEAR(bar.g, 214 * 200 / 255, 2);
  }
  // The flag was used up by the last draw, so the same text now brings no bar.
  Canvas canvas;
  drawAlpha = 0;
  drawText(sf::Color::White, "ゲーム開始", 30, AlignLeft, 25, 100);
  EXPECT_EQ(pixelsOtherThan(canvas.read(), sf::Color::Black), 0);
}

// Between the ink of the characters around a blank no pixel is lit, and what follows the blank
// stands exactly where the font's advances put it.
TEST_F(LoadedGame, BlankCharactersDrawAsBlankSpaceOfTheirWidth)
{
  const char* const blanks[] = {"\u3000", "\u00a0", "\u2002", "\u2003"};
  const int32_t size = 21;
  for (const char* blank : blanks) {
    std::string shown = std::string("だ") + blank + "火";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(toSfString(blank)[0]));
    SCOPED_TRACE(code);
    sf::Text probe(toSfString(shown), *font, size);
    // Character 2 is the one after the blank; the probe stands at 0, so this is its offset from
    // the start of the text.
    float next = probe.findCharacterPos(2).x;
    sf::FloatRect before = font->getGlyph(U'だ', size, false).bounds;
    sf::FloatRect after = font->getGlyph(U'火', size, false).bounds;
    // Rounding inwards on both sides leaves out pixels that the neighbouring glyphs cover partly.
    int left = 100 + static_cast<int>(std::ceil(before.left + before.width));
    int right = 100 + static_cast<int>(std::floor(next + after.left));
    ASSERT_GT(right - left, 4) << "the blank has no width of its own";

    sf::Image image = textImage(shown, size, AlignLeft, 100);
    int lit = 0;
    for (int y = 80; y < 140; y++)
      for (int x = left; x < right; x++) lit += image.getPixel(x, y) != sf::Color::Black;
    EXPECT_EQ(lit, 0);

    Canvas canvas;
    drawText(sf::Color::White, "だ", size, AlignLeft, 100, 100);
    drawText(sf::Color::White, "火", size, AlignLeft, 100 + next, 100);
    sf::Image reference = canvas.read();
    EXPECT_GT(pixelsOtherThan(reference, sf::Color::Black), 40);
    EXPECT_TRUE(sameImage(image, reference));
  }
}

// Texts drawn as sf::Text objects (the message window, the name plates) keep their origin and
// line breaks when a blank cuts them.
TEST_F(LoadedGame, ATextCutAtItsBlanksKeepsItsPlaceAndItsLines)
{
  sf::Text whole(toSfString("ア\u3000イ\nウエ\u3000オ"), *font, 24);
  whole.setPosition(150.5f, 120);
  whole.setOrigin(10, 4);
  sf::Image cut;
  {
    Canvas canvas;
    drawTextRuns(whole);
    cut = canvas.read();
  }
  Canvas canvas;
  // The same characters one by one, each at the place the whole text gives it.
  const sf::String text = whole.getString();
  for (std::size_t i = 0; i < text.getSize(); i++) {
    if (text[i] == U'\u3000' || text[i] == U'\n') continue;
    sf::Text one(sf::String(text[i]), *font, 24);
    // findCharacterPos already includes the position and origin of the whole text, so the single
    // character keeps an origin of 0.
    one.setPosition(whole.findCharacterPos(i));
    currentTarget->draw(one);
  }
  sf::Image reference = canvas.read();
  EXPECT_GT(pixelsOtherThan(reference, sf::Color::Black), 100);
  // Glyph edges are blended: drawn in runs or one by one, a driver may round them differently.
  EXPECT_TRUE(drawnAlike(cut, reference));
}

TEST_F(LoadedGame, PanelFrameIsCutFromTheSkinsOwnCorners)
{
  // Each skin pixel tells where it came from.
  sf::Image coded;
  // Coordinates up to 639 need more than 8 bits: red and green hold the low bytes, blue the high
  // bits of x in its lower half and of y in its upper half. Skin pixel (344, 0) becomes red 88,
  // blue 1, and source reads back 88 + 256 = 344.
  coded.create(640, 640);
  for (unsigned y = 0; y < 640; y++)
    for (unsigned x = 0; x < 640; x++)
      coded.setPixel(x, y, sf::Color(x & 255, y & 255, (x >> 8) | ((y >> 8) << 4), 255));
  sf::Texture skin;
  ASSERT_TRUE(skin.loadFromImage(coded));
  spriteBank[SpriteWindow].setTexture(skin, true);
  auto source = [](sf::Color c) {
    return sf::Vector2i(c.r | ((c.b & 15) << 8), c.g | ((c.b >> 4) << 8));
  };

  WindowPanel panel = {};
  panel.state = PanelShown;
  panel.x = 100;
  panel.y = 100;
  panel.width = 300;
  panel.height = 100;
  panel.alpha = 0;   // the frame is opaque whatever the panel's alpha
  Canvas canvas;
  ASSERT_TRUE(drawPanel(panel));
  sf::Image image = canvas.read();
  struct Probe { int x, y, sx, sy; };
  // Each probe pairs a screen pixel with the skin pixel expected there. Right and bottom parts
  // count from the skin's far side: screen x 104 on the top edge is 640 - 300 + 4 = 344.
  const Probe probes[] = {
    {100, 100, 0, 0}, {103, 195, 3, 95},          // left edge with the top-left corner
    {104, 100, 344, 0}, {399, 103, 639, 3},       // top edge: skin columns 344..639
    {396, 104, 636, 544}, {399, 199, 639, 639},   // right edge: skin rows 544..639
    {100, 196, 0, 636}, {395, 199, 295, 639},     // bottom edge with the bottom-left corner
    {104, 104, 4, 4}, {395, 195, 295, 95},        // interior from the skin's top-left
  };
  for (const Probe& p : probes)
    EXPECT_EQ(source(image.getPixel(p.x, p.y)), sf::Vector2i(p.sx, p.sy)) << p.x << "," << p.y;
  EXPECT_EQ(image.getPixel(99, 100), sf::Color::Black);
  EXPECT_EQ(image.getPixel(400, 100), sf::Color::Black);
  EXPECT_EQ(image.getPixel(100, 200), sf::Color::Black);

  Canvas selected;
  panel.selected = true;
  ASSERT_TRUE(drawPanel(panel));
  sf::Image framed = selected.read();
  // The selection frame reaches 7 pixels beyond the panel, covering 93 to 406 across and 93 to 206
  // down.
  sf::Color frame = framed.getPixel(93, 93);
  EXPECT_NEAR(frame.r, 234 * 200 / 255, 2);
  EXPECT_NEAR(frame.g, 186 * 200 / 255, 2);
  EXPECT_EQ(framed.getPixel(92, 93), sf::Color::Black);
  EXPECT_NE(framed.getPixel(406, 206), sf::Color::Black);
  EXPECT_EQ(framed.getPixel(407, 206), sf::Color::Black);
  // A sprite only points to its texture, and skin dies with this test, so the shared sprite must
  // get the game's own texture back.
  spriteBank[SpriteWindow].setTexture(textureMap["window"], true);
}

TEST_F(LoadedGame, SpritesTakeOriginAndAlphaWhileRectanglesAndPortraitsDoNot)
{
  Canvas canvas;
  sf::Sprite& item = spriteBank[SpriteItemHp];
  drawOrigin = {8, 16};
  // The low byte, 0x34, is what must arrive in the sprite's colour.
  drawAlpha = 0x134;
  drawSprite(item, 100, 200, 0.5f);
  EXPECT_EQ(item.getPosition(), sf::Vector2f(108, 216));
  EXPECT_EQ(item.getColor(), sf::Color(255, 255, 255, 0x34));
  EXPECT_EQ(item.getScale(), sf::Vector2f(0.5f, 0.5f));

  // Size comes before position in the arguments; the origin of (8, 16) and drawAlpha must both
  // leave the rectangle untouched.
  fillRect(sf::Color(10, 20, 30, 40), 50, 60, 70, 80);
  EXPECT_EQ(plainSprite().getPosition(), sf::Vector2f(70, 80));
  EXPECT_EQ(plainSprite().getTextureRect(), sf::IntRect(0, 0, 50, 60));
  EXPECT_EQ(plainSprite().getColor(), sf::Color(10, 20, 30, 40));

  drawFacePortrait("魔道ゼリー", 0, 320, 240, 0.7f);
  sf::Sprite& face = spriteBank[SpriteFace];
  // Portrait cells are 200 by 160, so this is column 2, row 3, counted from 0; the origin at half
  // a cell centres the portrait on the given point.
  EXPECT_EQ(face.getTextureRect(), sf::IntRect(400, 480, 200, 160));
  EXPECT_EQ(face.getOrigin(), sf::Vector2f(100, 80));
  EXPECT_EQ(face.getPosition(), sf::Vector2f(320, 240));
  EXPECT_EQ(face.getScale(), sf::Vector2f(0.7f, 0.7f));

  drawFacePortrait("dovov", 1, 10, 20, 1.0f);
  EXPECT_EQ(spriteBank[SpriteFaceMotion].getTextureRect(), sf::IntRect(800, 0, 200, 160));
  drawFacePortrait("dovov", 2, 10, 20, 1.0f);
  EXPECT_EQ(spriteBank[SpriteFaceMotion].getTextureRect(), sf::IntRect(0, 0, 200, 160));
}

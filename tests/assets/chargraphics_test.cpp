/*
 * Checks the per-kind character graphics records first as plain data, then through the pixels they
 * put on a target. The first two tests only define the table and read it, so they run without
 * starting the game. The drawing test needs the game at the title, then swaps its own sheet into
 * the shared sprite bank and captures single frames by redirecting currentTarget.
 */
#include "assets/chargraphics.h"
#include "assets/assets.h"
#include "shell/shell.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

// Loop frame n of facing f, and action frame n of facing f, as the drawing takes them.
sf::Vector2i loopFrame(const CharGraphics& g, int n, int f) { return {g.loopX + 32 * n, g.loopY + 32 * f}; }
// Action frames step 40 pixels across, loop frames 32; both step 32 down per facing.
sf::Vector2i actionFrame(const CharGraphics& g, int n, int f) { return {g.actionX + 40 * n, g.actionY + 32 * f}; }
// Top left of a face cell, five cells to a row: cell 17 is column 2, row 3, so (400, 480).
sf::Vector2i faceCell(int c) { return {(c % 5) * 200, (c / 5) * 160}; }

sf::Image drawnFrame(std::string_view kind, int32_t alpha)
{
  sf::RenderTexture target;
  target.create(128, 128, sf::ContextSettings());
  target.clear(sf::Color::Black);
  sf::RenderTexture* previous = currentTarget;
  // The character is drawn into whatever currentTarget points at, so it is redirected for this one
  // call and put back before the local target is destroyed.
  currentTarget = &target;
  drawCharacterFrame(kind, alpha, 10, 20);
  currentTarget = previous;
  target.display();
  return target.getTexture().copyToImage();
}

} // namespace

TEST(CharGraphics, TableDefinesAllKindsWithTheirFrames)
{
  defineCharGraphicsTable();
  EXPECT_EQ(charGraphicsMap.size(), 29u);

  const CharGraphics& hero = charGraphicsOf("dovov");
  EXPECT_EQ(hero.sheet, &spriteBank[SpriteSheetSlime]);
  EXPECT_EQ(loopFrame(hero, 0, 1), sf::Vector2i(384, 32));
  EXPECT_EQ(actionFrame(hero, 2, 3), sf::Vector2i(480, 352));
  EXPECT_EQ(hero.loopFrames, 4);
  EXPECT_EQ(hero.actionFrames, 5);
  EXPECT_EQ(hero.faceCells[0], 12);
  EXPECT_EQ(hero.faceCells[1], 4);

  const CharGraphics& jelly = charGraphicsOf("魔道ゼリー");
  EXPECT_EQ(faceCell(jelly.faceCells[0]), sf::Vector2i(400, 480));
  EXPECT_EQ(jelly.flashY, 128);
  EXPECT_EQ(jelly.loopTick, 10);

  const CharGraphics& spirit = charGraphicsOf("人魂");
  EXPECT_EQ(spirit.sheet, &spriteBank[SpriteSheetSpirit]);
  EXPECT_EQ(spirit.loopTick, 9);
  EXPECT_EQ(spirit.actionFrames, 0);
  EXPECT_EQ(spirit.actionTick, 0);

  struct Row { const char* kind; int sheet; int actionTick; int face1; };
  const Row rows[] = {{"ビアード", SpriteSheetWise, 4, 8}, {"ゴーストフレア", SpriteSheetFlame, 6, 7},
                      {"エンゼルアイ", SpriteSheetEye, 3, 0}, {"輝塊", SpriteSheetGolem, 6, 0},
                      {"エイジ", SpriteSheetTime, 6, 0}, {"精霊樹の葉", SpriteSheetLeaf, 6, 0}};
  for (const Row& r : rows) {
    const CharGraphics& g = charGraphicsOf(r.kind);
    EXPECT_EQ(g.sheet, &spriteBank[r.sheet]) << r.kind;
    EXPECT_EQ(g.actionTick, r.actionTick) << r.kind;
    EXPECT_EQ(g.faceCells[1], r.face1) << r.kind;
    EXPECT_GE(g.loopFrames, 2) << r.kind;
  }
  // Looking up known kinds must add no records; an unknown one does, as the next test shows.
  EXPECT_EQ(charGraphicsMap.size(), 29u);

  const int32_t origins[5][2] = {{0, 0}, {512, 0}, {0, 512}, {256, 512}, {512, 512}};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(tilesetOrigins[i][0], origins[i][0]);
    EXPECT_EQ(tilesetOrigins[i][1], origins[i][1]);
  }
}

TEST(CharGraphics, UnknownKindIsARecordOfZerosThatStays)
{
  defineCharGraphicsTable();
  const CharGraphics& box = charGraphicsOf("木箱");
  EXPECT_EQ(box.sheet, nullptr);
  EXPECT_EQ(box.loopFrames, 0);
  EXPECT_EQ(box.faceCells[0], 0);
  EXPECT_EQ(charGraphicsMap.size(), 30u);
  releaseCharGraphics();
  EXPECT_TRUE(charGraphicsMap.empty());
}

TEST(CharGraphics, FirstDownFrameIsDrawnAndAnUnknownKindDrawsNothing)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  runUntil([] { return gameState == Title; }, 40);
  ASSERT_EQ(gameState, Title);

  // A sheet whose only red block is the hero's first Down frame.
  sf::Image sheet;
  // Blue surroundings make a wrong offset or size visible, since any sheet pixel outside the red
  // block differs from the black target.
  sheet.create(640, 512, sf::Color(0, 0, 255));
  for (unsigned y = 0; y < 32; y++)
    for (unsigned x = 384; x < 416; x++) sheet.setPixel(x, y, sf::Color(255, 0, 0));
  sf::Texture texture;
  ASSERT_TRUE(texture.loadFromImage(sheet));
  spriteBank[SpriteSheetSlime].setTexture(texture, true);

  sf::Image hero = drawnFrame("dovov", 255);
  EXPECT_EQ(hero.getPixel(10, 20), sf::Color(255, 0, 0));
  // Last pixel of the 32 by 32 frame drawn at (10, 20): 10 + 31 and 20 + 31.
  EXPECT_EQ(hero.getPixel(41, 51), sf::Color(255, 0, 0));
  EXPECT_EQ(hero.getPixel(42, 20), sf::Color::Black);
  EXPECT_EQ(hero.getPixel(9, 20), sf::Color::Black);
  EXPECT_EQ(pixelsOtherThan(hero, sf::Color::Black), 32 * 32);
  sf::Image faint = drawnFrame("dovov", 0x180);   // low byte 0x80
  EXPECT_NEAR(faint.getPixel(20, 30).r, 128, 2);

  // Repeated while the game's frames advance, so the result does not rest on one moment of the
  // animation.
  for (int frame = 0; frame < 100; frame++) {
    ASSERT_EQ(runFrames(1), 1);
    ASSERT_EQ(pixelsOtherThan(drawnFrame("存在しない種類", 255), sf::Color::Black), 0) << "frame " << frame;
  }
  // A sprite keeps only a pointer to its texture, so the bank must get the loaded sheet back
  // before the local one goes.
  spriteBank[SpriteSheetSlime].setTexture(textureMap["mstn_slime"], true);
  shutdownGame();
}

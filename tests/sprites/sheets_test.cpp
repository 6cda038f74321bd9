// The character and portrait sheets as the game reads them from Graphic.dat: every frame the
// graphics table points at holds a drawing, nothing strays outside the frames, the flash frames
// are the white outline of their kind, and every portrait cell in use holds a face.
#include "assets/pack.h"
#include "support/harness.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// One row of the table: where a kind's frames lie in its sheet, in pixels, and which portrait
// cells it uses. Several kinds share a sheet, so the positions mean something only together with
// the file.
struct Kind {
  const char* name;
  const char* file;
  // Top-left corner of the walking frames: loopFrames columns of 32x32, with one row per facing in
  // the order down, left, right, up.
  int loopX, loopY, loopFrames;
  // The same four rows, but frames are 40 wide. A count of 0 means the kind has no action frames,
  // and its position is then ignored.
  int actionX, actionY, actionFrames;
  // The flash frames have the size and layout of the walking frames. They may be shared between
  // kinds, or be the walking frames themselves when both positions are equal.
  int flashX, flashY;
  // The first number is a cell of mstn_face.png, the other two are cells of mstn_face_motion.png,
  // so equal numbers do not mean the same picture.
  int faces[3];
};

// The graphics table, written out again here so that a sheet that drifts from it shows up.
const Kind kinds[] = {
  {"スライム",       "mstn_set_slime.png", 128, 0, 4,   0, 256, 5, 0, 0,   {0, 0, 0}},
  {"弾力マグマ",     "mstn_set_slime.png", 256, 0, 4, 200, 256, 5, 0, 0,   {2, 2, 0}},
  {"dovov",          "mstn_set_slime.png", 384, 0, 4, 400, 256, 5, 0, 0,   {12, 4, 0}},
  {"魔道ゼリー",     "mstn_set_slime.png", 64, 128, 2,  0, 384, 7, 0, 128, {17, 0, 0}},
  {"結晶魔族",       "mstn_set_slime.png", 128, 128, 2, 280, 384, 7, 0, 128, {8, 0, 0}},
  {"アイ",           "mstn_set_eye.png",   256, 0, 8,   0, 256, 5, 0, 0,   {3, 0, 0}},
  {"エンゼルアイ",   "mstn_set_eye.png",   192, 128, 6,  0, 384, 5, 0, 128, {9, 0, 0}},
  {"石の瞳",         "mstn_set_eye.png",   512, 0, 8, 200, 256, 5, 0, 0,   {0, 0, 0}},
  {"台風の目",       "mstn_set_eye.png",   384, 128, 6, 200, 384, 5, 0, 128, {0, 0, 0}},
  {"リーフ",         "mstn_set_leaf.png",  128, 0, 4,   0, 256, 5, 0, 0,   {1, 0, 0}},
  {"メープル",       "mstn_set_leaf.png",  256, 0, 4, 200, 256, 5, 0, 0,   {11, 0, 0}},
  {"ウィザード",     "mstn_set_leaf.png",  0, 128, 4,   0, 384, 5, 0, 0,   {0, 0, 0}},
  {"精霊樹の葉",     "mstn_set_leaf.png",  128, 128, 4, 200, 384, 5, 0, 0,   {0, 0, 0}},
  {"フレイム",       "mstn_set_flame.png", 64, 0, 2,    0, 128, 5, 0, 0,   {6, 6, 0}},
  {"ゴーストフレア", "mstn_set_flame.png", 128, 0, 2, 200, 128, 5, 0, 0,   {13, 7, 0}},
  {"ミスト",         "mstn_set_flame.png", 192, 0, 2,   0, 256, 5, 0, 0,   {0, 0, 0}},
  {"ブラックホール", "mstn_set_flame.png", 256, 0, 2, 200, 256, 5, 0, 0,   {0, 0, 0}},
  {"泥像",           "mstn_set_golem.png", 160, 0, 5,   0, 256, 7, 0, 0,   {4, 0, 0}},
  {"苔ゴーレム",     "mstn_set_golem.png", 320, 0, 5, 280, 256, 7, 0, 0,   {10, 0, 0}},
  {"石魔像",         "mstn_set_golem.png", 0, 128, 5,   0, 384, 7, 0, 0,   {0, 0, 0}},
  {"輝塊",           "mstn_set_golem.png", 160, 128, 5, 280, 384, 7, 0, 0,   {0, 0, 0}},
  {"ビアード",       "mstn_set_wise.png",  192, 0, 6,   0, 256, 7, 0, 0,   {5, 8, 0}},
  {"ワイズ",         "mstn_set_wise.png",  0, 128, 6,   0, 384, 7, 0, 0,   {14, 0, 0}},
  {"ヘブンリー",     "mstn_set_wise.png",  192, 128, 6, 280, 384, 7, 0, 0,   {0, 0, 0}},
  {"ストップ",       "mstn_set_time.png",  128, 0, 4,   0, 256, 7, 0, 0,   {16, 0, 0}},
  {"タイム",         "mstn_set_time.png",  256, 0, 4, 280, 256, 7, 0, 0,   {7, 0, 0}},
  {"パラレル",       "mstn_set_time.png",  0, 128, 4,   0, 384, 7, 0, 0,   {0, 0, 0}},
  {"エイジ",         "mstn_set_time.png",  128, 128, 4, 280, 384, 7, 0, 0,   {15, 0, 0}},
  {"人魂",           "spirit.png",         0, 0, 4,     0, 0, 0,   0, 0,   {0, 0, 0}},
};

struct Rect {
  int x, y, w, h;
};

// The right and bottom edges do not belong to a rectangle, so neighbours that touch do not
// overlap: frames covering x 128 to 255 and frames starting at 256 fail the test 256 < 128 + 128.
bool overlaps(const Rect& a, const Rect& b)
{
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The height of 128 in these three helpers is four facings of 32 pixels.
Rect loopRegion(const Kind& k) { return {k.loopX, k.loopY, 32 * k.loopFrames, 128}; }
Rect actionRegion(const Kind& k) { return {k.actionX, k.actionY, 40 * k.actionFrames, 128}; }
Rect flashRegion(const Kind& k) { return {k.flashX, k.flashY, 32 * k.loopFrames, 128}; }

// Opaque enough to be seen over the field.
int solidPixels(const sf::Image& image, Rect r)
{
  // getPixel does not check its coordinates, so the rectangle has to lie inside the image; the
  // tests call fits() first where the table could point outside.
  int count = 0;
  for (int y = r.y; y < r.y + r.h; y++)
    for (int x = r.x; x < r.x + r.w; x++)
      if (image.getPixel(x, y).a >= 128) count++;
  return count;
}

class Sheets : public ::testing::Test {
protected:
  TempGameDir dir;
  // Pictures decoded so far. The fixture is built anew for each test, so a sheet is decoded once
  // per test, not once per run.
  std::map<std::string, sf::Image> pictures;

  void SetUp() override
  {
    ASSERT_TRUE(readPackIndex(graphicPack, "Graphic.dat")) << "no Graphic.dat in " << YK_GAME_DIR;
  }

  // Decodes a sheet on first use and hands out the cached one afterwards. The references stay
  // valid while more sheets are added, because a std::map does not move its elements; callers rely
  // on this when they hold two pictures at once.
  const sf::Image& picture(const std::string& name)
  {
    auto found = pictures.find(name);
    if (found != pictures.end()) return found->second;
    // The entry exists before loading is tried. If loading fails, the failure is reported once and
    // later calls get the same image without a second report.
    sf::Image& image = pictures[name];
    EXPECT_TRUE(packHasEntry(graphicPack, name.c_str())) << name;
    std::vector<char> bytes = readPackEntryBytes(graphicPack, name.c_str());
    EXPECT_TRUE(!bytes.empty() && image.loadFromMemory(bytes.data(), bytes.size())) << name << " does not decode";
    return image;
  }

  bool fits(const sf::Image& image, Rect r)
  {
    // The size is unsigned; the casts keep the comparison in signed arithmetic.
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= int(image.getSize().x) && r.y + r.h <= int(image.getSize().y);
  }
};

// The sizes follow from the frames furthest out. On the slime sheet, five action frames from x 200
// or 400 end at 600 at most, and rows from y 384 end at 512. On the eye sheet, eight walking
// frames from x 512 end at 768.
TEST_F(Sheets, AreAtLeastTheSizesTheFramesNeed)
{
  const struct { const char* file; unsigned w, h; } minimums[] = {
    {"mstn_set_slime.png", 600, 512}, {"mstn_set_eye.png", 768, 512}, {"mstn_set_leaf.png", 400, 512},
    {"mstn_set_flame.png", 400, 384}, {"mstn_set_golem.png", 560, 512}, {"mstn_set_wise.png", 560, 512},
    {"mstn_set_time.png", 560, 512}, {"spirit.png", 128, 128},
    {"mstn_face.png", 1000, 640}, {"mstn_face_motion.png", 800, 320},
  };
  for (const auto& m : minimums) {
    const sf::Image& image = picture(m.file);
    EXPECT_GE(image.getSize().x, m.w) << m.file;
    EXPECT_GE(image.getSize().y, m.h) << m.file;
  }
}

TEST_F(Sheets, EveryWalkingAndActionFrameHoldsADrawing)
{
  for (const Kind& k : kinds) {
    const sf::Image& image = picture(k.file);
    // Stops the test before any pixel is read beyond the sheet; an expectation would let the loops
    // run on.
    ASSERT_TRUE(fits(image, loopRegion(k))) << k.name;
    for (int facing = 0; facing < 4; facing++) {
      for (int n = 0; n < k.loopFrames; n++)
        EXPECT_GE(solidPixels(image, {k.loopX + 32 * n, k.loopY + 32 * facing, 32, 32}), 60)
            << k.name << " loop frame " << n << " facing " << facing;
      if (k.actionFrames > 0) {
        ASSERT_TRUE(fits(image, actionRegion(k))) << k.name;
      }
      for (int n = 0; n < k.actionFrames; n++)
        EXPECT_GE(solidPixels(image, {k.actionX + 40 * n, k.actionY + 32 * facing, 40, 32}), 60)
            << k.name << " action frame " << n << " facing " << facing;
    }
  }
}

// Compares the first walking frame only. Rows at +32 and +64 are left and right, and x is matched
// with 31 - x; rows at +0 and +96 are down and up.
TEST_F(Sheets, FacingsAreDrawnApart)
{
  // Left and Right are mirror images, Down and Up are not the same picture.
  for (const Kind& k : kinds) {
    const sf::Image& image = picture(k.file);
    int mirrored = 0, downUpDiffer = 0;
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        sf::Color left = image.getPixel(k.loopX + x, k.loopY + 32 + y);
        sf::Color right = image.getPixel(k.loopX + 31 - x, k.loopY + 64 + y);
        if (left == right) mirrored++;
        if (image.getPixel(k.loopX + x, k.loopY + y) != image.getPixel(k.loopX + x, k.loopY + 96 + y)) downUpDiffer++;
      }
    // All 1024 pixels must match in all four channels, so even the hidden colour of transparent
    // pixels has to be mirrored.
    EXPECT_EQ(mirrored, 32 * 32) << k.name;
    EXPECT_GT(downUpDiffer, 8) << k.name;
  }
}

TEST_F(Sheets, FramesOfDifferentKindsNeverOverlap)
{
  // Walking and action frames are a kind's own; flash frames are shared and lie on nobody's
  // frames (the spirit's flash frames are its walking frames themselves).
  for (const Kind& a : kinds)
    for (const Kind& b : kinds) {
      // Coordinates can only be compared within one sheet.
      if (std::string(a.file) != b.file) continue;
      std::vector<Rect> own = {loopRegion(a)};
      if (a.actionFrames) own.push_back(actionRegion(a));
      std::vector<Rect> other;
      // Set against itself, a kind is checked only against its flash frames; its walking frames
      // would otherwise be reported as overlapping themselves.
      if (&a != &b) {
        other.push_back(loopRegion(b));
        if (b.actionFrames) other.push_back(actionRegion(b));
      }
      // When the flash position equals the walking position there is no separate flash area, and
      // adding it would report a kind as overlapping itself.
      if (b.flashX != b.loopX || b.flashY != b.loopY) other.push_back(flashRegion(b));
      for (const Rect& r : own)
        for (const Rect& o : other)
          EXPECT_FALSE(overlaps(r, o)) << a.name << " overlaps frames of " << b.name;
    }
}

// Gathers the areas of all kinds that share a sheet first, since a pixel is stray only if it
// belongs to none of them.
TEST_F(Sheets, NothingIsDrawnOutsideTheFrames)
{
  // A drawing that slipped out of its frame would be cut off in play or bleed into a neighbour.
  std::map<std::string, std::vector<Rect>> regions;
  for (const Kind& k : kinds) {
    auto& list = regions[k.file];
    list.push_back(loopRegion(k));
    list.push_back(flashRegion(k));
    if (k.actionFrames) list.push_back(actionRegion(k));
  }
  for (const auto& [file, list] : regions) {
    const sf::Image& image = picture(file);
    int stray = 0;
    for (int y = 0; y < int(image.getSize().y); y++)
      for (int x = 0; x < int(image.getSize().x); x++) {
        // Only full transparency is exempt. A faint edge pixel with alpha 1 outside the frames
        // counts as stray, unlike in solidPixels.
        if (image.getPixel(x, y).a == 0) continue;
        bool inside = false;
        // The pixel is treated as a 1x1 rectangle, so the same edge rule decides here as between
        // frames.
        for (const Rect& r : list) inside = inside || overlaps(r, {x, y, 1, 1});
        if (!inside) stray++;
      }
    EXPECT_EQ(stray, 0) << file;
  }
}

TEST_F(Sheets, FlashFramesAreTheWhiteOutlineOfTheKindsThatFlash)
{
  // The hero and the companions flash when healed.
  for (const char* name : {"dovov", "エンゼルアイ", "魔道ゼリー", "ゴーストフレア"}) {
    const Kind* k = nullptr;
    // Compared as std::string, because comparing two char pointers would compare addresses and not
    // the names.
    for (const Kind& candidate : kinds)
      if (std::string(candidate.name) == name) k = &candidate;
    ASSERT_NE(k, nullptr);
    const sf::Image& image = picture(k->file);
    int wrong = 0, white = 0;
    for (int y = 0; y < 128; y++)
      for (int x = 0; x < 32 * k->loopFrames; x++) {
        sf::Color flash = image.getPixel(k->flashX + x, k->flashY + y);
        sf::Color walk = image.getPixel(k->loopX + x, k->loopY + y);
        // The flash frame is laid over the walking frame pixel for pixel: equal alpha everywhere,
        // and pure white wherever anything shows.
        if (flash.a != walk.a) wrong++;
        if (flash.a > 0 && (flash.r != 255 || flash.g != 255 || flash.b != 255)) wrong++;
        if (flash.a > 0) white++;
      }
    EXPECT_EQ(wrong, 0) << name;
    // An empty pair of areas would have no wrong pixels, so a minimum of white is asked for too:
    // 60 for each facing of each frame, or 960 for a kind with 4 frames.
    EXPECT_GT(white, 60 * 4 * k->loopFrames) << name;
  }
}

TEST_F(Sheets, EveryPortraitCellInUseHoldsAFace)
{
  // Cells are numbered row by row, five to a row. Cell 17 is column 2 of row 3, so it starts at x
  // 400, y 480.
  auto cell = [](int c) { return Rect{c % 5 * 200, c / 5 * 160, 200, 160}; };
  const sf::Image& faces = picture("mstn_face.png");
  const sf::Image& motions = picture("mstn_face_motion.png");
  for (const Kind& k : kinds) {
    ASSERT_TRUE(fits(faces, cell(k.faces[0]))) << k.name;
    EXPECT_GE(solidPixels(faces, cell(k.faces[0])), 6000) << k.name << " cell " << k.faces[0];
    // Both expression numbers are checked even when they are 0, so cell 0 of the second sheet must
    // hold a face as well.
    for (int e = 1; e < 3; e++) {
      ASSERT_TRUE(fits(motions, cell(k.faces[e]))) << k.name;
      EXPECT_GE(solidPixels(motions, cell(k.faces[e])), 6000) << k.name << " expression " << e;
    }
    // Faces stand free over the field: the cell's top corners stay clear.
    Rect r = cell(k.faces[0]);
    EXPECT_EQ(faces.getPixel(r.x, r.y).a, 0) << k.name;
    // 199 is the last column of a cell 200 wide; 200 would already be the neighbour's.
    EXPECT_EQ(faces.getPixel(r.x + 199, r.y).a, 0) << k.name;
  }
}

TEST_F(Sheets, SecondExpressionsDifferFromTheEverydayFace)
{
  const sf::Image& faces = picture("mstn_face.png");
  const sf::Image& motions = picture("mstn_face_motion.png");
  for (const Kind& k : kinds) {
    // Rows with a 0 here are left out of the comparison.
    if (k.faces[1] == 0) continue;
    int c0 = k.faces[0], c1 = k.faces[1], changed = 0;
    for (int y = 0; y < 160; y++)
      for (int x = 0; x < 200; x++) {
        // The two cells usually lie at different places: for faces 5 and 8 the everyday face
        // starts at (0, 160) and the expression at (600, 160) of its own sheet.
        sf::Color a = faces.getPixel(c0 % 5 * 200 + x, c0 / 5 * 160 + y);
        sf::Color b = motions.getPixel(c1 % 5 * 200 + x, c1 / 5 * 160 + y);
        // Adds up the differences of all four channels, so slight shading noise up to a total of
        // 60 does not count as a change.
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) > 60) changed++;
      }
    EXPECT_GT(changed, 400) << k.name;
  }
}

TEST_F(Sheets, NoTwoPortraitsAreTheSamePicture)
{
  const sf::Image& faces = picture("mstn_face.png");
  // The first portrait numbers in the table run from 0 to 17 without a gap. Starting c1 at c0 + 1
  // compares each pair once, 153 in all.
  for (int c0 = 0; c0 < 18; c0++)
    for (int c1 = c0 + 1; c1 < 18; c1++) {
      int changed = 0;
      // Every second pixel in both directions is enough and keeps the many pairs quick: 8000
      // samples per pair, of which more than 300 must differ.
      for (int y = 0; y < 160; y += 2)
        for (int x = 0; x < 200; x += 2) {
          sf::Color a = faces.getPixel(c0 % 5 * 200 + x, c0 / 5 * 160 + y);
          sf::Color b = faces.getPixel(c1 % 5 * 200 + x, c1 / 5 * 160 + y);
          if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) > 60) changed++;
        }
      EXPECT_GT(changed, 300) << "cells " << c0 << " and " << c1;
    }
}

} // namespace

namespace {

// Channel means from 0 to 255. The zero defaults matter: an area without solid pixels keeps them
// and reads as black.
struct MeanColour {
  double r = 0, g = 0, b = 0;
  double lightness() const { return (r + g + b) / 3; }
};

// The mean colour of the solid pixels of a rectangle.
MeanColour meanColour(const sf::Image& image, Rect rect)
{
  MeanColour m;
  int n = 0;
  for (int y = rect.y; y < rect.y + rect.h; y++)
    for (int x = rect.x; x < rect.x + rect.w; x++) {
      sf::Color c = image.getPixel(x, y);
      // Leaves the empty part of a frame out, as its stored colour would pull the mean away from
      // what the player sees.
      if (c.a < 128) continue;
      m.r += c.r;
      m.g += c.g;
      m.b += c.b;
      n++;
    }
  // Skipped when nothing was solid, which avoids dividing by zero.
  if (n > 0) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

// Sum of the three channel differences: 0 for equal colours, 765 between black and white.
double colourDistance(const MeanColour& a, const MeanColour& b)
{
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// An unknown name marks the test as failed and still returns the first row, because the function
// must return a valid reference.
const Kind& kindNamed(const std::string& name)
{
  for (const Kind& k : kinds)
    if (name == k.name) return k;
  ADD_FAILURE() << name;
  return kinds[0];
}

} // namespace

TEST_F(Sheets, BossesStandApartFromTheirGroundAndTheirMinions)
{
  // Averages all walking frames in all four facings, so a single pose does not decide the outcome.
  auto mean = [&](const char* name) {
    const Kind& k = kindNamed(name);
    return meanColour(picture(k.file), loopRegion(k));
  };
  // The forest bosses stand on the dark forest floor (the lone cell of terrain 6 in the tile
  // sheet) among leaves and magma slimes.
  MeanColour floor = meanColour(picture("TileSet.png"), {384, 0, 32, 32});
  for (const char* boss : {"泥像", "苔ゴーレム"}) {
    // Adds the boss's name to any failure inside the loop, where the messages name only the floor
    // or the minion.
    SCOPED_TRACE(boss);
    MeanColour m = mean(boss);
    EXPECT_GT(m.lightness(), floor.lightness() + 60) << "lost against the forest floor";
    for (const char* minion : {"リーフ", "弾力マグマ"}) EXPECT_GT(colourDistance(m, mean(minion)), 90) << minion;
  }
  // The last boss is not drawn like the spirits it summons.
  // The last boss is not drawn like the spirits it summons: another colour and a bigger build.
  EXPECT_GT(colourDistance(mean("ゴーストフレア"), mean("人魂")), 50);
  const Kind& ghost = kindNamed("ゴーストフレア");
  const Kind& spirit = kindNamed("人魂");
  // Solid pixels per walking frame, summed over the four facings. The division is needed because
  // the kinds have 2 and 4 frames; raw totals would count the spirit twice as heavily.
  double ghostSize = solidPixels(picture(ghost.file), loopRegion(ghost)) / double(ghost.loopFrames);
  double spiritSize = solidPixels(picture(spirit.file), loopRegion(spirit)) / double(spirit.loopFrames);
  EXPECT_GT(ghostSize, spiritSize * 1.8);
}

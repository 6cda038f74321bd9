// The character and portrait sheets as the game reads them from Graphic.dat: every frame the
// graphics table points at holds a drawing, nothing strays outside the frames, the flash frames
// are the white outline of their kind, and every portrait cell in use holds a face.
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "assets/pack.h"
#include "support/harness.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Kind {
  std::string name;
  std::string file;
  int loopX, loopY, loopFrames;
  int actionX, actionY, actionFrames;
  int flashX, flashY;
  int faces[3];
  bool flashes;  // its walking frames, whitened, are the flash frames at its flash origin
};

struct SheetSize {
  std::string file;
  unsigned w, h;
};

// The frame layout of every sheet, as data/sprites/sheets.txt gives it to the drawings' generator.
struct Layout {
  std::vector<SheetSize> sheets;
  std::vector<Kind> kinds;
};

Layout readLayout(const std::string& path)
{
  Layout layout;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string what;
    if (!(words >> what) || what[0] == '#') continue;
    if (what == "sheet") {
      SheetSize s;
      words >> s.file >> s.w >> s.h;
      layout.sheets.push_back(s);
      continue;
    }
    Kind k{};
    std::string drawing, flashes;
    words >> k.name >> drawing >> k.loopX >> k.loopY >> k.loopFrames >> k.actionX >> k.actionY >>
        k.actionFrames >> k.flashX >> k.flashY >> k.faces[0] >> k.faces[1] >> k.faces[2];
    EXPECT_TRUE(words) << line;
    k.flashes = (words >> flashes) && flashes == "flashes";
    k.file = layout.sheets.empty() ? "" : layout.sheets.back().file;
    layout.kinds.push_back(k);
  }
  return layout;
}

const Layout& layout()
{
  static const Layout read = readLayout(YK_SOURCE_DIR "/data/sprites/sheets.txt");
  return read;
}

const std::vector<Kind>& kinds() { return layout().kinds; }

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

TEST_F(Sheets, AreAtLeastTheSizesTheFramesNeed)
{
  std::vector<SheetSize> minimums = layout().sheets;
  minimums.push_back({"mstn_face.png", 1000, 640});
  minimums.push_back({"mstn_face_motion.png", 800, 320});
  ASSERT_EQ(minimums.size(), 10u);
  for (const auto& m : minimums) {
    const sf::Image& image = picture(m.file);
    EXPECT_GE(image.getSize().x, m.w) << m.file;
    EXPECT_GE(image.getSize().y, m.h) << m.file;
  }
}

TEST(GraphicsTable, PutsEveryKindWhereItsSheetIsDrawn)
{
  // The game's own table and the layout the sheets are drawn from must not drift apart.
  registerTextureList();
  defineCharGraphicsTable();
  ASSERT_EQ(kinds().size(), 29u);
  EXPECT_EQ(charGraphicsMap.size(), kinds().size());
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(charGraphicsMap.count(k.name), 1u);
    const CharGraphics& g = charGraphicsMap.at(k.name);
    const sf::Sprite* sheet = nullptr;
    for (int i = 0; i < textureListCount; i++)
      if (k.file == textureList[i].fileName) sheet = textureList[i].sprite;
    ASSERT_NE(sheet, nullptr) << k.file;
    EXPECT_EQ(g.sheet, sheet);
    EXPECT_EQ(g.loopX, k.loopX);
    EXPECT_EQ(g.loopY, k.loopY);
    EXPECT_EQ(g.loopFrames, k.loopFrames);
    EXPECT_EQ(g.actionX, k.actionX);
    EXPECT_EQ(g.actionY, k.actionY);
    EXPECT_EQ(g.actionFrames, k.actionFrames);
    EXPECT_EQ(g.flashX, k.flashX);
    EXPECT_EQ(g.flashY, k.flashY);
    for (int e = 0; e < 3; e++) EXPECT_EQ(g.faceCells[e], k.faces[e]) << "expression " << e;
  }
}

TEST_F(Sheets, EveryWalkingAndActionFrameHoldsADrawing)
{
  for (const Kind& k : kinds()) {
    const sf::Image& image = picture(k.file);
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

TEST_F(Sheets, FacingsAreDrawnApart)
{
  // Left and Right are mirror images, Down and Up are not the same picture.
  for (const Kind& k : kinds()) {
    const sf::Image& image = picture(k.file);
    int mirrored = 0, downUpDiffer = 0;
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        sf::Color left = image.getPixel(k.loopX + x, k.loopY + 32 + y);
        sf::Color right = image.getPixel(k.loopX + 31 - x, k.loopY + 64 + y);
        if (left == right) mirrored++;
        if (image.getPixel(k.loopX + x, k.loopY + y) != image.getPixel(k.loopX + x, k.loopY + 96 + y)) downUpDiffer++;
      }
    EXPECT_EQ(mirrored, 32 * 32) << k.name;
    EXPECT_GT(downUpDiffer, 8) << k.name;
  }
}

TEST_F(Sheets, FramesOfDifferentKindsNeverOverlap)
{
  // Walking and action frames are a kind's own; flash frames are shared and lie on nobody's
  // frames (the spirit's flash frames are its walking frames themselves).
  for (const Kind& a : kinds())
    for (const Kind& b : kinds()) {
      if (a.file != b.file) continue;
      std::vector<Rect> own = {loopRegion(a)};
      if (a.actionFrames) own.push_back(actionRegion(a));
      std::vector<Rect> other;
      if (&a != &b) {
        other.push_back(loopRegion(b));
        if (b.actionFrames) other.push_back(actionRegion(b));
      }
      if (b.flashX != b.loopX || b.flashY != b.loopY) other.push_back(flashRegion(b));
      for (const Rect& r : own)
        for (const Rect& o : other)
          EXPECT_FALSE(overlaps(r, o)) << a.name << " overlaps frames of " << b.name;
    }
}

TEST_F(Sheets, NothingIsDrawnOutsideTheFrames)
{
  // A drawing that slipped out of its frame would be cut off in play or bleed into a neighbour.
  std::map<std::string, std::vector<Rect>> regions;
  for (const Kind& k : kinds()) {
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
        if (image.getPixel(x, y).a == 0) continue;
        bool inside = false;
        for (const Rect& r : list) inside = inside || overlaps(r, {x, y, 1, 1});
        if (!inside) stray++;
      }
    EXPECT_EQ(stray, 0) << file;
  }
}

TEST_F(Sheets, FlashFramesAreTheWhiteOutlineOfTheKindsThatFlash)
{
  // The hero and the companions flash when healed, the bosses when hit.
  int flashing = 0;
  for (const Kind& flasher : kinds()) {
    if (!flasher.flashes) continue;
    const Kind* k = &flasher;
    const std::string& name = k->name;
    flashing++;
    const sf::Image& image = picture(k->file);
    int wrong = 0, white = 0;
    for (int y = 0; y < 128; y++)
      for (int x = 0; x < 32 * k->loopFrames; x++) {
        sf::Color flash = image.getPixel(k->flashX + x, k->flashY + y);
        sf::Color walk = image.getPixel(k->loopX + x, k->loopY + y);
        if (flash.a != walk.a) wrong++;
        if (flash.a > 0 && (flash.r != 255 || flash.g != 255 || flash.b != 255)) wrong++;
        if (flash.a > 0) white++;
      }
    EXPECT_EQ(wrong, 0) << name;
    EXPECT_GT(white, 60 * 4 * k->loopFrames) << name;
  }
  EXPECT_GE(flashing, 4);
  // Every other kind's flash frames are those of a kind that flashes on its sheet, or its own
  // walking frames (the spirit).
  for (const Kind& k : kinds()) {
    bool shown = k.flashX == k.loopX && k.flashY == k.loopY;
    for (const Kind& f : kinds())
      shown = shown || (f.flashes && f.file == k.file && f.flashX == k.flashX && f.flashY == k.flashY);
    EXPECT_TRUE(shown) << k.name;
  }
}

TEST_F(Sheets, EveryPortraitCellInUseHoldsAFace)
{
  auto cell = [](int c) { return Rect{c % 5 * 200, c / 5 * 160, 200, 160}; };
  const sf::Image& faces = picture("mstn_face.png");
  const sf::Image& motions = picture("mstn_face_motion.png");
  for (const Kind& k : kinds()) {
    ASSERT_TRUE(fits(faces, cell(k.faces[0]))) << k.name;
    EXPECT_GE(solidPixels(faces, cell(k.faces[0])), 6000) << k.name << " cell " << k.faces[0];
    for (int e = 1; e < 3; e++) {
      ASSERT_TRUE(fits(motions, cell(k.faces[e]))) << k.name;
      EXPECT_GE(solidPixels(motions, cell(k.faces[e])), 6000) << k.name << " expression " << e;
    }
    // Faces stand free over the field: the cell's top corners stay clear.
    Rect r = cell(k.faces[0]);
    EXPECT_EQ(faces.getPixel(r.x, r.y).a, 0) << k.name;
    EXPECT_EQ(faces.getPixel(r.x + 199, r.y).a, 0) << k.name;
  }
}

TEST_F(Sheets, SecondExpressionsDifferFromTheEverydayFace)
{
  const sf::Image& faces = picture("mstn_face.png");
  const sf::Image& motions = picture("mstn_face_motion.png");
  for (const Kind& k : kinds()) {
    if (k.faces[1] == 0) continue;
    int c0 = k.faces[0], c1 = k.faces[1], changed = 0;
    for (int y = 0; y < 160; y++)
      for (int x = 0; x < 200; x++) {
        sf::Color a = faces.getPixel(c0 % 5 * 200 + x, c0 / 5 * 160 + y);
        sf::Color b = motions.getPixel(c1 % 5 * 200 + x, c1 / 5 * 160 + y);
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

const Kind& kindNamed(const std::string& name)
{
  for (const Kind& k : kinds())
    if (name == k.name) return k;
  ADD_FAILURE() << name;
  return kinds()[0];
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

TEST_F(Sheets, BossesFillTheirFramesAndOutgrowTheirSheetsMinions)
{
  // A boss is told from the crowd by its build: it fills its 32x32 frame and stands broader
  // than every other kind drawn on its sheet.
  auto extent = [&](const Kind& k, int facing) {
    const sf::Image& image = picture(k.file);
    int left = 32, right = -1, top = 32, bottom = -1;
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++)
        if (image.getPixel(k.loopX + x, k.loopY + 32 * facing + y).a >= 128) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return std::pair<int, int>(right - left + 1, bottom - top + 1);
  };
  const std::vector<std::string> bosses = {"泥像", "苔ゴーレム", "ストップ", "ゴーストフレア"};
  for (const std::string& name : bosses) {
    SCOPED_TRACE(name);
    const Kind& boss = kindNamed(name);
    auto [w, h] = extent(boss, 0);
    EXPECT_GE(w, 26);
    EXPECT_GE(h, 26);
    double size = solidPixels(picture(boss.file), loopRegion(boss)) / double(boss.loopFrames);
    for (const Kind& other : kinds()) {
      if (other.file != boss.file || std::find(bosses.begin(), bosses.end(), other.name) != bosses.end()) continue;
      auto [ow, oh] = extent(other, 0);
      EXPECT_GT(w, ow) << other.name;
      if (boss.name != "泥像" && boss.name != "苔ゴーレム") continue;
      double otherSize = solidPixels(picture(other.file), loopRegion(other)) / double(other.loopFrames);
      EXPECT_GT(size, otherSize * 1.3) << other.name;
    }
  }
}

TEST_F(Sheets, FacesAtTheLeftSecondaryPlaceLeaveThePartysMagicPlatesClear)
{
  // A face at 左中サブ is drawn with its cell's corner at (70, 80) while it talks, and scaled by
  // 0.7 about the cell's middle at (170, 160) while idle; the companions' magic plates of the
  // status display reach to about (140, 152). The part of the cell under them stays clear for
  // every kind the scenes stand there.
  std::set<std::string> standing;
  for (const auto& entry : std::filesystem::directory_iterator(YK_SOURCE_DIR "/src/content")) {
    if (entry.path().filename().string().rfind("script_", 0) != 0) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::regex place("FACES? : ([^ ]+) : 左中サブ\"");
    while (std::getline(in, line))
      for (std::sregex_iterator m(line.begin(), line.end(), place), end; m != end; ++m) standing.insert((*m)[1]);
  }
  ASSERT_TRUE(standing.count("エンゼルアイ"));
  const sf::Image& faces = picture("mstn_face.png");
  const sf::Image& motions = picture("mstn_face_motion.png");
  for (const std::string& name : standing) {
    const Kind& k = kindNamed(name);
    for (int e = 0; e < 3; e++) {
      if (e > 0 && k.faces[e] == 0) continue;
      const sf::Image& sheet = e == 0 ? faces : motions;
      int c = k.faces[e], covering = 0;
      for (int y = 0; y < 72; y++)
        for (int x = 0; x < 70; x++)
          if (sheet.getPixel(c % 5 * 200 + x, c / 5 * 160 + y).a >= 32) covering++;
      EXPECT_EQ(covering, 0) << name << " expression " << e;
    }
  }
}

// The pictures of Graphic.dat as the game reads them: every one decodes at the size its drawing
// code assumes, is clear where it lies over the scene and solid where a panel needs it.
#include "assets/pack.h"
#include "support/harness.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <string>

namespace {

// Reads one entry of the built Graphic.dat and decodes it; fails the test when it cannot.
bool loadPicture(const std::string& name, sf::Image& image)
{
  TempGameDir dir;
  if (!readPackIndex(graphicPack, "Graphic.dat")) {
    ADD_FAILURE() << "Graphic.dat cannot be read";
    return false;
  }
  if (!packHasEntry(graphicPack, name.c_str())) {
    ADD_FAILURE() << name << " is not in Graphic.dat";
    return false;
  }
  std::vector<char> bytes = readPackEntryBytes(graphicPack, name.c_str());
  if (bytes.empty() || !image.loadFromMemory(bytes.data(), bytes.size())) {
    ADD_FAILURE() << name << " does not decode";
    return false;
  }
  return true;
}

int alphaAt(const sf::Image& image, unsigned x, unsigned y) { return image.getPixel(x, y).a; }

int lightness(sf::Color c) { return (int(c.r) + int(c.g) + int(c.b)) / 3; }

// Sum of alpha over a rectangle, weighted by brightness for pictures that glow.
double coverageIn(const sf::Image& image, unsigned x0, unsigned y0, unsigned x1, unsigned y1)
{
  double sum = 0;
  for (unsigned y = y0; y < y1; y++)
    for (unsigned x = x0; x < x1; x++) sum += image.getPixel(x, y).a;
  return sum;
}

struct PictureCase {
  const char* name;
  unsigned width, height;
  bool clearCorners;   // lies over the scene: its four corners must let it show through
};

const PictureCase pictureCases[] = {
  {"bg_title.jpg",        640, 480, false},
  {"bg_transition.jpg",   640, 480, false},
  {"bg_forest.png",       400, 400, false},
  {"bg_cave.png",         640, 480, false},
  {"bg_ruin.png",         432, 416, false},
  {"window.png",          640, 640, true},
  {"window_talk.png",     480, 480, true},
  {"window_magic.png",    120,  24, true},
  {"part_attack.png",      40,  40, true},
  {"part_heal.png",        40,  40, true},
  {"part_ice.png",         40,  40, true},
  {"part_time.png",       320, 320, true},
  {"part_wind.png",        60,  40, true},
  {"part_flame.png",       96,  96, true},
  {"part_ball_hit.png",    40,  50, true},
  {"part_warp.png",        30, 100, true},
  {"part_wise_attack.png", 160, 160, true},
  {"part_spirit.png",     160, 160, true},
  {"item_hp.png",          32,  32, true},
  {"item_mp.png",          32,  32, true},
  {"item_mp_max.png",      32,  32, true},
  {"ball_slime.png",       32,  32, true},
  {"ball_fire.png",        32,  32, true},
  {"ball_golem_a.png",     32,  32, true},
  {"ball_golem_b.png",     32,  32, true},
  {"ball_lazer.png",       32,  32, true},
  {"virtual_cursor.png",  120, 120, true},
  {"page_cursor.png",      80,  80, true},
  {"select_circle.png",   128, 128, true},
  {"icon_hp.png",          50,  50, true},
  {"icon_mp.png",          50,  50, true},
  {"mob_cursor.png",       50,  50, true},
  {"ice_box.png",          50,  50, true},
  {"object_warp.png",      48,  48, true},
  {"object_ice.png",       48,  50, true},
  {"object_ice_big.png",   96, 100, true},
  {"ending1.png",         400, 400, false},
  {"ending2.png",         400, 400, false},
  {"ending3.png",         400, 400, false},
  {"ending_frame.jpg",    440, 440, false},
  {"ending_logo.png",     400, 180, true},
  {"icon.png",             32,  32, false},
};

class Picture : public testing::TestWithParam<PictureCase> {};

std::string caseName(const testing::TestParamInfo<PictureCase>& info)
{
  std::string n = info.param.name;
  for (char& c : n)
    if (c == '.') c = '_';
  return n;
}

} // namespace

TEST_P(Picture, DecodesAtItsSizeAndShowsSomething)
{
  const PictureCase& p = GetParam();
  sf::Image image;
  ASSERT_TRUE(loadPicture(p.name, image));
  EXPECT_EQ(image.getSize().x, p.width);
  EXPECT_EQ(image.getSize().y, p.height);
  ASSERT_EQ(image.getSize(), sf::Vector2u(p.width, p.height));
  EXPECT_GT(coverageIn(image, 0, 0, p.width, p.height), 255.0 * p.width * p.height * 0.01) << "nearly empty";
  if (p.clearCorners) {
    EXPECT_EQ(alphaAt(image, 0, 0), 0);
    EXPECT_EQ(alphaAt(image, p.width - 1, 0), 0);
    EXPECT_EQ(alphaAt(image, 0, p.height - 1), 0);
    EXPECT_EQ(alphaAt(image, p.width - 1, p.height - 1), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(GraphicPack, Picture, testing::ValuesIn(pictureCases), caseName);

TEST(WindowSkin, BorderIsUniformAlongEveryEdgeAndTheInteriorOpaque)
{
  sf::Image skin;
  ASSERT_TRUE(loadPicture("window.png", skin));
  // panels cut their edges anywhere along the rows and columns of the border
  for (unsigned d = 0; d < 4; d++)
    for (unsigned i = 4; i < 636; i++) {
      ASSERT_EQ(skin.getPixel(i, d), skin.getPixel(320, d)) << "top row " << d << " at " << i;
      ASSERT_EQ(skin.getPixel(i, 639 - d), skin.getPixel(320, d)) << "bottom row " << d << " at " << i;
      ASSERT_EQ(skin.getPixel(d, i), skin.getPixel(320, d)) << "left column " << d << " at " << i;
      ASSERT_EQ(skin.getPixel(639 - d, i), skin.getPixel(320, d)) << "right column " << d << " at " << i;
      ASSERT_EQ(skin.getPixel(d, i).a, 255);
    }
  // a selected panel's frame lies under it: any translucency would tint the whole panel
  for (unsigned y = 4; y < 636; y++)
    for (unsigned x = 4; x < 636; x++) ASSERT_EQ(skin.getPixel(x, y).a, 255) << x << "," << y;
  // a light interior under dark text, a darker rim round it
  EXPECT_GT(lightness(skin.getPixel(10, 10)), 220);
  EXPECT_GT(lightness(skin.getPixel(600, 600)), 200);
  EXPECT_LT(lightness(skin.getPixel(320, 0)), 120);
}

TEST(WindowSkin, CornersAreRoundedInAllFour)
{
  sf::Image skin;
  ASSERT_TRUE(loadPicture("window.png", skin));
  const unsigned corners[4][2] = {{0, 0}, {639, 0}, {0, 639}, {639, 639}};
  for (auto& c : corners) {
    EXPECT_EQ(alphaAt(skin, c[0], c[1]), 0);
    unsigned inX = c[0] == 0 ? 3 : 636, inY = c[1] == 0 ? 3 : 636;
    EXPECT_EQ(alphaAt(skin, inX, inY), 255);   // the rounding stays inside the 4-pixel border
  }
}

TEST(MessageWindow, EachFrameIsDarkAndSolidBehindItsText)
{
  sf::Image talk;
  ASSERT_TRUE(loadPicture("window_talk.png", talk));
  for (unsigned frame = 0; frame < 3; frame++) {
    unsigned top = frame * 160;
    // white text of four lines runs over x 48..447, y 34..146 of each frame
    for (unsigned y = top + 34; y < top + 146; y += 4)
      for (unsigned x = 48; x < 448; x += 4) {
        sf::Color c = talk.getPixel(x, y);
        ASSERT_GE(c.a, 200) << frame << ": " << x << "," << y;
        ASSERT_LT(lightness(c), 110) << frame << ": " << x << "," << y;
      }
    EXPECT_EQ(alphaAt(talk, 0, top), 0);
    EXPECT_EQ(alphaAt(talk, 479, top + 159), 0);
  }
  // the two face windows point up toward their speaker, the system window at nobody
  EXPECT_GT(alphaAt(talk, 140, 6), 128);
  EXPECT_EQ(alphaAt(talk, 340, 6), 0);
  EXPECT_GT(alphaAt(talk, 340, 166), 128);
  EXPECT_EQ(alphaAt(talk, 140, 166), 0);
  EXPECT_EQ(alphaAt(talk, 140, 326), 0);
  EXPECT_EQ(alphaAt(talk, 340, 326), 0);
}

TEST(GaugeIcons, HalvesTileIntoARowOfIcons)
{
  for (const char* name : {"icon_hp.png", "icon_mp.png"}) {
    SCOPED_TRACE(name);
    sf::Image icon;
    ASSERT_TRUE(loadPicture(name, icon));
    ASSERT_EQ(icon.getSize(), sf::Vector2u(50, 50));
    // segment i is the left half for even i and the right half for odd i: across the cut in
    // the middle the picture runs on, and where two icons meet their edges match
    int middleJump = 0, edgeJump = 0;
    for (unsigned y = 0; y < 50; y++) {
      middleJump = std::max(middleJump, std::abs(alphaAt(icon, 24, y) - alphaAt(icon, 25, y)));
      edgeJump = std::max(edgeJump, std::abs(alphaAt(icon, 0, y) - alphaAt(icon, 49, y)));
    }
    EXPECT_LT(middleJump, 64);
    EXPECT_LT(edgeJump, 24);
    // both halves carry about as much of the icon, so every segment reads as a filled step
    double left = coverageIn(icon, 0, 0, 25, 50), right = coverageIn(icon, 25, 0, 50, 50);
    EXPECT_GT(left, 255.0 * 25 * 50 * 0.4);
    EXPECT_NEAR(left / right, 1.0, 0.08);
  }
}

TEST(TitlePicture, CarriesTheTitleLettering)
{
  sf::Image title;
  ASSERT_TRUE(loadPicture("bg_title.jpg", title));
  // the lettering is white on the night sky; the same band of sky below it holds only stars
  auto whiteIn = [&](unsigned y0, unsigned y1) {
    int count = 0;
    for (unsigned y = y0; y < y1; y++)
      for (unsigned x = 120; x < 520; x++) {
        sf::Color c = title.getPixel(x, y);
        if (c.r > 220 && c.g > 220 && c.b > 220) count++;
      }
    return count;
  };
  int lettering = whiteIn(70, 140), sky = whiteIn(160, 230);
  EXPECT_GT(lettering, 3000);
  EXPECT_GT(lettering, 8 * sky + 1);
  // and the picture is a scene, not a flat colour: dark sky above, bright snow below
  EXPECT_LT(lightness(title.getPixel(20, 20)), 70);
  EXPECT_GT(lightness(title.getPixel(320, 420)), 150);
}

TEST(TitlePicture, HoldsNoLetteringWhereTheFileSelectStands)
{
  // The picture lies under the file select, the option screen and the delete screens too, so
  // its only lettering is the title block at the top; the hint to press confirm is drawn by the
  // waiting title itself. Every text of the drawing must end above the slots' second row.
  std::ifstream in(std::string(YK_SOURCE_DIR) + "/data/pictures/svg/bg_title.svg");
  ASSERT_TRUE(in.is_open());
  std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int texts = 0;
  for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
    texts++;
    size_t end = svg.find('>', at);
    std::string tag = svg.substr(at, end - at);
    size_t y = tag.find(" y=\"");
    ASSERT_NE(y, std::string::npos) << tag;
    double baseline = std::atof(tag.c_str() + y + 4);
    EXPECT_LT(baseline, 160.0) << "lettering at y " << baseline << " shows through the file select: " << tag;
  }
  EXPECT_GE(texts, 1) << "the title itself is lettered into the picture";
  // and the foot of the built picture, where the hint is drawn, is the scene's snow and path
  sf::Image title;
  ASSERT_TRUE(loadPicture("bg_title.jpg", title));
  int dark = 0;
  for (unsigned y = 446; y < 474; y++)
    for (unsigned x = 200; x < 440; x++) dark += lightness(title.getPixel(x, y)) < 90;
  EXPECT_LT(dark, 40) << "dark strokes of lettering at the picture's foot";
}

TEST(Overlays, CaveDarknessHasAClearMiddle)
{
  sf::Image cave;
  ASSERT_TRUE(loadPicture("bg_cave.png", cave));
  // Drawn twice enlarged round the hero: one tile is 16 pixels of the picture.
  EXPECT_LT(alphaAt(cave, 320, 240), 10);
  EXPECT_LT(alphaAt(cave, 320 + 64, 240), 20);      // four tiles out: still lit
  EXPECT_LT(alphaAt(cave, 320, 240 + 80), 50);      // five tiles out: the rim of the light
  for (auto [x, y] : {std::pair{0u, 0u}, {639u, 0u}, {0u, 479u}, {639u, 479u}})
    EXPECT_GT(alphaAt(cave, x, y), 200) << x << "," << y;
  // darker with every step out from the hero
  EXPECT_LT(alphaAt(cave, 380, 240), alphaAt(cave, 420, 240));
  EXPECT_LT(alphaAt(cave, 420, 240), alphaAt(cave, 460, 240));
  EXPECT_LT(alphaAt(cave, 460, 240), alphaAt(cave, 520, 240));
}

// With the hero in the middle of the screen its edges are ten tiles away to the sides and
// seven and a half above and below: a foe standing there must still show through the gloom.
TEST(Overlays, CaveDarknessLeavesAFoeAtTheScreensEdgeVisible)
{
  sf::Image cave;
  ASSERT_TRUE(loadPicture("bg_cave.png", cave));
  for (auto [x, y] : {std::pair{320u + 160u, 240u}, {320u - 160u, 240u}, {320u, 240u - 120u}, {320u, 240u + 120u}}) {
    EXPECT_LT(alphaAt(cave, x, y), 190) << x << "," << y;
    EXPECT_GT(alphaAt(cave, x, y), 90) << x << "," << y << ": the cave must stay gloomy";
  }
}

TEST(Overlays, ForestAndRuinsLeaveTheFieldVisible)
{
  for (const char* name : {"bg_forest.png", "bg_ruin.png"}) {
    SCOPED_TRACE(name);
    sf::Image overlay;
    ASSERT_TRUE(loadPicture(name, overlay));
    sf::Vector2u size = overlay.getSize();
    int most = 0;
    for (unsigned y = 0; y < size.y; y++)
      for (unsigned x = 0; x < size.x; x++) most = std::max(most, alphaAt(overlay, x, y));
    double mean = coverageIn(overlay, 0, 0, size.x, size.y) / (double(size.x) * size.y);
    EXPECT_LT(most, 160);
    EXPECT_LT(mean, 80.0);
    EXPECT_GT(mean, 10.0);
  }
}

TEST(Overlays, RuinLightIsFaintAndNotTheBlueOfTheSpirits)
{
  // Drawn twice over every foe of the ruins: at most a quarter opaque, so even both copies at
  // full strength leave what lies under them plain; and sea green, since pale blue is the colour
  // of the spirits, the last boss and the ice.
  sf::Image ruin;
  ASSERT_TRUE(loadPicture("bg_ruin.png", ruin));
  sf::Vector2u size = ruin.getSize();
  int most = 0;
  double green = 0, blue = 0;
  for (unsigned y = 0; y < size.y; y++)
    for (unsigned x = 0; x < size.x; x++) {
      sf::Color c = ruin.getPixel(x, y);
      most = std::max(most, int(c.a));
      green += c.g * c.a;
      blue += c.b * c.a;
    }
  EXPECT_LE(most, 64);
  EXPECT_GT(green, blue * 1.1);
}

TEST(Overlays, ForestSunIsWarmLight)
{
  // Where the canopy lets the sun through, the overlay is a warm yellow light, not a grey.
  sf::Image forest;
  ASSERT_TRUE(loadPicture("bg_forest.png", forest));
  int sunny = 0, warm = 0;
  for (unsigned y = 0; y < forest.getSize().y; y++)
    for (unsigned x = 0; x < forest.getSize().x; x++) {
      sf::Color c = forest.getPixel(x, y);
      if (c.a < 40 || lightness(c) < 150) continue;
      sunny++;
      warm += c.r > c.b + 100 && c.g > c.b + 80;
    }
  EXPECT_GT(sunny, 400) << "the forest shade has pools of sun";
  EXPECT_EQ(warm, sunny);
}

TEST(Overlays, ForestSunFadesWithoutSteps)
{
  // Every texel of the forest shade is a 4-pixel block on screen, unsmoothed: a pool of sun
  // whose light changed much from one texel to the next would show its rim as a staircase.
  // Laid over a mid-green floor, two neighbouring texels in or round a pool differ by only a
  // few levels.
  sf::Image forest;
  ASSERT_TRUE(loadPicture("bg_forest.png", forest));
  const sf::Color floor(72, 128, 56);
  auto seen = [&](unsigned x, unsigned y) {
    sf::Color c = forest.getPixel(x, y);
    auto over = [&](int src, int dst) { return (src * c.a + dst * (255 - c.a)) / 255.0; };
    return (over(c.r, floor.r) + over(c.g, floor.g) + over(c.b, floor.b)) / 3;
  };
  auto sunny = [&](unsigned x, unsigned y) {
    sf::Color c = forest.getPixel(x, y);
    return c.a > 8 && c.r > c.b + 60;
  };
  double steepest = 0;
  int rims = 0;
  for (unsigned y = 0; y + 1 < forest.getSize().y; y++)
    for (unsigned x = 0; x + 1 < forest.getSize().x; x++) {
      if (!sunny(x, y) && !sunny(x + 1, y) && !sunny(x, y + 1)) continue;
      rims++;
      steepest = std::max({steepest, std::fabs(seen(x, y) - seen(x + 1, y)), std::fabs(seen(x, y) - seen(x, y + 1))});
    }
  std::printf("forest sun: %d texels in or round the pools, steepest step %.1f levels\n", rims, steepest);
  EXPECT_GT(rims, 400);
  EXPECT_LE(steepest, 6.0);
}

struct HeavierSide {
  const char* name;
  const char* why;
  bool vertical;       // compares top against bottom instead of left against right
  bool secondHeavier;  // the right (or bottom) half holds more
};

const HeavierSide heavierSides[] = {
  {"ball_lazer.png",    "turned to its heading, the bolt must point along +x", false, true},
  {"part_wind.png",     "moved along its rotation, the gust leads on the right", false, true},
  {"part_ball_hit.png", "a drop flying along +x has its head on the right", false, true},
  {"part_flame.png",    "the pillar rises from its base at the origin's row", true, true},
  {"object_ice.png",    "the block stands on the floor of its cell", true, true},
};

class Orientation : public testing::TestWithParam<HeavierSide> {};

TEST_P(Orientation, ShapeFacesTheWayItIsDrawn)
{
  const HeavierSide& h = GetParam();
  sf::Image image;
  ASSERT_TRUE(loadPicture(h.name, image));
  sf::Vector2u s = image.getSize();
  double first = h.vertical ? coverageIn(image, 0, 0, s.x, s.y / 2) : coverageIn(image, 0, 0, s.x / 2, s.y);
  double second = h.vertical ? coverageIn(image, 0, s.y / 2, s.x, s.y) : coverageIn(image, s.x / 2, 0, s.x, s.y);
  if (h.secondHeavier) EXPECT_GT(second, first * 1.1) << h.why;
  else EXPECT_GT(first, second * 1.1) << h.why;
}

INSTANTIATE_TEST_SUITE_P(GraphicPack, Orientation, testing::ValuesIn(heavierSides),
                         [](const testing::TestParamInfo<HeavierSide>& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == '.') c = '_';
                           return n;
                         });

TEST(Markers, RingsAreOpenAndArrowsPointTheirWay)
{
  sf::Image ring;
  ASSERT_TRUE(loadPicture("select_circle.png", ring));
  // Shown at half size centred on a difficulty word of 21-pixel letters that is wider than the
  // marker itself, it frames the word from above and below: the whole band of the letters
  // (11 screen pixels either side of the centre, and a margin) is clear from edge to edge.
  for (unsigned y = 34; y < 94; y++)
    for (unsigned x = 0; x < 128; x++) ASSERT_EQ(alphaAt(ring, x, y), 0) << x << "," << y;
  EXPECT_GT(alphaAt(ring, 36, 14), 200);    // the arc over the word
  EXPECT_GT(alphaAt(ring, 36, 114), 200);   // and the one under it
  EXPECT_GT(alphaAt(ring, 12, 26), 100);    // reaching out to either side
  EXPECT_GT(alphaAt(ring, 116, 102), 100);
  sf::Image arrow;
  ASSERT_TRUE(loadPicture("page_cursor.png", arrow));
  // drawn unturned for the next page on the right and half turned for the one on the left
  EXPECT_GT(alphaAt(arrow, 58, 40), 220);
  EXPECT_LT(alphaAt(arrow, 21, 40), 160);
  sf::Image box;
  ASSERT_TRUE(loadPicture("ice_box.png", box));
  // the frozen creature must show through the middle of its ice
  int middle = alphaAt(box, 20, 30);
  EXPECT_GT(middle, 40);
  EXPECT_LT(middle, 200);
}

TEST(Particles, EveryPictureIsLightWhereATintApplies)
{
  // particles are tinted by their templates, so they are drawn near white where they are solid
  for (const char* name : {"part_attack.png", "part_flame.png", "part_spirit.png", "part_warp.png"}) {
    SCOPED_TRACE(name);
    sf::Image part;
    ASSERT_TRUE(loadPicture(name, part));
    sf::Vector2u s = part.getSize();
    double weighted = 0, alpha = 0;
    for (unsigned y = 0; y < s.y; y++)
      for (unsigned x = 0; x < s.x; x++) {
        sf::Color c = part.getPixel(x, y);
        weighted += double(lightness(c)) * c.a;
        alpha += c.a;
      }
    ASSERT_GT(alpha, 0.0);
    EXPECT_GT(weighted / alpha, 180.0);
  }
}

/*
 * Builds small maps, point tables and pass tables in memory, packs them into a temporary game
 * directory and reads them back through readMapFile, readMapPoints and loadMapPass. The loaders
 * put their results into globals such as mapCells, mapWidth, namedPoints and mapPass, so the
 * checks look there. That state outlives a single load, which is what the refusal tests rely on:
 * they load something good first and then see whether a bad entry disturbed it. Within a test the
 * pack has to be installed before anything is read from it.
 */
#include "field/mapfixture.h"
#include "field/map.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// A 4 x 3 map whose cells say where they are, with a few points and rectangles.
FixtureMap sampleMap()
{
  FixtureMap map(4, 3);
  // The tile number tells the two axes apart: cell (1, 2) holds 12 and cell (2, 1) holds 21, so a
  // reader that swaps x and y is noticed. The largest value, 32 at (3, 2), fits the int8_t.
  for (int32_t x = 0; x < 4; x++)
    for (int32_t y = 0; y < 3; y++) map.at(x, y) = groundCell(tileLayer(2, static_cast<int8_t>(x * 10 + y)));
  map.at(1, 2).layers[1] = tileLayer(3, 99);
  // This replaces ground tile 30 with an auto tile, so the loop that checks the plain ground has
  // to skip cell (3, 0).
  map.at(3, 0).layers[0] = autoLayer(17, 1, 2, 33, 1023);
  map.at(2, 1).layers[2] = tileLayer(4, 127);
  return map;
}

// The four numbers are x, y, x2 and y2. The fractions of "heal" are exact in binary, so the test
// can compare them with ==.
std::vector<FixturePoint> samplePoints()
{
  return {
    {"op_1", {3, 2, 0, 0}},
    {"gate_s", {0, 2, 3, 2}},
    {"heal", {1.5f, 0.25f, 0, 0}},
  };
}

} // namespace

TEST(MapFiles, FixtureMapGivesItsCellsPointsAndPassability)
{
  TempGameDir dir(false);
  FixturePass pass;
  // The marks belong to tiles that sampleMap places: 99 of tileset 3 at (1, 2), 127 of tileset 4
  // at (2, 1), and ground tile 21, also at (2, 1).
  pass.kind(3, 99, PassBlocked);
  pass.kind(4, 127, PassOverhead);
  pass.edge(2, 21, EdgeLeft, false);
  ASSERT_TRUE(installDataPack({{"MapPass.dat", pass.bytes},
                               {"Sample.map", mapBytes(sampleMap())},
                               {"Sample.ev", pointBytes(samplePoints())}}));
  ASSERT_TRUE(loadMapPass());
  ASSERT_TRUE(readMapFile("Sample.map"));
  ASSERT_TRUE(readMapPoints("Sample.ev"));

  EXPECT_EQ(mapWidth, 4);
  EXPECT_EQ(mapHeight, 3);
  // The fixture's header bytes count up from 0, so a header read from the wrong offset differs at
  // once.
  for (int i = 0; i < mapHeaderBytes; i++) EXPECT_EQ(mapHeader[i], i);
  for (int32_t x = 0; x < 4; x++)
    for (int32_t y = 0; y < 3; y++) {
      if (x == 3 && y == 0) continue;
      EXPECT_EQ(mapCells[x][y].layers[0].tileset, 2);
      EXPECT_EQ(mapCells[x][y].layers[0].tile, x * 10 + y) << x << "," << y;
    }
  const CellLayer& water = mapCells[3][0].layers[0];
  EXPECT_EQ(water.tileset, 0);
  EXPECT_EQ(water.tile, 17);
  EXPECT_EQ(water.quarter[0], 1);
  EXPECT_EQ(water.quarter[2], 33);
  EXPECT_EQ(water.quarter[3], 1023);
  EXPECT_EQ(mapCells[1][2].layers[1].tile, 99);
  // A layer on which nothing was placed reads back as tileset -1, the mark of an empty layer.
  EXPECT_EQ(mapCells[1][1].layers[1].tileset, -1);

  EXPECT_EQ(namedPoints.size(), 3u);
  NamedPoint gate = namedPoint("gate_s");
  EXPECT_EQ(gate.x, 0);
  EXPECT_EQ(gate.y, 2);
  EXPECT_EQ(gate.x2, 3);
  EXPECT_EQ(gate.y2, 2);
  EXPECT_EQ(namedPoint("heal").x, 1.5f);
  EXPECT_EQ(namedPoint("heal").y, 0.25f);

  EXPECT_TRUE(isTileBlocked(mapCells[1][2].layers[1], false));
  // Overhead is a kind of its own: such a tile can be walked under and must not count as blocked.
  EXPECT_FALSE(isTileBlocked(mapCells[2][1].layers[2], false));
  EXPECT_EQ(passKindOf(mapCells[2][1].layers[2]), PassOverhead);
  EXPECT_FALSE(edgeOpen(mapCells[2][1].layers[0], EdgeLeft));
  // Closing the left edge must leave the other edge of the same tile open.
  EXPECT_TRUE(edgeOpen(mapCells[2][1].layers[0], EdgeRight));
}

TEST(MapFiles, MissingPointNameIsZerosAndIsRemembered)
{
  // The table is shared by the whole program, so it is emptied first; the single entry counted at
  // the end is then the one the lookup itself inserted.
  namedPoints.clear();
  NamedPoint p = namedPoint("nowhere");
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.x2, 0);
  EXPECT_EQ(p.y2, 0);
  EXPECT_EQ(namedPoints.count("nowhere"), 1u);
}

// The header size and the cells present are separate fields, so that a row can describe a header
// that disagrees with its data.
struct BrokenMapCase {
  const char* what;
  int32_t width, height;          // as written in the header
  int32_t cellsW, cellsH;         // cells actually present
  int32_t cutBytes;               // bytes removed from the end
  CellLayer layer;                // put on layer 1 of cell (0, 0)
  bool loads;
};

// The test framework prints a parameter through this operator, so a failure shows the case's
// description instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const BrokenMapCase& c) { return out << c.what; }

class BrokenMaps : public ::testing::TestWithParam<BrokenMapCase> {};

TEST_P(BrokenMaps, AreRefusedAndTheMapInPlayStays)
{
  const BrokenMapCase& c = GetParam();
  TempGameDir dir(false);
  FixtureMap good(2, 2);
  good.at(1, 1) = groundCell(tileLayer(1, 5));
  FixtureMap bad(c.cellsW, c.cellsH);
  // Some rows have no cells at all, and then there is no cell (0, 0) to write to.
  if (!bad.cells.empty()) bad.at(0, 0).layers[1] = c.layer;
  std::vector<char> badBytes = mapBytes(bad, c.width, c.height);
  badBytes.resize(badBytes.size() - size_t(c.cutBytes));
  ASSERT_TRUE(installDataPack({{"Good.map", mapBytes(good)}, {"Bad.map", badBytes}}));
  ASSERT_TRUE(readMapFile("Good.map"));

  EXPECT_EQ(readMapFile("Bad.map"), c.loads) << c.what;
  if (c.loads) {
    EXPECT_EQ(mapWidth, c.width);
    EXPECT_EQ(mapHeight, c.height);
    EXPECT_EQ(mapCells[0][0].layers[1].tileset, c.layer.tileset);
    EXPECT_EQ(mapCells[0][0].layers[1].tile, c.layer.tile);
  } else {
    EXPECT_EQ(mapWidth, 2);
    EXPECT_EQ(mapHeight, 2);
    EXPECT_EQ(mapCells[1][1].layers[0].tileset, 1);
    EXPECT_EQ(mapCells[1][1].layers[0].tile, 5);
    // The bad map would have put its layer here. Finding it still empty shows that the refused map
    // was not partly copied before the refusal.
    EXPECT_EQ(mapCells[0][0].layers[1].tileset, -1);
  }
}

// The rows sit close to the limits: a side of 51 is refused and 50 x 50 loads; tile 127 loads and
// tile -1 does not, unless the layer is empty, where even -7 is accepted. Data left over after the
// needed cells does no harm, as 3 x 3 cells behind a 2 x 2 header show.
INSTANTIATE_TEST_SUITE_P(MapFiles, BrokenMaps, ::testing::Values(
  BrokenMapCase{"width 51", 51, 1, 51, 1, 0, tileLayer(2, 1), false},
  BrokenMapCase{"height 0", 3, 0, 3, 0, 0, tileLayer(2, 1), false},
  BrokenMapCase{"width -1", -1, 3, 0, 0, 0, tileLayer(2, 1), false},
  BrokenMapCase{"width 71", 71, 71, 1, 1, 0, tileLayer(2, 1), false},
  BrokenMapCase{"one byte short", 3, 3, 3, 3, 1, tileLayer(2, 1), false},
  BrokenMapCase{"header cut", 3, 3, 0, 0, 20, tileLayer(2, 1), false},
  BrokenMapCase{"tileset 5", 1, 1, 1, 1, 0, tileLayer(5, 1), false},
  BrokenMapCase{"tileset -2", 1, 1, 1, 1, 0, tileLayer(-2, 1), false},
  BrokenMapCase{"tile -1", 1, 1, 1, 1, 0, tileLayer(3, -1), false},
  BrokenMapCase{"tile 127", 1, 1, 1, 1, 0, tileLayer(4, 127), true},
  BrokenMapCase{"empty layer with any tile", 1, 1, 1, 1, 0, CellLayer{-1, -7, {0, 0, 0, 0}}, true},
  BrokenMapCase{"50 x 50", 50, 50, 50, 50, 0, tileLayer(1, 41), true},
  BrokenMapCase{"longer than needed", 2, 2, 3, 3, 0, tileLayer(1, 2), true}
));

TEST(MapFiles, MapPassOfOtherSizesFillsOnlyTheTable)
{
  for (size_t size : {size_t(7000), size_t(100)}) {
    TempGameDir dir(false);
    std::vector<char> bytes(size);
    // The pattern runs 1, 2, 3 and contains no zero, so a byte that was read cannot be mistaken
    // for one that was cleared.
    for (size_t i = 0; i < size; i++) bytes[i] = static_cast<char>(i % 3 + 1);
    ASSERT_TRUE(installDataPack({{"MapPass.dat", bytes}, {"After.dat", std::vector<char>(64, 'z')}}));
    // A fill that is neither zero nor part of the pattern proves that the load writes the whole
    // table. With 100 bytes, entries 100 to 6399 must become 0; with 7000, the last 600 bytes are
    // dropped.
    std::memset(mapPass, 0x55, sizeof mapPass);
    ASSERT_TRUE(loadMapPass());
    size_t filled = size < 6400 ? size : 6400;
    for (size_t i = 0; i < 6400; i++)
      ASSERT_EQ(mapPass[i], i < filled ? i % 3 + 1 : 0) << "size " << size << " byte " << i;
  }
}

TEST(MapFiles, PointCountBeyondTheEntryReadsOnlyTheRecordsPresent)
{
  TempGameDir dir(false);
  std::vector<FixturePoint> two = {{"a", {1, 2, 3, 4}}, {"b", {5, 6, 7, 8}}};
  // The entry after it would be read as three more points if the count were trusted.
  std::vector<FixturePoint> more = {{"x", {9, 9, 9, 9}}, {"y", {9, 9, 9, 9}}, {"z", {9, 9, 9, 9}}};
  std::vector<char> after = pointBytes(more);
  // Removing the two count bytes makes this entry begin directly with a record, so it would
  // continue the previous table without a gap.
  after.erase(after.begin(), after.begin() + 2);
  ASSERT_TRUE(installDataPack({{"Five.ev", pointBytes(two, 5)}, {"Next.ev", after}}));
  ASSERT_TRUE(readMapPoints("Five.ev"));
  EXPECT_EQ(namedPoints.size(), 2u);
  EXPECT_EQ(namedPoints.count("a"), 1u);
  EXPECT_EQ(namedPoints["b"].y2, 8);
  EXPECT_EQ(namedPoints.count("x"), 0u);
}

TEST(MapFiles, PointsOffTheMapOrNotNumbersAreRefusedAndNamed)
{
  TempGameDir dir(false);
  const float inf = INFINITY;
  // The two accepted points must stay in front, because the loop below treats everything from
  // index 2 on as refused. In "corner_past" the first corner is fine, but y2 = 3 lies past the
  // last row, 2, and the whole rectangle goes.
  std::vector<FixturePoint> points = {
    {"op_1", {3, 2, 0, 0}},            // the last cell of a 4 x 3 map
    {"whole", {0, 0, 3.9f, 2.9f}},     // a rectangle over every cell
    {"far", {1e10f, 1, 0, 0}},
    {"not_a_number", {NAN, 1, 0, 0}},
    {"endless", {1, inf, 0, 0}},
    {"left_of_it", {-0.5f, 1, 0, 0}},
    {"one_past", {4, 0, 0, 0}},
    {"corner_past", {0, 0, 1, 3}},
  };
  ASSERT_TRUE(installDataPack({{"Tiny.map", mapBytes(FixtureMap(4, 3))}, {"Tiny.ev", pointBytes(points)},
                               {"Loose.ev", pointBytes({{"inside_any", {45, 49.5f, 0, 0}}, {"beyond_any", {50, 1, 0, 0}}})}}));
  ASSERT_TRUE(readMapFile("Tiny.map"));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(readMapPoints("Tiny.ev"));
  // The captured text has to be fetched before another capture can start.
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(namedPoints.size(), 2u);
  EXPECT_EQ(namedPoints.count("op_1"), 1u);
  EXPECT_EQ(namedPoints.count("whole"), 1u);
  for (size_t i = 2; i < points.size(); i++) {
    EXPECT_EQ(namedPoints.count(points[i].name), 0u) << points[i].name;
    EXPECT_NE(err.find("\"Tiny.ev\": point \"" + points[i].name + "\""), std::string::npos) << err;
  }
  EXPECT_EQ(err.find("op_1"), std::string::npos);

  // A table without its map is held to the widest map any file may hold.
  testing::internal::CaptureStderr();
  // The 4 x 3 map is still loaded, yet (45, 49.5) is accepted, so its size is not applied to this
  // table. Columns end at 49, which makes x = 50 the first one refused.
  EXPECT_TRUE(readMapPoints("Loose.ev"));
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(namedPoints.count("inside_any"), 1u);
  EXPECT_EQ(namedPoints.count("beyond_any"), 0u);
  EXPECT_NE(err.find("beyond_any"), std::string::npos);
}

TEST(MapFiles, NegativePointCountEmptiesThePoints)
{
  TempGameDir dir(false);
  ASSERT_TRUE(installDataPack({{"Neg.ev", pointBytes({{"a", {1, 2, 3, 4}}}, -3)}}));
  // An old entry is needed to show that the table is cleared; the load still counts as a success.
  namedPoints["old"] = {1, 1, 1, 1};
  EXPECT_TRUE(readMapPoints("Neg.ev"));
  EXPECT_TRUE(namedPoints.empty());
}

TEST(MapFiles, TwentyByteNameIsTakenWholeAndLaterRecordsWin)
{
  TempGameDir dir(false);
  std::string longName = "abcdefghijklmnopqrst";
  ASSERT_EQ(longName.size(), 20u);
  ASSERT_TRUE(installDataPack({{"Names.ev", pointBytes({{longName, {1, 1, 0, 0}},
                                                          {"twice", {2, 2, 0, 0}},
                                                          {"twice", {7, 8, 0, 0}}})}}));
  ASSERT_TRUE(readMapPoints("Names.ev"));
  // Three records give two names, because the second "twice" replaces the first and leaves (7, 8).
  EXPECT_EQ(namedPoints.size(), 2u);
  ASSERT_EQ(namedPoints.count(longName), 1u);
  EXPECT_EQ(namedPoints.begin()->first.size(), 20u);
  EXPECT_EQ(namedPoints["twice"].x, 7);
  EXPECT_EQ(namedPoints["twice"].y, 8);
}

TEST(MapFiles, NamesAreStoredScrambledWithThePointKey)
{
  std::vector<char> bytes = pointBytes({{"op_1", {0, 0, 0, 0}}});
  // A record starts after the two count bytes, and its name follows the 16 bytes of four floats.
  // The byte after the four letters is zero, and zero XOR the key is the key itself.
  EXPECT_EQ(static_cast<uint8_t>(bytes[2 + 16]), uint8_t('o' ^ pointNameKey));
  EXPECT_EQ(static_cast<uint8_t>(bytes[2 + 16 + 4]), pointNameKey);
}

TEST(MapFiles, WithoutADataPackTheLoadedMapAndPointsStay)
{
  TempGameDir dir(false);
  ASSERT_TRUE(installDataPack({{"A.map", mapBytes(FixtureMap(3, 3))}, {"A.ev", pointBytes({{"p", {1, 2, 0, 0}}})}}));
  ASSERT_TRUE(readMapFile("A.map"));
  ASSERT_TRUE(readMapPoints("A.ev"));
  // An empty index stands for having no pack. Both loads must fail before they touch the map and
  // points loaded above.
  dataPack = PackIndex{};
  EXPECT_FALSE(readMapFile("A.map"));
  EXPECT_FALSE(readMapPoints("A.ev"));
  EXPECT_EQ(mapWidth, 3);
  EXPECT_EQ(namedPoints.count("p"), 1u);
}

TEST(MapFiles, WaterWalkersCrossOnlyTheWaterOfTilesetOne)
{
  FixturePass pass;
  // Every tile tried is blocked in each tileset, so a passable result can come from the water rule
  // alone.
  for (int32_t set = 0; set <= 4; set++)
    for (int32_t tile : {41, 85, 86, 87, 40}) pass.kind(set, tile, PassBlocked);
  installPass(pass);
  for (int32_t set = 0; set <= 4; set++) {
    for (int32_t tile : {41, 85, 86, 87, 40}) {
      CellLayer layer = tileLayer(static_cast<int8_t>(set), static_cast<int8_t>(tile));
      // Tile 40 is the counterexample inside tileset 1, and the other tilesets are the
      // counterexamples for the water numbers: 41 is crossable in set 1 but not in set 2.
      bool crossable = set == 1 && tile != 40;
      EXPECT_EQ(isTileBlocked(layer, true), !crossable) << set << "/" << tile;
      EXPECT_TRUE(isTileBlocked(layer, false)) << set << "/" << tile;
    }
  }
  EXPECT_FALSE(isTileBlocked(tileLayer(1, 42), false));
}

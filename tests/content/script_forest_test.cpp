// The forest's scripts: their size, their messages, the points they name, and two scenes run
// through the real frame loop.
#include "content/scripts.h"
#include "common/helpers.h"
#include "events/entities.h"
#include "field/fieldscene.h"

#include "content/scriptcheck.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ForestScript {
  const char* map;
  int32_t mapId;
  void (*build)();
  int32_t labels, lines, messages;
};

const ForestScript forestScripts[] = {
  {"Forest1_1", Forest1_1, buildScriptForest1_1, 5, 50, 11},
  {"Forest1_2", Forest1_2, buildScriptForest1_2, 2, 10, 0},
  {"Forest2_1", Forest2_1, buildScriptForest2_1, 2, 10, 0},
  {"Forest2_2", Forest2_2, buildScriptForest2_2, 4, 20, 0},
  {"Forest2_3", Forest2_3, buildScriptForest2_3, 2, 10, 0},
  {"Forest2_4", Forest2_4, buildScriptForest2_4, 2, 29, 13},
  {"Forest3_1", Forest3_1, buildScriptForest3_1, 6, 69, 17},
  {"Forest3_2", Forest3_2, buildScriptForest3_2, 12, 188, 55},
};

std::ostream& operator<<(std::ostream& out, const ForestScript& s) { return out << s.map; }

// The stored lines of one builder, built into the main context.
std::vector<std::string> buildLines(const ForestScript& s)
{
  buildInto(s.build);
  return builtLines();
}

class ForestScriptShape : public ::testing::TestWithParam<ForestScript> {};

TEST_P(ForestScriptShape, HoldsTheLabelsLinesAndMessagesOfItsTable)
{
  const ForestScript& s = GetParam();
  std::vector<std::string> lines = buildLines(s);
  int messages = 0;
  for (const std::string& line : lines) messages += !line.empty() && line[0] == '>';
  EXPECT_EQ(mainScript.labelCount, s.labels);
  EXPECT_EQ(static_cast<int32_t>(lines.size()), s.lines);
  EXPECT_EQ(messages, s.messages);
  EXPECT_EQ(lines.front()[0], '*');
}

// Every message has a speaker whose face the event set (or the system window), one to four text
// lines that fit the window and hold no blank the parse would stop at.
TEST_P(ForestScriptShape, MessagesFitTheWindowAndComeFromFacesOnScreen)
{
  std::vector<std::string> lines = buildLines(GetParam());
  std::set<std::string> faces;
  for (const std::string& line : lines) {
    if (line[0] == '*') faces.clear();
    if (line.rfind("SETFACE : ", 0) == 0) faces.insert(commandFields(line)[1]);
    if (line[0] != '>') continue;
    std::vector<std::string> parts = messageParts(line);
    ASSERT_GE(parts.size(), 2u) << line;
    EXPECT_LE(parts.size(), 5u) << line;
    if (parts[0] != "システム") {
      EXPECT_EQ(faces.count(parts[0]), 1u) << line;
    }
    for (size_t i = 1; i < parts.size(); i++) {
      EXPECT_FALSE(parts[i].empty()) << line;
      EXPECT_EQ(parts[i].find(' '), std::string::npos) << line;
      EXPECT_LE(displayWidth(parts[i]), 38) << parts[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forest, ForestScriptShape, ::testing::ValuesIn(forestScripts));

// Each exit leads to its map, entry point and facing.
TEST(ForestScript, ExitsLeadWhereTheForestPathsGo)
{
  const struct { int32_t map; const char* label; const char* mapLine; const char* dirLine; } exits[] = {
    {Forest1_1, "外へ移動", "MAP : 2 : start_in", "DIR : 仲間全員 : D"},
    {Forest1_1, "東へ移動", "MAP : 14 : start_w", "DIR : 仲間全員 : R"},
    {Forest1_1, "北へ移動", "MAP : 15 : start_s", "DIR : 仲間全員 : U"},
    {Forest1_1, "ワープ", "MAP : 19 : start_warp", "DIR : 仲間全員 : D"},
    {Forest1_2, "西へ移動", "MAP : 13 : start_e", "DIR : 仲間全員 : L"},
    {Forest1_2, "北へ移動", "MAP : 16 : start_s", "DIR : 仲間全員 : U"},
    {Forest2_1, "東へ移動", "MAP : 16 : start_w", "DIR : 仲間全員 : R"},
    {Forest2_1, "南へ移動", "MAP : 13 : start_n", "DIR : 仲間全員 : D"},
    {Forest2_2, "東へ移動", "MAP : 17 : start_w", "DIR : 仲間全員 : R"},
    {Forest2_2, "西へ移動", "MAP : 15 : start_e", "DIR : 仲間全員 : L"},
    {Forest2_2, "南へ移動", "MAP : 14 : start_n", "DIR : 仲間全員 : D"},
    {Forest2_2, "北へ移動", "MAP : 19 : start_s", "DIR : 仲間全員 : U"},
    {Forest2_3, "東へ移動", "MAP : 18 : start_w", "DIR : 仲間全員 : R"},
    {Forest2_3, "西へ移動", "MAP : 16 : start_e", "DIR : 仲間全員 : L"},
    {Forest2_4, "西へ移動", "MAP : 17 : start_e", "DIR : 仲間全員 : L"},
    {Forest3_1, "東へ移動", "MAP : 20 : start_w", "DIR : 仲間全員 : R"},
    {Forest3_1, "南へ移動", "MAP : 16 : start_n", "DIR : 仲間全員 : D"},
    {Forest3_1, "ワープ", "MAP : 13 : start_warp", "DIR : 仲間全員 : D"},
    {Forest3_2, "西へ移動", "MAP : 19 : start_e", "DIR : 仲間全員 : L"},
  };
  for (const auto& e : exits) {
    const ForestScript& s = forestScripts[e.map - Forest1_1];
    buildLines(s);
    ASSERT_EQ(mainScript.labelIndex.count(e.label), 1u) << s.map << " " << e.label;
    int32_t label = mainScript.labelIndex.at(e.label);
    int32_t first = mainScript.labelStart[label];
    int32_t length = mainScript.labelLength[label];
    ASSERT_GE(length, 4) << s.map << " " << e.label;
    const std::string* body = mainScript.lines + first;
    EXPECT_EQ(body[length - 1], "FADEIN") << s.map << " " << e.label;
    EXPECT_EQ(body[length - 2], e.dirLine) << s.map << " " << e.label;
    EXPECT_EQ(body[length - 3], e.mapLine) << s.map << " " << e.label;
    EXPECT_EQ(body[std::string(e.label) == "ワープ" ? 1 : 0], "FADEOUT") << s.map << " " << e.label;
  }
}

// The points the scripts name, each looked up in the point table of the built data set of the
// map it must be on.
TEST(ForestScript, EveryPointNamedIsInItsMapsPointTable)
{
  TempGameDir dir(true);
  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  std::vector<std::pair<int32_t, std::string>> wanted = pointsNamedBy(forestScripts, &ForestScript::mapId);
  EXPECT_EQ(wanted.size(), 31u);
  expectPointsInTheirMaps(wanted);
}

// Scenes through the frame loop, on forest maps of the real data set.
void forestScriptsByName(const char* mapName)
{
  for (const ForestScript& s : forestScripts)
    if (std::string(mapName) == s.map) s.build();
}

class ForestScene : public ::testing::Test {
protected:
  TempGameDir dir;
  void SetUp() override
  {
    ASSERT_TRUE(bootToTitleUndrawn());
    scriptBuilderOverride = forestScriptsByName;
    enterTownNewGame();
  }
  void TearDown() override
  {
    scriptBuilderOverride = nullptr;
    shutdownGame();
  }
  void enterForest(int32_t map, const char* point)
  {
    resetEventState();               // whatever scene the settlement started is not ours
    currentMapId = map;
    entryPointName = point;
    enterMap();
    screenFadeCounter = -1;
  }
};

// Every event the placement names on a forest map, in the story states that change what
// stands there, is a label of that map's script (an unknown name would run the first label).
TEST_F(ForestScene, EveryEventThePlacementNamesIsInTheMapsScript)
{
  const std::vector<std::vector<int32_t>> states = {
    {}, {17}, {16}, {16, 18}, {19, 23}, {19, 20, 21, 23}, {19, 20, 21, 22, 23},
    {19, 20, 21, 22, 23, 42}, {19, 20, 21, 22, 23, 42, 48, 49}, {19, 20, 21, 22, 23, 42, 48, 49, 51},
  };
  int checked = 0;
  for (const std::vector<int32_t>& state : states)
    for (const ForestScript& s : forestScripts) {
      for (int32_t f : {16, 17, 18, 19, 20, 21, 22, 23, 42, 48, 49, 51}) saveBlock.storyFlags[f] = 0;
      for (int32_t f : state) saveBlock.storyFlags[f] = 1;
      saveBlock.storyFlags[15] = 1;
      enterForest(s.mapId, "start_w");
      std::vector<std::string> names;
      for (int32_t n = 0; n < npcCount; n++) names.push_back(npcActors[n].eventName);
      for (int32_t n = 0; n < rectEventCount; n++) names.push_back(rectEvents[n].eventName);
      names.push_back(afterBossEvent);
      for (const std::string& name : names) {
        if (name.empty()) continue;
        EXPECT_EQ(mainScript.labelIndex.count(name), 1u) << s.map << " names " << name;
        checked++;
      }
    }
  EXPECT_GT(checked, 100);
}

// The wall of wood is a layer of the cells in its rectangle.
int woodCellsStanding()
{
  const NamedPoint& wood = namedPoints["wood"];
  int standing = 0;
  for (int32_t x = static_cast<int32_t>(wood.x); x <= static_cast<int32_t>(wood.x2); x++)
    for (int32_t y = static_cast<int32_t>(wood.y); y <= static_cast<int32_t>(wood.y2); y++)
      standing += mapCells[x][y].layers[1].tileset != -1;
  return standing;
}

TEST_F(ForestScene, BurningTheWallOfWoodSetsItsFlagAndClearsTheWood)
{
  saveBlock.storyFlags[16] = 1;
  enterForest(Forest3_1, "start_s");
  ASSERT_EQ(namedPoints.count("wood"), 1u);
  ASSERT_EQ(namedPoints.count("ev_wood"), 1u);
  EXPECT_GT(woodCellsStanding(), 0);

  const NamedPoint& area = namedPoints["ev_wood"];
  heroActor.x = (area.x + area.x2 + 1) / 2;
  heroActor.y = (area.y + area.y2 + 1) / 2;
  runUntil([] { return currentEventLabel != -1; }, 5);
  ASSERT_NE(currentEventLabel, -1);
  EXPECT_EQ(mainScript.lines[mainScript.labelStart[currentEventLabel] - 1], "*壁B");
  EXPECT_EQ(runEventConfirming(6000), 16);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.storyFlags[18], 1);
  EXPECT_EQ(saveBlock.storyFlags[17], 0);
  EXPECT_EQ(countSounds("炎"), 1);
  EXPECT_EQ(mainScript.tint.a, 0);
  EXPECT_EQ(woodCellsStanding(), 0);
  for (int32_t n = 0; n < rectEventCount; n++) EXPECT_NE(rectEvents[n].eventName, "壁B");
  EXPECT_EQ(currentMapId, Forest3_1);
}

// After the fight the golems stay as characters and one block of ice stands beside them.
TEST_F(ForestScene, WinningAgainstTheGolemsLeavesThemTalkingBesideOneBlockOfIce)
{
  saveBlock.storyFlags[19] = 1;
  saveBlock.storyFlags[23] = 1;
  enterForest(Forest3_2, "start_w");
  EXPECT_EQ(currentEventLabel, -1);
  startEvent("ゴーレム戦勝利");
  EXPECT_EQ(runEventConfirming(8000), 19);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.storyFlags[20], 1);
  EXPECT_EQ(saveBlock.storyFlags[21], 1);
  EXPECT_EQ(countSounds("勝利"), 1);
  EXPECT_EQ(countSounds("凍結"), 1);
  ASSERT_EQ(npcIndexByName.count("泥像"), 1u);
  ASSERT_EQ(npcIndexByName.count("苔ゴーレム"), 1u);
  EXPECT_EQ(npcActors[npcIndexByName["泥像"]].eventName, "泥像A");
  EXPECT_EQ(npcActors[npcIndexByName["苔ゴーレム"]].eventName, "苔ゴーレムA");
  int ice = 0;
  for (const Actor& item : itemActors) ice += item.active && item.kind == "NULL";
  EXPECT_EQ(ice, 1);
  EXPECT_EQ(mainScript.labelIndex.count("泥像A"), 1u);
  EXPECT_EQ(mainScript.labelIndex.count("苔ゴーレムA"), 1u);
}

// The first steps into the forest meet a 弾力マグマ; the scene walks the hero to the clearing.
TEST_F(ForestScene, TheFirstEntryIntoTheForestIntroducesTheFireThrowers)
{
  enterForest(Forest1_1, "start_out");
  ASSERT_NE(currentEventLabel, -1);
  EXPECT_EQ(mainScript.lines[mainScript.labelStart[currentEventLabel] - 1], "*森初進入");
  EXPECT_EQ(runEventConfirming(6000), 11);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.storyFlags[15], 1);
  ASSERT_EQ(namedPoints.count("ev"), 1u);
  EXPECT_NEAR(heroActor.x, namedPoints["ev"].x + 0.5f, 0.15f);
  EXPECT_NEAR(heroActor.y, namedPoints["ev"].y + 0.5f, 0.15f);
  EXPECT_EQ(mainScript.tint.a, 0);

  enterForest(Forest1_1, "start_out"); // seen once, never again
  EXPECT_EQ(currentEventLabel, -1);
}

// Going east into the golems' room marks the return only once the golems have been beaten.
TEST_F(ForestScene, GoingBackToTheGolemsRoomMarksTheReturnOnlyAfterTheFight)
{
  saveBlock.storyFlags[19] = 1;       // the golems have been met: no scene greets the party
  for (int32_t beaten : {0, 1}) {
    saveBlock.storyFlags[20] = beaten;
    saveBlock.storyFlags[22] = 0;
    enterForest(Forest3_1, "start_s");
    startEvent("東へ移動");
    runUntil([] { return currentEventLabel == -1; }, 200);
    EXPECT_EQ(currentEventLabel, -1);
    EXPECT_EQ(currentMapId, Forest3_2) << beaten;
    EXPECT_EQ(saveBlock.storyFlags[22], beaten);
    ASSERT_EQ(namedPoints.count("start_w"), 1u);
    EXPECT_EQ(heroActor.x, namedPoints["start_w"].x + 0.5f);
    EXPECT_EQ(heroActor.y, namedPoints["start_w"].y + 0.5f);
    EXPECT_EQ(heroActor.facing, FacingRight);
    EXPECT_EQ(mainScript.lines[0], "*西へ移動"); // Forest3_2's script took over
  }
}

} // namespace

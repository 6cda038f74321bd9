// The deep ruins and the last boss room: what each script stores, that its messages fit the
// window, that every point it names is on the map it names it for, and the scenes that move the
// party about (the branching way south of Ruin9, the turned-back north exit of the night walk,
// the rematch choice) run through the real frame loop.
#include "field/fieldscene.h"
#include "content/scriptcheck.h"
#include "content/scripts.h"
#include "assets/pack.h"
#include "common/helpers.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using K = sf::Keyboard;

struct BuiltScript {
  const char* map;
  int32_t mapId;
  void (*build)();
  int32_t labels;
  int32_t storedLines;
  int32_t messages;
  std::vector<std::string> labelNames;
};

const BuiltScript deepRuinScripts[] = {
  {"Ruin7", Ruin7, buildScriptRuin7, 2, 10, 0, {"南へ移動", "北へ移動"}},
  {"Ruin8", Ruin8, buildScriptRuin8, 2, 10, 0, {"南へ移動", "東へ移動"}},
  {"Ruin9", Ruin9, buildScriptRuin9, 2, 14, 0, {"西へ移動", "南へ移動"}},
  {"Ruin10", Ruin10, buildScriptRuin10, 3, 70, 21, {"北へ移動", "南へ移動", "水路イベント"}},
  {"Ruin11", Ruin11, buildScriptRuin11, 6, 213, 97,
   {"北へ移動", "ゴーストフレア戦前", "ゴーストフレア戦勝利", "ED後ゴーストフレア戦前",
    "ED後ゴーストフレア戦勝利", "ED後ゴーストフレア"}},
  {"Ruin10_b", Ruin10_b, buildScriptRuin10_b, 6, 43, 6,
   {"北へ移動", "南へ移動", "ワープ", "回復ポイント", "北へ移動禁止", "外へワープ"}},
};

// These maps' scripts by name, so the tests do not wait on the rest of the world's scripts.
void deepRuinBuilders(const char* mapName)
{
  for (const BuiltScript& script : deepRuinScripts)
    if (std::string(mapName) == script.map) script.build();
}

} // namespace

TEST(Ruins2Script, EachScriptStoresItsLabelsLinesAndMessages)
{
  for (const BuiltScript& script : deepRuinScripts) {
    SCOPED_TRACE(script.map);
    buildInto(script.build);
    EXPECT_EQ(mainScript.labelCount, script.labels);
    EXPECT_EQ(loadingLineIndex, script.storedLines);
    int32_t messages = 0;
    std::vector<std::string> labels;
    for (const std::string& line : builtLines()) {
      EXPECT_FALSE(line.empty());
      EXPECT_NE(line[0], '-');
      if (line[0] == '>') messages++;
      if (line[0] == '*') labels.push_back(line.substr(1));
    }
    EXPECT_EQ(messages, script.messages);
    EXPECT_EQ(labels, script.labelNames);
    for (int32_t i = 0; i < mainScript.labelCount; i++)
      EXPECT_EQ(mainScript.labelIndex.at(script.labelNames[i]), i);
    // Building again gives the same script: the builders keep no state between map entries.
    std::vector<std::string> first = builtLines();
    buildInto(script.build);
    EXPECT_EQ(builtLines(), first);
  }
}

TEST(Ruins2Script, EveryMessageFitsTheWindowAndEveryLineIsAKnownCommand)
{
  const std::vector<std::string> speakers = {"dovov", "エンゼルアイ", "魔道ゼリー", "ゴーストフレア",
                                             "アイ", "スライム"};
  for (const BuiltScript& script : deepRuinScripts) {
    SCOPED_TRACE(script.map);
    buildInto(script.build);
    for (const std::string& line : builtLines()) {
      SCOPED_TRACE(line);
      if (line[0] == '*') continue;
      ASSERT_NE(classifyScriptLine(line), LineNone);
      if (line[0] != '>') {
        for (const std::string& field : commandFields(line)) EXPECT_EQ(field.find(' '), std::string::npos);
        continue;
      }
      std::vector<std::string> parts = messageParts(line);
      ASSERT_GE(parts.size(), 2u);
      ASSERT_LE(parts.size(), 5u);
      EXPECT_NE(std::find(speakers.begin(), speakers.end(), parts[0]), speakers.end());
      for (size_t i = 1; i < parts.size(); i++) {
        EXPECT_FALSE(parts[i].empty());
        EXPECT_EQ(parts[i].find(' '), std::string::npos);     // the parse would stop there
        EXPECT_LE(displayWidth(parts[i]), 38);               // 19 full-width characters
      }
    }
  }
}

TEST(Ruins2Script, EveryPointAScriptNamesIsInThatMapsPointTable)
{
  TempGameDir dir;
  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  std::vector<std::pair<int32_t, std::string>> wanted = pointsNamedBy(deepRuinScripts, &BuiltScript::mapId);
  EXPECT_EQ(wanted.size(), 37u);
  expectPointsInTheirMaps(wanted);
}

namespace {

// A new game standing on one of the deep ruins, its scripts built by this file's builders.
class Ruins2Field : public ::testing::Test {
protected:
  TempGameDir dir;
  void SetUp() override
  {
    ASSERT_TRUE(bootToTitleUndrawn());
    scriptBuilderOverride = deepRuinBuilders;
  }
  void TearDown() override
  {
    scriptBuilderOverride = nullptr;
    shutdownGame();
  }
  void enterOn(int32_t mapId, const char* point, std::initializer_list<std::pair<int, int32_t>> flags = {})
  {
    startNewGame();
    resetEventState();
    for (const auto& [flag, value] : flags) saveBlock.storyFlags[flag] = value;
    currentMapId = mapId;
    entryPointName = point;
    enterMap();
    gameStartFade = -1;
    screenFadeCounter = -1;
    holdKeys({});
    runFrames(2);
  }
  // Runs the event to its end, confirming every message; the choice is answered with entry
  // `choice`. False when it did not end in time.
  bool runEventAnswering(int32_t choice = 0)
  {
    for (int i = 0; i < 3000 && currentEventLabel >= 0; i++) {
      if (mainScript.commandKind == LineMessage && mainScript.messagePhase == MessageWaitConfirm) {
        tapKeys({K::Z});
      } else if (mainScript.commandKind == LineSelect) {
        runFrames(20);
        for (int32_t k = 0; k < choice; k++) tapKeys({K::Down});
        tapKeys({K::Z});
        runFrames(1);
      } else {
        runFrames(1);
      }
    }
    return currentEventLabel < 0;
  }
  void expectHeroOn(const char* point)
  {
    const NamedPoint& at = namedPoint(point);
    EXPECT_FLOAT_EQ(heroActor.x, at.x + 0.5f);
    EXPECT_FLOAT_EQ(heroActor.y, at.y + 0.5f);
  }
};

} // namespace

TEST_F(Ruins2Field, TheWaySouthOfRuin9LeadsOntoTheBridgeOnlyOnceTheChannelWasCrossed)
{
  struct Case { int32_t flag34; int32_t arrival; int32_t labels; };
  for (Case c : {Case{0, Ruin10, 3}, Case{1, Ruin10_b, 6}}) {
    SCOPED_TRACE(c.flag34);
    enterOn(Ruin9, "start_s", {{34, c.flag34}});
    ASSERT_EQ(currentMapId, Ruin9);
    startEvent("南へ移動");
    ASSERT_EQ(mainScript.lines[mainScript.labelStart[currentEventLabel] - 1], "*南へ移動");
    ASSERT_TRUE(runEventAnswering());
    EXPECT_EQ(currentMapId, c.arrival);
    EXPECT_EQ(saveBlock.mapId, c.arrival);
    EXPECT_EQ(mainScript.labelCount, c.labels);          // the arrival map's own script took over
    expectHeroOn("start_n");
    EXPECT_EQ(heroActor.facing, FacingDown);
    EXPECT_EQ(screenFadeAlpha, 0);
    shutdownGame();
    ASSERT_TRUE(bootToTitleUndrawn());
  }
}

TEST_F(Ruins2Field, OnTheNightWalkTheNorthExitTurnsThePartyBackToTheWarp)
{
  enterOn(Ruin10_b, "start_n", {{39, 1}});
  startEvent("北へ移動禁止");
  ASSERT_TRUE(runEventAnswering());
  EXPECT_EQ(currentMapId, Ruin10_b);                   // the same map entered again
  expectHeroOn("start_warp");
  EXPECT_EQ(heroActor.facing, FacingUp);
  EXPECT_EQ(mainScript.labelCount, 6);
}

TEST_F(Ruins2Field, TheWarpOfTheBridgeRoomLeadsHomeAndOpensItsFarEnd)
{
  enterOn(Ruin10_b, "start_n");
  saveBlock.storyFlags[35] = 0;
  startEvent("ワープ");
  ASSERT_TRUE(runEventAnswering());
  EXPECT_EQ(currentMapId, Ruin1);
  EXPECT_EQ(saveBlock.storyFlags[35], 1);
  expectHeroOn("start_warp");
  EXPECT_EQ(heroActor.facing, FacingLeft);
}

TEST_F(Ruins2Field, TheRematchChoiceSetsTheBossStrength)
{
  struct Case { int32_t choice; int32_t flag55; int32_t strength; };
  for (Case c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{1, 0, 0}, Case{0, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.choice << " " << c.flag55);
    // After the ending the rematch greets the party on entry; start it by hand where no entry
    // scene has begun it.
    enterOn(Ruin11, "start_n", {{37, 1}, {42, 1}, {53, 0}, {55, c.flag55}, {56, -1}});
    if (currentEventLabel < 0) startEvent("ED後ゴーストフレア戦前");
    ASSERT_EQ(mainScript.lines[mainScript.labelStart[currentEventLabel] - 1], "*ED後ゴーストフレア戦前");
    ASSERT_TRUE(runEventAnswering(c.choice));
    EXPECT_EQ(mainScript.choiceResult, c.choice);
    EXPECT_EQ(saveBlock.storyFlags[56], c.strength);
    EXPECT_EQ(saveBlock.storyFlags[53], 1);
    EXPECT_EQ(saveBlock.storyFlags[55], 1);
    shutdownGame();
    ASSERT_TRUE(bootToTitleUndrawn());
  }
}

namespace {

// The same field with the game's own scripts, placements and entry scenes.
class Ruins2Story : public Ruins2Field {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(bootToTitleUndrawn());
    scriptBuilderOverride = nullptr;
  }
};

} // namespace

TEST_F(Ruins2Story, EnteringTheLastRoomTheFirstTimeRaisesTheBossAndStartsTheFight)
{
  enterOn(Ruin11, "start_n", {{31, 1}, {34, 1}, {37, 0}});
  ASSERT_GE(currentEventLabel, 0);
  ASSERT_EQ(mainScript.lines[mainScript.labelStart[currentEventLabel] - 1], "*ゴーストフレア戦前");
  ASSERT_TRUE(runEventAnswering());
  EXPECT_EQ(saveBlock.storyFlags[35], 1);
  EXPECT_EQ(saveBlock.storyFlags[37], 1);
  EXPECT_EQ(currentBgmName, "ラスボス戦");
}

TEST_F(Ruins2Story, AfterTheVictoryTheFlameIsTheOnlyCompanion)
{
  enterOn(Ruin11, "start_n", {{31, 1}, {34, 1}, {35, 1}, {37, 1}});
  saveBlock.memberPresent[0] = 1;
  saveBlock.memberPresent[1] = 1;
  startEvent("ゴーストフレア戦勝利");
  ASSERT_EQ(mainScript.lines[mainScript.labelStart[currentEventLabel] - 1], "*ゴーストフレア戦勝利");
  runUntil([] { return mainScript.commandKind == LineMessage; }, 200);
  ASSERT_EQ(mainScript.commandKind, LineMessage);     // the party changed while the screen was black
  EXPECT_EQ(saveBlock.memberPresent[0], 0);
  EXPECT_EQ(saveBlock.memberPresent[1], 0);
  EXPECT_EQ(saveBlock.memberPresent[2], 1);
  const NamedPoint spot = namedPoint("spirit_4");
  EXPECT_NEAR(partyActors[2].x, spot.x + 0.5f, 0.51f);
  EXPECT_NEAR(partyActors[2].y, spot.y + 0.5f, 0.51f);
  ASSERT_TRUE(runEventAnswering());
  EXPECT_EQ(saveBlock.storyFlags[38], 1);
  EXPECT_EQ(saveBlock.storyFlags[39], 1);
  EXPECT_EQ(saveBlock.memberPresent[2], 1);
  EXPECT_EQ(currentMapId, Ruin11);
}

// The first half of the ruins: what each script stores, that its messages fit the window, that
// every point it names is on the map it names it for, and the channel's two versions of Ruin4.
#include "field/fieldscene.h"
#include "content/scripts.h"
#include "common/helpers.h"
#include "common/types.h"

#include "content/scriptcheck.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// D dovov, E エンゼルアイ, Z 魔道ゼリー.
const ScriptFacts ruinScripts[] = {
  {Ruin1, buildScriptRuin1, 6, 93, 30,
   "Z1D2Z1" "D1D2E1D1D2E1E2D2E3D2E3D3D1E1D2D2" "Z1D2Z1Z2D2Z3D2E3Z2Z2D1", {}},
  {Ruin2, buildScriptRuin2, 2, 10, 0, "", {}},
  {Ruin3, buildScriptRuin3, 3, 48, 21, "Z3D2Z1Z2E1D1E3E1Z2Z3D1Z3E1E3Z2Z2E1Z3D1D3Z1", {}},
  {Ruin4, buildScriptRuin4, 4, 71, 14, "D1D2Z1Z3D1E2D1E1D2Z2Z1D2Z3D1", {}},
  {Ruin5, buildScriptRuin5, 2, 14, 0, "", {}},
  {Ruin6, buildScriptRuin6, 4, 57, 25, "Z2Z1D1D3Z1D1Z1Z2E3Z1Z2D3D2Z1Z2Z2Z2E3Z2Z2Z3D3D1Z2Z2", {}},
  {Ruin4_b, buildScriptRuin4_b, 3, 15, 0, "", {}},
};

void ruinBuilders(const char* mapName) { buildAmong(ruinScripts, mapName); }

TEST(Ruins1Script, EachBuilderStoresItsLabelsLinesAndMessages)
{
  for (const ScriptFacts& s : ruinScripts) expectLabelsLinesAndMessages(s);
}

TEST(Ruins1Script, EveryMessageHasItsSpeakerAndLinesAndFitsTheWindow)
{
  for (const ScriptFacts& s : ruinScripts) expectMessagesFromFacesThatFit(s);
}

TEST(Ruins1Script, TheLabelsThePlacementAndTheEntryScenesNameAreThere)
{
  const std::vector<std::pair<void (*)(), std::vector<std::string>>> named = {
    {buildScriptRuin1, {"北へ移動", "東へ移動", "ワープ", "エンゼルアイ合流", "ED後魔道ゼリー再加入"}},
    {buildScriptRuin2, {"南へ移動", "東へ移動"}},
    {buildScriptRuin3, {"西へ移動", "南へ移動", "魔道ゼリー加入"}},
    {buildScriptRuin4, {"西へ移動", "北へ移動", "南へ移動", "水路イベント"}},
    {buildScriptRuin4_b, {"西へ移動", "北へ移動", "南へ移動"}},
    {buildScriptRuin5, {"北へ移動", "東へ移動"}},
    {buildScriptRuin6, {"北へ移動", "西へ移動", "回復ポイント", "会話イベント"}},
  };
  for (const auto& [build, labels] : named) {
    buildInto(build);
    for (const std::string& label : labels) EXPECT_EQ(mainScript.labelIndex.count(label), 1u) << label;
  }
  // The exit area of the entrance names a label the script lacks, so the first one must lead out.
  buildInto(buildScriptRuin1);
  EXPECT_EQ(mainScript.lines[0], "*出口");
  EXPECT_EQ(mainScript.labelIndex.count("外へ移動"), 0u);
}

// A new game on the field, with no scene running, for entering the ruin maps directly.
class Ruins1Scene : public ::testing::Test {
protected:
  TempGameDir dir;
  void SetUp() override
  {
    ASSERT_TRUE(bootToTitleUndrawn());
    startNewGame();
    soundLogOn = true;
  }
  void TearDown() override
  {
    scriptBuilderOverride = nullptr;
    shutdownGame();
  }
  // Enters the map at the point as an exit from outside any event would, already faded in.
  void enterRuin(int32_t map, const char* point)
  {
    resetEventState();
    currentMapId = map;
    entryPointName = point;
    enterMap();
    gameStartFade = -1;
    screenFadeCounter = -1;
    soundLog.clear();
  }
};

// Each point a MAP, MOVE, MOVEPLUS or POS line names, on the map that is current when it runs.
TEST_F(Ruins1Scene, EveryPointTheScriptsNameIsInThatMapsPointTable)
{
  std::vector<std::pair<int32_t, std::string>> wanted = pointsNamedBy(ruinScripts, &ScriptFacts::map);
  EXPECT_EQ(wanted.size(), 36u);
  expectPointsInTheirMaps(wanted);
}

// The three ways into the channel room enter its dry or its flooded version by flag 32.
TEST_F(Ruins1Scene, TheWaysIntoTheChannelRoomFollowFlag32)
{
  struct Way { int32_t from; const char* start; const char* label; const char* point; int32_t facing; };
  const Way ways[] = {
    {Ruin1, "start_e", "東へ移動", "start_w", FacingRight},
    {Ruin3, "start_s", "南へ移動", "start_n", FacingDown},
    {Ruin5, "start_e", "北へ移動", "start_s", FacingUp},
  };
  scriptBuilderOverride = ruinBuilders;
  for (int32_t flooded = 0; flooded <= 1; flooded++) {
    for (const Way& w : ways) {
      saveBlock.storyFlags[32] = flooded;
      enterRuin(w.from, w.start);
      heroActor.facing = FacingLeft;
      ASSERT_EQ(currentEventLabel, -1);
      startEvent(w.label);
      runUntil([] { return currentEventLabel == -1; }, 200);
      const int32_t expected = flooded ? Ruin4_b : Ruin4;
      EXPECT_EQ(currentMapId, expected) << w.label << " flag " << flooded;
      EXPECT_EQ(saveBlock.mapId, expected);
      EXPECT_EQ(mainScript.lines[0], "*西へ移動");  // the new map's script took over
      const NamedPoint& p = namedPoints.at(w.point);
      EXPECT_FLOAT_EQ(heroActor.x, p.x + 0.5f) << w.label;
      EXPECT_FLOAT_EQ(heroActor.y, p.y + 0.5f) << w.label;
      EXPECT_EQ(heroActor.facing, w.facing) << w.label;
    }
  }
}

// The channel scene, confirmed through to its end: it floods the room and leaves the party there.
TEST_F(Ruins1Scene, TheChannelSceneOpensTheWaterwayAndEndsOnTheFloodedRoom)
{
  scriptBuilderOverride = ruinBuilders;
  saveBlock.storyFlags[31] = 1;
  saveBlock.memberPresent[0] = 1;
  saveBlock.memberPresent[1] = 1;
  enterRuin(Ruin4, "start_n");
  startEvent("水路イベント");
  ASSERT_EQ(currentEventLabel, 3);
  for (int i = 0; i < 4000 && currentEventLabel != -1; i++) {
    if (i % 8 == 0) tapKeys({sf::Keyboard::Z});
    else runFrames(1);
  }
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.storyFlags[32], 1);
  EXPECT_EQ(currentMapId, Ruin4_b);
  EXPECT_EQ(mainScript.lines[0], "*西へ移動");
  EXPECT_EQ(mainScript.labelCount, 3);
  const NamedPoint& c = namedPoints.at("slime_c");
  EXPECT_FLOAT_EQ(heroActor.x, c.x + 0.5f);
  EXPECT_FLOAT_EQ(heroActor.y, c.y + 0.5f);
  EXPECT_EQ(countSounds("魔法"), 1);
}

// The way out of the entrance: the mage's farewell plays once, then the party lands at the pond.
TEST_F(Ruins1Scene, LeavingTheRuinsWarpsToThePondAndTheMagesFarewellRunsOnce)
{
  scriptBuilderOverride = ruinBuilders;
  saveBlock.storyFlags[57] = 1;
  saveBlock.memberPresent[0] = 1;
  for (int32_t visit = 0; visit < 2; visit++) {
    enterRuin(Ruin1, "start_e");
    startEvent("外へ移動");          // the exit area's name, which the script leaves to its first label
    ASSERT_EQ(currentEventLabel, 0);
    int confirms = 0;
    for (int i = 0; i < 1500 && currentEventLabel != -1; i++) {
      if (mainScript.commandKind == LineMessage && mainScript.messagePhase == MessageWaitConfirm) {
        tapKeys({sf::Keyboard::Z});
        confirms++;
      } else {
        runFrames(1);
      }
    }
    EXPECT_EQ(currentEventLabel, -1);
    EXPECT_EQ(confirms, visit == 0 ? 3 : 0);
    EXPECT_EQ(saveBlock.storyFlags[57], 2);
    EXPECT_EQ(currentMapId, FieldE);
    const NamedPoint& p = namedPoints.at("start_warp");
    EXPECT_FLOAT_EQ(heroActor.x, p.x + 0.5f);
    EXPECT_FLOAT_EQ(heroActor.y, p.y + 0.5f);
    EXPECT_EQ(heroActor.facing, FacingRight);
    EXPECT_EQ(countSounds("ワープ"), 1);
  }
}

// The resting talk raises its flag only once the screen is back, as its last line.
TEST(Ruins1Script, TheRestingTalkSetsItsFlagAfterTheClosingFadeIn)
{
  buildInto(buildScriptRuin6);
  const int32_t label = mainScript.labelIndex.at("会話イベント");
  const int32_t last = mainScript.labelStart[label] + mainScript.labelLength[label] - 1;
  EXPECT_EQ(mainScript.lines[last], "FLAG : 33 : 1");
  EXPECT_EQ(mainScript.lines[last - 1], "FADEIN");
}

} // namespace

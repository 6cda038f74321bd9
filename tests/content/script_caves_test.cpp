// The cave's scripts: what each builder stores, who says what in how many lines, the labels the
// placement relies on, the points they name, and scenes run through the real frame loop.
#include "content/scripts.h"
#include "common/types.h"
#include "field/party.h"

#include "content/scriptcheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// D dovov, E エンゼルアイ, S ストップ, Y the system window.
const ScriptFacts caveScripts[] = {
  {Cave1_1, buildScriptCave1_1, 4, 29, 6, "D1D2D3D3D3D2", {"外へ移動", "西へ移動", "ワープ", "洞窟初進入"}},
  {Cave1_2, buildScriptCave1_2, 2, 10, 0, "", {"東へ移動", "下へ移動"}},
  {Cave2_1, buildScriptCave2_1, 2, 10, 0, "", {"上へ移動", "西へ移動"}},
  {Cave2_2, buildScriptCave2_2, 3, 15, 0, "", {"東へ移動", "西へ移動", "北へ移動"}},
  {Cave2_3, buildScriptCave2_3, 2, 10, 0, "", {"南東へ移動", "北東へ移動"}},
  {Cave2_4, buildScriptCave2_4, 3, 15, 0, "", {"南へ移動", "西へ移動", "東へ移動"}},
  {Cave2_5, buildScriptCave2_5, 2, 10, 0, "", {"西へ移動", "下へ移動"}},
  {Cave3_1, buildScriptCave3_1, 5, 28, 3, "D2D2D2", {"上へ移動", "西へ移動", "ワープ説明", "ワープ", "回復ポイント"}},
  {Cave3_2, buildScriptCave3_2, 7, 75, 21,
   "D1S1D1D2D2D2" "D1D2Y2Y3D1" "D2E1D3E2" "D3E3D2" "D2D2E2",
   {"東へ移動", "ストップ戦前", "ストップ戦勝利", "ED後ストップ戦前", "ED後ストップ戦継続", "ED後ストップ戦勝利", "ED後ストップ戦前2"}},
};

// Ties the lookup to this file's table, leaving a function that takes only a map name, as the
// ScriptScene constructor is given.
void caveBuilders(const char* mapName) { buildAmong(caveScripts, mapName); }

class CaveScene : public ScriptScene {
protected:
  CaveScene() : ScriptScene(caveBuilders) {}
};

} // namespace

TEST(CavesScript, EachBuilderStoresItsLabelsLinesAndMessages)
{
  // The three numbers of a row are labels, stored lines and messages, so Cave3_2 must hold 7, 75
  // and 21; adding a line to a script means updating its row.
  for (const ScriptFacts& s : caveScripts) expectLabelsLinesAndMessages(s);
}

TEST(CavesScript, EveryMessageHasItsSpeakerAndLinesAndFitsTheWindow)
{
  // Each letter and digit of the row's string stand for one message, its speaker and its number of
  // text lines: "D1D2D3D3D3D2" is six messages by D, matching the 6 in that row.
  for (const ScriptFacts& s : caveScripts) expectMessagesFromFacesThatFit(s);
}

// An event name with no matching label would run the script's first label instead of failing, so a
// renamed label has to be caught here.
TEST(CavesScript, TheLabelsThePlacementAndTheEntryScenesNameAreThere)
{
  for (const ScriptFacts& s : caveScripts) expectNamedLabels(s);
}

// Every way out leads to its map, entry point and facing; a warp sounds first.
TEST(CavesScript, ExitsLeadWhereTheWaysGo)
{
  // The entry point lies where the way back begins, which need not be the opposite side: going
  // west from Cave2_2 arrives at start_s of Cave2_3, whose way back is 南東へ移動.
  const ExitFacts exits[] = {
    {Cave1_1, "外へ移動", FieldS, "start_in", "R"},
    {Cave1_1, "西へ移動", Cave1_2, "start_e", "L"},      {Cave1_1, "ワープ", Cave3_1, "start_warp", "L"},
    {Cave1_2, "東へ移動", Cave1_1, "start_w", "R"},      {Cave1_2, "下へ移動", Cave2_1, "start_up", "D"},
    {Cave2_1, "上へ移動", Cave1_2, "start_down", "U"},   {Cave2_1, "西へ移動", Cave2_2, "start_e", "L"},
    {Cave2_2, "東へ移動", Cave2_1, "start_w", "R"},      {Cave2_2, "西へ移動", Cave2_3, "start_s", "L"},
    {Cave2_2, "北へ移動", Cave2_4, "start_s", "U"},      {Cave2_3, "南東へ移動", Cave2_2, "start_w", "R"},
    {Cave2_3, "北東へ移動", Cave2_4, "start_w", "R"},    {Cave2_4, "南へ移動", Cave2_2, "start_n", "D"},
    {Cave2_4, "西へ移動", Cave2_3, "start_n", "L"},      {Cave2_4, "東へ移動", Cave2_5, "start_w", "R"},
    {Cave2_5, "西へ移動", Cave2_4, "start_e", "L"},      {Cave2_5, "下へ移動", Cave3_1, "start_up", "D"},
    {Cave3_1, "上へ移動", Cave2_5, "start_down", "U"},   {Cave3_1, "西へ移動", Cave3_2, "start_e", "L"},
    {Cave3_1, "ワープ", Cave1_1, "start_warp", "R"},     {Cave3_2, "東へ移動", Cave3_1, "start_w", "R"},
  };
  expectExits(caveScripts, exits);
  expectHealPoint(buildScriptCave3_1, Cave3_1);
}

// The points the MAP, MOVE and POS lines name, looked up in the point tables of the built data set.
TEST(CavesScript, EveryPointNamedIsInItsMapsPointTable)
{
  TempGameDir dir(true);
  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  std::vector<std::pair<int32_t, std::string>> wanted = pointsNamedBy(caveScripts, &ScriptFacts::map);
  // The exact count keeps the lookup from passing on an empty or shortened list. The exits above
  // account for 21 different pairs of map and point, which leaves one for the scenes.
  EXPECT_EQ(wanted.size(), 22u);
  expectPointsInTheirMaps(wanted);
}

TEST_F(CaveScene, EveryFaceSetHasItsCharacterGraphics)
{
  EXPECT_EQ(expectFacesHaveGraphics(caveScripts), 14);
}

TEST_F(CaveScene, LeavingTheUpperLevelSouthwardArrivesAtTheNorthOfTheMiddleFacingDown)
{
  enterArea(Cave2_4, "start_w");
  startEvent("南へ移動");
  // The frame limit ends the wait if the event never finishes; the next check then fails, since -1
  // means no event is running.
  runUntil([] { return currentEventLabel == -1; }, 300);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(currentMapId, Cave2_2);
  expectHeroAt("start_n");
  EXPECT_EQ(heroActor.facing, FacingDown);
  EXPECT_EQ(partyActors[0].facing, FacingDown);
  EXPECT_EQ(mainScript.lines[0], "*東へ移動"); // Cave2_2's script took over
}

TEST_F(CaveScene, TheWarpFromTheLastRoomButOneComesOutAtTheCaveEntrance)
{
  // With flag 10 at 0 the first-entry scene could start on arrival in Cave1_1 and get in the way
  // of the warp.
  saveBlock.storyFlags[10] = 1;
  enterArea(Cave3_1, "start_up");
  // Cleared after entering, so that the count below covers the warp event alone.
  soundLog.clear();
  startEvent("ワープ");
  runUntil([] { return currentEventLabel == -1; }, 300);
  EXPECT_EQ(currentMapId, Cave1_1);
  expectHeroAt("start_warp");
  EXPECT_EQ(heroActor.facing, FacingRight);
  EXPECT_EQ(countSounds("ワープ"), 1);
}

TEST_F(CaveScene, EnteringTheCaveTheFirstTimeWalksInAndMeetsTheSlime)
{
  saveBlock.storyFlags[10] = 0;
  enterArea(Cave1_1, "start_out");
  runFrames(1);
  EXPECT_EQ(currentEventLabel, mainScript.labelIndex.at("洞窟初進入"));
  // One confirmation for each message: all six of Cave1_1's messages belong to this scene.
  EXPECT_EQ(runEventConfirming(3000), 6);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.storyFlags[10], 1);
  expectHeroAt("op_1");
}

TEST_F(CaveScene, BeatingStopTeachesTheColdBarrier)
{
  saveBlock.storyFlags[2] = 1;
  saveBlock.magicLearned = 0;
  enterArea(Cave3_2, "start_e");
  soundLog.clear();
  // The victory event is started by name, so no fight is needed; its five messages are the
  // "D1D2Y2Y3D1" part of the row.
  startEvent("ストップ戦勝利");
  EXPECT_EQ(runEventConfirming(3000), 5);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.magicLearned, 1);
  EXPECT_EQ(saveBlock.storyFlags[3], 1);
  EXPECT_EQ(countSounds("勝利"), 1);
  EXPECT_EQ(countSounds("冷気"), 1);
}

// After the ending the party waits from the rematch's start to its win, across a re-entry.
TEST_F(CaveScene, TheRematchHoldsThePartyBackUntilItIsWon)
{
  saveBlock.storyFlags[2] = 1;
  saveBlock.storyFlags[3] = 1;
  saveBlock.storyFlags[42] = 1;
  // Flag 42 set with 45 and 46 clear selects the opening scene of the rematch.
  saveBlock.storyFlags[45] = 0;
  saveBlock.storyFlags[46] = 0;
  saveBlock.storyFlags[47] = 0;
  enterArea(Cave3_2, "start_e");
  runFrames(1);
  ASSERT_EQ(currentEventLabel, mainScript.labelIndex.at("ED後ストップ戦前"));
  EXPECT_EQ(runEventConfirming(3000), 4);
  EXPECT_EQ(partyPaused, 1);
  EXPECT_EQ(saveBlock.storyFlags[45], 1);
  EXPECT_EQ(saveBlock.storyFlags[47], 1);
  // Flag 45 is now set and 46 still clear, so the same entry point picks the continuation event
  // instead of the opening scene.
  enterArea(Cave3_2, "start_e");
  EXPECT_EQ(currentEventLabel, mainScript.labelIndex.at("ED後ストップ戦継続"));
  // The continuation has no messages, hence no confirmations, and ending it must not release the
  // party.
  EXPECT_EQ(runEventConfirming(100), 0);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(partyPaused, 1);
  startEvent("ED後ストップ戦勝利");
  EXPECT_EQ(runEventConfirming(3000), 3);
  EXPECT_EQ(saveBlock.storyFlags[46], 1);
  EXPECT_EQ(partyPaused, 0);
}

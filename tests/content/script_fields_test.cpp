// The scripts around the settlement and the pond: what each builder stores, who says what in
// how many lines, the labels the placement relies on, the points they name, and scenes run
// through the real frame loop.
#include "content/scripts.h"
#include "common/types.h"
#include "field/party.h"

#include "content/scriptcheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// D dovov, E エンゼルアイ, G ゴーストフレア, Y the system window.
const ScriptFacts fieldScripts[] = {
  {FieldS, buildScriptFieldS, 8, 86, 29,
   "D1D2" "D1D2" "G1D2G2D1G1D2" "D1G1D1D3G1D1D2G2G1G2G2D1D2" "E1D1E2D3E3D2",
   {"集落へ移動", "池へ移動", "洞窟へ移動", "少しだけ涼しい", "洞窟発見", "エンディング前寄り道", "エンディングへ", "ED後エンゼルアイ再加入"}},
  {FieldN, buildScriptFieldN, 7, 61, 16, "D1D3" "D1D3D2D1" "E2D1D2D1" "E1D1E2D3E3D2",
   {"集落へ移動", "森へ移動", "回復ポイント", "川A", "川B", "エンゼルアイ離脱", "ED後エンゼルアイ再加入"}},
  {FieldE, buildScriptFieldE, 5, 46, 8, "D3D1" "G1D2G2D1G1D2",
   {"西へ移動", "ワープ", "回復ポイント", "遺跡入口発見", "エンディング前寄り道"}},
};

void fieldBuilders(const char* mapName) { buildAmong(fieldScripts, mapName); }

class FieldScene : public ScriptScene {
protected:
  FieldScene() : ScriptScene(fieldBuilders) {}
};

} // namespace

TEST(FieldsScript, EachBuilderStoresItsLabelsLinesAndMessages)
{
  for (const ScriptFacts& s : fieldScripts) expectLabelsLinesAndMessages(s);
}

TEST(FieldsScript, EveryMessageHasItsSpeakerAndLinesAndFitsTheWindow)
{
  for (const ScriptFacts& s : fieldScripts) expectMessagesFromFacesThatFit(s);
}

TEST(FieldsScript, TheLabelsThePlacementAndTheEntryScenesNameAreThere)
{
  for (const ScriptFacts& s : fieldScripts) expectNamedLabels(s);
}

// Every way out leads to its map, entry point and facing; a warp sounds first.
TEST(FieldsScript, ExitsLeadWhereTheWaysGo)
{
  const ExitFacts exits[] = {
    {FieldS, "集落へ移動", Town, "start_s", "U"},        {FieldS, "池へ移動", FieldE, "start_w", "R"},
    {FieldS, "洞窟へ移動", Cave1_1, "start_out", "D"},   {FieldN, "集落へ移動", Town, "start_n", "D"},
    {FieldN, "森へ移動", Forest1_1, "start_out", "U"},   {FieldE, "西へ移動", FieldS, "start_e", "L"},
    {FieldE, "ワープ", Ruin1, "start_out", "R"},
  };
  expectExits(fieldScripts, exits);
  expectHealPoint(buildScriptFieldN, FieldN);
  expectHealPoint(buildScriptFieldE, FieldE);
}

// The events two maps share are copies that differ only where the maps differ.
TEST(FieldsScript, SharedEventsAreTheSameOnBothMaps)
{
  buildInto(buildScriptFieldS);
  std::vector<std::string> southDetour = labelLines("エンディング前寄り道");
  std::vector<std::string> southRejoin = labelLines("ED後エンゼルアイ再加入");
  buildInto(buildScriptFieldE);
  std::vector<std::string> pondDetour = labelLines("エンディング前寄り道");
  buildInto(buildScriptFieldN);
  EXPECT_EQ(labelLines("ED後エンゼルアイ再加入"), southRejoin);
  ASSERT_EQ(southDetour.size(), 24u);
  ASSERT_EQ(pondDetour.size(), southDetour.size());
  int positions = 0;
  for (size_t i = 0; i < southDetour.size(); i++) {
    if (southDetour[i] == "POS : 主人公 : start_in") {
      EXPECT_EQ(pondDetour[i], "POS : 主人公 : start_warp");
      positions++;
    } else {
      EXPECT_EQ(pondDetour[i], southDetour[i]);
    }
  }
  EXPECT_EQ(positions, 2);
}

// The points the MAP, MOVE and POS lines name, looked up in the point tables of the built data set.
TEST(FieldsScript, EveryPointNamedIsInItsMapsPointTable)
{
  TempGameDir dir(true);
  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  std::vector<std::pair<int32_t, std::string>> wanted = pointsNamedBy(fieldScripts, &ScriptFacts::map);
  EXPECT_EQ(wanted.size(), 12u);
  expectPointsInTheirMaps(wanted);
}

TEST_F(FieldScene, EveryFaceSetHasItsCharacterGraphics)
{
  EXPECT_EQ(expectFacesHaveGraphics(fieldScripts), 17);
}

// The first detour of the night walk gets the long talk and sets flag 43; every later one, on
// either map, the short one; each sets the hero down short of the way he tried to take.
TEST_F(FieldScene, TheNightWalksDetourTalksLongOnlyTheFirstTime)
{
  saveBlock.storyFlags[39] = 1;
  saveBlock.storyFlags[42] = 0;
  saveBlock.memberPresent[2] = 1;
  enterArea(FieldS, "start_n");
  startEvent("エンディング前寄り道");
  EXPECT_EQ(runEventConfirming(3000), 4);
  EXPECT_EQ(saveBlock.storyFlags[43], 1);
  expectHeroAt("start_in");
  EXPECT_EQ(partyActors[2].facing, FacingRight);
  startEvent("エンディング前寄り道");
  EXPECT_EQ(runEventConfirming(3000), 2);
  expectHeroAt("start_in");
  enterArea(FieldE, "start_w");
  startEvent("エンディング前寄り道");
  EXPECT_EQ(runEventConfirming(3000), 2);
  EXPECT_EQ(saveBlock.storyFlags[43], 1);
  expectHeroAt("start_warp");
}

TEST_F(FieldScene, AfterTheGolemsAngelEyeLeavesThePartyOnTheNorthField)
{
  saveBlock.storyFlags[20] = 1;
  saveBlock.storyFlags[27] = 0;
  enterArea(FieldN, "start_in");
  EXPECT_EQ(currentEventLabel, mainScript.labelIndex.at("エンゼルアイ離脱"));
  EXPECT_EQ(runEventConfirming(3000), 4);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.storyFlags[27], 1);
  EXPECT_EQ(saveBlock.memberPresent[0], 0);
}

// After the ending エンゼルアイ joins on whichever field comes first, and only there.
TEST_F(FieldScene, AfterTheEndingAngelEyeRejoinsOnTheFirstFieldOnly)
{
  saveBlock.storyFlags[42] = 1;
  saveBlock.storyFlags[44] = 0;
  saveBlock.memberPresent[0] = 0;
  enterArea(FieldS, "start_n");
  EXPECT_EQ(currentEventLabel, mainScript.labelIndex.at("ED後エンゼルアイ再加入"));
  EXPECT_EQ(runEventConfirming(3000), 6);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.storyFlags[44], 1);
  EXPECT_EQ(saveBlock.memberPresent[0], 1);
  enterArea(FieldN, "start_s");
  EXPECT_EQ(currentEventLabel, -1);
}

// The scripts around the settlement, the pond and the caves: what each builder stores, who says
// what in how many lines, the labels the placement relies on, the points they name, and scenes
// run through the real frame loop.
#include "field/fieldscene.h"
#include "content/scripts.h"
#include "common/helpers.h"
#include "common/types.h"
#include "assets/pack.h"
#include "field/party.h"
#include "assets/chargraphics.h"

#include "content/scriptcheck.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

struct AreaScript {
  int32_t map;
  void (*build)();
  int32_t labels, lines, messages;
  const char* voices;           // speaker letter and text lines of each message, in order
  std::vector<std::string> named; // labels the placement and the entry scenes start
};

// D dovov, E エンゼルアイ, G ゴーストフレア, S ストップ, Y the system window.
const AreaScript areaScripts[] = {
  {FieldS, buildScriptFieldS, 8, 86, 29,
   "D1D2" "D1D2" "G1D2G2D1G1D2" "D1G1D1D3G1D1D2G2G1G2G2D1D2" "E1D1E2D3E3D2",
   {"集落へ移動", "池へ移動", "洞窟へ移動", "少しだけ涼しい", "洞窟発見", "エンディング前寄り道", "エンディングへ", "ED後エンゼルアイ再加入"}},
  {FieldN, buildScriptFieldN, 7, 61, 16, "D1D3" "D1D3D2D1" "E2D1D2D1" "E1D1E2D3E3D2",
   {"集落へ移動", "森へ移動", "回復ポイント", "川A", "川B", "エンゼルアイ離脱", "ED後エンゼルアイ再加入"}},
  {FieldE, buildScriptFieldE, 5, 46, 8, "D3D1" "G1D2G2D1G1D2",
   {"西へ移動", "ワープ", "回復ポイント", "遺跡入口発見", "エンディング前寄り道"}},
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

const AreaScript& scriptOf(int32_t map)
{
  for (const AreaScript& s : areaScripts)
    if (s.map == map) return s;
  return areaScripts[0];
}

// Builds a script into the main context, as map entry does when no event runs.
void buildInto(void (*build)())
{
  currentEventLabel = -1;
  beginScriptLoad();
  build();
}

std::vector<std::string> builtLines()
{
  return std::vector<std::string>(mainScript.lines, mainScript.lines + loadingLineIndex);
}

// The lines of one label, its label line not counted.
std::vector<std::string> labelLines(const std::string& label)
{
  if (mainScript.labelIndex.count(label) == 0) return {};
  int32_t n = mainScript.labelIndex.at(label);
  const std::string* first = mainScript.lines + mainScript.labelStart[n];
  return std::vector<std::string>(first, first + mainScript.labelLength[n]);
}

char voiceLetter(const std::string& speaker)
{
  if (speaker == "dovov") return 'D';
  if (speaker == "エンゼルアイ") return 'E';
  if (speaker == "ゴーストフレア") return 'G';
  if (speaker == "ストップ") return 'S';
  if (speaker == "システム") return 'Y';
  return '?';
}

TEST(FieldsCavesScript, EachBuilderStoresItsLabelsLinesAndMessages)
{
  for (const AreaScript& s : areaScripts) {
    buildInto(s.build);
    int32_t messages = 0;
    for (const std::string& line : builtLines()) messages += line[0] == '>';
    EXPECT_EQ(mainScript.labelCount, s.labels) << mapNames[s.map];
    EXPECT_EQ(loadingLineIndex, s.lines) << mapNames[s.map];
    EXPECT_EQ(messages, s.messages) << mapNames[s.map];
    EXPECT_EQ(builtLines().front(), "*" + s.named.front()) << mapNames[s.map];
  }
}

// Each message comes from a face the scene has set (or the system window), with its number of
// text lines, each within the window's width and free of the blank the parse would stop at.
TEST(FieldsCavesScript, EveryMessageHasItsSpeakerAndLinesAndFitsTheWindow)
{
  for (const AreaScript& s : areaScripts) {
    buildInto(s.build);
    std::string voices;
    std::vector<std::string> faces;
    for (const std::string& line : builtLines()) {
      if (line[0] == '*') faces.clear();
      if (line.rfind("SETFACE : ", 0) == 0) faces.push_back(splitFields(line, " : ")[1]);
      if (line[0] != '>') continue;
      std::vector<std::string> parts = splitFields(line.substr(1), " >");
      voices += voiceLetter(parts[0]);
      voices += std::to_string(parts.size() - 1);
      if (parts[0] != "システム") {
        EXPECT_NE(std::find(faces.begin(), faces.end(), parts[0]), faces.end()) << line;
      }
      for (size_t i = 1; i < parts.size(); i++) {
        EXPECT_FALSE(parts[i].empty()) << line;
        EXPECT_EQ(parts[i].find_first_of(" >"), std::string::npos) << line;
        EXPECT_LE(displayWidth(parts[i]), 38) << parts[i];
      }
    }
    EXPECT_EQ(voices, s.voices) << mapNames[s.map];
  }
}

TEST(FieldsCavesScript, TheLabelsThePlacementAndTheEntryScenesNameAreThere)
{
  for (const AreaScript& s : areaScripts) {
    buildInto(s.build);
    for (const std::string& label : s.named)
      EXPECT_EQ(mainScript.labelIndex.count(label), 1u) << mapNames[s.map] << " " << label;
    EXPECT_EQ(mainScript.labelIndex.size(), s.named.size()) << mapNames[s.map];
  }
}

// Every way out leads to its map, entry point and facing; a warp sounds first.
TEST(FieldsCavesScript, ExitsLeadWhereTheWaysGo)
{
  const struct { int32_t map; const char* label; int32_t to; const char* point; const char* facing; } exits[] = {
    {FieldS, "集落へ移動", Town, "start_s", "U"},        {FieldS, "池へ移動", FieldE, "start_w", "R"},
    {FieldS, "洞窟へ移動", Cave1_1, "start_out", "D"},   {FieldN, "集落へ移動", Town, "start_n", "D"},
    {FieldN, "森へ移動", Forest1_1, "start_out", "U"},   {FieldE, "西へ移動", FieldS, "start_e", "L"},
    {FieldE, "ワープ", Ruin1, "start_out", "R"},         {Cave1_1, "外へ移動", FieldS, "start_in", "R"},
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
  for (const auto& e : exits) {
    buildInto(scriptOf(e.map).build);
    std::vector<std::string> expected = {"FADEOUT", "MAP : " + std::to_string(e.to) + " : " + e.point,
                                         std::string("DIR : 仲間全員 : ") + e.facing, "FADEIN"};
    if (std::string(e.label) == "ワープ") expected.insert(expected.begin(), "PLAYSE : ワープ");
    EXPECT_EQ(labelLines(e.label), expected) << mapNames[e.map] << " " << e.label;
  }
  const std::vector<std::string> heal = {"PLAYSE : 回復B", "CHARA : 仲間全員 : フラッシュ", "SYSTEM : 全回復"};
  for (int32_t map : {FieldN, FieldE, Cave3_1}) {
    buildInto(scriptOf(map).build);
    EXPECT_EQ(labelLines("回復ポイント"), heal) << mapNames[map];
  }
}

// The events two maps share are copies that differ only where the maps differ.
TEST(FieldsCavesScript, SharedEventsAreTheSameOnBothMaps)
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

// The entry points of "MAP" lines in their target maps, and the targets of "MOVE" and "POS" in
// the map itself, looked up in the point tables of the built data set.
TEST(FieldsCavesScript, EveryPointNamedIsInItsMapsPointTable)
{
  TempGameDir dir(true);
  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  std::vector<std::pair<int32_t, std::string>> wanted;
  for (const AreaScript& s : areaScripts) {
    buildInto(s.build);
    for (const std::string& line : builtLines()) {
      std::vector<std::string> f = splitFields(line, " : ");
      if (f[0] == "MAP") wanted.push_back({std::stoi(f[1]), f[2]});
      if ((f[0] == "MOVE" || f[0] == "POS") && f.size() >= 3) wanted.push_back({s.map, f[2]});
    }
  }
  EXPECT_EQ(wanted.size(), 34u);
  for (const auto& [map, point] : wanted) {
    std::string file = std::string(mapNames[map]) + ".ev";
    ASSERT_TRUE(readMapPoints(file.c_str())) << file;
    EXPECT_EQ(namedPoints.count(point), 1u) << mapNames[map] << " lacks " << point;
  }
}

void areaBuilders(const char* mapName)
{
  for (const AreaScript& s : areaScripts)
    if (std::string(mapName) == mapNames[s.map]) s.build();
}

// A new game on the field with エンゼルアイ in the party and no scene running.
class AreaScene : public ::testing::Test {
protected:
  TempGameDir dir;
  void SetUp() override
  {
    ASSERT_TRUE(bootToTitleUndrawn());
    scriptBuilderOverride = areaBuilders;
    enterTownNewGame();
    // Town's script is not built here, so any scene it would hold ends at once.
    runUntil([] { return currentEventLabel == -1; }, 100);
    ASSERT_EQ(currentEventLabel, -1);
    saveBlock.memberPresent[0] = 1;
  }
  void TearDown() override
  {
    scriptBuilderOverride = nullptr;
    shutdownGame();
  }
  void enterArea(int32_t map, const char* point)
  {
    currentMapId = map;
    entryPointName = point;
    enterMap();
    screenFadeCounter = -1;
  }
  void expectHeroAt(const char* point)
  {
    ASSERT_EQ(namedPoints.count(point), 1u) << point;
    EXPECT_NEAR(heroActor.x, namedPoints[point].x + 0.5f, 0.13f) << point;
    EXPECT_NEAR(heroActor.y, namedPoints[point].y + 0.5f, 0.13f) << point;
  }
};

// Every face a scene sets is a kind the loaded graphics table knows, so its portrait can be drawn.
TEST_F(AreaScene, EveryFaceSetHasItsCharacterGraphics)
{
  int faces = 0;
  for (const AreaScript& s : areaScripts) {
    buildInto(s.build);
    for (const std::string& line : builtLines()) {
      if (line.rfind("SETFACE : ", 0) != 0) continue;
      std::string kind = splitFields(line, " : ")[1];
      EXPECT_EQ(charGraphicsMap.count(kind), 1u) << mapNames[s.map] << " " << kind;
      faces++;
    }
  }
  EXPECT_EQ(faces, 31);
}

TEST_F(AreaScene, LeavingTheUpperLevelSouthwardArrivesAtTheNorthOfTheMiddleFacingDown)
{
  enterArea(Cave2_4, "start_w");
  startEvent("南へ移動");
  runUntil([] { return currentEventLabel == -1; }, 300);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(currentMapId, Cave2_2);
  expectHeroAt("start_n");
  EXPECT_EQ(heroActor.facing, FacingDown);
  EXPECT_EQ(partyActors[0].facing, FacingDown);
  EXPECT_EQ(mainScript.lines[0], "*東へ移動"); // Cave2_2's script took over
}

TEST_F(AreaScene, TheWarpFromTheLastRoomButOneComesOutAtTheCaveEntrance)
{
  saveBlock.storyFlags[10] = 1;
  enterArea(Cave3_1, "start_up");
  soundLog.clear();
  startEvent("ワープ");
  runUntil([] { return currentEventLabel == -1; }, 300);
  EXPECT_EQ(currentMapId, Cave1_1);
  expectHeroAt("start_warp");
  EXPECT_EQ(heroActor.facing, FacingRight);
  EXPECT_EQ(countSounds("ワープ"), 1);
}

TEST_F(AreaScene, EnteringTheCaveTheFirstTimeWalksInAndMeetsTheSlime)
{
  saveBlock.storyFlags[10] = 0;
  enterArea(Cave1_1, "start_out");
  runFrames(1);
  EXPECT_EQ(currentEventLabel, mainScript.labelIndex.at("洞窟初進入"));
  EXPECT_EQ(runEventConfirming(3000), 6);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.storyFlags[10], 1);
  expectHeroAt("op_1");
}

// The first detour of the night walk gets the long talk and sets flag 43; every later one, on
// either map, the short one; each sets the hero down short of the way he tried to take.
TEST_F(AreaScene, TheNightWalksDetourTalksLongOnlyTheFirstTime)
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

TEST_F(AreaScene, AfterTheGolemsAngelEyeLeavesThePartyOnTheNorthField)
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
TEST_F(AreaScene, AfterTheEndingAngelEyeRejoinsOnTheFirstFieldOnly)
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

TEST_F(AreaScene, BeatingStopTeachesTheColdBarrier)
{
  saveBlock.storyFlags[2] = 1;
  saveBlock.magicLearned = 0;
  enterArea(Cave3_2, "start_e");
  soundLog.clear();
  startEvent("ストップ戦勝利");
  EXPECT_EQ(runEventConfirming(3000), 5);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(saveBlock.magicLearned, 1);
  EXPECT_EQ(saveBlock.storyFlags[3], 1);
  EXPECT_EQ(countSounds("勝利"), 1);
  EXPECT_EQ(countSounds("冷気"), 1);
}

// After the ending the party waits from the rematch's start to its win, across a re-entry.
TEST_F(AreaScene, TheRematchHoldsThePartyBackUntilItIsWon)
{
  saveBlock.storyFlags[2] = 1;
  saveBlock.storyFlags[3] = 1;
  saveBlock.storyFlags[42] = 1;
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
  enterArea(Cave3_2, "start_e");
  EXPECT_EQ(currentEventLabel, mainScript.labelIndex.at("ED後ストップ戦継続"));
  EXPECT_EQ(runEventConfirming(100), 0);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(partyPaused, 1);
  startEvent("ED後ストップ戦勝利");
  EXPECT_EQ(runEventConfirming(3000), 3);
  EXPECT_EQ(saveBlock.storyFlags[46], 1);
  EXPECT_EQ(partyPaused, 0);
}

} // namespace

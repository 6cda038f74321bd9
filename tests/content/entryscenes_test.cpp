// The scene each map starts on arrival, the menu's goal line, and a new game reaching the opening.
#include "content/content.h"
#include "content/flags.h"
#include "common/types.h"
#include "events/entities.h"
#include "events/events.h"
#include "field/actors.h"
#include "field/map.h"
#include "screens/options.h"
#include "screens/save.h"
#include "shell/shell.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using K = sf::Keyboard;

int32_t& flag(int n) { return saveBlock.storyFlags[n]; }

// Every scene name an arrival can start, each holding its event with a long wait.
const char* const sceneNames[] = {
  "OP", "エンゼルアイEV", "エンディング終了", "ED後エンゼルアイ再加入", "エンゼルアイ離脱", "洞窟初進入",
  "ストップ戦前", "ED後ストップ戦前", "ED後ストップ戦前2", "ED後ストップ戦継続", "森初進入", "ゴーレム戦前",
  "ED後ゴーレム戦前", "ED後ゴーレム戦前2", "エンゼルアイ合流", "ED後魔道ゼリー再加入", "ゴーストフレア戦前",
  "ED後ゴーストフレア戦前",
};

void buildSceneScript()
{
  currentEventLabel = -1;
  beginScriptLoad();
  addScriptLine("*空");
  addScriptLine("WAIT : 0 : 1000");
  for (const char* name : sceneNames) {
    addScriptLine(std::string("*") + name);
    addScriptLine("WAIT : 0 : 1000");
  }
}

std::string labelName(int32_t number)
{
  if (number < 0) return "";
  for (const auto& [name, index] : mainScript.labelIndex)
    if (index == number) return name;
  return "?";
}

struct EntryCase {
  const char* name;
  MapId map;
  std::vector<std::pair<int, int>> flags;
  const char* started;   // "" when nothing starts
  const char* pending;   // a second scene that held true on the same arrival
};

// Flags are given on top of a game whose opening and first visits have all run.
const EntryCase entryCases[] = {
  {"opening", Town, {{0, 0}}, "OP", ""},
  {"town after the opening", Town, {}, "", ""},
  {"opening and the golems beaten", Town, {{0, 0}, {20, 1}}, "OP", "エンゼルアイEV"},
  {"アイ missing", Town, {{20, 1}}, "エンゼルアイEV", ""},
  {"アイ reported", Town, {{20, 1}, {25, 1}}, "", ""},
  {"ending watched", Town, {{41, 1}}, "エンディング終了", ""},
  {"after the ending", Town, {{41, 1}, {42, 1}}, "", ""},
  {"fields south after the ending", FieldS, {{42, 1}}, "ED後エンゼルアイ再加入", ""},
  {"fields south, rejoined", FieldS, {{42, 1}, {44, 1}}, "", ""},
  {"fields south, ending flag 2", FieldS, {{42, 2}}, "", ""},
  {"fields north, companion leaves", FieldN, {{20, 1}}, "エンゼルアイ離脱", ""},
  {"fields north, both", FieldN, {{20, 1}, {42, 1}}, "エンゼルアイ離脱", "ED後エンゼルアイ再加入"},
  {"fields north, left", FieldN, {{20, 1}, {27, 1}}, "", ""},
  {"pond", FieldE, {{42, 1}}, "", ""},
  {"cave first visit", Cave1_1, {{10, 0}}, "洞窟初進入", ""},
  {"cave boss", Cave3_2, {{2, 0}}, "ストップ戦前", ""},
  {"cave boss rematch", Cave3_2, {{42, 1}}, "ED後ストップ戦前", ""},
  {"cave boss rematch seen", Cave3_2, {{42, 1}, {47, 1}}, "ED後ストップ戦前2", ""},
  {"cave boss rematch going on", Cave3_2, {{42, 1}, {45, 1}, {47, 1}}, "ED後ストップ戦継続", ""},
  {"cave boss rematch won", Cave3_2, {{42, 1}, {45, 1}, {46, 1}}, "", ""},
  {"cave boss rematch flag 45 at 2", Cave3_2, {{42, 1}, {45, 2}}, "ED後ストップ戦継続", ""},
  {"forest first visit", Forest1_1, {{15, 0}}, "森初進入", ""},
  {"golems", Forest3_2, {{19, 0}}, "ゴーレム戦前", ""},
  {"golem rematch", Forest3_2, {{42, 1}}, "ED後ゴーレム戦前", ""},
  {"golem rematch seen", Forest3_2, {{42, 1}, {50, 1}}, "ED後ゴーレム戦前2", ""},
  {"golem rematch begun", Forest3_2, {{42, 1}, {48, 1}}, "", ""},
  {"ruins rejoin", Ruin1, {{29, 1}}, "エンゼルアイ合流", ""},
  {"ruins after rejoin", Ruin1, {{29, 1}, {30, 1}}, "", ""},
  {"ruins after the ending", Ruin1, {{29, 1}, {30, 1}, {42, 1}}, "ED後魔道ゼリー再加入", ""},
  {"last boss", Ruin11, {{37, 0}}, "ゴーストフレア戦前", ""},
  {"last boss begun", Ruin11, {}, "", ""},
  {"last boss rematch", Ruin11, {{42, 1}}, "ED後ゴーストフレア戦前", ""},
  {"last boss rematch begun", Ruin11, {{42, 1}, {53, 1}}, "", ""},
  {"a map without scenes", Ruin5, {{0, 0}, {37, 0}}, "", ""},
};

// The first scenes of every map already seen.
void storySoFar()
{
  saveBlock = SaveBlock{};
  for (int n : {0, 2, 10, 15, 19, 37}) flag(n) = 1;
}

} // namespace

TEST(EntryScenes, EachArrivalStartsTheScenesItsFlagsCallFor)
{
  buildSceneScript();
  for (const EntryCase& c : entryCases) {
    storySoFar();
    for (auto [n, v] : c.flags) flag(n) = v;
    currentMapId = c.map;
    currentEventLabel = -1;
    pendingEventLabel = -1;
    startMapEntryEvent();
    EXPECT_EQ(labelName(currentEventLabel), c.started) << c.name;
    EXPECT_EQ(labelName(pendingEventLabel), c.pending) << c.name;
    EXPECT_EQ(mainScript.labelIndex.size(), 19u) << c.name << ": a scene name the script lacks";
  }
}

TEST(EntryScenes, DuringAnEventTheOpeningWaitsItsTurn)
{
  buildSceneScript();
  saveBlock = SaveBlock{};
  currentMapId = Town;
  currentEventLabel = 0;
  pendingEventLabel = -1;
  startMapEntryEvent();
  EXPECT_EQ(currentEventLabel, 0);
  EXPECT_EQ(labelName(pendingEventLabel), "OP");
}

TEST(StoryGoal, TheMostAdvancedStageReachedSpeaks)
{
  struct Case { std::vector<std::pair<int, int>> flags; const char* text; };
  const Case cases[] = {
    {{}, "---"},
    {{{0, 1}}, "涼しい場所を探すぞー"},
    {{{0, 1}, {10, 1}}, "洞窟を探索するぞー"},
    {{{0, 1}, {10, 1}, {2, 1}}, "野生のストップに勝つぞー"},
    {{{0, 1}, {10, 1}, {2, 1}, {3, 1}}, "洞窟の探索は切り上げるかー"},
    {{{3, 1}, {15, 1}}, "森を探索するぞー"},
    {{{15, 1}, {16, 1}}, "森で迷子のアイを捜すかー"},
    {{{16, 1}, {19, 1}}, "泥像と苔ゴーレムに勝つぞー"},
    {{{19, 1}, {20, 1}, {21, 1}}, "迷子のアイは集落に帰ったらしいなー"},
    {{{21, 1}, {25, 1}}, "アイは集落にもいないみたいだなー"},
    {{{25, 1}, {26, 1}}, "池の底にある遺跡も涼しそうだなー"},
    {{{26, 1}, {30, 1}}, "遺跡を探索するぞー"},
    {{{30, 1}, {37, 1}}, "ゴーストフレアに勝つぞー"},
    {{{37, 1}, {39, 1}}, "ゴーストフレアと集落に帰るぞー"},
    {{{39, 1}, {42, 1}}, "一件落着、暑さも克服したぞー"},
    {{{42, 2}, {39, 1}}, "ゴーストフレアと集落に帰るぞー"},   // only exactly 1 counts
    {{{0, -1}}, "---"},
    {{{0, 1}, {20, 1}, {27, 1}, {99, 1}}, "涼しい場所を探すぞー"}, // flags outside the list say nothing
  };
  for (const Case& c : cases) {
    saveBlock = SaveBlock{};
    for (auto [n, v] : c.flags) flag(n) = v;
    EXPECT_EQ(getStoryGoalText(), c.text);
  }
}

namespace {

void townOpening(const char* mapName)
{
  beginScriptLoad();
  if (std::string(mapName) != "Town") return;
  addScriptLine("*OP");
  addScriptLine("FLAG : 0 : 1");
  addScriptLine("WAIT : 0 : 1000");
}

} // namespace

// A new game chosen on the title screen arrives on Town and runs the opening at once.
TEST(EntryScenes, ANewGameFromTheTitleStartsTheOpening)
{
  TempGameDir dir;
  saveBlock = SaveBlock{};   // the title shows no goal only while no game has set a flag
  scriptBuilderOverride = townOpening;
  ASSERT_TRUE(startHeadlessGame());
  runUntil([] { return gameState == Title; }, 60);
  ASSERT_EQ(gameState, Title);
  EXPECT_EQ(getStoryGoalText(), "---");
  tapKeys({K::Enter});
  runFrames(30);
  tapKeys({K::Enter});
  runUntil([] { return gameState == Field; }, 60);
  ASSERT_EQ(gameState, Field);
  EXPECT_EQ(currentMapId, Town);
  EXPECT_EQ(labelName(currentEventLabel), "OP");
  EXPECT_EQ(flag(FlagOpeningDone), 1);
  EXPECT_EQ(getStoryGoalText(), "涼しい場所を探すぞー");
  scriptBuilderOverride = nullptr;
  shutdownGame();
}

namespace {

void townReport(const char* mapName)
{
  beginScriptLoad();
  if (std::string(mapName) != "Town") return;
  addScriptLine("*エンゼルアイEV");
  addScriptLine("FLAG : 25 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("WAIT : 0 : 1000");
  addScriptLine("*エンゼルアイEV2");
  addScriptLine("WAIT : 0 : 1000");
}

} // namespace

// Back from the forest, the arrival scene reports アイ missing and its rebuild sets the next scene up.
TEST(EntryScenes, TheReportOnArrivalRebuildsTownForTheNextScene)
{
  TempGameDir dir;
  scriptBuilderOverride = townReport;
  ASSERT_TRUE(startHeadlessGame());
  runUntil([] { return gameState == Title; }, 60);
  startNewGame();
  resetEventState();
  for (int n : {0, 2, 3, 10, 15, 16, 19, 20, 21}) flag(n) = 1;
  currentMapId = Town;
  entryPointName = "start_n";
  enterMap();
  EXPECT_EQ(labelName(currentEventLabel), "エンゼルアイEV");
  EXPECT_EQ(flag(FlagLessonsOffered), 2);
  runFrames(3);
  EXPECT_EQ(flag(FlagEyeReportedMissing), 1);
  EXPECT_EQ(mainScript.commandKind, LineWait);
  // The rebuild put the companion by the elder, with the area of the next scene beside them.
  int32_t eye = npcIndexByName.at("エンゼルアイ");
  const NamedPoint& ev2 = namedPoint("eye_b_ev2");
  EXPECT_EQ(npcActors[eye].x, ev2.x + 0.5f);
  EXPECT_EQ(npcActors[eye].y, ev2.y + 0.5f);
  EXPECT_EQ(npcActors[npcIndexByName.at("ビアード")].facing, FacingUp);
  bool areaThere = false;
  for (int32_t i = 0; i < rectEventCount; i++) areaThere |= rectEvents[i].eventName == "エンゼルアイEV2";
  EXPECT_TRUE(areaThere);
  EXPECT_EQ(getStoryGoalText(), "アイは集落にもいないみたいだなー");
  scriptBuilderOverride = nullptr;
  shutdownGame();
}

// Walking into Town's southern exit plays its event, which takes the party to the field's
// northern edge; the field's own placements come up there.
TEST(EntryScenes, TheSouthExitOfTownLeadsToTheNorthOfFieldS)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  runUntil([] { return gameState == Title; }, 60);
  startNewGame();
  resetEventState();
  flag(FlagOpeningDone) = 1;
  currentMapId = Town;
  entryPointName = "start_s";
  enterMap();
  ASSERT_EQ(currentEventLabel, -1);
  const NamedPoint gate = namedPoint("gate_s");
  heroActor.x = (gate.x + gate.x2) / 2 + 0.5f;
  heroActor.y = (gate.y + gate.y2) / 2 + 0.5f;
  runUntil([] { return currentMapId == FieldS && currentEventLabel == -1; }, 400);
  ASSERT_EQ(currentMapId, FieldS);
  const NamedPoint start = namedPoint("start_n");
  EXPECT_EQ(heroActor.x, start.x + 0.5f);
  EXPECT_EQ(heroActor.y, start.y + 0.5f);
  ASSERT_GE(npcCount, 1);
  EXPECT_EQ(npcActors[0].eventName, "洞窟へ移動");
  EXPECT_EQ(rectEventCount, 4);
  shutdownGame();
}

// The scene a map starts on arrival, and the goal line of the menu's status page.
#include "content/content.h"
#include "content/flags.h"
#include "common/types.h"
#include "events/events.h"
#include "field/map.h"

namespace {

// Every row of the map is tried: the scenes' own flags keep two of them from holding at once.
void startTownScenes()
{
  // With every flag at 0 only the opening can start: each of the other two scenes also needs an
  // earlier flag at 1.
  if (storyFlag(FlagOpeningDone) == 0) startEvent("OP");
  if (storyFlag(FlagGolemsBeaten) == 1 && storyFlag(FlagEyeReportedMissing) == 0) startEvent("エンゼルアイEV");
  if (storyFlag(FlagEndingWatched) == 1 && storyFlag(FlagAfterEnding) == 0) startEvent("エンディング終了");
}

void startFieldNScenes()
{
  if (storyFlag(FlagGolemsBeaten) == 1 && storyFlag(FlagAngelEyeLeft) == 0) startEvent("エンゼルアイ離脱");
  if (storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagAngelEyeBackAfterEnd) == 0) startEvent("ED後エンゼルアイ再加入");
}

void startStopRoomScenes()
{
  if (storyFlag(FlagStopFightBegun) == 0) startEvent("ストップ戦前");
  // FlagStopRematchSeen only picks the version of the scene; FlagStopRematchBegun decides whether
  // one starts. With Begun at 0 and Seen at 1, "ED後ストップ戦前2" runs in place of the first version.
  if (storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagStopRematchBegun) == 0)
    startEvent(storyFlag(FlagStopRematchSeen) == 1 ? "ED後ストップ戦前2" : "ED後ストップ戦前");
  // A rematch left unfinished picks up where it broke off.
  if (storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagStopRematchBegun) != 0 && storyFlag(FlagStopRematchWon) == 0)
    startEvent("ED後ストップ戦継続");
}

void startGolemRoomScenes()
{
  if (storyFlag(FlagGolemFightBegun) == 0) startEvent("ゴーレム戦前");
  // The version is picked as in the ストップ room, but there is no continuing scene here: once
  // FlagGolemRematchBegun leaves 0, this line starts nothing.
  if (storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagGolemRematchBegun) == 0)
    startEvent(storyFlag(FlagGolemRematchSeen) == 1 ? "ED後ゴーレム戦前2" : "ED後ゴーレム戦前");
}

void startRuin1Scenes()
{
  if (storyFlag(FlagRuinsWayFound) == 1 && storyFlag(FlagAngelEyeRejoined) == 0) startEvent("エンゼルアイ合流");
  if (storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagJellyBackAfterEnd) == 0) startEvent("ED後魔道ゼリー再加入");
}

void startFlareRoomScenes()
{
  if (storyFlag(FlagFlareFightBegun) == 0) startEvent("ゴーストフレア戦前");
  if (storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagFlareRematchBegun) == 0) startEvent("ED後ゴーストフレア戦前");
}

// A row speaks when its flag is exactly 1, so a flag with any other value is passed over.
struct GoalRow {
  int32_t flag;
  const char* text;
};

// From the latest stage of the story to the earliest: the furthest stage reached speaks.
const GoalRow goalRows[] = {
  {FlagAfterEnding,        "一件落着、暑さも克服したぞー"},
  {FlagNightWalk,          "ゴーストフレアと集落に帰るぞー"},
  {FlagFlareFightBegun,    "ゴーストフレアに勝つぞー"},
  {FlagAngelEyeRejoined,   "遺跡を探索するぞー"},
  {FlagRuinsToldOf,        "池の底にある遺跡も涼しそうだなー"},
  {FlagEyeReportedMissing, "アイは集落にもいないみたいだなー"},
  {FlagGolemsHaveIce,      "迷子のアイは集落に帰ったらしいなー"},
  {FlagGolemFightBegun,    "泥像と苔ゴーレムに勝つぞー"},
  {FlagAngelEyeJoined,     "森で迷子のアイを捜すかー"},
  {FlagForestEntered,      "森を探索するぞー"},
  {FlagStopBeaten,         "洞窟の探索は切り上げるかー"},
  {FlagStopFightBegun,     "野生のストップに勝つぞー"},
  {FlagCaveEntered,        "洞窟を探索するぞー"},
  {FlagOpeningDone,        "涼しい場所を探すぞー"},
};

} // namespace

void startMapEntryEvent()
{
  switch (currentMapId) {
  case Town: startTownScenes(); break;
  case FieldS:
    // FieldN can start this same scene. Both maps test FlagAngelEyeBackAfterEnd, so whichever is
    // entered first plays it, and setting that flag closes it on both.
    if (storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagAngelEyeBackAfterEnd) == 0) startEvent("ED後エンゼルアイ再加入");
    break;
  case FieldN: startFieldNScenes(); break;
  case Cave1_1:
    if (storyFlag(FlagCaveEntered) == 0) startEvent("洞窟初進入");
    break;
  case Cave3_2: startStopRoomScenes(); break;
  case Forest1_1:
    if (storyFlag(FlagForestEntered) == 0) startEvent("森初進入");
    break;
  case Forest3_2: startGolemRoomScenes(); break;
  case Ruin1: startRuin1Scenes(); break;
  case Ruin11: startFlareRoomScenes(); break;
  default: break;
  }
}

std::string getStoryGoalText()
{
  // The first match wins, so row order matters and must follow the story, not the flag numbers.
  // With FlagCaveEntered (10) and FlagStopBeaten (3) both at 1, the row of FlagStopBeaten stands
  // higher and gives the text. A new stage belongs above every stage it follows.
  for (const GoalRow& row : goalRows)
    if (storyFlag(row.flag) == 1) return row.text;
  // Reached when no flag of the table is 1, as before the opening has run.
  return "---";
}

// Who stands in the ruins: exits, warps and heal points, the stone guardians, the companions'
// scenes and ゴーストフレア with its rematch.
#include "content/placement.h"
#include "content/flags.h"
#include "content/patterns.h"
#include "common/types.h"
#include "events/entities.h"
#include "field/actors.h"
#include "field/map.h"

namespace {

// Puts the inhabitants, exits and scenes of the current ruins map in place, chosen by currentMapId
// in placeRuinContents. The plain rooms get exit rectangles and an enemy table; the others add
// companions, scene rectangles or a boss according to the story flags. Those flags are read on
// each call and not written here, so a scene must set its flag before the map is filled again. Two
// pairs of maps, Ruin4 with Ruin4_b and Ruin10 with Ruin10_b, are served by one function each.
const EnemyPlacement ruin1Enemies[] = {
  {"石の瞳",   "eye_c",     FacingUp,    stoneEyePatternB},
  {"石魔像",   "golem_c",   FacingLeft,  stoneStatuePatternB},
  {"ビアード", "wise_a",    FacingLeft,  beardPattern},
};

const EnemyPlacement ruin2Enemies[] = {
  {"石の瞳",   "eye_c",     FacingDown,  stoneEyePatternB},
  {"石魔像",   "golem_c",   FacingDown,  stoneStatuePatternB},
  {"ビアード", "wise_a_1",  FacingLeft,  beardPattern},
  {"ビアード", "wise_a_2",  FacingLeft,  beardPattern},
};

const EnemyPlacement ruin3Enemies[] = {
  {"石の瞳",   "eye_c",     FacingDown,  stoneEyePatternB},
  {"ビアード", "wise_a",    FacingLeft,  beardPattern},
};

// Serves Ruin4 and Ruin4_b alike, so a change here shows on both maps.
const EnemyPlacement ruin4Enemies[] = {
  {"石の瞳",   "eye_c",     FacingDown,  stoneEyePatternA},
  {"石魔像",   "golem_c",   FacingLeft,  stoneStatuePatternA},
};

const EnemyPlacement ruin5Enemies[] = {
  {"ビアード", "wise_a_1",  FacingLeft,  beardPattern},
  {"ビアード", "wise_a_2",  FacingUp,    beardPattern},
  {"石の瞳",   "eye_c_1",   FacingRight, stoneEyePatternB},
  {"石の瞳",   "eye_c_2",   FacingDown,  stoneEyePatternA},
  {"石魔像",   "golem_c",   FacingUp,    stoneStatuePatternB},
};

// Same points and facings as ruin5Enemies for the first four rows; the statue differs in point and
// pattern.
const EnemyPlacement ruin7Enemies[] = {
  {"ビアード", "wise_a_1",  FacingLeft,  beardPattern},
  {"ビアード", "wise_a_2",  FacingUp,    beardPattern},
  {"石の瞳",   "eye_c_1",   FacingRight, stoneEyePatternB},
  {"石の瞳",   "eye_c_2",   FacingDown,  stoneEyePatternA},
  {"石魔像",   "golem_c_1", FacingUp,    stoneStatuePatternA},
};

const EnemyPlacement ruin8Enemies[] = {
  {"ビアード", "wise_a_1",  FacingLeft,  beardPattern},
  {"ビアード", "wise_a_2",  FacingUp,    beardPattern},
  {"石の瞳",   "eye_c_1",   FacingRight, stoneEyePatternB},
  {"石の瞳",   "eye_c_2",   FacingDown,  stoneEyePatternA},
  {"石魔像",   "golem_c_1", FacingUp,    stoneStatuePatternB},
  {"石魔像",   "golem_c_2", FacingUp,    stoneStatuePatternA},
};

const EnemyPlacement ruin9Enemies[] = {
  {"ビアード", "wise_a_1",  FacingLeft,  beardPattern},
  {"ビアード", "wise_a_2",  FacingUp,    beardPattern},
  {"ビアード", "wise_a_3",  FacingUp,    beardPattern},
  {"石の瞳",   "eye_c_1",   FacingRight, stoneEyePatternB},
  {"石の瞳",   "eye_c_2",   FacingDown,  stoneEyePatternA},
  {"石魔像",   "golem_c_1", FacingUp,    stoneStatuePatternB},
  {"石魔像",   "golem_c_2", FacingUp,    stoneStatuePatternA},
};

// Has no event column, because the loop in placeRuin11 gives each of these characters an empty
// event name.
struct SceneCharacterRow {
  const char* kind;
  // May repeat within a table: スライム and アイ are both put on spirit_4.
  const char* point;
  int32_t facing;
};

// Who stands in the last boss room between the victory and the end of the scene after it.
const SceneCharacterRow ruin11AfterFight[] = {
  {"ゴーストフレア", "flame_b_2", FacingUp},
  {"スライム",       "spirit_4",  FacingDown},
  {"アイ",           "spirit_4",  FacingDown},
  {"エンゼルアイ",   "eye_b",     FacingRight},
  {"魔道ゼリー",     "slime_d",   FacingDown},
};

// The way home stays shut during the night walk until the ending has been seen.
bool nightWalkBeforeEnding()
{
  // Both flags are needed: the ending flag turns this false even if the night walk flag is still
  // 1.
  return storyFlag(FlagNightWalk) == 1 && storyFlag(FlagAfterEnding) == 0;
}

// Facing and pattern are the same in every fight; callers vary the point, the numbers and the
// event that follows. The 1 matches the single placeBoss call.
void placeFlareFight(const char* point, int32_t strength, int32_t attack, const char* eventAfter)
{
  placeBoss("ゴーストフレア", point, FacingUp, ghostFlarePattern, strength, attack);
  startBossFight(1, strength, eventAfter);
}

void placeRuin1(bool fullReset)
{
  // The script has no "外へ移動": an unknown label starts the script's first one, its exit.
  addRectEvent("gate_out", "外へ移動");
  addRectEvent("gate_n", "北へ移動");
  addRectEvent("gate_e", "東へ移動");
  placeEnemies(fullReset, ruin1Enemies);
  if (storyFlag(FlagRuinsWarpOpen) == 1) placeWarp("ワープ", false);
  // エンゼルアイ stands here only between two story steps: after the way in has been found and before
  // she has rejoined.
  if (storyFlag(FlagRuinsWayFound) == 1 && storyFlag(FlagAngelEyeRejoined) == 0)
    spawnNpcAtPoint(FacingUp, "エンゼルアイ", "eye_b_ev1", "");
  // Tested apart from the condition above, with a point of its own. 魔道ゼリー appears after the ending
  // and goes once its return flag is set.
  if (storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagJellyBackAfterEnd) == 0)
    spawnNpcAtPoint(FacingLeft, "魔道ゼリー", "eye_b_ev3", "");
}

void placeRuin2(bool fullReset)
{
  addRectEvent("gate_s", "南へ移動");
  addRectEvent("gate_e", "東へ移動");
  placeEnemies(fullReset, ruin2Enemies);
}

void placeRuin3(bool fullReset)
{
  addRectEvent("gate_w", "西へ移動");
  addRectEvent("gate_s", "南へ移動");
  placeEnemies(fullReset, ruin3Enemies);
  placeMpMaxItem(fullReset, FlagRuin3MpItemTaken);
  // Until it has joined, 魔道ゼリー stands here carrying the joining event; afterwards the room is
  // filled without it.
  if (storyFlag(FlagJellyJoined) == 0) spawnNpcAtPoint(FacingDown, "魔道ゼリー", "slime_d", "魔道ゼリー加入");
}

// Ruin4 and its drained twin share what stands there.
void placeRuin4(bool fullReset)
{
  addRectEvent("gate_w", "西へ移動");
  addRectEvent("gate_n", "北へ移動");
  addRectEvent("gate_s", "南へ移動");
  placeEnemies(fullReset, ruin4Enemies);
  // The channel scene is offered only once 魔道ゼリー has joined and only until the channel is filled.
  // Crossing the spot earlier starts nothing.
  if (storyFlag(FlagJellyJoined) == 1 && storyFlag(FlagFirstChannelFilled) == 0)
    addRectEvent("ev_rect", "水路イベント");
}

void placeRuin5(bool fullReset)
{
  addRectEvent("gate_n", "北へ移動");
  addRectEvent("gate_e", "東へ移動");
  placeEnemies(fullReset, ruin5Enemies);
}

// No enemies are placed here, so fullReset matters only to the item.
void placeRuin6(bool fullReset)
{
  addRectEvent("gate_n", "北へ移動");
  addRectEvent("gate_w", "西へ移動");
  placeHealPoint(true);
  placeMpMaxItem(fullReset, FlagRuin6MpItemTaken);
  if (storyFlag(FlagRuin6TalkHeld) == 0) addRectEvent("ev_rect", "会話イベント");
}

void placeRuin7(bool fullReset)
{
  addRectEvent("gate_n", "北へ移動");
  addRectEvent("gate_s", "南へ移動");
  placeEnemies(fullReset, ruin7Enemies);
}

void placeRuin8(bool fullReset)
{
  addRectEvent("gate_e", "東へ移動");
  addRectEvent("gate_s", "南へ移動");
  placeEnemies(fullReset, ruin8Enemies);
}

void placeRuin9(bool fullReset)
{
  addRectEvent("gate_w", "西へ移動");
  addRectEvent("gate_s", "南へ移動");
  placeEnemies(fullReset, ruin9Enemies);
}

// Ruin10 and its bridged twin share this block; only the twin has the warp and the healer.
void placeRuin10()
{
  // The gate rectangle is added either way and only its label changes, so during the night walk
  // stepping on it starts the refusal instead of the map change.
  addRectEvent("gate_n", nightWalkBeforeEnding() ? "北へ移動禁止" : "北へ移動");
  addRectEvent("gate_s", "南へ移動");
  if (storyFlag(FlagSecondChannelBridged) == 0) addRectEvent("ev_rect", "水路イベント");
  // Whatever is added below this line appears on Ruin10_b alone; things for both maps belong above
  // it.
  if (currentMapId != Ruin10_b) return;
  // The night walk swaps the label here as well, so the same warp starts another script block.
  placeWarp(nightWalkBeforeEnding() ? "外へワープ" : "ワープ", false);
  placeHealPoint(true);
}

void placeRuin11()
{
  addRectEvent("gate_n", "北へ移動");
  // Before the ending the room has three states: the fight while the boss is unbeaten, the five
  // scene characters after the victory, and nobody once the night walk has begun.
  if (storyFlag(FlagAfterEnding) == 0) {
    if (storyFlag(FlagFlareBeaten) == 0) {
      placeFlareFight("flame_b", 2000, 75, "ゴーストフレア戦勝利");
    } else if (storyFlag(FlagNightWalk) == 0) {
      for (const SceneCharacterRow& row : ruin11AfterFight)
        spawnNpcAtPoint(row.facing, row.kind, row.point, "");
    }
    // Keeps the rematch flags below from being read before the ending.
    return;
  }
  // In the rematch the strength is asked for first; until then the boss only stands there.
  int32_t strength = storyFlag(FlagFlareRematchStrength);
  // A won rematch is tested first, so the strength left in its flag no longer matters. Otherwise
  // -1 places a character without an event, 1 starts the fight with 3250 and 100, and any other
  // value, such as 0, uses the 2000 and 75 of the first fight.
  if (storyFlag(FlagFlareRematchWon) != 0)
    spawnNpcAtPoint(FacingUp, "ゴーストフレア", "flame_b_2", "ED後ゴーストフレア");
  else if (strength == -1)
    spawnNpcAtPoint(FacingUp, "ゴーストフレア", "flame_b_2", "");
  else if (strength == 1)
    placeFlareFight("flame_b_2", 3250, 100, "ED後ゴーストフレア戦勝利");
  else
    placeFlareFight("flame_b_2", 2000, 75, "ED後ゴーストフレア戦勝利");
}

} // namespace

void placeRuinContents(bool fullReset)
{
  switch (currentMapId) {
  case Ruin1: placeRuin1(fullReset); break;
  case Ruin2: placeRuin2(fullReset); break;
  case Ruin3: placeRuin3(fullReset); break;
  // The drained map needs its own label here, or it would fall to default and stay empty.
  case Ruin4: case Ruin4_b: placeRuin4(fullReset); break;
  case Ruin5: placeRuin5(fullReset); break;
  case Ruin6: placeRuin6(fullReset); break;
  case Ruin7: placeRuin7(fullReset); break;
  case Ruin8: placeRuin8(fullReset); break;
  case Ruin9: placeRuin9(fullReset); break;
  case Ruin10: case Ruin10_b: placeRuin10(); break;
  case Ruin11: placeRuin11(); break;
  default: break;
  }
}

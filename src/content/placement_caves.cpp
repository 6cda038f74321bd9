// Who stands in the caves: exits, the warp and heal point, the slimes and eyes, and ストップ.
#include "content/placement.h"
#include "content/flags.h"
#include "content/patterns.h"
#include "common/types.h"
#include "events/entities.h"
#include "field/actors.h"
#include "field/map.h"

namespace {

// Columns are kind, point, facing and pattern. Strength is not given here: placeEnemy takes it
// from the kind's row, so both slimes start with 50 hit points and 20 attack.
const EnemyPlacement cave1_1Enemies[] = {
  {"スライム", "slime_a_e", FacingDown,  slimePatternA},
  {"スライム", "slime_a_w", FacingUp,    slimePatternA},
};

// Names such as slime_a recur from map to map, so a point name means something only together with
// its own map.
const EnemyPlacement cave1_2Enemies[] = {
  {"アイ",     "eye_a_c",   FacingRight, eyePatternA},
  {"スライム", "slime_a",   FacingUp,    slimePatternA},
  {"アイ",     "eye_a_n",   FacingDown,  eyePatternA},
};

// slimePatternB throws a ball forward, which suits スライム because its kind row has a forwardThrow.
const EnemyPlacement cave2_1Enemies[] = {
  {"スライム", "slime_a_e", FacingUp,    slimePatternB},
  {"スライム", "slime_a_n", FacingRight, slimePatternA},
  {"アイ",     "eye_a",     FacingDown,  eyePatternA},
};

// Enemies of one kind may run different patterns; the two eyes here differ in behaviour, not in
// strength.
const EnemyPlacement cave2_2Enemies[] = {
  {"スライム", "slime_a_c", FacingDown,  slimePatternB},
  {"アイ",     "eye_a_s",   FacingRight, eyePatternB},
  {"スライム", "slime_a_w", FacingLeft,  slimePatternA},
  {"アイ",     "eye_a_n",   FacingLeft,  eyePatternA},
};

const EnemyPlacement cave2_3Enemies[] = {
  {"アイ",     "eye_a_c",   FacingUp,    eyePatternA},
  {"アイ",     "eye_a_w",   FacingRight, eyePatternB},
  {"スライム", "slime_a_e", FacingRight, slimePatternA},
  {"スライム", "slime_a_n", FacingDown,  slimePatternA},
};

const EnemyPlacement cave2_4Enemies[] = {
  {"アイ",     "eye_a",     FacingLeft,  eyePatternA},
  {"スライム", "slime_a_n", FacingDown,  slimePatternC},
  {"スライム", "slime_a_e", FacingLeft,  slimePatternA},
};

const EnemyPlacement cave2_5Enemies[] = {
  {"スライム", "slime_a_n", FacingDown,  slimePatternC},
  {"スライム", "slime_a_e", FacingDown,  slimePatternC},
  {"アイ",     "eye_a",     FacingUp,    eyePatternB},
};

const EnemyPlacement cave3_1Enemies[] = {
  {"スライム", "slime_a_w", FacingDown,  slimePatternB},
  {"アイ",     "eye_a_s",   FacingRight, eyePatternA},
  {"アイ",     "eye_a_e",   FacingUp,    eyePatternB},
  {"スライム", "slime_a_n", FacingDown,  slimePatternC},
};

// Exits are added on every call, since clearPlacements empties the area list even on a scene's
// rebuild. Only the enemies depend on fullReset.
void placeCave1_1(bool fullReset)
{
  addRectEvent("gate_out", "外へ移動");
  addRectEvent("gate_w", "西へ移動");
  // The pad on this side wakes only once it has been used from the deep end.
  if (storyFlag(FlagCaveWarpOpen) == 1) placeWarp("ワープ", false);
  placeEnemies(fullReset, cave1_1Enemies);
}

void placeCave1_2(bool fullReset)
{
  addRectEvent("gate_e", "東へ移動");
  addRectEvent("gate_down", "下へ移動");
  placeEnemies(fullReset, cave1_2Enemies);
}

void placeCave2_1(bool fullReset)
{
  addRectEvent("gate_up", "上へ移動");
  addRectEvent("gate_w", "西へ移動");
  placeEnemies(fullReset, cave2_1Enemies);
}

void placeCave2_2(bool fullReset)
{
  addRectEvent("gate_e", "東へ移動");
  addRectEvent("gate_w", "西へ移動");
  addRectEvent("gate_n", "北へ移動");
  placeEnemies(fullReset, cave2_2Enemies);
}

// The point name and the direction in the event name need not agree: gate_s starts the move to the
// south-east, gate_n the one to the north-east.
void placeCave2_3(bool fullReset)
{
  addRectEvent("gate_s", "南東へ移動");
  addRectEvent("gate_n", "北東へ移動");
  placeEnemies(fullReset, cave2_3Enemies);
}

void placeCave2_4(bool fullReset)
{
  addRectEvent("gate_s", "南へ移動");
  addRectEvent("gate_w", "西へ移動");
  addRectEvent("gate_e", "東へ移動");
  placeEnemies(fullReset, cave2_4Enemies);
}

void placeCave2_5(bool fullReset)
{
  addRectEvent("gate_w", "西へ移動");
  addRectEvent("gate_down", "下へ移動");
  placeEnemies(fullReset, cave2_5Enemies);
  // The flag goes along with the item, and once it is set the item is no longer placed.
  placeMpMaxItem(fullReset, FlagCave2_5MpItemTaken);
}

// This end of the warp stands whatever the flags say, while the pad in Cave1_1 waits for
// FlagCaveWarpOpen.
void placeCave3_1(bool fullReset)
{
  addRectEvent("gate_up", "上へ移動");
  addRectEvent("gate_w", "西へ移動");
  placeWarp("ワープ", false);
  // Left out from the next rebuild on, once the flag is set.
  if (storyFlag(FlagCaveWarpExplained) == 0) addRectEvent("warp_help", "ワープ説明");
  placeHealPoint(true);
  placeEnemies(fullReset, cave3_1Enemies);
  placeMpMaxItem(fullReset, FlagCave3_1MpItemTaken);
}

// The story flags alone choose between the first fight, the rematch and an empty room, so
// fullReset is not passed in.
void placeCave3_2()
{
  addRectEvent("gate_e", "東へ移動");
  // With both flags 0 the first fight is set up. Once FlagStopBeaten is 1 neither branch holds and
  // the room stays empty, until FlagAfterEnding becomes 1 and opens the rematch, which lasts until
  // FlagStopRematchWon is set.
  if (storyFlag(FlagAfterEnding) == 0 && storyFlag(FlagStopBeaten) == 0) {
    // The kind row of ストップ has no hit points or attack, so the numbers are given here. The same
    // 230 goes to startBossFight as the pool and has to be changed with it.
    placeBoss("ストップ", "time_a", FacingRight, stopPattern, 230, 45);
    startBossFight(1, 230, "ストップ戦勝利");
  } else if (storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagStopRematchWon) == 0) {
    // The rematch keeps the point and pattern and raises only the strength, from 230 to 1250 hit
    // points and from 45 to 80 attack.
    placeBoss("ストップ", "time_a", FacingRight, stopPattern, 1250, 80);
    startBossFight(1, 1250, "ED後ストップ戦勝利");
  }
}

} // namespace

// Expects clearPlacements to have run just before, as placeMapContents does, because the blocks
// only add. A new cave map needs a case both here and in placeAreaContents, or it stays without
// exits.
void placeCaveContents(bool fullReset)
{
  switch (currentMapId) {
  case Cave1_1: placeCave1_1(fullReset); break;
  case Cave1_2: placeCave1_2(fullReset); break;
  case Cave2_1: placeCave2_1(fullReset); break;
  case Cave2_2: placeCave2_2(fullReset); break;
  case Cave2_3: placeCave2_3(fullReset); break;
  case Cave2_4: placeCave2_4(fullReset); break;
  case Cave2_5: placeCave2_5(fullReset); break;
  case Cave3_1: placeCave3_1(fullReset); break;
  case Cave3_2: placeCave3_2(); break;
  default: break;
  }
}

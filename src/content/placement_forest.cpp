// Who stands in the forest: exits, the warp and heal point, its creatures, the wall of wood
// and the two golems, as bosses and then as characters.
#include "content/placement.h"
#include "content/flags.h"
#include "content/patterns.h"
#include "assets/assets.h"
#include "common/types.h"
#include "events/entities.h"
#include "field/actors.h"
#include "field/map.h"

#include <algorithm>

namespace {

// Puts the inhabitants, exits and scenery of the current forest map in place. placeForestContents
// switches on currentMapId to a function for that map, which adds the exit rectangles and then
// whatever the map has of enemies, warp, heal point, item and story characters. Story flags are
// read afresh on each call, so the map id and the flags must be current before it runs. fullReset
// is not interpreted here, only handed on to the enemy and item helpers.
const EnemyPlacement forest1_1Enemies[] = {
  {"弾力マグマ", "slime_b_s", FacingDown,  magmaPatternA},
  {"リーフ",     "leaf_a_e",  FacingLeft,  leafPatternA},
  {"リーフ",     "leaf_a_w",  FacingRight, leafPatternA},
  {"リーフ",     "leaf_a_n",  FacingDown,  leafPatternA},
};

const EnemyPlacement forest1_2Enemies[] = {
  {"弾力マグマ", "slime_b_n", FacingDown,  magmaPatternA},
  {"弾力マグマ", "slime_b_e", FacingLeft,  magmaPatternA},
  {"リーフ",     "leaf_a_e",  FacingDown,  leafPatternA},
  {"リーフ",     "leaf_a_c",  FacingLeft,  leafPatternA},
};

// The first string is the creature's kind, the second the spot it takes. The two need not resemble
// each other: ウィザード stands on leaf_b.
const EnemyPlacement forest2_1Enemies[] = {
  {"弾力マグマ", "slime_b_c", FacingDown,  magmaPatternA},
  {"リーフ",     "leaf_a_w1", FacingRight, leafPatternA},
  {"リーフ",     "leaf_a_w2", FacingLeft,  leafPatternA},
  {"ウィザード", "leaf_b",    FacingDown,  wizardPattern},
};

const EnemyPlacement forest2_2Enemies[] = {
  {"弾力マグマ", "slime_b",   FacingUp,    magmaPatternA},
  {"リーフ",     "leaf_a",    FacingLeft,  leafPatternA},
  {"ウィザード", "leaf_b",    FacingUp,    wizardPattern},
};

// Rows of one kind can move differently: the leaf on leaf_a_c runs leafPatternB, the other two
// leafPatternA.
const EnemyPlacement forest2_3Enemies[] = {
  {"弾力マグマ", "slime_b",   FacingUp,    magmaPatternA},
  {"リーフ",     "leaf_a_c",  FacingDown,  leafPatternB},
  {"リーフ",     "leaf_a_s",  FacingUp,    leafPatternA},
  {"リーフ",     "leaf_a_e",  FacingLeft,  leafPatternA},
  {"ウィザード", "leaf_b",    FacingLeft,  wizardPattern},
};

const EnemyPlacement forest2_4Enemies[] = {
  {"弾力マグマ", "slime_b",   FacingDown,  magmaPatternB},
  {"リーフ",     "leaf_a_n",  FacingLeft,  leafPatternB},
  {"リーフ",     "leaf_a_e",  FacingUp,    leafPatternA},
  {"ウィザード", "leaf_b_c",  FacingLeft,  wizardPattern},
  {"ウィザード", "leaf_b_e",  FacingDown,  wizardPattern},
};

const EnemyPlacement forest3_1Enemies[] = {
  {"弾力マグマ", "slime_b",   FacingDown,  magmaPatternB},
  {"ウィザード", "leaf_b",    FacingLeft,  wizardPattern},
};

// The burnt wall: the wood layer of its rectangle goes, ground and roofs stay. The rectangle
// comes from the map's own data, so it is held to the loaded grid before any cell is written.
void clearWoodRectangle()
{
  const NamedPoint& wood = namedPoint("wood");
  // A corner left of or above the map is pulled to cell 0, so no negative index reaches mapCells.
  int32_t x0 = std::max(static_cast<int32_t>(wood.x), 0);
  int32_t y0 = std::max(static_cast<int32_t>(wood.y), 0);
  // x2 and y2 belong to the rectangle, hence the - 1 and the <= in the loops. With mapWidth 10,
  // mapGridSize at least 10 and x2 = 12, x1 becomes 9.
  int32_t x1 = std::min(static_cast<int32_t>(wood.x2), std::min(mapWidth, mapGridSize) - 1);
  int32_t y1 = std::min(static_cast<int32_t>(wood.y2), std::min(mapHeight, mapGridSize) - 1);
  // A rectangle wholly off the map leaves x1 < x0 or y1 < y0 and writes nothing. Clearing twice is
  // harmless, since the same -1 is stored again.
  for (int32_t x = x0; x <= x1; x++)
    for (int32_t y = y0; y <= y1; y++) mapCells[x][y].layers[1].tileset = -1;
}

// The kinds are fixed: the A arguments belong to 泥像, the B arguments to 苔ゴーレム. Callers give the
// point before the facing, while spawnNpcAtPoint takes the facing first.
void placeGolemCharacters(const char* pointA, int32_t facingA, const char* eventA,
                          const char* pointB, int32_t facingB, const char* eventB)
{
  spawnNpcAtPoint(facingA, "泥像", pointA, eventA);
  spawnNpcAtPoint(facingB, "苔ゴーレム", pointB, eventB);
}

// Both golems get the same numbers, and the strength goes to startBossFight as well: 650 is passed
// three times. The 2 there matches the two placeBoss calls and has to change with them.
void placeGolemFight(int32_t strength, int32_t attack, const char* eventAfter)
{
  placeBoss("泥像", "golem_a_0", FacingLeft, mudStatuePattern, strength, attack);
  placeBoss("苔ゴーレム", "golem_b_0", FacingLeft, mossGolemPattern, strength, attack);
  startBossFight(2, strength, eventAfter);
}

void placeForest1_1(bool fullReset)
{
  addRectEvent("gate_out", "外へ移動");
  addRectEvent("gate_n", "北へ移動");
  addRectEvent("gate_e", "東へ移動");
  // Depends on a flag, unlike the warp in Forest3_1, which is placed on every call.
  if (storyFlag(FlagForestWarpOpen) == 1) placeWarp("ワープ", true);
  placeEnemies(fullReset, forest1_1Enemies);
}

void placeForest1_2(bool fullReset)
{
  addRectEvent("gate_w", "西へ移動");
  addRectEvent("gate_n", "北へ移動");
  placeEnemies(fullReset, forest1_2Enemies);
  placeMpMaxItem(fullReset, FlagForest1_2MpItemTaken);
}

void placeForest2_1(bool fullReset)
{
  addRectEvent("gate_s", "南へ移動");
  addRectEvent("gate_e", "東へ移動");
  placeEnemies(fullReset, forest2_1Enemies);
}

void placeForest2_2(bool fullReset)
{
  addRectEvent("gate_e", "東へ移動");
  addRectEvent("gate_w", "西へ移動");
  addRectEvent("gate_s", "南へ移動");
  addRectEvent("gate_n", "北へ移動");
  placeEnemies(fullReset, forest2_2Enemies);
}

void placeForest2_3(bool fullReset)
{
  addRectEvent("gate_w", "西へ移動");
  addRectEvent("gate_e", "東へ移動");
  placeEnemies(fullReset, forest2_3Enemies);
  placeMpMaxItem(fullReset, FlagForest2_3MpItemTaken);
}

void placeForest2_4(bool fullReset)
{
  addRectEvent("gate_w", "西へ移動");
  placeEnemies(fullReset, forest2_4Enemies);
  // The rectangle carries the scene and the character has an empty event name. Both are placed
  // under one condition, so neither is left behind once the flag changes.
  if (storyFlag(FlagAngelEyeJoined) == 0) {
    addRectEvent("ev", "エンゼルアイ");
    spawnNpcAtPoint(FacingRight, "エンゼルアイ", "eye_b", "");
  }
}

// The wall's cases are tested in order: burnt wins over everything. With エンゼルアイ not yet joined, 壁A
// is offered until its remark flag is set, and after that nothing is; once she has joined, 壁B is
// offered until the wall burns.
void placeForest3_1(bool fullReset)
{
  addRectEvent("gate_s", "南へ移動");
  addRectEvent("gate_e", "東へ移動");
  placeWarp("ワープ", true);
  placeEnemies(fullReset, forest3_1Enemies);
  placeHealPoint(true);
  // Made again on every call, map entry included, so the wall stays open on every later visit.
  if (storyFlag(FlagTreeWallBurnt) == 1) clearWoodRectangle();
  else if (storyFlag(FlagAngelEyeJoined) == 0 && storyFlag(FlagTreeWallRemark) == 0) addRectEvent("ev_wood", "壁A");
  else if (storyFlag(FlagAngelEyeJoined) == 1) addRectEvent("ev_wood", "壁B");
}

// Takes no fullReset because nothing placed here needs it. Before the ending the golems go from
// fight to talk at the _1 points to talk at the _after points, one flag per step.
void placeForest3_2()
{
  addRectEvent("gate_w", "西へ移動");
  if (storyFlag(FlagAfterEnding) == 0) {
    if (storyFlag(FlagGolemsBeaten) == 0)
      placeGolemFight(650, 40, "ゴーレム戦勝利");
    else if (storyFlag(FlagGolemsRevisited) == 0)
      placeGolemCharacters("golem_a_1", FacingLeft, "泥像A", "golem_b_1", FacingLeft, "苔ゴーレムA");
    else if (storyFlag(FlagGolemsRevisited) == 1)
      placeGolemCharacters("golem_a_after", FacingLeft, "泥像B", "golem_b_after", FacingUp, "苔ゴーレムB");
    // The ice is only scenery: no pick-up handles its kind, so its flag is never set.
    if (storyFlag(FlagGolemsHaveIce) == 1)
      placeItemAtPoint(&spriteBank[SpriteObjectIce], FlagIceBlockItem, "NULL", "ice");
    // Keeps the two halves apart: after the ending, neither the first fight's flags nor the ice
    // are looked at.
    return;
  }
  // The rematch follows its own flags, with 1600 and 70 in place of 650 and 40. Once its talk flag
  // is 1, 泥像 is back on golem_a_0, the spot it fights from, while 苔ゴーレム stands on golem_b_after.
  if (storyFlag(FlagGolemRematchWon) == 0)
    placeGolemFight(1600, 70, "ED後ゴーレム戦勝利");
  else if (storyFlag(FlagGolemRematchTalk) == 0)
    placeGolemCharacters("golem_a_1", FacingLeft, "", "golem_b_1", FacingLeft, "");
  else if (storyFlag(FlagGolemRematchTalk) == 1)
    placeGolemCharacters("golem_a_0", FacingLeft, "ED後泥像", "golem_b_after", FacingUp, "ED後苔ゴーレム");
}

} // namespace

void placeForestContents(bool fullReset)
{
  switch (currentMapId) {
  case Forest1_1: placeForest1_1(fullReset); break;
  case Forest1_2: placeForest1_2(fullReset); break;
  case Forest2_1: placeForest2_1(fullReset); break;
  case Forest2_2: placeForest2_2(fullReset); break;
  case Forest2_3: placeForest2_3(fullReset); break;
  case Forest2_4: placeForest2_4(fullReset); break;
  case Forest3_1: placeForest3_1(fullReset); break;
  case Forest3_2: placeForest3_2(); break;
  // On a map outside the forest the call places nothing.
  default: break;
  }
}

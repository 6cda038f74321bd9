// Who stands in the settlement and on the three fields around it, by story state.
#include "content/placement.h"
#include "content/flags.h"
#include "common/types.h"
#include "events/entities.h"
#include "field/actors.h"
#include "field/map.h"
#include "screens/save.h"

namespace {

struct VillagerRow {
  const char* kind;
  const char* point;
  int32_t facing;
  const char* eventName;
  uint8_t keepFacing;
  uint8_t watchesScene;  // turns to face エンゼルアイ when she comes to tell where the ruins are
};

// After the ending; エンゼルアイ stands here only while she is not walking with the hero.
const VillagerRow afterEndingVillagers[] = {
  {"スライム",     "slime_a",  FacingLeft,  "ED後スライム",     0, 0},
  {"アイ",         "eye_a",    FacingRight, "ED後アイ",         0, 0},
  {"ビアード",     "wise_a",   FacingRight, "ED後ビアード",     0, 1},
  {"リーフ",       "leaf_a",   FacingRight, "ED後リーフ",       0, 0},
  {"メープル",     "leaf_b_2", FacingDown,  "ED後メープル",     0, 0},
  {"弾力マグマ",   "slime_b",  FacingLeft,  "ED後弾力マグマ",   0, 0},
};
const VillagerRow afterEndingAngelEye = {"エンゼルアイ", "eye_b", FacingDown, "ED後エンゼルアイ", 0, 0};

// Before the cave's boss is beaten.
const VillagerRow villagersA[] = {
  {"エンゼルアイ", "eye_b",    FacingDown,  "エンゼルアイA",    0, 0},
  {"弾力マグマ",   "slime_b",  FacingLeft,  "弾力マグマA",      0, 0},
  {"ビアード",     "wise_a",   FacingRight, "ビアードA",        0, 1},
  {"スライム",     "slime_a",  FacingLeft,  "スライムA",        1, 0},
  {"アイ",         "eye_a",    FacingRight, "アイA",            1, 0},
};

// Before the golems are beaten.
const VillagerRow villagersB[] = {
  {"弾力マグマ",   "slime_b",  FacingLeft,  "弾力マグマB",      0, 0},
  {"ビアード",     "wise_a",   FacingRight, "ビアードB",        0, 1},
  {"リーフ",       "leaf_a",   FacingRight, "リーフB",          0, 0},
  {"メープル",     "leaf_b",   FacingRight, "メープルB",        0, 0},
};

// After the golems; the leaf pair still says what they said before.
const VillagerRow villagersC[] = {
  {"弾力マグマ",   "slime_b",  FacingLeft,  "弾力マグマC",      0, 0},
  {"ビアード",     "wise_a",   FacingRight, "ビアードC",        0, 1},
  {"リーフ",       "leaf_a",   FacingRight, "リーフB",          0, 0},
  {"メープル",     "leaf_b",   FacingRight, "メープルB",        0, 0},
};

// The index of the placed character, or -1 when the table was full.
int32_t placeVillager(const VillagerRow& row)
{
  int32_t index = spawnNpcAtPoint(row.facing, row.kind, row.point, row.eventName);
  if (index >= 0 && row.keepFacing) npcActors[index].keepFacing = 1;
  return index;
}

// Returns the index of the set's villager who watches エンゼルアイ's scene, or -1.
template <size_t Rows> int32_t placeVillagers(const VillagerRow (&rows)[Rows])
{
  int32_t watcher = -1;
  for (const VillagerRow& row : rows) {
    int32_t index = placeVillager(row);
    if (row.watchesScene) watcher = index;
  }
  return watcher;
}

// The night walk after the last boss, until the ending has been reached.
bool nightWalk()
{
  return storyFlag(FlagNightWalk) == 1 && storyFlag(FlagAfterEnding) == 0;
}

// エンゼルアイ waits on the fields after the ending until she has come along again.
bool angelEyeWaitsAfterEnding()
{
  return storyFlag(FlagAfterEnding) == 1 && storyFlag(FlagAngelEyeBackAfterEnd) == 0;
}

void placeTown(bool fullReset)
{
  int32_t beard;
  if (storyFlag(FlagEndingWatched) == 1) {
    beard = placeVillagers(afterEndingVillagers);
    if (saveBlock.memberPresent[0] == 0) placeVillager(afterEndingAngelEye);
  } else if (storyFlag(FlagStopBeaten) == 0) {
    beard = placeVillagers(villagersA);
  } else if (storyFlag(FlagGolemsBeaten) == 0) {
    beard = placeVillagers(villagersB);
  } else {
    beard = placeVillagers(villagersC);
  }

  if (storyFlag(FlagGolemsBeaten) == 1 && storyFlag(FlagEyeReportedMissing) == 0)
    spawnNpcAtPoint(FacingUp, "エンゼルアイ", "eye_b_ev", "");
  if (storyFlag(FlagEyeReportedMissing) == 1 && storyFlag(FlagRuinsToldOf) == 0) {
    addRectEvent("rect_ev", "エンゼルアイEV2");
    spawnNpcAtPoint(FacingDown, "エンゼルアイ", "eye_b_ev2", "");
    if (beard >= 0) npcActors[beard].facing = FacingUp;
  }

  // ワイズ teaches more as the story opens up; rewritten on every call so it never lags behind.
  int32_t lessons = 0;
  if (storyFlag(FlagForestEntered) == 1) lessons = 2;
  else if (storyFlag(FlagStopBeaten) == 1) lessons = 1;
  setStoryFlag(FlagLessonsOffered, lessons);

  spawnNpcAtPoint(FacingLeft, "ワイズ", "wise_b", "ワイズ");
  // The glow is endless, so a scene's rebuild must not light a second one here.
  placeHealPoint(fullReset);
  addRectEvent("gate_s", "南へ移動");
  addRectEvent("gate_n", "北へ移動");
  placeMpMaxItem(fullReset, FlagTownMpItemTaken);
}

void placeFieldS()
{
  addRectEvent("gate_n", nightWalk() ? "エンディングへ" : "集落へ移動");
  addRectEvent("gate_e", "池へ移動");
  // The cave mouth is touched, not walked into, so it is an invisible character.
  spawnNpcAtPoint(FacingDown, "", "gate_in", nightWalk() ? "エンディング前寄り道" : "洞窟へ移動");
  if (angelEyeWaitsAfterEnding()) spawnNpcAtPoint(FacingRight, "エンゼルアイ", "eye_b_after", "");
  if (storyFlag(FlagRemarkSlightlyCool) == 0) addRectEvent("op_1", "少しだけ涼しい");
  if (storyFlag(FlagRemarkCaveFound) == 0) addRectEvent("op_2", "洞窟発見");
}

void placeFieldN(bool fullReset)
{
  addRectEvent("gate_s", "集落へ移動");
  addRectEvent("gate_in", "森へ移動");
  if (storyFlag(FlagStopBeaten) == 1 && storyFlag(FlagRiverRemarkB) == 0) addRectEvent("river", "川B");
  if (storyFlag(FlagStopBeaten) == 0 && storyFlag(FlagRiverRemarkA) == 0) addRectEvent("river", "川A");
  if (angelEyeWaitsAfterEnding()) spawnNpcAtPoint(FacingRight, "エンゼルアイ", "eye_b_after", "");
  placeHealPoint(true);
  placeMpMaxItem(fullReset, FlagFieldNMpItemTaken);
}

void placeFieldE()
{
  addRectEvent("gate_w", "西へ移動");
  if (nightWalk()) placeWarp("エンディング前寄り道", false);
  else if (storyFlag(FlagRuinsToldOf) == 1) placeWarp("ワープ", false);
  if (storyFlag(FlagRuinsToldOf) == 1 && storyFlag(FlagRuinsWayFound) == 0) addRectEvent("ev_warp", "遺跡入口発見");
  placeHealPoint(true);
}

} // namespace

void placeSettlementContents(bool fullReset)
{
  switch (currentMapId) {
  case Town: placeTown(fullReset); break;
  case FieldS: placeFieldS(); break;
  case FieldN: placeFieldN(fullReset); break;
  case FieldE: placeFieldE(); break;
  default: break;
  }
}

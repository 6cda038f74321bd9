// The frame every map's placements run in: clearing the tables, the area blocks, the shared forms.
#include "content/placement.h"
#include "content/content.h"
#include "content/flags.h"
#include "content/kinds.h"
#include "assets/assets.h"
#include "common/types.h"
#include "events/entities.h"
#include "field/actors.h"
#include "field/field.h"
#include "field/map.h"
#include "screens/draw.h"
#include "screens/save.h"

namespace {

const int32_t healGlowTemplate = 5;  // the endless sparkle over a heal point
const int32_t warpGlowTemplate = 12; // the endless swirl over a warp pad

// Characters, areas and objects are rebuilt on every call; enemies and items only on map entry,
// so that a scene's rebuild neither revives the slain nor returns what was picked up.
void clearPlacements(bool fullReset)
{
  npcCount = 0;
  npcIndexByName.clear();
  if (fullReset) {
    for (Actor& enemy : enemyActors) enemy.active = 0;
    enemyIndexByName.clear();
  }
  rectEventCount = 0;
  mapObjectCount = 0;
  if (fullReset) {
    for (Actor& item : itemActors) item.active = 0;
    spiritDropCounter = 0;
  }
  // The gauge keeps its last maximum: nothing reads it until the next fight sets it again.
  bossFightActive = 0;
  bossKillsNeeded = 0;
  bossHp = 0;
  bossKillCount = 0;
  afterBossEvent.clear();
  bossGaugePanel.state = PanelHidden;
}

void placeAreaContents(bool fullReset)
{
  switch (currentMapId) {
  case Town: case FieldS: case FieldN: case FieldE:
    placeSettlementContents(fullReset);
    break;
  case Cave1_1: case Cave1_2: case Cave2_1: case Cave2_2: case Cave2_3: case Cave2_4:
  case Cave2_5: case Cave3_1: case Cave3_2:
    placeCaveContents(fullReset);
    break;
  case Forest1_1: case Forest1_2: case Forest2_1: case Forest2_2: case Forest2_3: case Forest2_4:
  case Forest3_1: case Forest3_2:
    placeForestContents(fullReset);
    break;
  case Ruin1: case Ruin2: case Ruin3: case Ruin4: case Ruin5: case Ruin6: case Ruin7: case Ruin8:
  case Ruin9: case Ruin10: case Ruin11: case Ruin4_b: case Ruin10_b:
    placeRuinContents(fullReset);
    break;
  default:
    break;
  }
}

} // namespace

int32_t storyFlag(int32_t flag)
{
  if (flag < 0 || flag >= storyFlagCount) return 0;
  return saveBlock.storyFlags[flag];
}

void setStoryFlag(int32_t flag, int32_t value)
{
  if (flag < 0 || flag >= storyFlagCount) return;
  saveBlock.storyFlags[flag] = value;
}

void placeMapContents(bool fullReset)
{
  clearPlacements(fullReset);
  placeAreaContents(fullReset);
}

void placeHealPoint(bool withEffect)
{
  int32_t healer = spawnNpcAtPoint(FacingDown, "", "heal", "回復ポイント");
  if (healer < 0 || !withEffect) return;
  spawnEffect(healGlowTemplate, 0, 0, &npcActors[healer]);
}

void placeWarp(const std::string& eventName, bool areaBeforeEffect)
{
  int32_t pad = addMapObjectAtPoint(&spriteBank[SpriteObjectWarp], "warp_object");
  if (areaBeforeEffect) addRectEvent("warp_rect", eventName);
  if (pad >= 0) spawnEffect(warpGlowTemplate, 0, 0, &mapObjectActors[pad]);
  if (!areaBeforeEffect) addRectEvent("warp_rect", eventName);
}

void placeMpMaxItem(bool fullReset, int32_t flag)
{
  if (!fullReset || storyFlag(flag) != 0) return;
  placeItemAtPoint(&spriteBank[SpriteItemMpMax], flag, "MP増加", "item");
}

void placeEnemy(const EnemyPlacement& row)
{
  const KindRow& kind = kindRow(row.kind);
  spawnEnemyAtPoint(row.facing, row.pattern, kind.hp, kind.attack, row.kind, row.point);
}

int32_t placeBoss(const std::string& kind, const std::string& point, int32_t facing,
                  const BehaviourStep* pattern, int32_t hp, int32_t attack)
{
  int32_t slot = spawnEnemyAtPoint(facing, pattern, hp, attack, kind, point);
  if (slot < 0) return -1;
  Actor& boss = enemyActors[slot];
  const KindRow& row = kindRow(kind);
  if (row.bossImmuneToKnockback) boss.knockbackImmune = 1;
  if (row.bossWalksOnWater) boss.waterWalker = 1;
  boss.isBoss = 1;
  return slot;
}

void startBossFight(int32_t killsNeeded, int32_t pool, const std::string& eventAfter)
{
  bossFightActive = 1;
  bossKillsNeeded = killsNeeded;
  bossHp = pool;
  bossHpMax = pool;
  afterBossEvent = eventAfter;
  // Shown at once: the fight starts on arrival, so there is no moment for a slide.
  bossGaugePanel.state = PanelShown;
}

#include "events/entities.h"
#include "content/kinds.h"
#include "field/actors.h"
#include "field/map.h"

#include <cstdio>

RectEvent rectEvents[rectEventCapacity] = {};
int32_t rectEventCount = 0;

namespace {

// A point form stands the entity in the middle of the point's cell.
void pointCentre(const std::string& point, float& x, float& y)
{
  const NamedPoint& p = namedPoint(point);
  x = p.x + 0.5f;
  y = p.y + 0.5f;
}

// The counted tables are never meant to fill; a placement that overflows one is a content fault.
int32_t tableFull(const char* table, const std::string& name)
{
  // Returning -1 from here lets a caller report the overflow and leave in one statement.
  std::fprintf(stderr, "yukiakari: %s is full, \"%s\" is not placed\n", table, name.c_str());
  return -1;
}

// The motion and status fields every newly placed character or enemy starts from.
void resetPlacedActor(Actor& a)
{
  a.animTick = 0;
  a.animFrame = 0;
  a.moving = 0;
  a.scriptMove = 0;
  a.gotoPending = 0;
  a.gotoScripted = 0;
  a.keepFacing = 0;
  // Cleared for everyone, so spawnEnemy has to apply its kind row after this reset or a water
  // walker would lose the ability.
  a.waterWalker = 0;
  a.ghost = 0;
  a.hitStun = 0;
  a.spinFrames = -1;
  // Placed where the hero stands, it waits until the hero has left it and touches it again.
  a.contactLatch = 1;
  a.alpha = 255;
  a.deathTimer = -1;
  a.freezeFrames = 0;
  a.spellLabel = 0;
}

} // namespace

int32_t spawnNpc(const std::string& kind, const std::string& eventName, int32_t facing, float x, float y)
{
  if (npcCount < 0 || npcCount >= npcCapacity) return tableFull("the character table", kind);
  int32_t index = npcCount;
  Actor& a = npcActors[index];
  a.kind = kind;
  a.x = x;
  a.y = y;
  a.facing = facing;
  a.eventName = eventName;
  resetPlacedActor(a);
  // The name map holds one index per kind, so the latest placement wins: with the same kind at 3
  // and then at 5, a script's NPC/ name means 5.
  npcIndexByName[kind] = index;
  npcCount += 1;
  return index;
}

int32_t spawnNpcAtPoint(int32_t facing, const std::string& kind, const std::string& point,
                        const std::string& eventName)
{
  float x, y;
  pointCentre(point, x, y);
  // The order of arguments differs between the two forms. Kind, point and event name are all
  // strings, so a swapped pair would still compile.
  return spawnNpc(kind, eventName, facing, x, y);
}

int32_t addRectEvent(const std::string& point, const std::string& eventName)
{
  // The table is checked before the point is looked up, so a full table does not enter an unknown
  // point name.
  if (rectEventCount < 0 || rectEventCount >= rectEventCapacity) return tableFull("the trigger area table", eventName);
  // The rectangle's cells are taken whole, so no half-cell is added here.
  const NamedPoint& p = namedPoint(point);
  int32_t index = rectEventCount;
  RectEvent& r = rectEvents[index];
  r.x0 = p.x;
  r.x1 = p.x2;
  r.y0 = p.y;
  r.y1 = p.y2;
  r.eventName = eventName;
  rectEventCount += 1;
  return index;
}

int32_t spawnEnemy(int32_t facing, const BehaviourStep* pattern, float x, float y, int32_t hp,
                   int32_t attack, const std::string& kind)
{
  int32_t index = 0;
  while (index < enemyCapacity && enemyActors[index].active) index++;
  if (index == enemyCapacity) return -1;
  Actor& a = enemyActors[index];
  a.kind = kind;
  a.hp = hp;
  a.attack = attack;
  a.facing = facing;
  a.pattern = pattern;
  a.x = x;
  a.y = y;
  a.active = 1;
  a.isBoss = 0;
  a.category = CategoryEnemy;
  resetPlacedActor(a);
  a.knockbackImmune = 0;
  a.stopFrames = 0;
  a.stepIndex = -1;
  a.turnsLeft = 0;
  a.turnTick = 0;
  a.angleDeg = 0;
  // Bosses and summoned spirits give no experience; their rows say 0.
  const KindRow& row = kindRow(kind);
  a.expReward = row.expReward;
  a.waterWalker = row.walksOnWater;
  a.knockbackImmune = row.immuneToKnockback;
  enemyIndexByName[kind] = index;
  return index;
}

int32_t spawnEnemyAtPoint(int32_t facing, const BehaviourStep* pattern, int32_t hp, int32_t attack,
                          const std::string& kind, const std::string& point)
{
  float x, y;
  pointCentre(point, x, y);
  return spawnEnemy(facing, pattern, x, y, hp, attack, kind);
}

int32_t addMapObjectAtPoint(sf::Sprite* sprite, const std::string& point)
{
  if (mapObjectCount < 0 || mapObjectCount >= mapObjectCapacity) return tableFull("the map object table", point);
  float x, y;
  pointCentre(point, x, y);
  int32_t index = mapObjectCount;
  Actor& a = mapObjectActors[index];
  // Only the pointer is kept, so the sprite must live as long as the entry that uses it.
  a.sprite = sprite;
  a.x = x;
  a.y = y;
  a.category = CategoryMapObject;
  a.kind = "マップオブジェクト";
  mapObjectCount += 1;
  return index;
}

int32_t placeItem(sf::Sprite* sprite, int32_t flag, float x, float y, const std::string& kind)
{
  int32_t index = 0;
  while (index < itemCapacity && itemActors[index].active) index++;
  if (index == itemCapacity) return -1;
  // Only the fields set below are written; whatever else the slot held from an earlier item stays.
  Actor& a = itemActors[index];
  a.active = 1;
  a.sprite = sprite;
  a.kind = kind;
  a.x = x;
  a.y = y;
  a.category = CategoryItem;
  a.flagOnTake = flag;
  return index;
}

int32_t placeItemAtPoint(sf::Sprite* sprite, int32_t flag, const std::string& kind, const std::string& point)
{
  float x, y;
  pointCentre(point, x, y);
  return placeItem(sprite, flag, x, y, kind);
}

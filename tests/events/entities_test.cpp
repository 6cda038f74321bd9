// Placing characters, enemies, items, map objects and trigger areas: start values, capacities
// and the name maps scripts address them through.
#include "events/entities.h"
#include "field/actors.h"
#include "field/map.h"
#include "assets/assets.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Fills entries 0 to 14, then asks for one more, so the table must be empty when the test starts.
// Entry 3 is dirtied first to separate what a placement resets (alpha 7 becomes 255, deathTimer 5
// becomes -1) from what it leaves alone (hp stays 77).
TEST(Entities, SixteenCharactersKeepFifteenAndTheLastIsRefused)
{
  npcActors[3].alpha = 7;
  npcActors[3].deathTimer = 5;
  npcActors[3].hp = 77;       // fields a placement does not set keep what the entry held
  for (int i = 0; i < 15; i++)
    EXPECT_EQ(spawnNpc("人" + std::to_string(i), "ev", FacingUp, 1.5f + i, 2.5f), i);
  EXPECT_EQ(spawnNpc("人15", "ev", FacingUp, 1.5f, 2.5f), -1);
  EXPECT_EQ(npcCount, 15);
  // A refused placement must not register its name. count is used because operator[] would insert
  // the missing name.
  EXPECT_EQ(npcIndexByName.count("人15"), 0u);
  const Actor& a = npcActors[3];
  EXPECT_EQ(a.kind, "人3");
  EXPECT_EQ(a.eventName, "ev");
  EXPECT_EQ(a.facing, FacingUp);
  EXPECT_FLOAT_EQ(a.x, 4.5f);
  EXPECT_EQ(a.alpha, 255);
  EXPECT_EQ(a.deathTimer, -1);
  EXPECT_EQ(a.spinFrames, -1);
  EXPECT_EQ(a.contactLatch, 1);
  EXPECT_EQ(a.hp, 77);
}

// Each name map holds one index per kind, so a later placement overwrites the earlier one: 村長 goes
// from 0 to 2 while 子供 keeps 1. Enemies follow the same rule in their own map.
TEST(Entities, TheLaterOfTwoCharactersOfAKindIsTheOneItsNameFinds)
{
  EXPECT_EQ(spawnNpc("村長", "a", FacingDown, 1, 1), 0);
  EXPECT_EQ(spawnNpc("子供", "b", FacingDown, 2, 1), 1);
  EXPECT_EQ(spawnNpc("村長", "c", FacingDown, 3, 1), 2);
  EXPECT_EQ(npcIndexByName["村長"], 2);
  EXPECT_EQ(npcIndexByName["子供"], 1);
  EXPECT_EQ(spawnEnemy(FacingDown, nullptr, 1, 1, 10, 1, "スライム"), 0);
  EXPECT_EQ(spawnEnemy(FacingDown, nullptr, 2, 1, 10, 1, "スライム"), 1);
  EXPECT_EQ(enemyIndexByName["スライム"], 1);
}

TEST(Entities, AnEnemyStartsFreshWithTheRewardAndTraitsOfItsKind)
{
  struct KindCase {
    const char* kind;
    int32_t exp;
    bool waterWalker, immune;
  };
  // Columns are the kind, its expReward, and whether it walks on water or resists knockback. 人魂
  // and ボス give no reward, and placing ボス does not set isBoss either.
  const KindCase cases[] = {
    {"スライム", 4, false, false},   {"アイ", 5, false, false},      {"弾力マグマ", 24, false, false},
    {"リーフ", 20, false, false},    {"ウィザード", 32, false, false}, {"石の瞳", 98, true, false},
    {"石魔像", 101, false, true},    {"ビアード", 101, false, false}, {"人魂", 0, false, false},
    {"ボス", 0, false, false},
  };
  for (const KindCase& c : cases) {
    Actor& a = enemyActors[0];
    a = Actor{};
    // The traits start at 1, the opposite of most expected values, so a false read later proves
    // that the placement wrote it. The step index and the three counters are dirtied for the same
    // reason.
    a.waterWalker = a.knockbackImmune = a.isBoss = 1;
    a.stepIndex = 9;
    a.freezeFrames = a.stopFrames = a.hitStun = 4;
    ASSERT_EQ(spawnEnemy(FacingLeft, nullptr, 3.5f, 4.5f, 60, 12, c.kind), 0);
    EXPECT_EQ(a.expReward, c.exp) << c.kind;
    EXPECT_EQ(a.waterWalker != 0, c.waterWalker) << c.kind;
    EXPECT_EQ(a.knockbackImmune != 0, c.immune) << c.kind;
    EXPECT_TRUE(a.active);
    EXPECT_FALSE(a.isBoss);
    EXPECT_EQ(a.category, CategoryEnemy);
    EXPECT_EQ(a.hp, 60);
    EXPECT_EQ(a.attack, 12);
    EXPECT_EQ(a.facing, FacingLeft);
    EXPECT_EQ(a.stepIndex, -1);
    EXPECT_EQ(a.deathTimer, -1);
    EXPECT_EQ(a.freezeFrames + a.stopFrames + a.hitStun, 0);
    EXPECT_EQ(a.contactLatch, 1);
    // Frees slot 0 again, so the next kind in the table is also placed at index 0.
    a.active = 0;
  }
}

// Enemies have 15 slots and items 10. In both tables clearing active is enough to free a slot, and
// the next placement returns that slot's index.
TEST(Entities, AFullEnemyOrItemTableRefusesAndAFreedSlotIsReused)
{
  for (int i = 0; i < 15; i++) ASSERT_EQ(spawnEnemy(FacingDown, nullptr, 1, 1, 10, 1, "アイ"), i);
  // The refused enemy has another kind than the fifteen placed, so an overwritten entry would show
  // up in the loop below.
  EXPECT_EQ(spawnEnemy(FacingDown, nullptr, 9, 9, 10, 1, "リーフ"), -1);
  EXPECT_EQ(enemyIndexByName.count("リーフ"), 0u);
  for (const Actor& a : enemyActors) EXPECT_EQ(a.kind, "アイ");
  enemyActors[6].active = 0;
  EXPECT_EQ(spawnEnemy(FacingDown, nullptr, 9, 9, 10, 1, "リーフ"), 6);

  sf::Sprite* sprite = &spriteBank[SpriteItemHp];
  for (int i = 0; i < 10; i++) ASSERT_EQ(placeItem(sprite, -1, 1.5f, 1.5f, "HP回復"), i);
  EXPECT_EQ(placeItem(sprite, 4, 2.5f, 2.5f, "MP回復"), -1);
  itemActors[4].active = 0;   // taken
  EXPECT_EQ(placeItem(sprite, 4, 2.5f, 2.5f, "MP回復"), 4);
  const Actor& item = itemActors[4];
  EXPECT_EQ(item.kind, "MP回復");
  EXPECT_EQ(item.flagOnTake, 4);
  EXPECT_EQ(item.category, CategoryItem);
  EXPECT_EQ(item.sprite, sprite);
  EXPECT_FLOAT_EQ(item.x, 2.5f);
}

// Point forms add half a cell to the named point: (7, 3) becomes (7.5, 3.5). An unknown name
// counts as (0, 0), which gives (0.5, 0.5).
TEST(Entities, PointFormsStandInTheMiddleOfTheCellAndAMissingPointIsTheCorner)
{
  namedPoints["door"] = NamedPoint{7, 3, 0, 0};
  EXPECT_EQ(spawnNpcAtPoint(FacingRight, "番人", "door", "門"), 0);
  EXPECT_FLOAT_EQ(npcActors[0].x, 7.5f);
  EXPECT_FLOAT_EQ(npcActors[0].y, 3.5f);
  EXPECT_EQ(npcActors[0].facing, FacingRight);
  EXPECT_EQ(npcActors[0].eventName, "門");

  int32_t e = spawnEnemyAtPoint(FacingUp, nullptr, 30, 5, "アイ", "nowhere");
  EXPECT_FLOAT_EQ(enemyActors[e].x, 0.5f);
  EXPECT_FLOAT_EQ(enemyActors[e].y, 0.5f);
  EXPECT_EQ(namedPoints.count("nowhere"), 1u) << "the missing name is entered as (0, 0)";

  int32_t i = placeItemAtPoint(&spriteBank[SpriteItemMpMax], 12, "MP増加", "door");
  EXPECT_FLOAT_EQ(itemActors[i].x, 7.5f);
  EXPECT_EQ(itemActors[i].flagOnTake, 12);

  int32_t o = addMapObjectAtPoint(&spriteBank[SpriteObjectWarp], "door");
  EXPECT_EQ(o, 0);
  EXPECT_EQ(mapObjectCount, 1);
  EXPECT_EQ(mapObjectActors[0].kind, "マップオブジェクト");
  EXPECT_EQ(mapObjectActors[0].category, CategoryMapObject);
  EXPECT_FLOAT_EQ(mapObjectActors[0].y, 3.5f);
  EXPECT_EQ(mapObjectActors[0].sprite, &spriteBank[SpriteObjectWarp]);
  // A null sprite is accepted here, since only the returned indexes matter. Fourteen more objects
  // fill the table of 15.
  for (int k = 1; k < 15; k++) EXPECT_EQ(addMapObjectAtPoint(nullptr, "door"), k);
  EXPECT_EQ(addMapObjectAtPoint(nullptr, "door"), -1);
  EXPECT_EQ(mapObjectCount, 15);
}

// Unlike the point forms, a trigger area gets no half-cell offset. The four numbers of the named
// point are x0, y0, x1 and y1, and a rectangle with x0 equal to x1 keeps zero width.
TEST(Entities, ATriggerAreaTakesTheRectangleAsItIsAndTheEleventhIsRefused)
{
  namedPoints["warp_rect"] = NamedPoint{10, 4, 10, 6};
  EXPECT_EQ(addRectEvent("warp_rect", "ワープ"), 0);
  const RectEvent& r = rectEvents[0];
  EXPECT_FLOAT_EQ(r.x0, 10);
  EXPECT_FLOAT_EQ(r.x1, 10);
  EXPECT_FLOAT_EQ(r.y0, 4);
  EXPECT_FLOAT_EQ(r.y1, 6);
  EXPECT_EQ(r.eventName, "ワープ");
  for (int k = 1; k < 10; k++) EXPECT_EQ(addRectEvent("warp_rect", "e" + std::to_string(k)), k);
  // The last entry must still be called "e9" afterwards, which shows that the refused area did not
  // replace it.
  EXPECT_EQ(addRectEvent("warp_rect", "e10"), -1);
  EXPECT_EQ(rectEventCount, 10);
  EXPECT_EQ(rectEvents[9].eventName, "e9");
}

} // namespace

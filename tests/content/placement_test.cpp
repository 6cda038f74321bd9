// What the placements put on the settlement's maps, and the frame every placement runs in.
#include "content/content.h"
#include "content/kinds.h"
#include "content/flags.h"
#include "content/patterns.h"
#include "content/placement.h"
#include "content/scripts.h"
#include "events/events.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "assets/pack.h"
#include "common/types.h"
#include "events/entities.h"
#include "field/actors.h"
#include "field/effects.h"
#include "field/field.h"
#include "field/map.h"
#include "screens/draw.h"
#include "screens/save.h"
#include "support/harness.h"

#include "content/placementfixture.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Placement = PlacementTest;

// The event of the trigger area lying on the named rectangle, or "" when none does.
std::string areaEvent(const std::string& rect)
{
  // The lookup goes through the point table of the current map, so the map has to be entered, or
  // the table filled by hand, before this is called.
  const NamedPoint& p = namedPoint(rect);
  for (int32_t i = 0; i < rectEventCount; i++) {
    const RectEvent& r = rectEvents[i];
    // All four corners must match exactly, so an area that merely overlaps the rectangle is not
    // reported. If two areas share one rectangle, the one added first wins.
    if (r.x0 == p.x && r.y0 == p.y && r.x1 == p.x2 && r.y1 == p.y2) return r.eventName;
  }
  return "";
}

// Points hold the corner of a cell and actors stand in its middle, so a point at 3, 4 means an
// actor at 3.5, 4.5. The exact float comparison holds because whole cell numbers plus a half are
// represented without rounding.
bool standsOn(const Actor& a, const std::string& point)
{
  const NamedPoint& p = namedPoint(point);
  return a.x == p.x + 0.5f && a.y == p.y + 0.5f;
}

// The characters string lists kind:event pairs in slot order, joined by commas, with "-" for a
// character without a kind and nothing after the colon for one without an event. It pins the order
// of placement as well as the set. The lessons field is the value expected in FlagLessonsOffered,
// not a number of lessons.
struct TownCase {
  const char* name;
  std::vector<std::pair<int, int>> flags;
  uint8_t companion0;
  const char* characters;
  int areas;
  int items;
  int lessons;
};

// Flags 3, 20, 25, 26 and 41 move the villagers on. Flag 4 takes the item away, which is why the
// second case expects none. A third area exists only while 25 is set and 26 is not. The last two
// cases have the same flags and differ in companion0: with 0 the companion is not in the party and
// so stands in town.
const TownCase townCases[] = {
  {"new game", {}, 1,
   "エンゼルアイ:エンゼルアイA,弾力マグマ:弾力マグマA,ビアード:ビアードA,スライム:スライムA,アイ:アイA,"
   "ワイズ:ワイズ,-:回復ポイント", 2, 1, 0},
  {"cave boss beaten", {{3, 1}, {4, 1}}, 1,
   "弾力マグマ:弾力マグマB,ビアード:ビアードB,リーフ:リーフB,メープル:メープルB,ワイズ:ワイズ,-:回復ポイント",
   2, 0, 1},
  {"golems beaten", {{3, 1}, {15, 1}, {20, 1}}, 1,
   "弾力マグマ:弾力マグマC,ビアード:ビアードC,リーフ:リーフB,メープル:メープルB,エンゼルアイ:,"
   "ワイズ:ワイズ,-:回復ポイント", 2, 1, 2},
  {"アイ reported missing", {{3, 1}, {15, 1}, {20, 1}, {25, 1}}, 1,
   "弾力マグマ:弾力マグマC,ビアード:ビアードC,リーフ:リーフB,メープル:メープルB,エンゼルアイ:,"
   "ワイズ:ワイズ,-:回復ポイント", 3, 1, 2},
  {"ruins told of", {{3, 1}, {15, 1}, {20, 1}, {25, 1}, {26, 1}}, 1,
   "弾力マグマ:弾力マグマC,ビアード:ビアードC,リーフ:リーフB,メープル:メープルB,ワイズ:ワイズ,-:回復ポイント",
   2, 1, 2},
  {"after the ending, companion along", {{3, 1}, {15, 1}, {20, 1}, {25, 1}, {26, 1}, {41, 1}}, 1,
   "スライム:ED後スライム,アイ:ED後アイ,ビアード:ED後ビアード,リーフ:ED後リーフ,メープル:ED後メープル,"
   "弾力マグマ:ED後弾力マグマ,ワイズ:ワイズ,-:回復ポイント", 2, 1, 2},
  {"after the ending, companion away", {{3, 1}, {15, 1}, {20, 1}, {25, 1}, {26, 1}, {41, 1}}, 0,
   "スライム:ED後スライム,アイ:ED後アイ,ビアード:ED後ビアード,リーフ:ED後リーフ,メープル:ED後メープル,"
   "弾力マグマ:ED後弾力マグマ,エンゼルアイ:ED後エンゼルアイ,ワイズ:ワイズ,-:回復ポイント", 2, 1, 2},
};

} // namespace

// Flags that a state leaves out must read zero, so the block is reset before each case and the
// companion is set after that reset.
TEST_F(Placement, TownPlacesTheVillagerSetOfEachStoryState)
{
  for (const TownCase& c : townCases) {
    saveBlock = SaveBlock{};
    for (auto [n, v] : c.flags) flag(n) = v;
    saveBlock.memberPresent[0] = c.companion0;
    enter(Town);
    EXPECT_EQ(characters(), c.characters) << c.name;
    EXPECT_EQ(rectEventCount, c.areas) << c.name;
    EXPECT_EQ(areaEvent("gate_s"), "南へ移動") << c.name;
    EXPECT_EQ(areaEvent("gate_n"), "北へ移動") << c.name;
    EXPECT_EQ(activeItems(), c.items) << c.name;
    EXPECT_EQ(flag(FlagLessonsOffered), c.lessons) << c.name;
    EXPECT_EQ(mapObjectCount, 0) << c.name;
    // Arrivals follow one another in this loop, so a count of one also shows that entering a map
    // ends the glow of the previous arrival.
    EXPECT_EQ(runningEffects(EffectHealPointAura), 1) << c.name;
    // Looking up a name the table lacks would add an entry, so an unchanged size means that the
    // placement named existing points.
    EXPECT_EQ(namedPoints.size(), pointsRead) << c.name << ": a name the point table lacks";
  }
}

// The first half is an arrival with the golems beaten, the second a rebuild of the same map after
// flag 25 has been set, as the report scene does it. The companion moves from eye_b_ev to
// eye_b_ev2 and turns from up to down.
TEST_F(Placement, TownSceneCharactersStandOnTheirPointsAndTheBeardTurns)
{
  flag(3) = flag(20) = 1;
  enter(Town);
  int32_t eye = npcIndexByName.at("エンゼルアイ");
  EXPECT_TRUE(standsOn(npcActors[eye], "eye_b_ev"));
  EXPECT_EQ(npcActors[eye].facing, FacingUp);
  EXPECT_EQ(npcActors[npcIndexByName.at("ビアード")].facing, FacingRight);

  flag(25) = 1;
  placeMapContents(false);
  // The rebuild empties and refills the character table, so the slot is looked up again instead of
  // trusting the old index.
  eye = npcIndexByName.at("エンゼルアイ");
  EXPECT_TRUE(standsOn(npcActors[eye], "eye_b_ev2"));
  EXPECT_EQ(npcActors[eye].facing, FacingDown);
  EXPECT_EQ(areaEvent("rect_ev"), "エンゼルアイEV2");
  EXPECT_EQ(npcActors[npcIndexByName.at("ビアード")].facing, FacingUp);
  EXPECT_EQ(npcActors[npcIndexByName.at("メープル")].facing, FacingRight);
}

TEST_F(Placement, TownSetAKeepsTheFacingOfTheSlimeAndTheEyeOnly)
{
  enter(Town);
  for (int32_t i = 0; i < npcCount; i++) {
    bool keeps = npcActors[i].kind == "スライム" || npcActors[i].kind == "アイ";
    EXPECT_EQ(npcActors[i].keepFacing, keeps ? 1 : 0) << npcActors[i].kind;
  }
  EXPECT_TRUE(standsOn(npcActors[npcIndexByName.at("ワイズ")], "wise_b"));
  EXPECT_EQ(npcActors[npcIndexByName.at("ワイズ")].facing, FacingLeft);
  EXPECT_TRUE(standsOn(itemActors[0], "item"));
  EXPECT_EQ(itemActors[0].kind, "MP増加");
  // Flag 4 is the one whose being set leaves the item out on a later arrival.
  EXPECT_EQ(itemActors[0].flagOnTake, 4);
  EXPECT_EQ(itemActors[0].sprite, &spriteBank[SpriteItemMpMax]);
}

// The flag is computed anew from flags 15 and 3 and never merely raised, so it can also fall.
TEST_F(Placement, TownRewritesTheLessonFlagOnEveryCall)
{
  struct Case { int f15, f3, before, want; };
  // Flag 15 gives 2 whatever flag 3 holds; without it a positive flag 3 gives 1, and otherwise the
  // result is 0. The third row therefore drops from 2 to 1, and in the last a flag 3 of -1 counts
  // as not set. In each row the earlier value differs from the wanted one, so a flag left
  // untouched would fail.
  const Case cases[] = {{1, 0, 0, 2}, {1, 1, 0, 2}, {0, 1, 2, 1}, {0, 0, 2, 0}, {0, -1, 1, 0}};
  enter(Town);
  for (const Case& c : cases) {
    flag(15) = c.f15;
    flag(3) = c.f3;
    flag(40) = c.before;
    placeMapContents(false);
    EXPECT_EQ(flag(40), c.want) << c.f15 << " " << c.f3;
  }
}

// Town lights its glow on arrival and not on a rebuild, unlike the northern field and the pond,
// where glows add up. The characters are cleared and placed again, so their number stays at seven
// and does not grow to fourteen or twenty-one.
TEST_F(Placement, TownRebuildKeepsItsSingleHealGlowAndTheItem)
{
  enter(Town);
  ASSERT_EQ(runningEffects(EffectHealPointAura), 1);
  placeMapContents(false);
  placeMapContents(false);
  EXPECT_EQ(runningEffects(EffectHealPointAura), 1);
  EXPECT_EQ(activeItems(), 1);   // not placed a second time beside the first
  EXPECT_EQ(npcCount, 7);
}

TEST_F(Placement, FieldSExitsAndCaveMouthFollowTheNightWalk)
{
  // The night walk lasts while flag 39 is set and 42 is not. The companion waits here once 42 is
  // set, until flag 44 records the rejoining.
  struct Case { const char* name; int f39, f42, f44; const char* north; const char* cave; bool eye; };
  const Case cases[] = {
    {"day", 0, 0, 0, "集落へ移動", "洞窟へ移動", false},
    {"night walk", 1, 0, 0, "エンディングへ", "エンディング前寄り道", false},
    {"after the ending", 1, 1, 0, "集落へ移動", "洞窟へ移動", true},
    {"after the ending, rejoined", 1, 1, 1, "集落へ移動", "洞窟へ移動", false},
  };
  for (const Case& c : cases) {
    saveBlock = SaveBlock{};
    flag(39) = c.f39;
    flag(42) = c.f42;
    flag(44) = c.f44;
    enter(FieldS);
    EXPECT_EQ(areaEvent("gate_n"), c.north) << c.name;
    EXPECT_EQ(areaEvent("gate_e"), "池へ移動") << c.name;
    // The cave mouth is a character without a kind that stands on gate_in and carries the event.
    // It takes slot 0 in all four cases, so the companion comes second.
    EXPECT_EQ(npcActors[0].kind, "") << c.name;
    EXPECT_EQ(npcActors[0].eventName, c.cave) << c.name;
    EXPECT_TRUE(standsOn(npcActors[0], "gate_in")) << c.name;
    EXPECT_EQ(npcCount, c.eye ? 2 : 1) << c.name;
    if (c.eye) {
      EXPECT_EQ(characters(), std::string("-:") + c.cave + ",エンゼルアイ:") << c.name;
      EXPECT_TRUE(standsOn(npcActors[1], "eye_b_after")) << c.name;
      EXPECT_EQ(npcActors[1].facing, FacingRight) << c.name;
    }
    EXPECT_EQ(rectEventCount, 4) << c.name;   // both remark areas too, on a new game
    EXPECT_EQ(namedPoints.size(), pointsRead) << c.name;
  }
}

// Flag 5 silences the area on op_1 and flag 6 the one on op_2. With both set, the two exits are
// all that is left of the four areas.
TEST_F(Placement, FieldSRemarkAreasGoOnceMade)
{
  flag(5) = 1;
  enter(FieldS);
  EXPECT_EQ(areaEvent("op_1"), "");
  EXPECT_EQ(areaEvent("op_2"), "洞窟発見");
  flag(6) = 1;
  placeMapContents(false);
  EXPECT_EQ(rectEventCount, 2);
  EXPECT_EQ(activeItems(), 0);
  EXPECT_EQ(runningEffects(EffectHealPointAura), 0);
}

TEST_F(Placement, FieldNRiverRemarkBelongsToOneSideOfTheColdBarrier)
{
  // Flag 3 picks the remark: without it 川A, which flag 8 silences, and with it 川B, which flag 9
  // silences. The fourth row shows that having heard the first remark does not suppress the
  // second. The area count is the two exits plus the river when it still has something to say.
  struct Case { int f3, f8, f9; const char* river; int areas; };
  const Case cases[] = {
    {0, 0, 0, "川A", 3}, {0, 1, 0, "", 2}, {1, 0, 0, "川B", 3}, {1, 1, 0, "川B", 3}, {1, 1, 1, "", 2},
  };
  for (const Case& c : cases) {
    saveBlock = SaveBlock{};
    flag(3) = c.f3;
    flag(8) = c.f8;
    flag(9) = c.f9;
    // Flag 7 marks this map's item as taken, which is why no active item is expected below.
    flag(7) = 1;
    enter(FieldN);
    EXPECT_EQ(areaEvent("river"), c.river) << c.f3 << c.f8 << c.f9;
    EXPECT_EQ(rectEventCount, c.areas) << c.f3 << c.f8 << c.f9;
    EXPECT_EQ(areaEvent("gate_s"), "集落へ移動");
    EXPECT_EQ(areaEvent("gate_in"), "森へ移動");
    EXPECT_EQ(characters(), "-:回復ポイント");
    EXPECT_EQ(activeItems(), 0);
    EXPECT_EQ(namedPoints.size(), pointsRead);
  }
}

TEST_F(Placement, FieldNHasItsItemHealGlowAndWaitingCompanion)
{
  flag(42) = 1;
  enter(FieldN);
  // The companion is placed before the heal point, so the healer sits in slot 0 or 1 depending on
  // the story. Its glow has to follow the slot the healer really got.
  EXPECT_EQ(characters(), "エンゼルアイ:,-:回復ポイント");
  EXPECT_EQ(activeItems(), 1);
  EXPECT_EQ(itemActors[0].flagOnTake, 7);
  EXPECT_EQ(runningEffects(EffectHealPointAura), 1);
  // The heal glow follows the healer, so it is lit again on a rebuild.
  placeMapContents(false);
  EXPECT_EQ(runningEffects(EffectHealPointAura), 2);
  EXPECT_EQ(activeItems(), 1);
}

TEST_F(Placement, FieldEWarpComesWithTheRuinsAndTheNightWalk)
{
  // The pad needs flag 26. The discovery area lies there as well until flag 29 is set. During the
  // night walk, with 39 set and 42 clear, the pad stays but its area starts the detour instead of
  // the warp.
  struct Case { const char* name; int f26, f29, f39, f42; const char* warp; bool found; };
  const Case cases[] = {
    {"before the ruins", 0, 0, 0, 0, nullptr, false},
    {"ruins told of", 1, 0, 0, 0, "ワープ", true},
    {"way found", 1, 1, 0, 0, "ワープ", false},
    {"night walk", 1, 1, 1, 0, "エンディング前寄り道", false},
    {"after the ending", 1, 1, 1, 1, "ワープ", false},
  };
  for (const Case& c : cases) {
    saveBlock = SaveBlock{};
    flag(26) = c.f26;
    flag(29) = c.f29;
    flag(39) = c.f39;
    flag(42) = c.f42;
    enter(FieldE);
    EXPECT_EQ(areaEvent("gate_w"), "西へ移動") << c.name;
    EXPECT_EQ(mapObjectCount, c.warp ? 1 : 0) << c.name;
    // A null pointer cannot be turned into a string, so a case without a pad is compared with the
    // empty result of areaEvent.
    EXPECT_EQ(areaEvent("warp_rect"), c.warp ? c.warp : "") << c.name;
    EXPECT_EQ(areaEvent("ev_warp"), c.found ? "遺跡入口発見" : "") << c.name;
    EXPECT_EQ(rectEventCount, 1 + (c.warp ? 1 : 0) + (c.found ? 1 : 0)) << c.name;
    EXPECT_EQ(runningEffects(EffectWarpAura), c.warp ? 1 : 0) << c.name;
    EXPECT_EQ(characters(), "-:回復ポイント") << c.name;
    EXPECT_EQ(runningEffects(EffectHealPointAura), 1) << c.name;
    EXPECT_EQ(namedPoints.size(), pointsRead) << c.name;
  }
  // The actors of the last case, after the ending, are still in place here, so slot 0 holds its
  // pad.
  EXPECT_TRUE(standsOn(mapObjectActors[0], "warp_object"));
  EXPECT_EQ(mapObjectActors[0].sprite, &spriteBank[SpriteObjectWarp]);
  EXPECT_EQ(mapObjectActors[0].kind, "マップオブジェクト");
}

// Each rebuild adds one healer glow and one pad glow without ending the old ones, so the counts go
// 1, 2, 3. A new arrival brings them back to 1.
TEST_F(Placement, FieldERebuildsPileUpTheGlowsAndMapEntryEndsThem)
{
  flag(26) = 1;
  enter(FieldE);
  placeMapContents(false);
  EXPECT_EQ(runningEffects(EffectHealPointAura), 2);
  EXPECT_EQ(runningEffects(EffectWarpAura), 2);
  placeMapContents(false);
  EXPECT_EQ(runningEffects(EffectHealPointAura), 3);
  EXPECT_EQ(runningEffects(EffectWarpAura), 3);
  // The piled-up glows still have valid owners, because a rebuild puts the healer and the pad back
  // into slot 0 of their tables. An owner elsewhere would leave a glow following the wrong actor.
  for (const EffectSlot& s : effectSlots) {
    if (!s.active) continue;
    bool onHealer = s.owner == &npcActors[0];
    bool onPad = s.owner == &mapObjectActors[0];
    EXPECT_TRUE(onHealer || onPad);
  }
  enter(FieldE);
  EXPECT_EQ(runningEffects(EffectHealPointAura), 1);
  EXPECT_EQ(runningEffects(EffectWarpAura), 1);
}

TEST_F(Placement, EveryPlacedKindHasCharacterGraphics)
{
  defineCharGraphicsTable();
  const std::vector<std::vector<std::pair<int, int>>> states = {
    {}, {{3, 1}}, {{3, 1}, {20, 1}}, {{3, 1}, {20, 1}, {25, 1}}, {{41, 1}}, {{42, 1}}, {{39, 1}, {26, 1}},
  };
  for (const auto& state : states) {
    for (MapId id : {Town, FieldS, FieldN, FieldE}) {
      saveBlock = SaveBlock{};
      for (auto [n, v] : state) flag(n) = v;
      enter(id);
      EXPECT_LE(npcCount, 11);
      EXPECT_LE(rectEventCount, 4);
      for (int32_t i = 0; i < npcCount; i++) {
        // Heal points and the cave mouth have no kind, and therefore no graphics to look for.
        if (npcActors[i].kind.empty()) continue;
        EXPECT_EQ(charGraphicsMap.count(npcActors[i].kind), 1u) << npcActors[i].kind;
        // An unknown kind gets a row with an empty name, so comparing the names reveals a kind
        // missing from the catalogue.
        EXPECT_EQ(kindRow(npcActors[i].kind).name, npcActors[i].kind);
      }
    }
  }
}

// A rebuild, called with false, happens in the middle of play and must not undo it: enemies, items
// and the spirit count stay, while characters and fight state are set up anew. Map entry, called
// with true, clears the former as well.
TEST_F(Placement, ARebuildKeepsEnemiesItemsAndTheSpiritCountButNotTheFight)
{
  enter(FieldS);
  int32_t slot = spawnEnemyAtPoint(FacingDown, slimePatternA, 50, 20, "スライム", "gate_in");
  ASSERT_EQ(slot, 0);
  // The enemy was spawned with 50, so 13 tells a surviving enemy from one placed again.
  enemyActors[slot].hp = 13;
  placeItemAtPoint(&spriteBank[SpriteItemMpMax], 11, "MP増加", "gate_in");
  spiritDropCounter = 3;
  bossFightActive = 1;
  bossHp = 99;
  bossKillCount = 1;
  bossKillsNeeded = 2;
  afterBossEvent = "x";
  bossGaugePanel.state = PanelShown;
  bossHpMax = 1600;

  placeMapContents(false);
  EXPECT_EQ(enemyActors[0].active, 1);
  EXPECT_EQ(enemyActors[0].hp, 13);
  EXPECT_EQ(enemyIndexByName.count("スライム"), 1u);
  EXPECT_EQ(activeItems(), 1);
  EXPECT_EQ(spiritDropCounter, 3);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_EQ(bossHp, 0);
  EXPECT_EQ(bossKillCount, 0);
  EXPECT_EQ(bossKillsNeeded, 0);
  EXPECT_EQ(afterBossEvent, "");
  EXPECT_EQ(bossGaugePanel.state, PanelHidden);
  EXPECT_EQ(bossHpMax, 1600);   // the gauge's length stays until the next fight

  placeMapContents(true);
  EXPECT_EQ(enemyActors[0].active, 0);
  EXPECT_TRUE(enemyIndexByName.empty());
  // This map places no item of its own, so the one added by hand is gone and nothing replaces it.
  EXPECT_EQ(activeItems(), 0);
  EXPECT_EQ(spiritDropCounter, 0);
  EXPECT_EQ(bossHpMax, 1600);
}

TEST_F(Placement, AMapNumberWithoutABlockOnlyClears)
{
  enter(Town);
  // MapCount lies one past the last map, so no placement block matches. Town was entered first to
  // leave characters, areas and an item that the clearing has to remove.
  currentMapId = MapCount;
  placeMapContents(true);
  EXPECT_EQ(npcCount, 0);
  EXPECT_EQ(rectEventCount, 0);
  EXPECT_EQ(mapObjectCount, 0);
  EXPECT_TRUE(npcIndexByName.empty());
  EXPECT_EQ(activeItems(), 0);
}

// A fight of two bosses on a small point table of its own.
TEST_F(Placement, ABossFightMarksItsBossesAndSharesOnePool)
{
  namedPoints.clear();
  namedPoints["a"] = NamedPoint{3, 4, 0, 0};
  namedPoints["b"] = NamedPoint{6, 2, 0, 0};
  enemyActors[0].active = 1;   // a slot already taken: the bosses go to the next free ones
  bossHpMax = 5;

  // The marks for knockback and water come from the boss's row in the kind catalogue, not from
  // these arguments. The third boss is there to show a different set of marks and is not counted
  // in the fight below.
  int32_t mud = placeBoss("泥像", "a", FacingLeft, mudStatuePattern, 650, 40);
  int32_t moss = placeBoss("苔ゴーレム", "b", FacingLeft, mossGolemPattern, 650, 40);
  int32_t flare = placeBoss("ゴーストフレア", "a", FacingUp, ghostFlarePattern, 2000, 75);
  // The pool is 650 in all, not 650 for each of the two bosses, although each actor also carries
  // that number as its own hp. The fight asks for two kills.
  startBossFight(2, 650, "ゴーレム戦勝利");

  ASSERT_EQ(mud, 1);
  ASSERT_EQ(moss, 2);
  ASSERT_EQ(flare, 3);
  for (int32_t slot : {mud, moss, flare}) {
    EXPECT_EQ(enemyActors[slot].isBoss, 1);
    EXPECT_EQ(enemyActors[slot].active, 1);
  }
  EXPECT_EQ(enemyActors[mud].knockbackImmune, 1);
  EXPECT_EQ(enemyActors[moss].knockbackImmune, 1);
  EXPECT_EQ(enemyActors[flare].knockbackImmune, 0);
  EXPECT_EQ(enemyActors[flare].waterWalker, 1);
  EXPECT_EQ(enemyActors[mud].waterWalker, 0);
  EXPECT_EQ(enemyActors[mud].x, 3.5f);
  EXPECT_EQ(enemyActors[mud].y, 4.5f);
  EXPECT_EQ(enemyActors[moss].hp, 650);
  EXPECT_EQ(enemyActors[moss].attack, 40);
  EXPECT_EQ(enemyActors[moss].pattern, &mossGolemPattern[0]);
  EXPECT_EQ(enemyActors[mud].facing, FacingLeft);
  EXPECT_EQ(enemyIndexByName.at("苔ゴーレム"), moss);

  EXPECT_EQ(bossFightActive, 1);
  EXPECT_EQ(bossKillsNeeded, 2);
  EXPECT_EQ(bossKillCount, 0);
  EXPECT_EQ(bossHp, 650);
  EXPECT_EQ(bossHpMax, 650);
  EXPECT_EQ(afterBossEvent, "ゴーレム戦勝利");
  EXPECT_EQ(bossGaugePanel.state, PanelShown);
}

TEST_F(Placement, ABossWithoutAFreeSlotIsDroppedButTheFightStillStarts)
{
  namedPoints.clear();
  for (Actor& a : enemyActors) a.active = 1;
  EXPECT_EQ(placeBoss("ストップ", "time_a", FacingRight, stopPattern, 230, 45), -1);
  // With the table full, placeBoss returns -1, and none of the actors already there may be marked
  // as a boss in its place.
  for (const Actor& a : enemyActors) EXPECT_EQ(a.isBoss, 0);
  startBossFight(1, 230, "ストップ戦勝利");
  EXPECT_EQ(bossFightActive, 1);
  EXPECT_EQ(bossHpMax, 230);
}

// A full character table drops the healer; its glow must not go to whatever stands in slot -1.
TEST_F(Placement, AHealPointThatFindsNoRoomLightsNoGlow)
{
  namedPoints.clear();
  namedPoints["heal"] = NamedPoint{2, 2, 0, 0};
  // Filling the table through spawnNpc, which returns the slot used, leaves no room for the
  // healer. The empty event names let the last loop see whether one of these characters was
  // overwritten.
  for (int32_t i = 0; i < npcCapacity; i++) ASSERT_EQ(spawnNpc("アイ", "", FacingDown, 1, 1), i);
  placeHealPoint(true);
  EXPECT_EQ(npcCount, npcCapacity);
  EXPECT_EQ(runningEffects(EffectHealPointAura), 0);
  for (int32_t i = 0; i < npcCapacity; i++) EXPECT_EQ(npcActors[i].eventName, "");
}

// The first argument tells a map entry from a rebuild, the second is the flag that records the
// item as taken. The three calls go through rebuild, already taken, and finally entry with the
// flag clear, which alone places the item.
TEST_F(Placement, AnMpItemIsPlacedOnlyOnMapEntryAndOnlyUntilTaken)
{
  namedPoints.clear();
  namedPoints["item"] = NamedPoint{4, 1, 0, 0};
  placeMpMaxItem(false, 12);
  EXPECT_EQ(activeItems(), 0);
  flag(12) = 1;
  placeMpMaxItem(true, 12);
  EXPECT_EQ(activeItems(), 0);
  flag(12) = 0;
  placeMpMaxItem(true, 12);
  ASSERT_EQ(activeItems(), 1);
  EXPECT_EQ(itemActors[0].flagOnTake, 12);
  EXPECT_EQ(itemActors[0].x, 4.5f);
}

TEST_F(Placement, AWarpAddsItsAreaBeforeOrAfterTheGlowAsAsked)
{
  namedPoints.clear();
  namedPoints["warp_rect"] = NamedPoint{1, 1, 2, 2};
  namedPoints["warp_object"] = NamedPoint{1, 1, 0, 0};
  // Both pads use the same two points, so their areas share one rectangle and are told apart by
  // their order in the table, which is that of the calls.
  placeWarp("ワープ", true);
  placeWarp("外へ", false);
  EXPECT_EQ(mapObjectCount, 2);
  ASSERT_EQ(rectEventCount, 2);
  EXPECT_EQ(rectEvents[0].eventName, "ワープ");
  EXPECT_EQ(rectEvents[1].eventName, "外へ");
  EXPECT_EQ(runningEffects(EffectWarpAura), 2);
}

TEST(StoryFlags, OutsideTheTableReadsZeroAndWritesNothing)
{
  saveBlock = SaveBlock{};
  // Index 99 is the last valid one; 100 and -1 are the nearest misses on either side.
  saveBlock.storyFlags[99] = 7;
  EXPECT_EQ(storyFlag(99), 7);
  EXPECT_EQ(storyFlag(100), 0);
  EXPECT_EQ(storyFlag(-1), 0);
  SaveBlock before = saveBlock;
  setStoryFlag(100, 5);
  setStoryFlag(-1, 5);
  // The whole block is compared, since a write just outside the flags could land in a neighbouring
  // field.
  EXPECT_EQ(std::memcmp(&before, &saveBlock, sizeof before), 0);
  // Negative values are legal contents of a flag and are stored as given, without being clamped to
  // zero.
  setStoryFlag(FlagFlareRematchStrength, -1);
  EXPECT_EQ(saveBlock.storyFlags[56], -1);
}

namespace {

void buildScriptOf(MapId id)
{
  // With no event running, the script is loaded into the main context, whose label index the test
  // reads.
  currentEventLabel = -1;
  beginScriptLoad();
  switch (id) {
  case Town: buildScriptTown(); break;
  case FieldS: buildScriptFieldS(); break;
  case FieldN: buildScriptFieldN(); break;
  case FieldE: buildScriptFieldE(); break;
  default: break;
  }
}

} // namespace

// Touching a character or walking into an area must reach a label of the map's own script, and
// so must every scene an arrival starts.
TEST_F(Placement, EveryEventTheSettlementNamesIsALabelOfItsScript)
{
  const std::vector<std::vector<std::pair<int, int>>> states = {
    {}, {{3, 1}}, {{3, 1}, {20, 1}}, {{3, 1}, {20, 1}, {25, 1}}, {{26, 1}}, {{39, 1}, {26, 1}},
    {{41, 1}}, {{41, 1}, {42, 1}, {26, 1}, {20, 1}},
  };
  for (MapId id : {Town, FieldS, FieldN, FieldE}) {
    buildScriptOf(id);
    for (const auto& state : states) {
      saveBlock = SaveBlock{};
      for (auto [n, v] : state) flag(n) = v;
      enter(id);
      for (int32_t i = 0; i < npcCount; i++) {
        // Some characters stand there for a scene alone and have no event to start when touched.
        if (npcActors[i].eventName.empty()) continue;
        EXPECT_EQ(mainScript.labelIndex.count(npcActors[i].eventName), 1u) << mapNames[id] << " " << npcActors[i].eventName;
      }
      for (int32_t i = 0; i < rectEventCount; i++)
        EXPECT_EQ(mainScript.labelIndex.count(rectEvents[i].eventName), 1u) << mapNames[id] << " " << rectEvents[i].eventName;
      // While an event runs an arrival only names its scene, so the lookup is all that happens.
      size_t labels = mainScript.labelIndex.size();
      // Label 0 stands for a running event. It must be set back to -1 afterwards, so that the next
      // state is entered with no event under way.
      currentEventLabel = 0;
      for (int n : {0, 20, 25, 27, 41, 42, 44}) {
        int32_t kept = flag(n);
        // Each flag is given the value its scene waits for: 0, 27 and 44 must be clear, the others
        // set. For example, clearing flag 0 asks for the opening in Town. One flag at a time is
        // changed on top of the state and then restored.
        flag(n) = (n == 0 || n == 27 || n == 44) ? 0 : 1;
        startMapEntryEvent();
        flag(n) = kept;
      }
      currentEventLabel = -1;
      // A lookup of an unknown scene name would add it to the index, so growth here betrays a
      // missing label.
      EXPECT_EQ(mainScript.labelIndex.size(), labels) << mapNames[id] << ": an arrival names a scene the script lacks";
    }
  }
}

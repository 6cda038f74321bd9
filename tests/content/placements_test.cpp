// What stands in the caves, the forest and the ruins in each story state, the boss fights there,
// and the burnt wall of wood.
#include "content/content.h"
#include "content/kinds.h"
#include "content/flags.h"
#include "content/patterns.h"
#include "content/placement.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "assets/pack.h"
#include "common/types.h"
#include "events/entities.h"
#include "events/events.h"
#include "field/actors.h"
#include "field/effects.h"
#include "field/field.h"
#include "field/map.h"
#include "screens/draw.h"
#include "screens/save.h"
#include "field/fieldscene.h"
#include "support/harness.h"

#include "content/placementfixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using AreaPlacement = PlacementTest;

// Indexed by an actor's facing value, so the order of the letters is fixed: 0 prints D, 1 L, 2 R
// and 3 U.
const char facingLetters[] = "DLRU";

// The first name of the point table that lies under the actor, or "?" when none does.
std::string pointUnder(const Actor& a)
{
  // Exact float comparison holds here because placement puts an actor at its point plus the same
  // 0.5 offset; an actor that has moved even slightly matches nothing. If two points share a cell,
  // the one met first in the table's iteration order gives the name.
  for (const auto& [name, p] : namedPoints)
    if (a.x == p.x + 0.5f && a.y == p.y + 0.5f) return name;
  // No expected string contains "?", so an actor off its point makes the string comparison in the
  // test fail instead of passing unnoticed.
  return "?";
}

// Finds the catalogue entry by the address of its step array, not by its contents. Two patterns
// with equal steps therefore stay distinct, and a pattern absent from the catalogue comes out as
// "?".
std::string patternName(const BehaviourStep* steps)
{
  for (const PatternEntry& entry : patternCatalogue)
    if (entry.steps == steps) return entry.name;
  return "?";
}

// The events of the trigger areas in table order.
std::string areas()
{
  std::string out;
  // The comma goes before all but the first name, so an empty table gives "" and two areas give
  // "外へ移動,西へ移動". The order matters: other tests below pick rectEvents entries by index.
  for (int32_t i = 0; i < rectEventCount; i++) out += (i ? "," : "") + rectEvents[i].eventName;
  return out;
}

// "kind pattern facing@point" of every active enemy in slot order.
std::string enemies()
{
  std::string out;
  // Slots are read in order and unused ones skipped, so an enemy that has been switched off drops
  // out of the string without leaving a gap.
  for (const Actor& a : enemyActors) {
    if (!a.active) continue;
    if (!out.empty()) out += ",";
    // The mask keeps the index within the four letters. A スライム running slimePatternA with facing 0
    // on slime_a_e becomes "スライム slimePatternA D@slime_a_e".
    out += a.kind + " " + patternName(a.pattern) + " " + facingLetters[a.facing & 3] + "@" + pointUnder(a);
  }
  return out;
}

struct OrdinaryStats { const char* kind; int32_t hp, attack; };
// Expected hp and attack for the kinds that are not bosses. A new ordinary enemy in areaCases
// needs a row here as well, or expectEnemyStrength reports it as unknown.
const OrdinaryStats ordinaryStats[] = {
  {"スライム", 50, 20}, {"アイ", 60, 25}, {"弾力マグマ", 120, 40}, {"リーフ", 95, 30},
  {"ウィザード", 140, 45}, {"石の瞳", 190, 60}, {"石魔像", 230, 50}, {"ビアード", 245, 55},
};

// What a boss fight must set up: the kills needed to win, the hit point pool, the event that
// follows the victory, and the attack carried by the bosses.
struct Fight { int kills, pool; const char* after; int attack; };
// The zeros and the empty string are compared too, so entering a map without a fight must also
// clear bossHp, bossKillsNeeded and afterBossEvent left by a fight in the case before.
const Fight noFight = {0, 0, "", 0};

// One story state of one map and what entering it must produce. The three strings use the formats
// of areas(), characters() and enemies(), so they are compared whole, order included.
struct AreaCase {
  MapId map;
  // Pairs of story flag number and value, set on top of a fresh save block. Values other than 1
  // count: flag 22 at -1 removes the golems that stand in Forest3_2 at 0 and 1.
  std::vector<std::pair<int, int>> flags;
  const char* areas;
  const char* characters;
  const char* enemies;
  // The glows are running effects, counted apart from the map objects. A healing point adds a glow
  // and an invisible character but no map object, whereas a warp pad adds a glow and a map object.
  int mapObjects, items, healGlows, warpGlows;
  Fight fight;
};

// Shared by the first fight and the one under flag 42: who stands where is the same, and the
// difference lies in the Fight record, 230 hit points against 1250.
const char* const stopFight = "ストップ stopPattern R@time_a";
const char* const golemFight = "泥像 mudStatuePattern L@golem_a_0,苔ゴーレム mossGolemPattern L@golem_b_0";

// A state is listed next to its neighbours so that the effect of one flag can be read off. In
// Ruin11 flag 56 picks the rematch: at -1 ゴーストフレア stands there as a character with no fight, at 1
// the pool is 3250 with attack 100, and at 0 or 2 it is 2000 with attack 75; flag 54 ends it. In
// Forest3_2 flag 21 adds an item, which is gone again once flag 42 is set.
const AreaCase areaCases[] = {
  // The caves.
  {Cave1_1, {}, "外へ移動,西へ移動", "",
   "スライム slimePatternA D@slime_a_e,スライム slimePatternA U@slime_a_w", 0, 0, 0, 0, noFight},
  {Cave1_1, {{28, 1}}, "外へ移動,西へ移動,ワープ", "",
   "スライム slimePatternA D@slime_a_e,スライム slimePatternA U@slime_a_w", 1, 0, 0, 1, noFight},
  {Cave1_2, {}, "東へ移動,下へ移動", "",
   "アイ eyePatternA R@eye_a_c,スライム slimePatternA U@slime_a,アイ eyePatternA D@eye_a_n", 0, 0, 0, 0, noFight},
  {Cave2_1, {}, "上へ移動,西へ移動", "",
   "スライム slimePatternB U@slime_a_e,スライム slimePatternA R@slime_a_n,アイ eyePatternA D@eye_a", 0, 0, 0, 0, noFight},
  {Cave2_2, {}, "東へ移動,西へ移動,北へ移動", "",
   "スライム slimePatternB D@slime_a_c,アイ eyePatternB R@eye_a_s,スライム slimePatternA L@slime_a_w,"
   "アイ eyePatternA L@eye_a_n", 0, 0, 0, 0, noFight},
  {Cave2_3, {}, "南東へ移動,北東へ移動", "",
   "アイ eyePatternA U@eye_a_c,アイ eyePatternB R@eye_a_w,スライム slimePatternA R@slime_a_e,"
   "スライム slimePatternA D@slime_a_n", 0, 0, 0, 0, noFight},
  {Cave2_4, {}, "南へ移動,西へ移動,東へ移動", "",
   "アイ eyePatternA L@eye_a,スライム slimePatternC D@slime_a_n,スライム slimePatternA L@slime_a_e", 0, 0, 0, 0, noFight},
  {Cave2_5, {}, "西へ移動,下へ移動", "",
   "スライム slimePatternC D@slime_a_n,スライム slimePatternC D@slime_a_e,アイ eyePatternB U@eye_a", 0, 1, 0, 0, noFight},
  {Cave2_5, {{11, 1}}, "西へ移動,下へ移動", "",
   "スライム slimePatternC D@slime_a_n,スライム slimePatternC D@slime_a_e,アイ eyePatternB U@eye_a", 0, 0, 0, 0, noFight},
  {Cave3_1, {}, "上へ移動,西へ移動,ワープ,ワープ説明", "-:回復ポイント",
   "スライム slimePatternB D@slime_a_w,アイ eyePatternA R@eye_a_s,アイ eyePatternB U@eye_a_e,"
   "スライム slimePatternC D@slime_a_n", 1, 1, 1, 1, noFight},
  {Cave3_1, {{1, 1}, {12, 1}}, "上へ移動,西へ移動,ワープ", "-:回復ポイント",
   "スライム slimePatternB D@slime_a_w,アイ eyePatternA R@eye_a_s,アイ eyePatternB U@eye_a_e,"
   "スライム slimePatternC D@slime_a_n", 1, 0, 1, 1, noFight},
  {Cave3_2, {}, "東へ移動", "", stopFight, 0, 0, 0, 0, {1, 230, "ストップ戦勝利", 45}},
  {Cave3_2, {{3, 1}}, "東へ移動", "", "", 0, 0, 0, 0, noFight},
  {Cave3_2, {{3, 1}, {42, 1}}, "東へ移動", "", stopFight, 0, 0, 0, 0, {1, 1250, "ED後ストップ戦勝利", 80}},
  {Cave3_2, {{42, 1}}, "東へ移動", "", stopFight, 0, 0, 0, 0, {1, 1250, "ED後ストップ戦勝利", 80}},
  {Cave3_2, {{3, 1}, {42, 1}, {46, 1}}, "東へ移動", "", "", 0, 0, 0, 0, noFight},

  // The forest.
  {Forest1_1, {}, "外へ移動,北へ移動,東へ移動", "",
   "弾力マグマ magmaPatternA D@slime_b_s,リーフ leafPatternA L@leaf_a_e,リーフ leafPatternA R@leaf_a_w,"
   "リーフ leafPatternA D@leaf_a_n", 0, 0, 0, 0, noFight},
  {Forest1_1, {{23, 1}}, "外へ移動,北へ移動,東へ移動,ワープ", "",
   "弾力マグマ magmaPatternA D@slime_b_s,リーフ leafPatternA L@leaf_a_e,リーフ leafPatternA R@leaf_a_w,"
   "リーフ leafPatternA D@leaf_a_n", 1, 0, 0, 1, noFight},
  {Forest1_2, {}, "西へ移動,北へ移動", "",
   "弾力マグマ magmaPatternA D@slime_b_n,弾力マグマ magmaPatternA L@slime_b_e,リーフ leafPatternA D@leaf_a_e,"
   "リーフ leafPatternA L@leaf_a_c", 0, 1, 0, 0, noFight},
  {Forest2_1, {}, "南へ移動,東へ移動", "",
   "弾力マグマ magmaPatternA D@slime_b_c,リーフ leafPatternA R@leaf_a_w1,リーフ leafPatternA L@leaf_a_w2,"
   "ウィザード wizardPattern D@leaf_b", 0, 0, 0, 0, noFight},
  {Forest2_2, {}, "東へ移動,西へ移動,南へ移動,北へ移動", "",
   "弾力マグマ magmaPatternA U@slime_b,リーフ leafPatternA L@leaf_a,ウィザード wizardPattern U@leaf_b", 0, 0, 0, 0, noFight},
  {Forest2_3, {}, "西へ移動,東へ移動", "",
   "弾力マグマ magmaPatternA U@slime_b,リーフ leafPatternB D@leaf_a_c,リーフ leafPatternA U@leaf_a_s,"
   "リーフ leafPatternA L@leaf_a_e,ウィザード wizardPattern L@leaf_b", 0, 1, 0, 0, noFight},
  {Forest2_3, {{14, 1}}, "西へ移動,東へ移動", "",
   "弾力マグマ magmaPatternA U@slime_b,リーフ leafPatternB D@leaf_a_c,リーフ leafPatternA U@leaf_a_s,"
   "リーフ leafPatternA L@leaf_a_e,ウィザード wizardPattern L@leaf_b", 0, 0, 0, 0, noFight},
  {Forest2_4, {}, "西へ移動,エンゼルアイ", "エンゼルアイ:",
   "弾力マグマ magmaPatternB D@slime_b,リーフ leafPatternB L@leaf_a_n,リーフ leafPatternA U@leaf_a_e,"
   "ウィザード wizardPattern L@leaf_b_c,ウィザード wizardPattern D@leaf_b_e", 0, 0, 0, 0, noFight},
  {Forest2_4, {{16, 1}}, "西へ移動", "",
   "弾力マグマ magmaPatternB D@slime_b,リーフ leafPatternB L@leaf_a_n,リーフ leafPatternA U@leaf_a_e,"
   "ウィザード wizardPattern L@leaf_b_c,ウィザード wizardPattern D@leaf_b_e", 0, 0, 0, 0, noFight},
  {Forest3_1, {}, "南へ移動,東へ移動,ワープ,壁A", "-:回復ポイント",
   "弾力マグマ magmaPatternB D@slime_b,ウィザード wizardPattern L@leaf_b", 1, 0, 1, 1, noFight},
  {Forest3_1, {{17, 1}}, "南へ移動,東へ移動,ワープ", "-:回復ポイント",
   "弾力マグマ magmaPatternB D@slime_b,ウィザード wizardPattern L@leaf_b", 1, 0, 1, 1, noFight},
  {Forest3_1, {{16, 1}, {17, 1}}, "南へ移動,東へ移動,ワープ,壁B", "-:回復ポイント",
   "弾力マグマ magmaPatternB D@slime_b,ウィザード wizardPattern L@leaf_b", 1, 0, 1, 1, noFight},
  {Forest3_1, {{16, 1}, {17, 1}, {18, 1}}, "南へ移動,東へ移動,ワープ", "-:回復ポイント",
   "弾力マグマ magmaPatternB D@slime_b,ウィザード wizardPattern L@leaf_b", 1, 0, 1, 1, noFight},
  {Forest3_2, {}, "西へ移動", "", golemFight, 0, 0, 0, 0, {2, 650, "ゴーレム戦勝利", 40}},
  {Forest3_2, {{21, 1}}, "西へ移動", "", golemFight, 0, 1, 0, 0, {2, 650, "ゴーレム戦勝利", 40}},
  {Forest3_2, {{20, 1}}, "西へ移動", "泥像:泥像A,苔ゴーレム:苔ゴーレムA", "", 0, 0, 0, 0, noFight},
  {Forest3_2, {{20, 1}, {21, 1}}, "西へ移動", "泥像:泥像A,苔ゴーレム:苔ゴーレムA", "", 0, 1, 0, 0, noFight},
  {Forest3_2, {{20, 1}, {21, 1}, {22, 1}}, "西へ移動", "泥像:泥像B,苔ゴーレム:苔ゴーレムB", "", 0, 1, 0, 0, noFight},
  {Forest3_2, {{20, 1}, {21, 1}, {22, -1}}, "西へ移動", "", "", 0, 1, 0, 0, noFight},
  {Forest3_2, {{20, 1}, {21, 1}, {42, 1}}, "西へ移動", "", golemFight, 0, 0, 0, 0, {2, 1600, "ED後ゴーレム戦勝利", 70}},
  {Forest3_2, {{21, 1}, {42, 1}, {49, 1}}, "西へ移動", "泥像:,苔ゴーレム:", "", 0, 0, 0, 0, noFight},
  {Forest3_2, {{42, 1}, {49, 1}, {51, 1}}, "西へ移動", "泥像:ED後泥像,苔ゴーレム:ED後苔ゴーレム", "", 0, 0, 0, 0, noFight},

  // The ruins.
  {Ruin1, {}, "外へ移動,北へ移動,東へ移動", "",
   "石の瞳 stoneEyePatternB U@eye_c,石魔像 stoneStatuePatternB L@golem_c,ビアード beardPattern L@wise_a", 0, 0, 0, 0, noFight},
  {Ruin1, {{29, 1}, {35, 1}}, "外へ移動,北へ移動,東へ移動,ワープ", "エンゼルアイ:",
   "石の瞳 stoneEyePatternB U@eye_c,石魔像 stoneStatuePatternB L@golem_c,ビアード beardPattern L@wise_a", 1, 0, 0, 1, noFight},
  {Ruin1, {{29, 1}, {30, 1}, {35, 1}, {42, 1}}, "外へ移動,北へ移動,東へ移動,ワープ", "魔道ゼリー:",
   "石の瞳 stoneEyePatternB U@eye_c,石魔像 stoneStatuePatternB L@golem_c,ビアード beardPattern L@wise_a", 1, 0, 0, 1, noFight},
  {Ruin1, {{29, 1}, {30, 1}, {42, 1}, {52, 1}}, "外へ移動,北へ移動,東へ移動", "",
   "石の瞳 stoneEyePatternB U@eye_c,石魔像 stoneStatuePatternB L@golem_c,ビアード beardPattern L@wise_a", 0, 0, 0, 0, noFight},
  {Ruin2, {}, "南へ移動,東へ移動", "",
   "石の瞳 stoneEyePatternB D@eye_c,石魔像 stoneStatuePatternB D@golem_c,ビアード beardPattern L@wise_a_1,"
   "ビアード beardPattern L@wise_a_2", 0, 0, 0, 0, noFight},
  {Ruin3, {}, "西へ移動,南へ移動", "魔道ゼリー:魔道ゼリー加入",
   "石の瞳 stoneEyePatternB D@eye_c,ビアード beardPattern L@wise_a", 0, 1, 0, 0, noFight},
  {Ruin3, {{31, 1}, {36, 1}}, "西へ移動,南へ移動", "",
   "石の瞳 stoneEyePatternB D@eye_c,ビアード beardPattern L@wise_a", 0, 0, 0, 0, noFight},
  {Ruin4, {}, "西へ移動,北へ移動,南へ移動", "",
   "石の瞳 stoneEyePatternA D@eye_c,石魔像 stoneStatuePatternA L@golem_c", 0, 0, 0, 0, noFight},
  {Ruin4, {{31, 1}}, "西へ移動,北へ移動,南へ移動,水路イベント", "",
   "石の瞳 stoneEyePatternA D@eye_c,石魔像 stoneStatuePatternA L@golem_c", 0, 0, 0, 0, noFight},
  {Ruin4, {{31, 1}, {32, 1}}, "西へ移動,北へ移動,南へ移動", "",
   "石の瞳 stoneEyePatternA D@eye_c,石魔像 stoneStatuePatternA L@golem_c", 0, 0, 0, 0, noFight},
  // The drained twin is reached only once the channel holds water, so it has no channel area.
  {Ruin4_b, {{31, 1}, {32, 1}}, "西へ移動,北へ移動,南へ移動", "",
   "石の瞳 stoneEyePatternA D@eye_c,石魔像 stoneStatuePatternA L@golem_c", 0, 0, 0, 0, noFight},
  {Ruin5, {}, "北へ移動,東へ移動", "",
   "ビアード beardPattern L@wise_a_1,ビアード beardPattern U@wise_a_2,石の瞳 stoneEyePatternB R@eye_c_1,"
   "石の瞳 stoneEyePatternA D@eye_c_2,石魔像 stoneStatuePatternB U@golem_c", 0, 0, 0, 0, noFight},
  {Ruin6, {}, "北へ移動,西へ移動,会話イベント", "-:回復ポイント", "", 0, 1, 1, 0, noFight},
  {Ruin6, {{24, 1}, {33, 1}}, "北へ移動,西へ移動", "-:回復ポイント", "", 0, 0, 1, 0, noFight},
  {Ruin7, {}, "北へ移動,南へ移動", "",
   "ビアード beardPattern L@wise_a_1,ビアード beardPattern U@wise_a_2,石の瞳 stoneEyePatternB R@eye_c_1,"
   "石の瞳 stoneEyePatternA D@eye_c_2,石魔像 stoneStatuePatternA U@golem_c_1", 0, 0, 0, 0, noFight},
  {Ruin8, {}, "東へ移動,南へ移動", "",
   "ビアード beardPattern L@wise_a_1,ビアード beardPattern U@wise_a_2,石の瞳 stoneEyePatternB R@eye_c_1,"
   "石の瞳 stoneEyePatternA D@eye_c_2,石魔像 stoneStatuePatternB U@golem_c_1,"
   "石魔像 stoneStatuePatternA U@golem_c_2", 0, 0, 0, 0, noFight},
  {Ruin9, {}, "西へ移動,南へ移動", "",
   "ビアード beardPattern L@wise_a_1,ビアード beardPattern U@wise_a_2,ビアード beardPattern U@wise_a_3,"
   "石の瞳 stoneEyePatternB R@eye_c_1,石の瞳 stoneEyePatternA D@eye_c_2,"
   "石魔像 stoneStatuePatternB U@golem_c_1,石魔像 stoneStatuePatternA U@golem_c_2", 0, 0, 0, 0, noFight},
  {Ruin10, {}, "北へ移動,南へ移動,水路イベント", "", "", 0, 0, 0, 0, noFight},
  {Ruin10, {{39, 1}}, "北へ移動禁止,南へ移動,水路イベント", "", "", 0, 0, 0, 0, noFight},
  {Ruin10, {{34, 1}, {39, 1}, {42, 1}}, "北へ移動,南へ移動", "", "", 0, 0, 0, 0, noFight},
  {Ruin10_b, {{34, 1}}, "北へ移動,南へ移動,ワープ", "-:回復ポイント", "", 1, 0, 1, 1, noFight},
  {Ruin10_b, {{34, 1}, {39, 1}}, "北へ移動禁止,南へ移動,外へワープ", "-:回復ポイント", "", 1, 0, 1, 1, noFight},
  {Ruin10_b, {{34, 1}, {39, 1}, {42, 1}}, "北へ移動,南へ移動,ワープ", "-:回復ポイント", "", 1, 0, 1, 1, noFight},
  {Ruin11, {}, "北へ移動", "", "ゴーストフレア ghostFlarePattern U@flame_b", 0, 0, 0, 0,
   {1, 2000, "ゴーストフレア戦勝利", 75}},
  {Ruin11, {{38, 1}}, "北へ移動", "ゴーストフレア:,スライム:,アイ:,エンゼルアイ:,魔道ゼリー:", "", 0, 0, 0, 0, noFight},
  {Ruin11, {{38, 1}, {39, 1}}, "北へ移動", "", "", 0, 0, 0, 0, noFight},
  {Ruin11, {{38, 1}, {39, 1}, {42, 1}, {56, -1}}, "北へ移動", "ゴーストフレア:", "", 0, 0, 0, 0, noFight},
  {Ruin11, {{38, 1}, {39, 1}, {42, 1}, {56, 1}}, "北へ移動", "", "ゴーストフレア ghostFlarePattern U@flame_b_2",
   0, 0, 0, 0, {1, 3250, "ED後ゴーストフレア戦勝利", 100}},
  {Ruin11, {{38, 1}, {39, 1}, {42, 1}, {56, 0}}, "北へ移動", "", "ゴーストフレア ghostFlarePattern U@flame_b_2",
   0, 0, 0, 0, {1, 2000, "ED後ゴーストフレア戦勝利", 75}},
  {Ruin11, {{42, 1}, {56, 2}}, "北へ移動", "", "ゴーストフレア ghostFlarePattern U@flame_b_2",
   0, 0, 0, 0, {1, 2000, "ED後ゴーストフレア戦勝利", 75}},
  {Ruin11, {{42, 1}, {54, 1}, {56, 1}}, "北へ移動", "ゴーストフレア:ED後ゴーストフレア", "", 0, 0, 0, 0, noFight},
};

// Labels a failure with the map name and the flags that were set, as in "f29=1 f35=1" after the
// name, since many cases share one test body.
std::string caseName(const AreaCase& c)
{
  std::string out = mapNames[c.map];
  for (auto [n, v] : c.flags) out += " f" + std::to_string(n) + "=" + std::to_string(v);
  return out;
}

// Ordinary enemies carry their kind's strength; bosses share the fight's pool.
void expectEnemyStrength(const AreaCase& c, const std::string& name)
{
  for (const Actor& a : enemyActors) {
    if (!a.active) continue;
    // The pool is not split between bosses: in the golem fight both golems carry the full 650, and
    // bossHp holds 650 as well.
    if (a.isBoss) {
      EXPECT_EQ(a.hp, c.fight.pool) << name << " " << a.kind;
      EXPECT_EQ(a.attack, c.fight.attack) << name << " " << a.kind;
      // Of the bosses, just the two golems must resist knockback, and just ゴーストフレア must have
      // waterWalker set. The comparison runs both ways, so a flag set on the wrong boss fails too.
      bool golem = a.kind == "泥像" || a.kind == "苔ゴーレム";
      EXPECT_EQ(a.knockbackImmune, golem ? 1 : 0) << name << " " << a.kind;
      EXPECT_EQ(a.waterWalker, a.kind == "ゴーストフレア" ? 1 : 0) << name << " " << a.kind;
      // Bosses have no row in ordinaryStats, so going on to the lookup would report them as
      // unknown.
      continue;
    }
    // Without this flag a kind missing from ordinaryStats would match no row, run no comparison
    // and pass.
    bool known = false;
    for (const OrdinaryStats& s : ordinaryStats) {
      if (a.kind != s.kind) continue;
      known = true;
      EXPECT_EQ(a.hp, s.hp) << name << " " << a.kind;
      EXPECT_EQ(a.attack, s.attack) << name << " " << a.kind;
    }
    EXPECT_TRUE(known) << name << " " << a.kind;
  }
}

} // namespace

// Runs the whole table in one test body, so whatever one case leaves in the global tables is still
// there when the next map is entered. The cases without enemies, items or fights thus also check
// that entry clears the old ones. The expectations do not stop the loop, and one run reports all
// the states that differ.
TEST_F(AreaPlacement, EachMapPlacesWhatItsStoryStateCallsFor)
{
  for (const AreaCase& c : areaCases) {
    // The flags have to be in place before enter, because placement reads them while it runs. The
    // fresh block keeps the flags of the previous case out.
    saveBlock = SaveBlock{};
    for (auto [n, v] : c.flags) flag(n) = v;
    enter(c.map);
    const std::string name = caseName(c);
    EXPECT_EQ(areas(), c.areas) << name;
    EXPECT_EQ(characters(), c.characters) << name;
    EXPECT_EQ(enemies(), c.enemies) << name;
    EXPECT_EQ(mapObjectCount, c.mapObjects) << name;
    EXPECT_EQ(activeItems(), c.items) << name;
    // The count is exact because enter empties the effect slots right before placing; glows from
    // an earlier map would otherwise add up.
    EXPECT_EQ(runningEffects(EffectHealPointAura), c.healGlows) << name;
    EXPECT_EQ(runningEffects(EffectWarpAura), c.warpGlows) << name;
    EXPECT_EQ(bossFightActive, c.fight.kills > 0) << name;
    EXPECT_EQ(bossKillsNeeded, c.fight.kills) << name;
    EXPECT_EQ(bossHp, c.fight.pool) << name;
    EXPECT_EQ(bossKillCount, 0) << name;
    EXPECT_EQ(afterBossEvent, c.fight.after) << name;
    // Checked in a fight alone, since the maximum keeps its last value after a fight ends and may
    // still hold the pool of an earlier case.
    if (c.fight.kills > 0) {
      EXPECT_EQ(bossHpMax, c.fight.pool) << name;
    }
    // The gauge must follow the fight in both directions: shown on entering a boss room, hidden
    // again on entering a quiet map right after it.
    EXPECT_EQ(bossGaugePanel.state, c.fight.kills > 0 ? PanelShown : PanelHidden) << name;
    expectEnemyStrength(c, name);
    // Every point and rectangle named above was already in the map's table.
    EXPECT_EQ(namedPoints.size(), pointsRead) << name << ": a name the point table lacks";
    EXPECT_LE(npcCount, 11) << name;
    EXPECT_LE(rectEventCount, 4) << name;
  }
}

// Goes through the same story states as the placement test, so a kind that appears in a single
// state is looked up too.
TEST_F(AreaPlacement, EveryPlacedKindHasCharacterGraphics)
{
  for (const AreaCase& c : areaCases) {
    saveBlock = SaveBlock{};
    for (auto [n, v] : c.flags) flag(n) = v;
    enter(c.map);
    for (int32_t i = 0; i < npcCount; i++) {
      // Healing points are characters with an empty kind and nothing to draw, so there are no
      // graphics to look for.
      if (npcActors[i].kind.empty()) continue;
      EXPECT_EQ(charGraphicsMap.count(npcActors[i].kind), 1u) << caseName(c) << " " << npcActors[i].kind;
      // Comparing the row's name with the kind that was asked for shows that the lookup found the
      // kind's own row and not some other one.
      EXPECT_EQ(kindRow(npcActors[i].kind).name, npcActors[i].kind) << caseName(c);
    }
    for (const Actor& a : enemyActors)
      if (a.active) {
        EXPECT_EQ(charGraphicsMap.count(a.kind), 1u) << caseName(c) << " " << a.kind;
        EXPECT_EQ(kindRow(a.kind).name, a.kind) << caseName(c);
      }
  }
}

// The expected strings of the area table give a character's kind and event but not its place. This
// test adds position and facing for characters whose spot depends on the story, such as 苔ゴーレム,
// which moves from golem_b_1 to golem_b_after once flag 22 is set.
TEST_F(AreaPlacement, ScenePlacedCharactersStandOnTheirPointsFacingAsGiven)
{
  struct Case { MapId map; std::vector<std::pair<int, int>> flags; const char* kind; const char* point; int facing; };
  // An empty kind stands for the invisible healing point, which is stored in the name index under
  // the empty string.
  const Case cases[] = {
    {Forest2_4, {}, "エンゼルアイ", "eye_b", FacingRight},
    {Forest3_2, {{20, 1}}, "苔ゴーレム", "golem_b_1", FacingLeft},
    {Forest3_2, {{20, 1}, {22, 1}}, "苔ゴーレム", "golem_b_after", FacingUp},
    {Forest3_2, {{20, 1}, {22, 1}}, "泥像", "golem_a_after", FacingLeft},
    {Forest3_2, {{42, 1}, {49, 1}}, "泥像", "golem_a_1", FacingLeft},
    {Forest3_2, {{42, 1}, {49, 1}, {51, 1}}, "泥像", "golem_a_0", FacingLeft},
    {Forest3_2, {{42, 1}, {49, 1}, {51, 1}}, "苔ゴーレム", "golem_b_after", FacingUp},
    {Ruin1, {{29, 1}}, "エンゼルアイ", "eye_b_ev1", FacingUp},
    {Ruin1, {{42, 1}}, "魔道ゼリー", "eye_b_ev3", FacingLeft},
    {Ruin3, {}, "魔道ゼリー", "slime_d", FacingDown},
    {Ruin11, {{38, 1}}, "ゴーストフレア", "flame_b_2", FacingUp},
    {Ruin11, {{38, 1}}, "アイ", "spirit_4", FacingDown},
    {Ruin11, {{38, 1}}, "エンゼルアイ", "eye_b", FacingRight},
    {Ruin11, {{38, 1}}, "魔道ゼリー", "slime_d", FacingDown},
    {Ruin11, {{42, 1}, {56, -1}}, "ゴーストフレア", "flame_b_2", FacingUp},
    {Cave3_1, {}, "", "heal", FacingDown},
    {Ruin10_b, {}, "", "heal", FacingDown},
  };
  for (const Case& c : cases) {
    saveBlock = SaveBlock{};
    for (auto [n, v] : c.flags) flag(n) = v;
    enter(c.map);
    // Has to stop the test when the kind is absent, because at() on the next line would throw for
    // a missing key.
    ASSERT_EQ(npcIndexByName.count(c.kind), 1u) << mapNames[c.map] << " " << c.kind;
    const Actor& a = npcActors[npcIndexByName.at(c.kind)];
    const NamedPoint& p = namedPoint(c.point);
    // Points hold the corner of a cell and actors stand in its middle, hence the half. The sum is
    // formed as in placement, so exact equality is right.
    EXPECT_EQ(a.x, p.x + 0.5f) << mapNames[c.map] << " " << c.kind;
    EXPECT_EQ(a.y, p.y + 0.5f) << mapNames[c.map] << " " << c.kind;
    EXPECT_EQ(a.facing, c.facing) << mapNames[c.map] << " " << c.kind;
  }
}

// The flag an item sets when taken is the one that keeps it from being placed again: Cave2_5 gives
// flag 11 here, and the area table expects no item there once flag 11 is set.
TEST_F(AreaPlacement, ItemsAreTheMpMaximaWithTheirFlagsAndTheGolemsIce)
{
  struct Case { MapId map; std::vector<std::pair<int, int>> flags; const char* kind; int flagOnTake; int sprite; };
  const Case cases[] = {
    {Cave2_5, {}, "MP増加", 11, SpriteItemMpMax},
    {Cave3_1, {}, "MP増加", 12, SpriteItemMpMax},
    {Forest1_2, {}, "MP増加", 13, SpriteItemMpMax},
    {Forest2_3, {}, "MP増加", 14, SpriteItemMpMax},
    {Ruin3, {}, "MP増加", 36, SpriteItemMpMax},
    {Ruin6, {}, "MP増加", 24, SpriteItemMpMax},
    {Forest3_2, {{20, 1}, {21, 1}}, "NULL", 99, SpriteObjectIce},
  };
  for (const Case& c : cases) {
    saveBlock = SaveBlock{};
    for (auto [n, v] : c.flags) flag(n) = v;
    enter(c.map);
    // The area table expects one item in each of these states, and a map entry starts filling from
    // an empty table, so the item is in slot 0.
    const Actor& item = itemActors[0];
    ASSERT_TRUE(item.active) << mapNames[c.map];
    EXPECT_EQ(item.kind, c.kind) << mapNames[c.map];
    EXPECT_EQ(item.flagOnTake, c.flagOnTake) << mapNames[c.map];
    // Compares addresses, so the item must point at the bank's own entry; a copy of the sprite
    // would not do.
    EXPECT_EQ(item.sprite, &spriteBank[c.sprite]) << mapNames[c.map];
    // The kind is wrapped in a string to compare text; two plain character pointers would compare
    // addresses. The ice block lies on its own point, the other items on "item".
    const NamedPoint& p = namedPoint(c.kind == std::string("NULL") ? "ice" : "item");
    EXPECT_EQ(item.x, p.x + 0.5f) << mapNames[c.map];
    EXPECT_EQ(item.y, p.y + 0.5f) << mapNames[c.map];
  }
}

TEST_F(AreaPlacement, WarpPadsAndExitsLieOnTheirRectangles)
{
  // Flag 28 opens the warp in Cave1_1. Without it the map has two areas and no map object, and the
  // indices used below would not refer to this pad.
  flag(28) = 1;
  enter(Cave1_1);
  const NamedPoint& pad = namedPoint("warp_object");
  EXPECT_EQ(mapObjectActors[0].x, pad.x + 0.5f);
  EXPECT_EQ(mapObjectActors[0].y, pad.y + 0.5f);
  EXPECT_EQ(mapObjectActors[0].sprite, &spriteBank[SpriteObjectWarp]);
  const NamedPoint& rect = namedPoint("warp_rect");
  // Areas are stored in the order the table lists for this state, 外へ移動, 西へ移動, ワープ, which makes the
  // warp index 2 and the west gate index 1.
  const RectEvent& area = rectEvents[2];
  // Rectangles keep the raw corners of the table, without the half cell added to actors and map
  // objects.
  EXPECT_EQ(area.x0, rect.x);
  EXPECT_EQ(area.y0, rect.y);
  EXPECT_EQ(area.x1, rect.x2);
  EXPECT_EQ(area.y1, rect.y2);
  const NamedPoint& gate = namedPoint("gate_w");
  EXPECT_EQ(rectEvents[1].x0, gate.x);
  EXPECT_EQ(rectEvents[1].y1, gate.y2);
  // An unchanged size means that the placement and the lookups above found existing names. Looking
  // up an unknown name would add an entry.
  EXPECT_EQ(namedPoints.size(), pointsRead);
}

// placeMapContents(false) is the rebuild used after a scene. Characters and areas are made anew
// from the flags, enemies and items stay as they are, and glows are started again on top of those
// already running.
TEST_F(AreaPlacement, ARebuildKeepsEnemiesAndItemsAndAddsAmbienceGlows)
{
  enter(Cave3_1);
  // Slot 1 holds the アイ on eye_a_s, the second enemy in the expected string for Cave3_1, and it is
  // the one missing after the rebuild.
  enemyActors[1].active = 0; // slain before the scene
  itemActors[0].active = 0;  // picked up before the scene
  placeMapContents(false);
  EXPECT_EQ(enemies(), "スライム slimePatternB D@slime_a_w,アイ eyePatternB U@eye_a_e,スライム slimePatternC D@slime_a_n");
  EXPECT_EQ(activeItems(), 0);
  // One glow from the entry plus one from the rebuild; placement itself does not empty the effect
  // slots. The second rebuild below makes it three.
  EXPECT_EQ(runningEffects(EffectHealPointAura), 2);
  EXPECT_EQ(runningEffects(EffectWarpAura), 2);
  // Still a single healing point: the character table is replaced, not appended to.
  EXPECT_EQ(characters(), "-:回復ポイント");
  EXPECT_EQ(areas(), "上へ移動,西へ移動,ワープ,ワープ説明");
  // Flag 1 drops ワープ説明 from the areas, which shows that a rebuild reads the flags again.
  flag(1) = 1;
  placeMapContents(false);
  EXPECT_EQ(areas(), "上へ移動,西へ移動,ワープ");
  EXPECT_EQ(runningEffects(EffectHealPointAura), 3);

  // Map entry brings the enemies back but not the item whose flag is set.
  flag(12) = 1;
  enter(Cave3_1);
  EXPECT_EQ(enemies(), "スライム slimePatternB D@slime_a_w,アイ eyePatternA R@eye_a_s,"
                       "アイ eyePatternB U@eye_a_e,スライム slimePatternC D@slime_a_n");
  EXPECT_EQ(activeItems(), 0);
}

// Unlike the other items, the ice is placed on a rebuild too, and as items already there are kept,
// the number rises: 1 after entry, 3 after two rebuilds. A fresh entry empties the item table
// first and brings it back to 1.
TEST_F(AreaPlacement, TheIceBlockGrowsByOneOnEveryRebuild)
{
  // Flag 21 calls for the ice and flag 20 marks the golems as beaten, so the room holds characters
  // and no fight.
  flag(20) = flag(21) = 1;
  enter(Forest3_2);
  EXPECT_EQ(activeItems(), 1);
  placeMapContents(false);
  placeMapContents(false);
  EXPECT_EQ(activeItems(), 3);
  enter(Forest3_2);
  EXPECT_EQ(activeItems(), 1);
}

TEST_F(AreaPlacement, ARebuildAfterTheWinningFlagEndsTheFight)
{
  enter(Cave3_2);
  ASSERT_TRUE(bossFightActive);
  // Puts the state as it stands after a win, one kill made and flag 3 set, without playing the
  // fight.
  bossKillCount = 1;
  flag(3) = 1;
  placeMapContents(false);
  EXPECT_FALSE(bossFightActive);
  EXPECT_EQ(bossGaugePanel.state, PanelHidden);
  EXPECT_EQ(bossHpMax, 230); // the gauge keeps its last length

  // The rematch's strength is chosen in a scene, whose rebuild starts the fight.
  saveBlock = SaveBlock{};
  flag(42) = 1;
  // At -1 ゴーストフレア waits in the room as a character, so entering starts no fight although flag 42
  // is set.
  flag(56) = -1;
  enter(Ruin11);
  EXPECT_FALSE(bossFightActive);
  flag(56) = 1;
  placeMapContents(false);
  EXPECT_TRUE(bossFightActive);
  // Flag 56 at 1 selects the stronger rematch, 3250 instead of 2000. The character must disappear
  // in the same rebuild, or ゴーストフレア would stand there twice.
  EXPECT_EQ(bossHp, 3250);
  EXPECT_EQ(enemies(), "ゴーストフレア ghostFlarePattern U@flame_b_2");
  EXPECT_EQ(characters(), "");
}

// The burnt wall on a loaded map: layer 1 of every cell in the rectangle empties, held to the grid.
class WoodWall : public AreaPlacement {
protected:
  // Gives the three layers the tilesets 1, 2 and 3, so a check can tell which layer was touched.
  // Call it after enter and before burn, which expects these values.
  void fill(int32_t w, int32_t h)
  {
    mapWidth = w;
    mapHeight = h;
    // Fills the whole grid and not just w by h, so that a cell cleared beyond the map's edge shows
    // up in burn.
    for (int32_t x = 0; x < mapGridSize; x++)
      for (int32_t y = 0; y < mapGridSize; y++)
        for (int32_t l = 0; l < 3; l++) mapCells[x][y].layers[l] = CellLayer{int8_t(l + 1), int8_t(x), {0, 0, 0, 0}};
  }
  // Places Forest3_1 with the wall burnt and the given wood rectangle; the cleared cells.
  std::vector<std::pair<int, int>> burn(NamedPoint wood)
  {
    flag(18) = 1;
    // Sets the map without reading its points again, so the table loaded by the earlier enter
    // stays and the rectangle put in below is not overwritten.
    currentMapId = Forest3_1;
    namedPoint("wood") = wood;
    placeMapContents(true);
    std::vector<std::pair<int, int>> cleared;
    // Scans x first, then y, so the cleared cells come out in that order and the expected lists
    // must be written the same way.
    for (int32_t x = 0; x < mapGridSize; x++)
      for (int32_t y = 0; y < mapGridSize; y++) {
        const MapCell& c = mapCells[x][y];
        EXPECT_EQ(c.layers[0].tileset, 1);
        EXPECT_EQ(c.layers[2].tileset, 3);
        // -1 marks an emptied layer. A value that is neither -1 nor the 2 written by fill fails
        // the check in the other branch.
        if (c.layers[1].tileset == -1) cleared.push_back({x, y});
        else EXPECT_EQ(c.layers[1].tileset, 2);
      }
    return cleared;
  }
};

TEST_F(WoodWall, TheRectangleLosesItsMiddleLayerBothEndsIncluded)
{
  enter(Forest3_1);
  fill(30, 30);
  // The corners (3,4) and (5,4) both count: a rectangle of equal y still clears one row, and x
  // runs over 3, 4 and 5.
  std::vector<std::pair<int, int>> want = {{3, 4}, {4, 4}, {5, 4}};
  EXPECT_EQ(burn({3.0f, 4.0f, 5.0f, 4.0f}), want);
  // With flag 18 set the area 壁A is gone, although flags 16 and 17 are unset.
  EXPECT_EQ(areas(), "南へ移動,東へ移動,ワープ");
}

TEST_F(WoodWall, FractionalCornersAreTruncated)
{
  enter(Forest3_1);
  fill(30, 30);
  // 2.9 becomes 2, 3.99 becomes 3, 7.5 becomes 7 and 8.2 becomes 8. Rounding to nearest would have
  // given columns 3 and 4 and the single row 8.
  std::vector<std::pair<int, int>> want = {{2, 7}, {2, 8}, {3, 7}, {3, 8}};
  EXPECT_EQ(burn({2.9f, 7.5f, 3.99f, 8.2f}), want);
}

TEST_F(WoodWall, ARectangleReachingPastTheMapIsHeldToIt)
{
  enter(Forest3_1);
  fill(10, 10);
  std::vector<std::pair<int, int>> cleared = burn({-5.0f, -5.0f, 200.0f, 3.0f});
  // Held to the 10 by 10 map, x runs from 0 to 9 and y from 0 to 3, which makes 40 cells. Together
  // with the limits below, that count leaves room for no other set of cells.
  ASSERT_EQ(cleared.size(), 40u);
  for (auto [x, y] : cleared) {
    EXPECT_LT(x, 10);
    EXPECT_LT(y, 4);
  }
}

// Uses the shipped map instead of made-up cells, to show that the rectangle in the point table
// really covers wood and that flag 18 alone decides whether it is cleared.
TEST_F(WoodWall, TheRealWallOpensOnlyOnceBurnt)
{
  enter(Forest3_1);
  // enter reads just the points, so the cells have to be loaded separately before they can be
  // compared.
  ASSERT_TRUE(readMapFile("Forest3_1.map"));
  const NamedPoint wood = namedPoint("wood");
  // Checked right after the lookup: a missing "wood" would have been added as a new entry and the
  // size would differ.
  EXPECT_EQ(namedPoints.size(), pointsRead) << "Forest3_1 has no wood rectangle";
  // Truncated in the same way as the placement does it, so the rectangle here covers the same
  // cells.
  int x0 = int(wood.x), y0 = int(wood.y), x1 = int(wood.x2), y1 = int(wood.y2);
  // A reversed rectangle would make the loops below run over nothing, so the test stops here.
  ASSERT_LE(x0, x1);
  ASSERT_LE(y0, y1);
  int woodCells = 0;
  for (int x = x0; x <= x1; x++)
    for (int y = y0; y <= y1; y++) woodCells += mapCells[x][y].layers[1].tileset != -1;
  EXPECT_GT(woodCells, 0) << "the wall has no wood to burn";

  // Static storage keeps this copy of the whole grid off the stack.
  static MapCell before[mapGridSize][mapGridSize];
  std::copy(&mapCells[0][0], &mapCells[0][0] + mapGridSize * mapGridSize, &before[0][0]);
  placeMapContents(false);
  // Compares the entire grid, so a rebuild before the burning may not change a single cell on any
  // layer.
  EXPECT_EQ(std::memcmp(before, mapCells, sizeof before), 0) << "the wall opened before it was burnt";

  flag(18) = 1;
  placeMapContents(false);
  for (int x = 0; x < mapWidth; x++)
    for (int y = 0; y < mapHeight; y++) {
      bool inWood = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      // Outside the rectangle the middle layer must keep its old tileset; inside it must be empty,
      // also where there was no wood before.
      EXPECT_EQ(mapCells[x][y].layers[1].tileset, inWood ? -1 : before[x][y].layers[1].tileset) << x << "," << y;
      EXPECT_EQ(std::memcmp(&mapCells[x][y].layers[0], &before[x][y].layers[0], sizeof(CellLayer)), 0);
      EXPECT_EQ(std::memcmp(&mapCells[x][y].layers[2], &before[x][y].layers[2], sizeof(CellLayer)), 0);
    }
}

// The placements through the real frame loop: map entry places them and the hero uses them.
class AreaInPlay : public TownTest {
protected:
  void arrive(MapId id, const char* point, std::vector<std::pair<int, int>> flags)
  {
    // These flags are set first and the caller's after them, so a test can still give one of them
    // another value.
    for (int n : {0, 1, 2, 10, 15, 19, 37}) flag(n) = 1; // the first scenes of every area are behind us
    for (auto [n, v] : flags) flag(n) = v;
    currentMapId = id;
    entryPointName = point;
    // Has to come before enterMap: an event still under way would fail the check on
    // currentEventLabel below, where -1 means that none is running.
    resetEventState(); // the opening scene of Town is not ours to watch
    enterMap();
    ASSERT_EQ(currentEventLabel, -1) << "an arrival scene started";
  }
};

TEST_F(AreaInPlay, WalkingIntoTheEastExitOfCave1_2LeadsToCave1_1)
{
  arrive(Cave1_2, "start_e", {});
  ASSERT_EQ(currentMapId, Cave1_2);
  EXPECT_EQ(enemies(), "アイ eyePatternA R@eye_a_c,スライム slimePatternA U@slime_a,アイ eyePatternA D@eye_a_n");
  // A copy, as the point table is replaced when the hero changes maps.
  const NamedPoint gate = namedPoint("gate_e");
  // The middle of the gate's rectangle, moved by the half cell used for actors, so the hero stands
  // well inside the trigger.
  heroActor.x = (gate.x + gate.x2) / 2 + 0.5f;
  heroActor.y = (gate.y + gate.y2) / 2 + 0.5f;
  runUntil([] { return currentMapId == Cave1_1; }, 300);
  // Stops the test if the hero has not changed maps by now; the enemies and areas below are those
  // of Cave1_1 with flag 28 unset.
  ASSERT_EQ(currentMapId, Cave1_1);
  runFrames(2);
  EXPECT_EQ(enemies(), "スライム slimePatternA D@slime_a_e,スライム slimePatternA U@slime_a_w");
  EXPECT_EQ(areas(), "外へ移動,西へ移動");
}

TEST_F(AreaInPlay, EnteringTheCaveBossRoomStartsTheFightWithItsGaugeUp)
{
  arrive(Cave3_2, "start_e", {});
  EXPECT_TRUE(bossFightActive);
  EXPECT_EQ(bossHp, 230);
  EXPECT_EQ(enemies(), "ストップ stopPattern R@time_a");
  // Lets the real loop run on, to show that the gauge stays up and is not just set at entry.
  runFrames(10);
  EXPECT_EQ(bossGaugePanel.state, PanelShown);
}

// The gloom of a cave keeps the floor round the hero lit and the screen's edges dim, not black.
TEST_F(AreaInPlay, TheCaveGloomLeavesTheScreensEdgeVisible)
{
  arrive(Cave2_4, "start_w", {});
  ASSERT_EQ(overlayKind, OverlayCave);
  heroActor.x = 19.5f;   // the middle of the stalagmite hall, with the camera centred on the hero
  heroActor.y = 13.5f;
  // Enemies would move between the two pictures and change the brightness of the squares being
  // compared.
  for (Actor& e : enemyActors) e.active = 0;
  runFrames(1);
  sf::Image dark = renderTargets[Screen]->getTexture().copyToImage();
  saveScreenshot("cave_gloom");
  // Takes the same view again without the overlay. Dividing by this picture cancels the floor's
  // own colours and leaves the share of light the gloom lets through.
  overlayKind = OverlayNone;
  runFrames(1);
  sf::Image clear = renderTargets[Screen]->getTexture().copyToImage();
  // Adds up red, green and blue over a 32 by 32 square whose top left corner is given. The sums
  // mean something only in relation to the same square of the other picture.
  auto brightness = [](const sf::Image& im, int x0, int y0) {
    long sum = 0;
    for (int y = y0; y < y0 + 32; y++)
      for (int x = x0; x < x0 + 32; x++) {
        sf::Color c = im.getPixel(unsigned(x), unsigned(y));
        sum += c.r + c.g + c.b;
      }
    return double(sum);
  };
  // Column 10 and row 7 in cells of 32 pixels. The edge square starts at 320 + 9 * 32 = 608 and
  // ends at pixel 639.
  const int heroX = 320, heroY = 224;   // the hero's cell on screen
  // five tiles out the light still holds
  EXPECT_GT(brightness(dark, heroX + 4 * 32, heroY), 0.8 * brightness(clear, heroX + 4 * 32, heroY));
  // nine tiles out, by the screen's edge, a third of the light is left: a foe there is seen
  double edge = brightness(dark, heroX + 9 * 32, heroY) / brightness(clear, heroX + 9 * 32, heroY);
  // The two limits work together: at or below 0.3 the edge would be too dark to see a foe, at or
  // above 0.6 the gloom would hardly show.
  EXPECT_GT(edge, 0.3);
  EXPECT_LT(edge, 0.6) << "the cave must stay gloomy";
}

TEST_F(AreaInPlay, OnceBurntTheWallOfForest3_1IsOpenOnArrival)
{
  // The same three flags as the last Forest3_1 state in the area table, here reached through
  // enterMap, which loads the cells as well as the points.
  arrive(Forest3_1, "start_s", {{16, 1}, {17, 1}, {18, 1}});
  ASSERT_EQ(currentMapId, Forest3_1);
  const NamedPoint wood = namedPoint("wood");
  for (int x = int(wood.x); x <= int(wood.x2); x++)
    for (int y = int(wood.y); y <= int(wood.y2); y++) EXPECT_EQ(mapCells[x][y].layers[1].tileset, -1) << x << "," << y;
  // The open wall must hold while the loop runs, and the hero's starting place must not set off an
  // exit.
  runFrames(10);
  EXPECT_EQ(currentMapId, Forest3_1);
  EXPECT_EQ(areas(), "南へ移動,東へ移動,ワープ");
}

// Every event a trigger area or character starts is a label of the map's own script, save the
// two whose missing label falls back on the script's first, the way out.
TEST_F(AreaPlacement, EveryEventPlacedIsALabelOfTheMapsScript)
{
  // Matched by map and event together: 外へ移動 may lack a label in Ruin1 alone, while Cave1_1 and
  // Forest1_1 must have one for it.
  const std::vector<std::pair<MapId, std::string>> fallbacks = {{Ruin1, "外へ移動"}, {Ruin10, "北へ移動禁止"}};
  for (const AreaCase& c : areaCases) {
    saveBlock = SaveBlock{};
    for (auto [n, v] : c.flags) flag(n) = v;
    enter(c.map);
    currentEventLabel = -1;
    beginScriptLoad();
    buildScriptByMapName(mapNames[c.map]);
    // Stops on a script without labels, which would otherwise report each event of the map as
    // missing.
    ASSERT_GT(mainScript.labelCount, 0) << caseName(c);
    std::vector<std::string> events;
    for (int32_t i = 0; i < rectEventCount; i++) events.push_back(rectEvents[i].eventName);
    for (int32_t i = 0; i < npcCount; i++)
      if (!npcActors[i].eventName.empty()) events.push_back(npcActors[i].eventName);
    // The event after a boss fight is started by name as well, so it must be a label too. It is
    // empty on maps without a fight and skipped below.
    events.push_back(afterBossEvent);
    for (const std::string& event : events) {
      if (event.empty()) continue;
      bool fallsBack = std::find(fallbacks.begin(), fallbacks.end(), std::make_pair(c.map, event)) != fallbacks.end();
      // Works in both directions: an ordinary event must have its label, and a listed exception
      // must lack one, so the list has to be shortened when a script gains the label.
      EXPECT_EQ(mainScript.labelIndex.count(event), fallsBack ? 0u : 1u) << caseName(c) << " " << event;
    }
  }
}

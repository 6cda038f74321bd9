/*
 * Two constant tables, the shots and the character kinds, are searched here by name. Rows of kinds
 * point into the shot table, so a thrower and a lookup by shot name arrive at the same ShotKind
 * object. Both lookups walk their table from the top and hand back the table's own entry, which
 * lives as long as the program and is never copied or freed. They differ on a name that has no
 * entry: the kind lookup answers with a shared row of defaults, the shot lookup with null.
 * Placement code relies on the first when it reads strength and boss marks straight from the
 * result.
 */
#include "content/kinds.h"
#include "assets/assets.h"

namespace {

// Indices into shotKinds, for the throws of the kind rows.
enum ShotId : int32_t { ShotSlimeBall, ShotFireBall, ShotMudBall, ShotMossBall, ShotLaser };

// Answers every question about a name that is no kind.
const KindRow noKind;

} // namespace

// The order must match ShotId, because kindRows takes addresses by that index: ShotMudBall is 2
// and so picks the third row, 泥玉. A row put in the middle without its enumerator would shift the
// later throws to the wrong shot and still compile. The last two columns are burns and
// turnsWithFlight: only 火球 burns and only レーザー turns with its flight.
const ShotKind shotKinds[] = {
  {"スライムボール", SpriteBallSlime,  0, 0},
  {"火球",           SpriteBallFire,   1, 0},
  {"泥玉",           SpriteBallGolemA, 0, 0},
  {"苔玉",           SpriteBallGolemB, 0, 0},
  {"レーザー",       SpriteBallLazer,  0, 1},
};
// Taken from the array itself, so it follows when a row is added. The header declares the array
// without a size, so other files need this count to loop over it.
const int32_t shotKindCount = sizeof shotKinds / sizeof shotKinds[0];

// The graphics columns: sheet; loop x, y, frames, tick; action x, y, frames, tick; flash x, y;
// face cells. The fields after them are named; a field left out is 0.
const KindRow kindRows[] = {
  {.name = "スライム",       .graphics = {SpriteSheetSlime,  128,   0, 4,  8,    0, 256, 5, 6,  0,   0, { 0, 0, 0}},
   .hp = 50, .attack = 20, .expReward = 4,
   .forwardThrow = {&shotKinds[ShotSlimeBall], -1}, .turnsFewest = 3, .turnsMost = 7},
  {.name = "弾力マグマ",     .graphics = {SpriteSheetSlime,  256,   0, 4,  8,  200, 256, 5, 6,  0,   0, { 2, 2, 0}},
   .hp = 120, .attack = 40, .expReward = 24, .neverFreezes = 1,
   .aimedThrow = {&shotKinds[ShotFireBall], -1}, .castLabel = 4},
  {.name = "dovov",          .graphics = {SpriteSheetSlime,  384,   0, 4,  8,  400, 256, 5, 6,  0,   0, {12, 4, 0}}},
  {.name = "魔道ゼリー",     .graphics = {SpriteSheetSlime,   64, 128, 2, 10,    0, 384, 7, 6,  0, 128, {17, 0, 0}}},
  {.name = "結晶魔族",       .graphics = {SpriteSheetSlime,  128, 128, 2, 10,  280, 384, 7, 6,  0, 128, { 8, 0, 0}}},
  {.name = "アイ",           .graphics = {SpriteSheetEye,    256,   0, 8,  8,    0, 256, 5, 3,  0,   0, { 3, 0, 0}},
   .hp = 60, .attack = 25, .expReward = 5},
  {.name = "エンゼルアイ",   .graphics = {SpriteSheetEye,    192, 128, 6,  8,    0, 384, 5, 3,  0, 128, { 9, 0, 0}}},
  {.name = "石の瞳",         .graphics = {SpriteSheetEye,    512,   0, 8,  8,  200, 256, 5, 3,  0,   0, { 0, 0, 0}},
   .hp = 190, .attack = 60, .expReward = 98, .walksOnWater = 1},
  {.name = "台風の目",       .graphics = {SpriteSheetEye,    384, 128, 6,  8,  200, 384, 5, 3,  0, 128, { 0, 0, 0}}},
  {.name = "リーフ",         .graphics = {SpriteSheetLeaf,   128,   0, 4,  8,    0, 256, 5, 6,  0,   0, { 1, 0, 0}},
   .hp = 95, .attack = 30, .expReward = 20},
  {.name = "メープル",       .graphics = {SpriteSheetLeaf,   256,   0, 4,  8,  200, 256, 5, 6,  0,   0, {11, 0, 0}}},
  {.name = "ウィザード",     .graphics = {SpriteSheetLeaf,     0, 128, 4,  8,    0, 384, 5, 6,  0,   0, { 0, 0, 0}},
   .hp = 140, .attack = 45, .expReward = 32},
  {.name = "精霊樹の葉",     .graphics = {SpriteSheetLeaf,   128, 128, 4,  8,  200, 384, 5, 6,  0,   0, { 0, 0, 0}}},
  {.name = "フレイム",       .graphics = {SpriteSheetFlame,   64,   0, 2,  8,    0, 128, 5, 6,  0,   0, { 6, 6, 0}}},
  {.name = "ゴーストフレア", .graphics = {SpriteSheetFlame,  128,   0, 2,  8,  200, 128, 5, 6,  0,   0, {13, 7, 0}},
   .bossWalksOnWater = 1, .neverFreezes = 1, .castLabelByArg = {11, 12, 13}, .castsFirePillar = 1},
  {.name = "ミスト",         .graphics = {SpriteSheetFlame,  192,   0, 2,  8,    0, 256, 5, 6,  0,   0, { 0, 0, 0}}},
  {.name = "ブラックホール", .graphics = {SpriteSheetFlame,  256,   0, 2,  8,  200, 256, 5, 6,  0,   0, { 0, 0, 0}}},
  {.name = "泥像",           .graphics = {SpriteSheetGolem,  160,   0, 5,  8,    0, 256, 7, 6,  0,   0, { 4, 0, 0}},
   .bossImmuneToKnockback = 1, .aimedThrow = {&shotKinds[ShotMudBall], 4}, .castLabel = 6,
   .pointSet = "golem_a_%d"},
  {.name = "苔ゴーレム",     .graphics = {SpriteSheetGolem,  320,   0, 5,  8,  280, 256, 7, 6,  0,   0, {10, 0, 0}},
   .bossImmuneToKnockback = 1, .aimedThrow = {&shotKinds[ShotMossBall], 4}, .castLabelByArg = {7, 8, 0},
   .pointSet = "golem_b_%d"},
  {.name = "石魔像",         .graphics = {SpriteSheetGolem,    0, 128, 5,  8,    0, 384, 7, 6,  0,   0, { 0, 0, 0}},
   .hp = 230, .attack = 50, .expReward = 101, .immuneToKnockback = 1,
   .forwardThrow = {&shotKinds[ShotLaser], 3}, .aimedThrow = {&shotKinds[ShotLaser], -1}, .castLabel = 9,
   .turnsFewest = 1, .turnsMost = 2},
  {.name = "輝塊",           .graphics = {SpriteSheetGolem,  160, 128, 5,  8,  280, 384, 7, 6,  0,   0, { 0, 0, 0}}},
  {.name = "ビアード",       .graphics = {SpriteSheetWise,   192,   0, 6,  8,    0, 256, 7, 4,  0,   0, { 5, 8, 0}},
   .hp = 245, .attack = 55, .expReward = 101, .castLabel = 10},
  {.name = "ワイズ",         .graphics = {SpriteSheetWise,     0, 128, 6,  8,    0, 384, 7, 6,  0,   0, {14, 0, 0}}},
  {.name = "ヘブンリー",     .graphics = {SpriteSheetWise,   192, 128, 6,  8,  280, 384, 7, 6,  0,   0, { 0, 0, 0}}},
  {.name = "ストップ",       .graphics = {SpriteSheetTime,   128,   0, 4,  8,    0, 256, 7, 6,  0,   0, {16, 0, 0}},
   .castLabel = 5},
  {.name = "タイム",         .graphics = {SpriteSheetTime,   256,   0, 4,  8,  280, 256, 7, 6,  0,   0, { 7, 0, 0}}},
  {.name = "パラレル",       .graphics = {SpriteSheetTime,     0, 128, 4,  8,    0, 384, 7, 6,  0,   0, { 0, 0, 0}}},
  {.name = "エイジ",         .graphics = {SpriteSheetTime,   128, 128, 4,  8,  280, 384, 7, 6,  0,   0, {15, 0, 0}}},
  // The spirit has no action frames: an action of it ends at once.
  {.name = "人魂",           .graphics = {SpriteSheetSpirit,   0,   0, 4,  9,    0,   0, 0, 0,  0,   0, { 0, 0, 0}},
   .summonedSpirit = 1},
};
// Must stand below the table, where the array's size is known.
const int32_t kindRowCount = sizeof kindRows / sizeof kindRows[0];

// The result can be used without a check. The price is that a misspelt kind raises no error:
// placeEnemy would spawn it with 0 hit points and 0 attack.
const KindRow& kindRow(std::string_view name)
{
  // The row is bound by reference because it is returned by reference; a copy in the loop would be
  // gone when the caller reads it. The first match wins, so a second row with the same name would
  // never be found.
  for (const KindRow& row : kindRows)
    if (name == row.name) return row;
  // One shared constant object serves every unknown name, so callers may hold this reference as
  // long as a real row's.
  return noKind;
}

// Null lets a caller ask whether an actor's kind is a shot at all, which a row of defaults could
// not tell. Callers must test the result before they use it.
const ShotKind* shotKindNamed(std::string_view name)
{
  // Here too the loop variable is a reference: its address is returned, and it has to be that of
  // the table row. Whole names are compared, so スライム does not match スライムボール.
  for (const ShotKind& shot : shotKinds)
    if (name == shot.name) return &shot;
  // Reached for character kinds as well, since they have no row in shotKinds.
  return nullptr;
}

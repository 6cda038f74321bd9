// Enemies acting out their patterns on an open map: difficulty filtering and scaling, moves,
// waits, turns, shots, the spin, the time stop, fire pillars and summoning.
#include "field/fieldscene.h"
#include "field/combat.h"
#include "field/effects.h"
#include "field/movement.h"
#include "content/patterns.h"
#include "events/entities.h"
#include "assets/assets.h"
#include "field/draw.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A step the tests use to see when the step before it has finished.
const BehaviourStep markerStep = {"自機位置記憶", 0, 0, ModeAlways};
// Closes each list built by pattern(). On reaching it the enemy starts over at the first step, so
// a test that must not see its steps repeat has to end in a long pause or a new pattern.
const BehaviourStep endStep = {"END", 0, 0, ModeAlways};

class BehaviourTest : public TownTest {
protected:
  // One array serves all patterns of a test. Enemies hold a pointer into it, so a second call to
  // pattern() also changes what an enemy built earlier reads.
  BehaviourStep steps[8];
  void SetUp() override
  {
    // The base set-up has to come first, since the lines below replace its map, hero position and
    // save values with the ones the distances and damage sums in these tests are worked out from.
    TownTest::SetUp();
    drawFrames(false);   // judged by the state the frames leave, never by pixels
    useOpenMap(FixtureMap(30, 25));
    heroActor.x = 20.5f;
    heroActor.y = 12.5f;
    saveBlock.hp = saveBlock.hpMax = 500;
    saveBlock.difficulty = Normal;
    // Sounds logged during set-up would otherwise add to the totals that countSounds gives the
    // tests.
    soundLog.clear();
  }
  // The test's own pattern: the steps given, then the closing step.
  const BehaviourStep* pattern(std::initializer_list<BehaviourStep> list)
  {
    // Nothing checks the length: seven steps plus the closing one fill the array, and an eighth
    // would write past its end.
    int32_t k = 0;
    for (const BehaviourStep& s : list) steps[k++] = s;
    steps[k] = endStep;
    return steps;
  }
  Actor& enemy(const BehaviourStep* p, float x, float y, const char* kind = "スライム", int32_t attack = 25)
  {
    // The enemy gets 1000 hit points. EXPECT is used because ASSERT cannot return from a function
    // with a result; after a failed spawn slot 0 keeps the returned reference valid while the test
    // is already marked as failed.
    int32_t slot = spawnEnemy(FacingDown, p, x, y, 1000, attack, kind);
    EXPECT_GE(slot, 0);
    return enemyActors[slot >= 0 ? slot : 0];
  }
  // Frames until the marker step has run, the frame it ran in counted.
  int framesUntilMarker(Actor& e)
  {
    // The marker step copies the hero's x into rememberedX, so -1 serves as "not yet run". The
    // exact comparison works because the value is copied, not computed, but the hero must not
    // change x while this waits.
    e.rememberedX = -1;
    return runUntil([&] { return e.rememberedX == heroActor.x; }, 400);
  }
  int activeShots()
  {
    int n = 0;
    for (const Actor& shot : projectileActors) n += shot.active;
    return n;
  }
  // Null when no shot is flying, so callers assert on the result before reading it.
  const Actor* firstShot()
  {
    for (const Actor& shot : projectileActors) if (shot.active) return &shot;
    return nullptr;
  }
};

float speedOf(const Actor& a) { return std::sqrt(a.vx * a.vx + a.vy * a.vy); }

struct FilterCase {
  int32_t mode;
  Difficulty difficulty;
  int frames;     // frames until the step after a three-frame pause runs
};

// A pause of three frames costs one frame to start and three to stand, so the marker runs in frame
// 4. A step filtered out by its mode still uses up one frame, which puts the marker in frame 2 and
// not in frame 1.
TEST_F(BehaviourTest, ASkippedStepStillTakesItsFrame)
{
  const FilterCase cases[] = {
    {ModeAlways, Easy, 4},     {ModeAlways, Hard, 4},
    {ModeNotOnEasy, Easy, 2},  {ModeNotOnEasy, Normal, 4}, {ModeNotOnEasy, Hard, 4},
    {ModeHardOnly, Easy, 2},   {ModeHardOnly, Normal, 2},  {ModeHardOnly, Hard, 4},
    {ModeNotOnHard, Easy, 4},  {ModeNotOnHard, Normal, 4}, {ModeNotOnHard, Hard, 2},
  };
  for (const FilterCase& c : cases) {
    saveBlock.difficulty = c.difficulty;
    Actor& e = enemy(pattern({{"停止", 0, 3, c.mode}, markerStep}), 5.5f, 5.5f);
    EXPECT_EQ(framesUntilMarker(e), c.frames) << "mode " << c.mode << " difficulty " << c.difficulty;
    // Retires the enemy so that it does not act beside the one of the next case.
    e.active = 0;
  }
}

// The pause of 60 frames becomes 105 on Easy (times 1.75) and 39 on Hard (times 0.65). The move
// trades speed for time: 56 * 0.15, 42 * 0.2 and 35 * 0.24 all come to 8.4 tiles, so the
// difficulty changes the pace of a walk but not where it ends.
struct ScaleCase {
  Difficulty difficulty;
  int stopFrames;
  int moveFrames;
  float moveSpeed;
};

TEST_F(BehaviourTest, ScaledPausesAndAngleMovesFollowTheDifficulty)
{
  const ScaleCase cases[] = {{Easy, 105, 56, 0.15f}, {Normal, 60, 42, 0.2f}, {Hard, 39, 35, 0.24f}};
  for (const ScaleCase& c : cases) {
    saveBlock.difficulty = c.difficulty;
    Actor& stand = enemy(pattern({{"停止", 0, 60, ModeScaled}, markerStep}), 5.5f, 5.5f);
    EXPECT_EQ(framesUntilMarker(stand), 1 + c.stopFrames) << c.difficulty;
    stand.active = 0;

    Actor& walker = enemy(pattern({{"角度移動", 0.2f, 42, ModeScaled}, markerStep}), 3.5f, 20.5f);
    // One frame starts the move and sets its velocity and length, which are checked here before
    // the motion has used any of its frames.
    runFrames(1);
    ASSERT_TRUE(walker.moving);
    EXPECT_EQ(walker.motionFrames, c.moveFrames) << c.difficulty;
    EXPECT_FLOAT_EQ(walker.vx, c.moveSpeed) << c.difficulty;
    EXPECT_FLOAT_EQ(walker.vy, 0.0f);
    // The next step runs in the frame the motion ends.
    EXPECT_EQ(framesUntilMarker(walker), c.moveFrames) << c.difficulty;
    EXPECT_NEAR(walker.x, 3.5f + c.moveFrames * c.moveSpeed, 1e-3) << c.difficulty;
    walker.active = 0;
  }
}

TEST_F(BehaviourTest, RandomAndCentreMovesIgnoreTheScaledMode)
{
  for (Difficulty d : {Easy, Normal, Hard}) {
    saveBlock.difficulty = d;
    Actor& wanderer = enemy(pattern({{"ランダム移動", 0.125f, 30, ModeScaled}}), 5.5f, 5.5f);
    // Row 12.5 is both the middle of the 25 rows and the hero's row, so the heading is straight
    // right and vy must be zero. With scaling applied, Easy would give other numbers than the 30
    // frames and 0.125 expected here.
    Actor& homing = enemy(pattern({{"中央方向移動", 0.125f, 30, ModeScaled}}), 4.5f, 12.5f, "アイ");
    runFrames(1);
    EXPECT_EQ(wanderer.motionFrames, 30) << d;
    EXPECT_NEAR(speedOf(wanderer), 0.125f, 1e-6) << d;
    EXPECT_EQ(homing.motionFrames, 30) << d;
    EXPECT_NEAR(homing.vx, 0.125f, 1e-6) << d;
    EXPECT_NEAR(homing.vy, 0.0f, 1e-6) << d;
    wanderer.active = homing.active = 0;
  }
}

// The real cave pattern: wait for the hero, walk at it, stand, and wait again.
TEST_F(BehaviourTest, AnEyeWaitsForTheHeroThenWalksItsPatternRound)
{
  Actor& e = enemy(eyePatternA, 14.5f, 12.5f, "アイ");
  runFrames(30);
  EXPECT_FALSE(e.moving);
  EXPECT_FLOAT_EQ(e.x, 14.5f);   // exactly six tiles is not near enough
  EXPECT_EQ(e.stepIndex, -1);

  // 5.99 tiles away passes the test that exactly 6 failed. Until then the wait leaves stepIndex at
  // -1, so the same step is asked again; once it holds, it takes a frame of its own before the
  // walk starts.
  heroActor.x = 20.49f;
  runFrames(1);
  EXPECT_EQ(e.stepIndex, 0);
  EXPECT_FALSE(e.moving);
  runFrames(1);
  ASSERT_TRUE(e.moving);
  EXPECT_EQ(e.stepIndex, 1);
  EXPECT_NEAR(e.vx, 0.07f, 1e-6);
  EXPECT_NEAR(e.vy, 0.0f, 1e-6);

  // The hero steps out of reach; the walk keeps the heading it was given.
  heroActor.x = 27.5f;
  heroActor.y = 22.5f;
  runFrames(1);
  EXPECT_EQ(e.facing, FacingRight);   // turned by the walk's first step
  // The walk lasts 90 frames and one has already run, which leaves 89. The stand begins in the
  // frame of the last walking step, so the full 90 * 0.07 = 6.3 tiles are covered by then.
  EXPECT_EQ(runUntil([&] { return e.stepIndex == 2; }, 200), 89);
  EXPECT_NEAR(e.x, 14.5f + 90 * 0.07f, 1e-3);
  EXPECT_EQ(e.stopFrames, 120);
  EXPECT_EQ(runUntil([&] { return e.stepIndex != 2; }, 200), 120);
  EXPECT_EQ(e.stepIndex, -1);    // back on the wait, the hero far away
  runFrames(50);
  EXPECT_FALSE(e.moving);
  EXPECT_EQ(e.stepIndex, -1);
}

TEST_F(BehaviourTest, AFrozenEnemyResumesItsWaitAfterTheFreeze)
{
  Actor& e = enemy(eyePatternA, 5.5f, 12.5f, "アイ");
  runFrames(3);
  e.freezeFrames = 10;
  heroActor.x = 9.5f;      // near enough, but the freeze holds the enemy
  // The wait passes in the tenth frame, as the freeze runs out, and the walk starts in the
  // eleventh. The freeze delays the pattern without moving stepIndex.
  EXPECT_EQ(runUntil([&] { return e.moving; }, 50), 11);
  EXPECT_EQ(e.stepIndex, 1);
}

TEST_F(BehaviourTest, InstantStepsTakeOneFrameEach)
{
  heroActor.x = 20.5f;
  heroActor.y = 12.5f;
  Actor& e = enemy(pattern({{"接近角度", 0, 0, ModeAlways}, {"角度加算", 90, 0, ModeAlways},
                            {"角度移動", 0.1f, 10, ModeAlways}}), 10.5f, 12.5f);
  // An odd starting angle shows that the first step replaces it: the hero stands straight to the
  // right, which gives 0. The second step then adds 90 to that result, and the move uses the sum.
  e.angleDeg = 77;
  runFrames(1);
  EXPECT_EQ(e.angleDeg, 0);
  EXPECT_FALSE(e.moving);
  runFrames(1);
  EXPECT_EQ(e.angleDeg, 90);
  EXPECT_FALSE(e.moving);
  runFrames(1);
  ASSERT_TRUE(e.moving);
  EXPECT_NEAR(e.vx, 0.0f, 1e-3);
  EXPECT_NEAR(e.vy, 0.1f, 1e-6);    // 90 degrees is down the screen
}

TEST_F(BehaviourTest, ASlimeTurnsQuarterByQuarterThenThrowsAlongItsFacing)
{
  // Indexed by the facing before the turn, this gives the facing expected after it.
  const int32_t nextFacing[4] = {FacingLeft, FacingUp, FacingDown, FacingRight};
  // The number of turns is random, so several rounds are played and each is checked against the
  // range of 3 to 7 and not against a fixed count.
  for (int round = 0; round < 4; round++) {
    Actor& e = enemy(slimePatternB, 5.5f, 5.5f, "スライム", 33);
    int32_t facing = e.facing;
    int turns = 0, frame = 0;
    while (activeShots() == 0 && frame < 400) {
      runFrames(1);
      frame += 1;
      if (e.facing != facing) {
        EXPECT_EQ(e.facing, nextFacing[facing]);
        EXPECT_EQ(frame % 24, 0) << frame;
        facing = e.facing;
        turns += 1;
      }
    }
    EXPECT_GE(turns, 3);
    EXPECT_LE(turns, 7);
    // Each turn takes 24 frames and the throw comes in the frame after the last one: three turns
    // give frame 73, seven give 169, well inside the limit of 400.
    EXPECT_EQ(frame, 24 * turns + 1);
    const Actor* shot = firstShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->kind, "スライムボール");
    EXPECT_EQ(shot->sprite, &spriteBank[SpriteBallSlime]);
    EXPECT_EQ(shot->attack, 33);
    EXPECT_EQ(shot->hp, -1);
    EXPECT_NEAR(shot->vx, facingVectors[facing][0] * 0.2f, 1e-6);
    EXPECT_NEAR(shot->vy, facingVectors[facing][1] * 0.2f, 1e-6);
    EXPECT_EQ(e.animState, AnimOneShot);
    // The throw itself sets no pause. The 60 frames of standing belong to the next step, which
    // needs one more frame to run.
    EXPECT_EQ(e.stopFrames, 0);
    runFrames(1);
    EXPECT_EQ(e.stopFrames, 60);
    e.active = 0;
    // A shot left flying would end the next round's loop before its first frame, and firstShot
    // could return the old shot.
    for (Actor& s : projectileActors) s.active = 0;
  }
}

// One turn puts the marker in frame 25, two put it in frame 49. A kind without a range of turns
// spends a single frame on the step and keeps its facing.
TEST_F(BehaviourTest, AStatueTurnsOnceOrTwiceAndAKindWithoutATurnRangeGoesOn)
{
  Actor& statue = enemy(pattern({{"ランダム回転", 0, 0, ModeAlways}, markerStep}), 5.5f, 5.5f, "石魔像");
  int frames = framesUntilMarker(statue);
  EXPECT_TRUE(frames == 24 + 1 || frames == 48 + 1) << frames;
  EXPECT_EQ(statue.turnsLeft, 0);
  statue.active = 0;

  Actor& eye = enemy(pattern({{"ランダム回転", 0, 0, ModeAlways}, markerStep}), 5.5f, 8.5f, "アイ");
  EXPECT_EQ(framesUntilMarker(eye), 2);
  EXPECT_EQ(eye.facing, FacingDown);
}

// A kind the catalogue has no row for (a scene's stand-in, a misspelt name) still gets through
// every step that asks what its kind can do, one frame each, and does none of it.
TEST_F(BehaviourTest, AKindWithoutARowTakesEveryKindBoundStepAsNothing)
{
  Actor& e = enemy(pattern({{"地点移動", 0.1f, 1, ModeAlways}, {"ランダム回転", 0, 0, ModeAlways},
                            {"正面投げ", 0.2f, 0, ModeAlways}, {"自機投げ", 0.12f, 0, ModeAlways},
                            {"詠唱", 0, 0, ModeAlways}, {"魔法", 0, 0, ModeAlways}, markerStep}),
                   5.5f, 5.5f, "名無し");
  // A label of 9 reveals steps that should have done nothing: a successful throw clears it to 0,
  // and a cast known for the kind writes its own number.
  e.spellLabel = 9;
  int effectsBefore = 0;
  for (const EffectSlot& slot : effectSlots) effectsBefore += slot.active;
  // Six steps of one frame each, then the marker in the seventh. A step that got stuck or started
  // a motion would make this longer.
  EXPECT_EQ(framesUntilMarker(e), 7);
  int effectsAfter = 0;
  for (const EffectSlot& slot : effectSlots) effectsAfter += slot.active;
  EXPECT_EQ(activeShots(), 0);
  EXPECT_EQ(effectsAfter, effectsBefore);
  EXPECT_EQ(countSounds("魔法"), 0);
  EXPECT_EQ(e.spellLabel, 9);
  EXPECT_FALSE(e.moving);
  EXPECT_EQ(e.x, 5.5f);
  EXPECT_EQ(e.facing, FacingDown);
  EXPECT_EQ(e.expReward, 0);
  EXPECT_TRUE(freezeEnemy(e));
}

TEST_F(BehaviourTest, ShotsAtTheHeroByKind)
{
  // The bounce value is looked for in the shot's hp: 4 for the mud and moss balls, -1 for the
  // fireball and the laser.
  struct ShotCase {
    const char* command; int32_t n; const char* enemyKind;
    const char* shotKind; int32_t sprite; int32_t bounce;
  };
  const ShotCase cases[] = {
    {"自機投げ", 0, "弾力マグマ", "火球", SpriteBallFire, -1},
    {"自機＋角度投げ", 30, "泥像", "泥玉", SpriteBallGolemA, 4},
    {"自機投げ", 0, "苔ゴーレム", "苔玉", SpriteBallGolemB, 4},
    {"自機＋角度投げ", 0, "石魔像", "レーザー", SpriteBallLazer, -1},
  };
  // The hero three tiles right and one down: about 18.43 degrees.
  heroActor.x = 13.5f;
  heroActor.y = 6.5f;
  double exact = std::atan2(1.0, 3.0);
  for (const ShotCase& c : cases) {
    Actor& e = enemy(pattern({{c.command, 0.12f, c.n, ModeAlways}, markerStep}), 10.5f, 5.5f, c.enemyKind, 41);
    e.spellLabel = 6;
    runFrames(1);
    const Actor* shot = firstShot();
    ASSERT_NE(shot, nullptr) << c.enemyKind;
    EXPECT_EQ(shot->kind, c.shotKind);
    EXPECT_EQ(shot->sprite, &spriteBank[c.sprite]);
    EXPECT_EQ(shot->hp, c.bounce);
    EXPECT_EQ(shot->attack, 41);
    double angle = std::atan2(double(shot->vy), double(shot->vx));
    // The plain throw uses the exact angle of about 18.43 degrees. The other command works from
    // whole degrees, so it starts at 18 and adds its n: 18 + 30 = 48. The two differ by about
    // 0.008 radians at n = 0, far more than the tolerance of 1e-4.
    double expected = std::strcmp(c.command, "自機投げ") == 0 ? exact : (18 + c.n) * 3.1415 / 180;
    EXPECT_NEAR(angle, expected, 1e-4) << c.command << " " << c.enemyKind;
    EXPECT_NEAR(speedOf(*shot), 0.12f, 1e-6);
    EXPECT_EQ(e.spellLabel, 0);
    EXPECT_EQ(e.animState, AnimOneShot);
    e.active = 0;
    for (Actor& s : projectileActors) s.active = 0;
  }
}

TEST_F(BehaviourTest, AKindWithoutAShotThrowsNothingAndKeepsItsLabel)
{
  Actor& eye = enemy(pattern({{"自機投げ", 0.12f, 0, ModeAlways}, {"正面投げ", 0.2f, 0, ModeAlways}}),
                     10.5f, 5.5f, "アイ");
  eye.spellLabel = 9;
  runFrames(2);
  EXPECT_EQ(activeShots(), 0);
  EXPECT_EQ(eye.spellLabel, 9);
  // The throwing animation starts even though no shot leaves, while the label is cleared only
  // along with a real shot.
  EXPECT_EQ(eye.animState, AnimOneShot);
}

TEST_F(BehaviourTest, AFullShotTableDropsTheShotAndThePatternGoesOn)
{
  for (int32_t i = 0; i < projectileCapacity; i++)
    spawnProjectile("泥玉", 1, 1.5f, 1.5f, nullptr, 0, 0, -1);
  // Standing still, the shots cannot fly off and free a slot before the enemy throws.
  for (Actor& s : projectileActors) s.vx = s.vy = 0;
  Actor& e = enemy(pattern({{"正面投げ", 0.2f, 0, ModeAlways}, markerStep}), 10.5f, 5.5f, "スライム");
  EXPECT_EQ(framesUntilMarker(e), 2);
  for (const Actor& s : projectileActors) EXPECT_EQ(s.kind, "泥玉");
}

TEST_F(BehaviourTest, TheTimeStopHoldsTheHeroAndNamesItsEffect)
{
  Actor& e = enemy(pattern({{"詠唱", 0, 0, ModeAlways}, {"時間停止", 0, 0, ModeAlways}}), 10.5f, 12.5f, "ストップ");
  runFrames(1);
  EXPECT_EQ(e.spellLabel, 5);
  runFrames(1);
  EXPECT_EQ(e.spellLabel, 0);
  EXPECT_EQ(heroActor.stopFrames, 180);
  EXPECT_EQ(countSounds("魔法"), 1);
  ASSERT_TRUE(isEffectSlot(timeStopEffectSlot));
  const EffectSlot& slot = effectSlots[timeStopEffectSlot];
  EXPECT_TRUE(slot.active);
  EXPECT_STREQ(slot.name, "時間停止");
  EXPECT_EQ(slot.owner, &heroActor);
  EXPECT_EQ(slot.effectTemplate, &effectTemplates[EffectTimeStop]);

  // Left alone, the old pattern would wrap round and cast the time stop again, renewing the hold.
  // The index goes back to -1 because the runner advances before it reads, so the next step taken
  // is step 0.
  e.pattern = pattern({{"停止", 0, 1000, ModeAlways}});
  e.stepIndex = -1;
  float x = heroActor.x;
  holdKeys({sf::Keyboard::Right});
  runFrames(100);
  EXPECT_FLOAT_EQ(heroActor.x, x);
  runFrames(100);
  EXPECT_GT(heroActor.x, x);   // free again after 180 frames
  holdKeys({});
}

TEST_F(BehaviourTest, WithEveryEffectSlotBusyTheTimeStopStillHoldsTheHeroAndNamesNoSlot)
{
  for (int32_t i = 0; i < effectSlotCount; i++) {
    int32_t slot = spawnEffect(EffectHealPointAura, 0, 0, nullptr);
    ASSERT_EQ(slot, i);
    // The names let the last check see whether a failed start wrote the time stop's name over a
    // slot it did not get.
    nameEffectSlot(slot, "回復");
  }
  Actor& e = enemy(pattern({{"時間停止", 0, 0, ModeAlways}}), 10.5f, 12.5f, "ストップ");
  runFrames(1);
  EXPECT_EQ(timeStopEffectSlot, -1);
  EXPECT_EQ(heroActor.stopFrames, 180);
  EXPECT_EQ(e.spellLabel, 0);
  for (const EffectSlot& slot : effectSlots) EXPECT_STREQ(slot.name, "回復");
}

TEST_F(BehaviourTest, TheTimeStopBossFallingEmptiesItsSlotNameIncludedAndFreesTheHero)
{
  Actor& e = enemy(pattern({{"時間停止", 0, 0, ModeAlways}, {"停止", 0, 1000, ModeAlways}}), 10.5f, 12.5f, "ストップ");
  runFrames(1);
  ASSERT_EQ(heroActor.stopFrames, 180);
  // The number is copied before the boss falls, so the checks below look at the slot the spell
  // really used, whatever the fall does to timeStopEffectSlot.
  const int32_t slot = timeStopEffectSlot;
  ASSERT_TRUE(isEffectSlot(slot));
  currentMapId = Cave3_2;
  bossFightActive = 1;
  bossKillsNeeded = 1;
  bossKillCount = 0;
  afterBossEvent = "";
  e.isBoss = 1;
  // With the death timer at 0 the fall completes in the next tick, and one kill out of the one
  // needed ends the fight.
  e.deathTimer = 0;
  runFrames(1);
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_FALSE(effectSlots[slot].active);
  EXPECT_STREQ(effectSlots[slot].name, "");
  EXPECT_EQ(heroActor.stopFrames, 0);
}

TEST_F(BehaviourTest, AHeroKilledDuringTheTimeStopRespawnsAbleToMove)
{
  enemy(pattern({{"時間停止", 0, 0, ModeAlways}, {"停止", 0, 1000, ModeAlways}}), 10.5f, 12.5f, "ストップ");
  runFrames(1);
  ASSERT_EQ(heroActor.stopFrames, 180);
  // More than the hero's remaining points, so the blow kills while most of the 180 frames of the
  // hold are still to come.
  damageHero(saveBlock.hp + 100);
  ASSERT_EQ(gameOverTimer, 0);
  runUntil([] { return gameOverTimer < 0; }, 300);
  ASSERT_EQ(gameOverTimer, -1);
  // Lets an event started by the respawn finish before the hero's freedom to move is judged.
  runUntil([] { return currentEventLabel < 0; }, 300);
  EXPECT_EQ(heroActor.stopFrames, 0);
  // The respawn map only has to let the hero walk: an open one stands in for it.
  useOpenMap(FixtureMap(30, 25));
  // No enemy may cast or get in the way during the ten frames of walking.
  for (Actor& enemy : enemyActors) enemy.active = 0;
  heroActor.x = 10.5f;
  heroActor.y = 12.5f;
  holdKeys({sf::Keyboard::Right});
  runFrames(10);
  holdKeys({});
  EXPECT_GT(heroActor.x, 10.6f);
}

struct SpinCase {
  float dx;
  bool sound;
  bool hit;
};

TEST_F(BehaviourTest, ASpinHurtsTheHeroOnlyCloserThanTwoTiles)
{
  // Both limits are probed on the edge: at exactly 2 tiles the spin misses, so that limit excludes
  // its end, while at exactly 8 tiles the sound still plays. A hit costs the attack of 40, from
  // 500 to 460.
  const SpinCase cases[] = {{1.9f, true, true}, {2.0f, true, false}, {8.0f, true, false}, {8.5f, false, false}};
  for (const SpinCase& c : cases) {
    saveBlock.hp = 500;
    soundLog.clear();
    heroActor.x = 10.5f + c.dx;
    heroActor.y = 12.5f;
    Actor& e = enemy(pattern({{"詠唱", 0, 0, ModeAlways}, {"回転攻撃", 0, 0, ModeAlways}}), 10.5f, 12.5f,
                     "ビアード", 40);
    runFrames(1);
    EXPECT_EQ(e.spellLabel, 10);
    runFrames(1);
    EXPECT_EQ(e.spellLabel, 0);
    EXPECT_EQ(e.animState, AnimOneShot);
    EXPECT_EQ(countSounds("斬撃"), c.sound ? 1 : 0) << c.dx;
    EXPECT_EQ(saveBlock.hp, c.hit ? 460 : 500) << c.dx;
    bool spinning = false;
    for (EffectSlot& slot : effectSlots) {
      if (slot.active && slot.owner == &e && slot.effectTemplate == &effectTemplates[EffectSpin]) spinning = true;
      // The next case's enemy may take the same table slot and so have the same address, and an
      // old effect would then pass for its spin.
      slot.active = 0;
    }
    EXPECT_TRUE(spinning) << c.dx;
    e.active = 0;
  }
}

TEST_F(BehaviourTest, AFirePillarRisesOnTheRememberedSpotAndHitsOnlyThere)
{
  struct PillarCase { const char* kind; float heroMoves; bool pillar; bool hit; };
  const PillarCase cases[] = {
    {"ゴーストフレア", 0.9f, true, true}, {"ゴーストフレア", 1.0f, true, false}, {"ビアード", 0.0f, false, false},
  };
  for (const PillarCase& c : cases) {
    saveBlock.hp = 500;
    soundLog.clear();
    heroActor.x = 15.25f;
    heroActor.y = 12.75f;
    Actor& e = enemy(pattern({{"自機位置記憶", 0, 0, ModeAlways}, {"停止", 0, 15, ModeAlways},
                              {"魔法", 0, 0, ModeAlways}}), 8.5f, 12.5f, c.kind, 30);
    runFrames(1);
    EXPECT_EQ(e.rememberedX, 15.25f);
    heroActor.y += c.heroMoves;
    // Frame 1 stores the position, frame 2 starts the pause, and 15 frames of standing put the
    // spell in frame 17. The hero moves after the position is stored, so the pillar must rise
    // where it stood before.
    runFrames(15);
    EXPECT_EQ(countSounds("魔法"), 0);   // sixteen frames after the position was taken
    runFrames(1);
    int32_t pillars = 0;
    for (EffectSlot& slot : effectSlots) {
      if (!slot.active || slot.effectTemplate != &effectTemplates[EffectFirePillar]) continue;
      pillars += 1;
      // Effects are placed in pixels at 32 to a tile: 15.25 * 32 = 488 and 12.75 * 32 = 408. A
      // hero 0.9 tiles away from there is hit; one exactly 1.0 away is not.
      EXPECT_EQ(slot.x, 488);
      EXPECT_EQ(slot.y, 408);
      EXPECT_EQ(slot.owner, nullptr);
      slot.active = 0;
    }
    EXPECT_EQ(pillars, c.pillar ? 1 : 0) << c.kind << " " << c.heroMoves;
    EXPECT_EQ(countSounds("魔法"), c.pillar ? 1 : 0);
    EXPECT_EQ(saveBlock.hp, c.hit ? 470 : 500) << c.kind << " " << c.heroMoves;
    e.active = 0;
  }
}

TEST_F(BehaviourTest, TheLastBossSummonsFourSpiritsOnTheirPoints)
{
  // Story flag 56 selects the weaker spirits, with 100 hit points and an attack of 20; without it
  // they have 180 and 25. Both runs use the same four points, and each spirit appears half a tile
  // in from its point, so y 3.0 becomes 3.5.
  for (int32_t flag : {1, 0}) {
    saveBlock.storyFlags[56] = flag;
    soundLog.clear();
    for (int32_t i = 1; i <= 4; i++)
      namedPoint("spirit_" + std::to_string(i)) = NamedPoint{float(2 * i), 3.0f, float(2 * i), 3.0f};
    Actor& boss = enemy(pattern({{"詠唱", 2, 0, ModeAlways}, {"召喚", 0, 0, ModeAlways},
                                 {"停止", 0, 1000, ModeAlways}}), 14.5f, 12.5f, "ゴーストフレア");
    runFrames(1);
    EXPECT_EQ(boss.spellLabel, 13);
    runFrames(1);
    EXPECT_EQ(boss.spellLabel, 0);
    EXPECT_EQ(countSounds("ワープ"), 1);
    int32_t spirits = 0;
    for (Actor& a : enemyActors) {
      if (!a.active || a.kind != "人魂") continue;
      spirits += 1;
      EXPECT_EQ(a.pattern, spiritPattern);
      EXPECT_EQ(a.hp, flag == 1 ? 100 : 180);
      EXPECT_EQ(a.attack, flag == 1 ? 20 : 25);
      EXPECT_EQ(a.waterWalker, 1);
      EXPECT_FLOAT_EQ(a.y, 3.5f);
      a.active = 0;
    }
    EXPECT_EQ(spirits, 4);
    boss.active = 0;
  }
}

TEST_F(BehaviourTest, ASummonIntoAFullTableStopsAtTheFirstSpiritWithoutASlot)
{
  for (int32_t i = 0; i < enemyCapacity - 3; i++)
    enemy(pattern({{"停止", 0, 1000, ModeAlways}}), 2.5f + i, 20.5f, "アイ");
  // With the boss, the table holds all but two of its enemies, so two of the four spirits find
  // room. The summon still counts as done, and the marker follows in the second frame.
  Actor& boss = enemy(pattern({{"召喚", 0, 0, ModeAlways}, markerStep, {"停止", 0, 1000, ModeAlways}}),
                      14.5f, 12.5f, "ゴーストフレア");
  EXPECT_EQ(framesUntilMarker(boss), 2);
  int32_t spirits = 0;
  for (const Actor& a : enemyActors) spirits += a.active && a.kind == "人魂";
  EXPECT_EQ(spirits, 2);
  for (const Actor& a : enemyActors) EXPECT_TRUE(a.active);
}

struct PointCase {
  const char* kind;
  Difficulty difficulty;
  int frames;
  float speed;
};

TEST_F(BehaviourTest, BossesWalkToTheCornerOfTheirPoints)
{
  // The way is 5 tiles, and the frames are that length over the scaled speed, rounded down: 5 /
  // 0.125 = 40, 5 / 0.09375 = 53.3 gives 53, and 5 / 0.15 = 33.3 gives 33. Here the point itself
  // is the goal, without the half tile a summoned spirit gets.
  const PointCase cases[] = {
    {"泥像", Normal, 40, 0.125f}, {"泥像", Easy, 53, 0.09375f}, {"苔ゴーレム", Hard, 33, 0.15f},
  };
  // The step's n of 3 picks the point, and the kind picks the prefix, so each boss needs its own
  // entry.
  namedPoint("golem_a_3") = NamedPoint{9.0f, 12.0f, 9.0f, 12.0f};
  namedPoint("golem_b_3") = NamedPoint{9.0f, 12.0f, 9.0f, 12.0f};
  for (const PointCase& c : cases) {
    saveBlock.difficulty = c.difficulty;
    // Three tiles across and four down from the corner (9, 12): five tiles.
    Actor& e = enemy(pattern({{"地点移動", 0.125f, 3, ModeScaled}, markerStep}), 6.0f, 8.0f, c.kind);
    runFrames(1);
    ASSERT_TRUE(e.moving) << c.kind;
    EXPECT_EQ(e.motionFrames, c.frames) << c.kind << " " << c.difficulty;
    EXPECT_FLOAT_EQ(speedOf(e), c.speed) << c.kind;
    EXPECT_NEAR(e.vx / e.vy, 0.75f, 1e-5);
    e.active = 0;
  }
  // Any other kind has no points and goes straight on.
  Actor& eye = enemy(pattern({{"地点移動", 0.125f, 3, ModeScaled}, markerStep}), 6.0f, 8.0f, "アイ");
  EXPECT_EQ(framesUntilMarker(eye), 2);
  EXPECT_FLOAT_EQ(eye.x, 6.0f);
}

TEST_F(BehaviourTest, CastLabelsByKindAndVariant)
{
  struct LabelCase { const char* kind; float variant; int32_t label; };
  const LabelCase cases[] = {
    {"弾力マグマ", 0, 4}, {"ストップ", 3, 5}, {"泥像", 0, 6}, {"苔ゴーレム", 0, 7}, {"苔ゴーレム", 1, 8},
    {"苔ゴーレム", 2, 99}, {"石魔像", 0, 9}, {"ビアード", 1, 10}, {"ゴーストフレア", 0, 11},
    {"ゴーストフレア", 1, 12}, {"ゴーストフレア", 2, 13}, {"ゴーストフレア", 0.5f, 99}, {"アイ", 0, 99},
  };
  for (const LabelCase& c : cases) {
    Actor& e = enemy(pattern({{"詠唱", c.variant, 0, ModeAlways}}), 5.5f, 5.5f, c.kind);
    // 99 marks a label left untouched. The variant is compared as it is: 0.5 matches nothing,
    // where cutting it to 0 would have given 11. Some kinds take any variant listed here, such as
    // 3 for label 5.
    e.spellLabel = 99;
    runBehaviourStep(e);
    EXPECT_EQ(e.spellLabel, c.label) << c.kind << " " << c.variant;
    EXPECT_FALSE(e.moving);
    EXPECT_EQ(e.stopFrames, 0);
    e.active = 0;
  }
}

TEST_F(BehaviourTest, TurningToTheHeroAndFleeingFromIt)
{
  heroActor.x = 10.5f;
  heroActor.y = 2.5f;
  Actor& e = enemy(pattern({{"自機向き", 0, 0, ModeAlways}, {"逃走移動", 0.08f, 20, ModeAlways}}),
                   10.5f, 12.5f, "弾力マグマ");
  runFrames(1);
  EXPECT_EQ(e.facing, FacingUp);
  runFrames(1);
  ASSERT_TRUE(e.moving);
  EXPECT_NEAR(e.vy, 0.08f, 1e-6);
  // The move's first frame turns the enemy, so the facing changes one frame after the velocity is
  // set.
  runFrames(1);
  EXPECT_EQ(e.facing, FacingDown);
}

TEST_F(BehaviourTest, AnEnemyThatIsMovingStoppedOrSpinningTakesNoStep)
{
  Actor& e = enemy(pattern({markerStep}), 5.5f, 5.5f);
  // Each condition is set alone, so that each is shown to block the step by itself. The steps are
  // called directly and no frame runs in between that could count the values down. For spinFrames
  // 0 already means spinning; -1 is idle.
  e.moving = 1;
  e.motionFrames = 1000;
  e.vx = 0.001f;
  runBehaviourStep(e);
  e.moving = 0;
  e.stopFrames = 1;
  runBehaviourStep(e);
  e.stopFrames = 0;
  e.spinFrames = 0;
  runBehaviourStep(e);
  EXPECT_EQ(e.stepIndex, -1);
  e.spinFrames = -1;
  runBehaviourStep(e);
  EXPECT_EQ(e.stepIndex, 0);
  EXPECT_EQ(e.rememberedX, heroActor.x);
}

TEST_F(BehaviourTest, ThePatternWrapsPastItsClosingStep)
{
  Actor& e = enemy(spiritPattern, 5.5f, 5.5f, "人魂");
  runFrames(1);
  EXPECT_EQ(e.stepIndex, 0);
  // The first step ends after 90 frames and the second after 120, and the pattern is then back at
  // step 0 and moving again.
  EXPECT_EQ(runUntil([&] { return e.stepIndex == 1; }, 300), 90);
  EXPECT_EQ(runUntil([&] { return e.stepIndex == 0; }, 300), 120);
  EXPECT_TRUE(e.moving);
}

// One pass through a boss pattern, each step let run at once; the shots thrown in each attack.
std::vector<int> shotsPerAttack(Actor& e, const std::vector<std::pair<int, int>>& attacks, int32_t steps)
{
  // The attacks are ranges of step numbers with both ends included, and steps outside them add
  // nothing. A step filtered out by the difficulty still advances stepIndex, so the same ranges
  // serve Easy, Normal and Hard.
  std::vector<int> counts(attacks.size(), 0);
  // The length passed in includes the closing step, which is left out: 43 steps make 42 calls, and
  // the index ends at 41.
  for (int32_t k = 0; k < steps - 1; k++) {
    // Clearing the motion and the pause lets the next step run without waiting. Shots are removed
    // after each call, so a ball is counted once and the table cannot fill up.
    e.moving = 0;
    e.stopFrames = 0;
    runBehaviourStep(e);
    int thrown = 0;
    for (Actor& shot : projectileActors) {
      thrown += shot.active;
      shot.active = 0;
    }
    for (size_t a = 0; a < attacks.size(); a++)
      if (e.stepIndex >= attacks[a].first && e.stepIndex <= attacks[a].second) counts[a] += thrown;
  }
  return counts;
}

TEST_F(BehaviourTest, TheForestBossesThrowMoreBallsOnHarderDifficulties)
{
  struct BossCase { Difficulty d; std::vector<int> mud, moss; };
  const BossCase cases[] = {
    {Easy, {1, 1, 2}, {1, 2}}, {Normal, {1, 2, 2}, {2, 3}}, {Hard, {2, 2, 2}, {2, 3}},
  };
  heroActor.x = 20.5f;
  heroActor.y = 3.5f;
  for (const BossCase& c : cases) {
    saveBlock.difficulty = c.d;
    Actor& mud = enemy(mudStatuePattern, 10.5f, 12.5f, "泥像");
    EXPECT_EQ(shotsPerAttack(mud, {{0, 7}, {12, 19}, {30, 37}}, 43), c.mud) << c.d;
    EXPECT_EQ(mud.stepIndex, 41);
    mud.active = 0;
    Actor& moss = enemy(mossGolemPattern, 10.5f, 12.5f, "苔ゴーレム");
    EXPECT_EQ(shotsPerAttack(moss, {{3, 9}, {12, 21}}, 24), c.moss) << c.d;
    moss.active = 0;
  }
}

TEST_F(BehaviourTest, TheTriplePillarFollowsThePositionFasterOnHard)
{
  for (Difficulty d : {Easy, Normal, Hard}) {
    saveBlock.difficulty = d;
    soundLog.clear();
    Actor& boss = enemy(ghostFlarePattern, 14.5f, 12.5f, "ゴーストフレア");
    boss.stepIndex = 27;    // the next step takes the hero's position
    runFrames(1);
    ASSERT_EQ(boss.stepIndex, 28);
    // The log was cleared for this difficulty, so a count of 1 is the first pillar after the
    // position was taken.
    int after = runUntil([] { return countSounds("魔法") == 1; }, 50);
    EXPECT_EQ(after, d == Hard ? 7 : 9) << d;
    boss.active = 0;
    // Pillars of one round are removed so that they do not take up slots in the next.
    for (EffectSlot& slot : effectSlots) slot.active = 0;
  }
}

}  // namespace

// Touches on the field: hits and tackles on enemies, bumping into them, shots, items, trigger
// areas, with damage scaled by the difficulty.
#include "field/fieldscene.h"
#include "field/combat.h"
#include "events/entities.h"
#include "field/movement.h"
#include "field/effects.h"
#include "assets/assets.h"
#include "screens/draw.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Shared set-up for the touch tests. It places the hero at a known spot on an open map, and the
// tests then call the contact functions directly or run whole frames. They read the outcome from
// the global save block, the actor tables and the sound log.
class ContactTest : public TownTest {
protected:
  void SetUp() override
  {
    // The base set-up must run first, because the lines after it replace the map, hero position
    // and hit points it leaves behind. The log is emptied last, so a test's sound counts start
    // from zero.
    TownTest::SetUp();
    useOpenMap(FixtureMap(40, 12));
    heroActor.x = 20.5f;
    heroActor.y = 5.5f;
    heroActor.facing = FacingLeft;
    saveBlock.hp = saveBlock.hpMax = 500;
    soundLog.clear();
  }
  // An enemy one tile left of the hero, inside the reach of a hit.
  Actor& enemyAt(float x, float y, int32_t hp = 1000, int32_t attack = 25, const char* kind = "スライム")
  {
    // The reference handed back points into the shared enemyActors table. A test therefore sees
    // what the contact code does to the enemy and can alter its state between calls. A negative
    // slot means the spawn failed.
    int32_t slot = spawnEnemy(FacingDown, nullptr, x, y, hp, attack, kind);
    EXPECT_GE(slot, 0);
    return enemyActors[slot];
  }
  // Feeds a small event script in line by line. A line starting with * names a label, which areas
  // and characters then refer to without the star.
  void useScript(const std::vector<std::string>& lines)
  {
    beginScriptLoad();
    for (const std::string& line : lines) addScriptLine(line);
  }
};

// Hit points expected to be lost at one difficulty. The hit test reads both numbers as the enemy's
// loss; the touch test reads only normal, as the hero's loss, and leaves strong at 0.
struct HitCase {
  Difficulty difficulty;
  int32_t normal, strong;
};

TEST_F(ContactTest, HitsOnAnEnemyAreScaledByTheDifficulty)
{
  // With attack 20 a normal hit takes 20, 32 or 12, and a strong one takes 1.75 times that: 20
  // gives 35, 32 gives 56, 12 gives 21. The player's blows are strongest on Easy.
  const HitCase cases[] = {{Normal, 20, 35}, {Easy, 32, 56}, {Hard, 12, 21}};
  saveBlock.attack = 20;
  for (const HitCase& c : cases) {
    saveBlock.difficulty = c.difficulty;
    Actor& e = enemyAt(19.5f, 5.5f);
    checkEnemyContacts(19.5f, 5.5f, 0.25f, "主人公通常攻撃");
    EXPECT_EQ(1000 - e.hp, c.normal) << c.difficulty;
    checkEnemyContacts(19.5f, 5.5f, 0.25f, "主人公強攻撃");
    // The same enemy takes both hits, so the normal damage is subtracted before the strong hit is
    // measured.
    EXPECT_EQ(1000 - c.normal - e.hp, c.strong) << c.difficulty;
    // Takes this enemy out of play before the next round puts another on the same spot; a second
    // live target there would add to the six hit sounds counted below.
    e.active = 0;
  }
  EXPECT_EQ(countSounds("命中"), 6);
}

TEST_F(ContactTest, AHitPushesTheEnemyAwayFromTheHeroUnlessItIsImmune)
{
  saveBlock.attack = 10;
  Actor& e = enemyAt(19.5f, 4.5f);
  applyContact(e, "主人公通常攻撃");
  // The push runs along the line from hero to enemy. Here both differences are -1, so the angle is
  // -135 degrees and a normal hit gives vx of about -0.014, up and to the left.
  float a = std::atan2(4.5f - 5.5f, 19.5f - 20.5f);
  EXPECT_TRUE(e.moving);
  EXPECT_EQ(e.motionFrames, 10);
  EXPECT_TRUE(e.keepFacing);
  EXPECT_FLOAT_EQ(e.vx, 0.02f * std::cos(a));
  EXPECT_FLOAT_EQ(e.vy, 0.02f * std::sin(a));
  // The second hit lands while the first push is still running and replaces its speed instead of
  // adding to it: 0.15 in the same direction, not 0.17.
  applyContact(e, "主人公強攻撃");
  EXPECT_FLOAT_EQ(e.vx, 0.15f * std::cos(a));

  // Immunity covers the push and not the damage: a standing golem loses the 10 points but is
  // neither moved nor stunned.
  Actor& golem = enemyAt(21.5f, 5.5f, 1000, 25, "石魔像");
  ASSERT_TRUE(golem.knockbackImmune);
  applyContact(golem, "主人公通常攻撃");
  EXPECT_FALSE(golem.moving);
  EXPECT_EQ(golem.hitStun, 0);
  EXPECT_EQ(golem.hp, 990);
  golem.moving = 1;             // a golem walking when hit only stalls
  golem.vx = 0.05f;
  applyContact(golem, "主人公通常攻撃");
  EXPECT_EQ(golem.hitStun, 18);
  EXPECT_FLOAT_EQ(golem.vx, 0.05f);
}

TEST_F(ContactTest, AnEnemyHurtsTheHeroOncePerTouchScaledByTheDifficulty)
{
  // Touch damage runs the other way from the hero's own hits: an attack of 25 costs 12 on Easy, 25
  // on Normal and 45 on Hard.
  const HitCase cases[] = {{Easy, 12, 0}, {Normal, 25, 0}, {Hard, 45, 0}};
  for (const HitCase& c : cases) {
    saveBlock.difficulty = c.difficulty;
    saveBlock.hp = 500;
    Actor& e = enemyAt(20.5f, 5.5f, 100, 25);
    // A freshly placed enemy starts with its latch set and would not hurt at first, so the latch
    // is opened by hand. The first of the three checks closes it again, and the other two do
    // nothing.
    e.contactLatch = 0;
    for (int i = 0; i < 3; i++) checkEnemyContacts(heroActor.x, heroActor.y, 0, "主人公衝突");
    EXPECT_EQ(saveBlock.hp, 500 - c.normal) << "standing on it hurts once";
    e.x = 22.5f;                 // out of the circle: the latch lets go
    checkEnemyContacts(heroActor.x, heroActor.y, 0, "主人公衝突");
    EXPECT_EQ(e.contactLatch, 0);
    // The distance is now 0.9, and the latch was opened by the check at distance 2, so this counts
    // as a second touch and costs the same again.
    e.x = 21.4f;                 // just inside 1 tile
    checkEnemyContacts(heroActor.x, heroActor.y, 0, "主人公衝突");
    EXPECT_EQ(saveBlock.hp, 500 - 2 * c.normal);
    e.active = 0;
  }
  // Three difficulties with two touches each; checks made under a closed latch are silent.
  EXPECT_EQ(countSounds("ダメージ"), 6);
}

TEST_F(ContactTest, ANewlyPlacedOrFrozenEnemyDoesNotHurtByTouch)
{
  Actor& e = enemyAt(20.5f, 5.5f);
  checkEnemyContacts(heroActor.x, heroActor.y, 0, "主人公衝突");
  EXPECT_EQ(saveBlock.hp, 500) << "placed on the hero it waits until the touch ends";
  // Moving away and checking once opens the latch. Without this step the next check would prove
  // nothing about freezing, since the closed latch alone would prevent the damage.
  e.x = 25;
  checkEnemyContacts(heroActor.x, heroActor.y, 0, "主人公衝突");
  e.x = 20.5f;
  e.freezeFrames = 30;
  checkEnemyContacts(heroActor.x, heroActor.y, 0, "主人公衝突");
  EXPECT_EQ(saveBlock.hp, 500);
  // A frozen enemy still closes its latch on touch, although it does no harm.
  EXPECT_EQ(e.contactLatch, 1);
  EXPECT_EQ(countSounds("ダメージ"), 0);
}

TEST_F(ContactTest, ATackleKnocksTheEnemySpinningAndEndsTheTackle)
{
  saveBlock.attack = 20;
  Actor& hero = heroActor;
  Actor& e = enemyAt(19.8f, 5.5f);
  // The two targets stand 0.7 tiles to either side of the hero, one that can be knocked back and
  // one that is immune, to compare what the same tackle does to each.
  Actor& golem = enemyAt(21.2f, 5.5f, 1000, 25, "石魔像");
  // A hit ends the tackle, so the hero has to be put back into it before each blow. Action, motion
  // kind and movement are set together because the hit clears all three.
  auto tackling = [&] {
    hero.action = ActionTackle;
    hero.motionKind = MotionTackle;
    hero.moving = 1;
    hero.stopFrames = 0;
  };
  tackling();
  applyContact(e, "主人公衝突");
  EXPECT_EQ(hero.action, ActionNone);
  EXPECT_EQ(hero.motionKind, MotionNormal);
  EXPECT_FALSE(hero.moving);
  EXPECT_EQ(e.hp, 980);
  EXPECT_EQ(e.spinFrames, 50);
  EXPECT_EQ(e.motionFrames, 30);
  EXPECT_TRUE(e.moving);
  // The enemy stands left of the hero, so away from him means a negative vx.
  EXPECT_LT(e.vx, 0) << "pushed away from the hero";
  EXPECT_EQ(e.contactLatch, 1);
  EXPECT_EQ(saveBlock.hp, 500);

  tackling();
  applyContact(golem, "主人公衝突");
  // The immune golem also spins, but for 40 frames instead of 50, and it is stunned for as long
  // instead of being thrown. The tackle still costs it 20 points.
  EXPECT_EQ(golem.spinFrames, 40);
  EXPECT_EQ(golem.hitStun, 40);
  EXPECT_FALSE(golem.moving);
  EXPECT_EQ(golem.hp, 980);
  EXPECT_EQ(countSounds("命中"), 2);

  // A tackle held by a time stop is no tackle: the enemy hurts as usual.
  tackling();
  hero.stopFrames = 5;
  // The latch is opened so that the touch is able to hurt. The hero then loses 25, from 500 to
  // 475, and the enemy keeps its 1000.
  Actor& third = enemyAt(20.5f, 6.0f);
  third.contactLatch = 0;
  applyContact(third, "主人公衝突");
  EXPECT_EQ(third.hp, 1000);
  EXPECT_EQ(saveBlock.hp, 475);
}

TEST_F(ContactTest, TheBarrierFreezesEnemiesItTouchesAndNobodyIsHurt)
{
  // With the barrier up, a touch stops the enemy's movement, cancels its spin (-1 means none) and
  // freezes it for 90 frames, with no hit points lost on either side.
  barrierActive = true;
  Actor& e = enemyAt(20.5f, 5.5f);
  e.contactLatch = 0;
  e.moving = 1;
  e.spinFrames = 12;
  checkEnemyContacts(heroActor.x, heroActor.y, 0, "主人公衝突");
  EXPECT_EQ(e.freezeFrames, 90);
  EXPECT_FALSE(e.moving);
  EXPECT_EQ(e.spinFrames, -1);
  EXPECT_EQ(e.hp, 1000);
  EXPECT_EQ(saveBlock.hp, 500);
  // Winding the freeze down to 10 makes the refresh visible. The latch is still closed at this
  // point, so it holds back the sound but not the renewal of the freeze.
  e.freezeFrames = 10;
  checkEnemyContacts(heroActor.x, heroActor.y, 0, "主人公衝突");
  EXPECT_EQ(e.freezeFrames, 90) << "staying in touch refreshes the freeze";
  EXPECT_EQ(countSounds("凍結"), 1) << "the sound only on a new touch";

  // This kind cannot be frozen, yet the barrier still keeps its touch from hurting. freezeEnemy
  // reports the refusal by returning false, and it decides by kind: the bare actor below has
  // nothing else filled in.
  Actor& magma = enemyAt(20.5f, 6.0f, 1000, 25, "弾力マグマ");
  magma.contactLatch = 0;
  checkEnemyContacts(heroActor.x, heroActor.y, 0, "主人公衝突");
  EXPECT_EQ(magma.freezeFrames, 0);
  EXPECT_EQ(saveBlock.hp, 500);
  EXPECT_FALSE(freezeEnemy(magma));
  Actor ghost = {};
  ghost.kind = "ゴーストフレア";
  EXPECT_FALSE(freezeEnemy(ghost));

  // A tackle through the barrier freezes what it hits.
  barrierActive = true;
  Actor& third = enemyAt(19.8f, 5.5f);
  heroActor.action = ActionTackle;
  heroActor.motionKind = MotionTackle;
  applyContact(third, "主人公衝突");
  EXPECT_EQ(third.freezeFrames, 90);
  EXPECT_EQ(countSounds("凍結"), 2);
}

TEST_F(ContactTest, ABossBlowComesOffTheSharedPoolAndItsEndFellsTheWholeRoom)
{
  saveBlock.attack = 30;
  // A boss keeps its life in the global bossHp, not in its own hp, which stays at 999 throughout.
  // The first blow leaves 50 - 30 = 20; the second stops at 0 instead of going to -10.
  Actor& boss = enemyAt(19.5f, 5.5f, 999, 25, "ボス");
  boss.isBoss = 1;
  // Nine tiles away and never hit, so its death timer can only start because the boss fell.
  Actor& other = enemyAt(10.5f, 5.5f);
  bossHp = 50;
  applyContact(boss, "主人公通常攻撃");
  EXPECT_EQ(bossHp, 20);
  EXPECT_EQ(boss.hp, 999);
  EXPECT_EQ(boss.deathTimer, -1);
  applyContact(boss, "主人公通常攻撃");
  EXPECT_EQ(bossHp, 0);
  EXPECT_EQ(boss.deathTimer, 20);
  EXPECT_EQ(other.deathTimer, 20);
}

TEST_F(ContactTest, AHitOnADyingEnemyRestartsItsFade)
{
  saveBlock.attack = 30;
  Actor& e = enemyAt(19.5f, 5.5f, 20);
  applyContact(e, "主人公通常攻撃");
  EXPECT_EQ(e.hp, 0);
  EXPECT_EQ(e.deathTimer, 20);
  // Pretends the fade has partly run. The next hit sets the timer back to 20, while hp stays at 0
  // and does not go negative.
  e.deathTimer = 7;
  applyContact(e, "主人公通常攻撃");
  EXPECT_EQ(e.hp, 0);
  EXPECT_EQ(e.deathTimer, 20);
}

TEST_F(ContactTest, ShotsHurtTheHeroUnlessTheBarrierStopsThem)
{
  struct ShotCase {
    const char* kind;
    bool barrier;
    int32_t hpLost;
    const char* cue;
    bool spent;
  };
  // Each row gives the shot's kind, whether the barrier is up, the hit points lost, the sound
  // expected and whether the shot is used up. A blocked shot is spent without harm; the last kind
  // passes over the hero with no damage and no sound, and flies on.
  const ShotCase cases[] = {
    {"スライムボール", false, 30, "ダメージ", true}, {"泥玉", false, 30, "ダメージ", true},
    {"苔玉", false, 30, "ダメージ", true},           {"レーザー", false, 30, "ダメージ", true},
    {"火球", false, 30, "炎", true},                  {"スライムボール", true, 0, "冷気ガード", true},
    {"火球", true, 0, "冷気ガード", true},            {"石", false, 0, nullptr, false},
  };
  for (const ShotCase& c : cases) {
    barrierActive = c.barrier;
    saveBlock.hp = 500;
    soundLog.clear();
    int32_t slot = spawnProjectile(c.kind, 30, 20.9f, 5.5f, nullptr, -0.1f, 0, 0);
    ASSERT_GE(slot, 0);
    checkProjectileContacts(heroActor.x, heroActor.y, 0, "投擲物");
    EXPECT_EQ(500 - saveBlock.hp, c.hpLost) << c.kind << c.barrier;
    EXPECT_EQ(projectileActors[slot].active == 0, c.spent) << c.kind;
    if (c.cue) {
      EXPECT_EQ(countSounds(c.cue), 1) << c.kind;
    } else {
      EXPECT_TRUE(soundLog.empty());
    }
    // The harmless shot is still active here, so the slot is cleared by hand to keep it out of the
    // next round.
    projectileActors[slot].active = 0;
  }
}

TEST_F(ContactTest, TheSplashOfAShotIsAimedAlongItsFlight)
{
  struct AimCase {
    float x, y;
    int32_t degrees;
  };
  // The shots are spawned without speed, so the angle follows from where each lies relative to the
  // hero at (20.5, 5.5), with y growing downwards. From (20.0, 5.0) the way to him is +0.5, +0.5,
  // which is 45 degrees, and the splash spreads from 20 to 70.
  const AimCase cases[] = {{20.9f, 5.5f, 180}, {20.5f, 6.2f, -90}, {20.0f, 5.0f, 45}, {20.5f, 4.9f, 90}};
  for (const AimCase& c : cases) {
    int32_t slot = spawnProjectile("泥玉", 5, c.x, c.y, nullptr, 0, 0, 0);
    checkProjectileContacts(heroActor.x, heroActor.y, 0, "投擲物");
    EXPECT_FALSE(projectileActors[slot].active);
    EXPECT_EQ(effectTemplates[EffectSplash].angleMin, c.degrees - 25) << c.x << "," << c.y;
    EXPECT_EQ(effectTemplates[EffectSplash].angleMax, c.degrees + 25) << c.x << "," << c.y;
  }
}

TEST_F(ContactTest, SpinAndFlamePillarHurtThroughTheBarrier)
{
  barrierActive = true;
  // Five tiles away and still able to hurt, because applyContact takes the touch as given; the
  // distance test belongs to the check functions. Each attack costs the full 40 in spite of the
  // barrier.
  Actor& e = enemyAt(25.5f, 5.5f, 100, 40);
  applyContact(e, "回転攻撃");
  EXPECT_EQ(saveBlock.hp, 460);
  applyContact(e, "フレアン");
  EXPECT_EQ(saveBlock.hp, 420);
  EXPECT_EQ(countSounds("ダメージ"), 1);
  EXPECT_EQ(countSounds("炎"), 1);
}

TEST_F(ContactTest, AHeroAtZeroHitPointsStartsTheGameOverOnce)
{
  // 20 - 15 leaves 5 and no game over, shown by the timer at -1. The next 15 stops at 0 and starts
  // the timer, which from then on advances with the frames.
  saveBlock.hp = 20;
  damageHero(15);
  EXPECT_EQ(gameOverTimer, -1);
  damageHero(15);
  EXPECT_EQ(saveBlock.hp, 0);
  EXPECT_EQ(gameOverTimer, 0);
  damageHero(15);              // a second hit in the same frame
  EXPECT_EQ(saveBlock.hp, 0);
  EXPECT_EQ(gameOverTimer, 0);
  runFrames(1);
  EXPECT_EQ(gameOverTimer, 1);
}

TEST_F(ContactTest, ItemsHealRaiseTheMagicAndOpenThePopup)
{
  sf::Sprite* hpSprite = &spriteBank[SpriteItemHp];
  saveBlock.hp = 450;
  saveBlock.hpMax = 500;
  // The second argument is the story flag to set on pickup, with -1 for none. The heal stops at
  // the maximum of 500.
  int32_t hp = placeItem(hpSprite, -1, 20.5f, 5.5f, "HP回復");
  checkItemContacts(heroActor.x, heroActor.y, 0, "アイテム");
  EXPECT_EQ(saveBlock.hp, 500);
  EXPECT_FALSE(itemActors[hp].active);

  // Gives the three magic pools different fill levels and maxima, so a refill to each pool's own
  // maximum (40, 50, 60) cannot be mistaken for one fixed amount.
  for (int n = 0; n < 3; n++) {
    saveBlock.mp[n] = 10 * n;
    saveBlock.mpMax[n] = 40 + 10 * n;
  }
  saveBlock.magicLearned = 0;
  int32_t mp = placeItem(hpSprite, -1, 20.5f, 5.5f, "MP回復");
  checkItemContacts(heroActor.x, heroActor.y, 0, "アイテム");
  EXPECT_TRUE(itemActors[mp].active) << "without the magic it stays where it lies";
  EXPECT_EQ(saveBlock.mp[0], 0);
  saveBlock.magicLearned = 1;
  checkItemContacts(heroActor.x, heroActor.y, 0, "アイテム");
  EXPECT_FALSE(itemActors[mp].active);
  EXPECT_EQ(saveBlock.mp[0], 40);
  EXPECT_EQ(saveBlock.mp[1], 50);
  EXPECT_EQ(saveBlock.mp[2], 60);
  // One sound for the hit points and one for the magic; the touch that was refused made none.
  EXPECT_EQ(countSounds("回復B"), 2);

  // The magic-point maximum rises even before the magic is learned.
  saveBlock.magicLearned = 0;
  // Leftover counts from earlier pickups. The new pickup must clear them, so that the panel
  // announces only the magic raise.
  popupHpUps = 2;
  popupAttackUps = 1;
  int32_t up = placeItem(hpSprite, 17, 20.5f, 5.5f, "MP増加");
  checkItemContacts(heroActor.x, heroActor.y, 0, "アイテム");
  EXPECT_FALSE(itemActors[up].active);
  // The raise is 50 for each pool checked, 40 to 90 and 60 to 110, and the first pool is filled to
  // its new maximum as well.
  EXPECT_EQ(saveBlock.mpMax[0], 90);
  EXPECT_EQ(saveBlock.mpMax[2], 110);
  EXPECT_EQ(saveBlock.mp[0], 90);
  EXPECT_EQ(saveBlock.storyFlags[17], 1);
  EXPECT_EQ(countSounds("獲得"), 1);
  EXPECT_EQ(levelUpPanel.state, PanelSlidingIn);
  EXPECT_EQ(levelUpPanel.x, -260);
  EXPECT_EQ(levelUpPopupTimer, 0);
  EXPECT_EQ(popupMpUp, 1);
  EXPECT_EQ(popupHpUps, 0);
  EXPECT_EQ(popupAttackUps, 0);

  int32_t inert = placeItem(hpSprite, 18, 20.5f, 5.5f, "NULL");
  checkItemContacts(heroActor.x, heroActor.y, 0, "アイテム");
  EXPECT_TRUE(itemActors[inert].active);
  EXPECT_EQ(saveBlock.storyFlags[18], 0);
}

TEST_F(ContactTest, ATriggerAreaFiresInEveryTickTheHeroStandsInsideTheFirstOneWinning)
{
  useScript({"*first", "FLAG : 1 : 1", "*second", "FLAG : 2 : 1"});
  // The numbers are first and last cell in x and y, and the last cell counts in full: r1 covers x
  // 10 to 11 and y 3 to 5, edges included. So (11.0, 5.0) is inside, while 11.01 falls through to
  // r2, which surrounds r1.
  namedPoints["r1"] = NamedPoint{10, 3, 10, 4};
  namedPoints["r2"] = NamedPoint{9, 2, 12, 8};
  // The order of adding matters: where the areas overlap, the one added first wins.
  ASSERT_EQ(addRectEvent("r1", "first"), 0);
  ASSERT_EQ(addRectEvent("r2", "second"), 1);
  struct Spot {
    float x, y;
    int32_t flag;   // the flag its event sets, 0 for none
  };
  const Spot spots[] = {
    {10.0f, 3.0f, 1}, {11.0f, 5.0f, 1}, {10.5f, 4.5f, 1}, {11.01f, 4.0f, 2}, {9.5f, 3.5f, 2},
    {12.5f, 8.9f, 2}, {8.9f, 3.0f, 0}, {13.1f, 5.0f, 0},
  };
  for (const Spot& s : spots) {
    heroActor.x = s.x;
    heroActor.y = s.y;
    for (int tick = 0; tick < 3; tick++) {
      // Clearing both flags before each tick shows that the event fires again every time and has
      // no latch like the enemies' touch.
      saveBlock.storyFlags[1] = saveBlock.storyFlags[2] = 0;
      runFrames(1);
      EXPECT_EQ(saveBlock.storyFlags[1], s.flag == 1 ? 1 : 0) << s.x << "," << s.y << " tick " << tick;
      EXPECT_EQ(saveBlock.storyFlags[2], s.flag == 2 ? 1 : 0) << s.x << "," << s.y << " tick " << tick;
      // Lets the event finish, so that the next tick can start one again.
      runUntil([] { return currentEventLabel < 0; }, 5);
    }
  }
}

TEST_F(ContactTest, TouchingACharacterTalksOncePerTouch)
{
  useScript({"*talk", "FLAG : 3 : 1"});
  int32_t n = spawnNpc("村人", "talk", FacingDown, 21.0f, 5.5f);
  ASSERT_EQ(n, 0);
  checkNpcContacts(heroActor.x, heroActor.y, 0, "NPC接触");
  EXPECT_EQ(saveBlock.storyFlags[3], 0) << "placed touching the hero: it waits for a new touch";
  npcActors[n].x = 25;
  checkNpcContacts(heroActor.x, heroActor.y, 0, "NPC接触");
  EXPECT_EQ(npcActors[n].contactLatch, 0);
  npcActors[n].x = 21.0f;
  checkNpcContacts(heroActor.x, heroActor.y, 0, "NPC接触");
  EXPECT_EQ(saveBlock.storyFlags[3], 1);
  // The opposite of the hero's own facing, which SetUp made left.
  EXPECT_EQ(npcActors[n].facing, FacingRight) << "it turns to the hero";
  runUntil([] { return currentEventLabel < 0; }, 5);
  saveBlock.storyFlags[3] = 0;
  checkNpcContacts(heroActor.x, heroActor.y, 0, "NPC接触");
  EXPECT_EQ(saveBlock.storyFlags[3], 0);
}

TEST_F(ContactTest, EndingTheSpecialsDropsTheBarrierAndTheTackle)
{
  barrierActive = true;
  // Any slot number other than -1 would do here; what counts is that the slot is forgotten
  // afterwards.
  barrierEffectSlot = 3;
  heroActor.action = ActionTackle;
  heroActor.motionKind = MotionTackle;
  heroActor.moving = 1;
  endHeroSpecials();
  EXPECT_FALSE(barrierActive);
  EXPECT_EQ(barrierEffectSlot, -1);
  EXPECT_EQ(heroActor.action, ActionNone);
  EXPECT_EQ(heroActor.motionKind, MotionNormal);
  EXPECT_FALSE(heroActor.moving);
}

TEST_F(ContactTest, ATackleHitStopsTheTrailOnlyWhileItsSlotStillCarriesIt)
{
  int32_t trail = spawnEffect(EffectTackle, 0, 0, &heroActor);
  ASSERT_GE(trail, 0);
  // The name marks whose effect the slot holds. Ending the tackle clears the endless mark of its
  // trail, so that the trail can run out.
  nameEffectSlot(trail, "タックル");
  ASSERT_TRUE(effectSlots[trail].endless);
  tackleEffectSlot = trail;
  Actor& e = enemyAt(19.8f, 5.5f);
  heroActor.action = ActionTackle;
  heroActor.motionKind = MotionTackle;
  applyContact(e, "主人公衝突");
  EXPECT_FALSE(effectSlots[trail].endless);

  // The slot has gone to another effect since: it is left alone.
  effectSlots[trail].endless = 1;
  nameEffectSlot(trail, "ワープ");
  heroActor.action = ActionTackle;
  heroActor.motionKind = MotionTackle;
  applyContact(e, "主人公衝突");
  EXPECT_TRUE(effectSlots[trail].endless);
}

TEST_F(ContactTest, WithEveryEffectSlotBusyTheSpecialsStillEndAndTouchNoSlot)
{
  // Fills the table from slot 0 upwards, so no effect can start afterwards and the two specials
  // run without a slot, shown as -1.
  for (int i = 0; i < effectSlotCount; i++) ASSERT_EQ(spawnEffect(EffectHealPointAura, 0, 0, nullptr), i);
  // A byte copy of the whole table notices a write to any field of any slot, which checking single
  // fields would not.
  std::vector<char> before(reinterpret_cast<char*>(effectSlots),
                           reinterpret_cast<char*>(effectSlots) + sizeof effectSlots);
  tackleEffectSlot = -1;
  barrierEffectSlot = -1;
  barrierActive = true;
  Actor& e = enemyAt(19.8f, 5.5f);
  heroActor.action = ActionTackle;
  heroActor.motionKind = MotionTackle;
  applyContact(e, "主人公衝突");
  EXPECT_EQ(e.spinFrames, -1) << "frozen by the barrier after the knock";
  EXPECT_EQ(e.freezeFrames, 90);
  endHeroSpecials();
  EXPECT_FALSE(barrierActive);
  std::vector<char> after(reinterpret_cast<char*>(effectSlots),
                          reinterpret_cast<char*>(effectSlots) + sizeof effectSlots);
  EXPECT_TRUE(before == after);
}

} // namespace

/*
 * Steps the field frame by frame and checks how the companions follow the hero and cast their
 * spells. The hero's steps lay points in heroTrail, and each companion keeps its own index into
 * that trail, settling 2, 4 and 2 points behind. A cast starts in one frame, counts castFrames
 * down and takes effect in its sixtieth; mp[1] pays for companion 0's heal and mp[2] for companion
 * 1's wind. The state is global, so a test sets it, runs an exact number of frames and reads it
 * back. The hero must be placed before join, which takes both the companions' places and the first
 * trail point from him.
 */
#include "field/fieldscene.h"
#include "field/party.h"
#include "field/effects.h"
#include "field/combat.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

using K = sf::Keyboard;

float distance(float ax, float ay, float bx, float by)
{
  return std::hypot(ax - bx, ay - by);
}

// The trail is a ring, so the index is reduced modulo its length. It must not be negative: a
// companion still warming up has an index such as -2, and % would keep the sign.
float distanceToPoint(const Actor& a, int32_t index)
{
  const TrailPoint& p = heroTrail.trailPoints[index % trailLength];
  return distance(a.x, a.y, p.x, p.y);
}

// Effect slots running the template with that owner.
int effectsOn(int32_t templateId, const Actor* owner)
{
  // Templates are compared by address, so a slot counts only if it points into effectTemplates
  // itself, not at an equal copy.
  int n = 0;
  for (const EffectSlot& slot : effectSlots)
    if (slot.active && slot.effectTemplate == &effectTemplates[templateId] && slot.owner == owner) n++;
  return n;
}

// Starts from a quiet field: no enemies, full hit points and no magic for either caster. A test
// therefore sees a cast only after it has supplied the magic points and the reason for one.
class PartyTest : public TownTest {
protected:
  void SetUp() override
  {
    TownTest::SetUp();
    drawFrames(false);   // judged by the state the frames leave, never by pixels
    for (Actor& e : enemyActors) e = Actor{};
    useOpenMap(FixtureMap(40, 12));
    heroActor.x = 30.5f;
    heroActor.y = 5.5f;
    heroActor.facing = FacingLeft;
    saveBlock.hp = saveBlock.hpMax = 600;
    // With both at 0, companions who join merely to walk cannot start a spell in the middle of a
    // trail test.
    saveBlock.mp[1] = saveBlock.mp[2] = 0;
  }
  // The companions join where the hero stands and the trail starts afresh, as a script does it.
  void join(std::initializer_list<int32_t> members)
  {
    // Members already present stay in the party; the call only adds. The trail is reset once,
    // after the placing, so that the followers' indices start at minus their lags.
    for (int32_t n : members) {
      saveBlock.memberPresent[n] = 1;
      placeFollowerOnHero(n);
    }
    resetHeroTrail();
  }
  // Fills a slot of enemyActors at an offset from the hero's present position and returns a
  // reference into the array. A later call for the same slot overwrites what an earlier reference
  // sees.
  Actor& enemy(int slot, float dx, float dy, int32_t hp = 100)
  {
    Actor& e = enemyActors[slot];
    // Wipes marks and timers left by an earlier case, windMarked among them.
    e = Actor{};
    e.kind = "スライム";
    e.category = CategoryEnemy;
    e.active = 1;
    e.x = heroActor.x + dx;
    e.y = heroActor.y + dy;
    e.hp = hp;
    e.alpha = 255;
    // -1 means no death is pending. The zero left by Actor{} would count as a timer that has run
    // out and kill the enemy at its next status tick.
    e.deathTimer = -1;
    e.spinFrames = -1;
    return e;
  }
};

TEST_F(PartyTest, CompanionsWalkTheTrailAndStopTheirLagBehindTheHero)
{
  join({0, 1, 2});
  holdKeys({K::Left});
  for (int f = 0; f < 60; f++) {
    runFrames(1);
    // Companions 0 and 2 share a lag of 2, so their indices must agree in every frame, not just at
    // the end.
    ASSERT_EQ(heroTrail.followerTrailIndex[2], heroTrail.followerTrailIndex[0]) << f;
  }
  holdKeys({});
  // 0.12 a frame lays a point every fifth step, 0.6 apart.
  EXPECT_NEAR(heroActor.x, 30.5f - 60 * 0.12f, 1e-3);
  // 60 frames at one point per 5 steps give 12 points beyond the reset point, which is index 0.
  EXPECT_EQ(heroTrail.trailCursor, 12);
  for (int32_t i = 1; i <= heroTrail.trailCursor; i++) {
    float gap = distance(heroTrail.trailPoints[i].x, heroTrail.trailPoints[i].y,
                         heroTrail.trailPoints[i - 1].x, heroTrail.trailPoints[i - 1].y);
    // Four steps cover 0.48 and five cover 0.6, so a gap under 0.5 would mean a point laid a step
    // early.
    EXPECT_GE(gap, 0.5f) << i;
    EXPECT_LT(gap, 0.62f) << i;
  }

  // Standing still lays nothing, and the companions settle at their lag.
  runFrames(90);
  EXPECT_EQ(heroTrail.trailCursor, 12);
  EXPECT_EQ(currentEventLabel, -1);
  // Points behind the hero, by companion: with the cursor at 12 they come to rest at indices 10, 8
  // and 10.
  const int32_t lags[3] = {2, 4, 2};
  for (int32_t n = 0; n < 3; n++) {
    const Actor& c = partyActors[n];
    EXPECT_EQ(heroTrail.followerTrailIndex[n], 12 - lags[n]) << n;
    EXPECT_FALSE(c.moving) << n;
    // A leg ends short of its point by less than one step.
    EXPECT_LT(distanceToPoint(c, 12 - lags[n]), 0.121f) << n;
    EXPECT_EQ(c.facing, FacingLeft) << n;
  }
  // The hero stops near 23.3, so companion 0 belongs near 24.5 and companion 1 near 25.7. The
  // tolerance allows for one unfinished step of 0.12.
  EXPECT_NEAR(partyActors[0].x, heroActor.x + 2 * 0.6f, 0.13f);
  EXPECT_NEAR(partyActors[1].x, heroActor.x + 4 * 0.6f, 0.13f);
  // Companions 0 and 2 walk to the same points; only their start a hair apart tells them apart.
  EXPECT_NEAR(partyActors[2].x, partyActors[0].x, 0.01f);
  EXPECT_NEAR(partyActors[2].y, partyActors[0].y, 0.01f);

  // More idle frames must not let the companions creep up on the hero.
  runFrames(30);
  EXPECT_EQ(heroTrail.followerTrailIndex[0], 10);
  EXPECT_EQ(heroTrail.followerTrailIndex[1], 8);
}

TEST_F(PartyTest, AfterAResetEachCompanionWarmsUpBeforeItsFirstLegToTheResetPoint)
{
  join({0, 1, 2});
  const TrailPoint start = heroTrail.trailPoints[0];
  EXPECT_EQ(start.x, heroActor.x);
  EXPECT_EQ(start.y, heroActor.y);

  struct Step {
    int32_t cursor;
    int32_t index[3];
  };
  // Each row is the cursor less the lags 2, 4 and 2. A negative index means that companion has no
  // leg yet: companion 1 gets its first one at cursor 4, two points after the others.
  const Step steps[] = {
    {0, {-2, -4, -2}},
    {1, {-1, -3, -1}},
    {2, {0, -2, 0}},
    {3, {1, -1, 1}},
    {4, {2, 0, 2}},
    {5, {3, 1, 3}},
  };
  runFrames(10);
  EXPECT_EQ(heroTrail.trailCursor, 0) << "no step, no point";
  holdKeys({K::Left});
  for (const Step& s : steps) {
    if (s.cursor > 0) {
      // A point takes 5 steps, so 20 frames is a generous limit that still ends the wait if the
      // hero is stuck.
      ASSERT_TRUE(runUntil([&] { return heroTrail.trailCursor == s.cursor; }, 20));
    }
    for (int32_t n = 0; n < 3; n++) EXPECT_EQ(heroTrail.followerTrailIndex[n], s.index[n]) << s.cursor << " " << n;
    if (s.cursor == 2) {
      // The first leg leads back to where the hero stood at the reset.
      EXPECT_EQ(heroTrail.followerTrailIndex[0] % trailLength, 0);
      // Companion 0 was set down 0.01 off this point, so even a step of 0.12 keeps it within 0.13.
      EXPECT_LT(distance(partyActors[0].x, partyActors[0].y, start.x, start.y), 0.13f);
    }
  }
  holdKeys({});
}

TEST_F(PartyTest, MapEntrySetsTheCompanionsDownOnTheHeroAndResetsTheTrail)
{
  // Stale values everywhere, so that each check below proves a reset and not a field that happened
  // to be right already.
  for (int32_t n = 0; n < 3; n++) {
    saveBlock.memberPresent[n] = 1;
    Actor& c = partyActors[n];
    c.x = 3;
    c.y = 4;
    c.moving = 1;
    c.castFrames = 20;
    c.spellLabel = 3;
    c.abilityCooldown = 100;
  }
  heroTrail.trailCursor = 77;
  heroTrail.followerTrailIndex[0] = heroTrail.followerTrailIndex[1] = heroTrail.followerTrailIndex[2] = 70;
  partyPaused = 1;
  enterMap();

  EXPECT_EQ(partyPaused, 0);
  EXPECT_EQ(heroTrail.trailCursor, 0);
  EXPECT_EQ(heroTrail.followerTrailIndex[0], -2);
  EXPECT_EQ(heroTrail.followerTrailIndex[1], -4);
  EXPECT_EQ(heroTrail.followerTrailIndex[2], -2);
  EXPECT_EQ(heroTrail.trailPoints[0].x, heroActor.x);
  EXPECT_EQ(heroTrail.trailPoints[0].y, heroActor.y);
  for (int32_t n = 0; n < 3; n++) {
    const Actor& c = partyActors[n];
    EXPECT_EQ(c.x, heroActor.x) << n;
    // The companions stand 0.01, 0.02 and 0.03 above the hero, so no two share exactly the same
    // spot.
    EXPECT_EQ(c.y, heroActor.y - 0.01f * float(n + 1)) << n;
    EXPECT_FALSE(c.moving) << n;
    EXPECT_EQ(c.castFrames, -1) << n;
    EXPECT_EQ(c.spellLabel, 0) << n;
    EXPECT_EQ(c.abilityCooldown, 0) << n;
  }
}

TEST_F(PartyTest, PlacingACompanionOnTheHeroClearsItsMotionAndSpells)
{
  // Companion 2 is not marked present here: placing works on the actor alone and does not ask for
  // membership.
  Actor& c = partyActors[2];
  c.x = 1;
  c.moving = c.scriptMove = c.gotoPending = c.gotoScripted = 1;
  c.alpha = 40;
  c.spellLabel = 1;
  c.castFrames = 12;
  c.abilityCooldown = 9;
  c.waterWalker = c.ghost = 1;
  c.spinFrames = 30;
  heroActor.facing = FacingUp;
  placeFollowerOnHero(2);
  EXPECT_EQ(c.x, heroActor.x);
  EXPECT_EQ(c.y, heroActor.y - 0.03f);
  EXPECT_FALSE(c.moving || c.scriptMove || c.gotoPending || c.gotoScripted);
  EXPECT_EQ(c.alpha, 255);
  EXPECT_EQ(c.facing, FacingUp);
  EXPECT_EQ(c.spellLabel, 0);
  EXPECT_EQ(c.castFrames, -1);
  EXPECT_EQ(c.abilityCooldown, 0);
  EXPECT_FALSE(c.waterWalker || c.ghost);
  EXPECT_EQ(c.spinFrames, -1);
}

TEST_F(PartyTest, CompanionZeroHealsTheHeroSixtyFramesAfterStartingAndPaysFifty)
{
  join({0});
  // 200 short of the maximum of 600, which is just enough to start a heal.
  saveBlock.hp = 400;
  saveBlock.mp[1] = 50;
  runFrames(1);
  const Actor& healer = partyActors[0];
  EXPECT_EQ(countSounds("魔法"), 1);
  EXPECT_EQ(healer.spellLabel, 1);
  // The frame that starts the cast already counts as its first, hence 59 and not 60. After 58 more
  // frames one is left, and nothing may have been healed or paid until it runs.
  EXPECT_EQ(healer.castFrames, 59);
  runFrames(58);
  EXPECT_EQ(saveBlock.hp, 400);
  EXPECT_EQ(saveBlock.mp[1], 50);
  EXPECT_EQ(countSounds("回復A"), 0);
  EXPECT_EQ(effectsOn(EffectHeal, &heroActor), 0);
  runFrames(1);   // the 60th frame of the cast
  EXPECT_EQ(saveBlock.hp, 600);
  EXPECT_EQ(saveBlock.mp[1], 0);
  EXPECT_EQ(countSounds("回復A"), 1);
  EXPECT_EQ(heroActor.flashFrames, 16);
  EXPECT_EQ(effectsOn(EffectHeal, &heroActor), 1);
  EXPECT_EQ(healer.spellLabel, 0);
  EXPECT_EQ(healer.castFrames, -1);
  saveBlock.hp = 100;
  // Two full cast lengths with 500 hit points missing: only the empty mp[1] holds the next heal
  // back.
  runFrames(120);
  EXPECT_EQ(countSounds("魔法"), 1) << "no magic points left";
  EXPECT_EQ(saveBlock.hp, 100);
}

TEST_F(PartyTest, AHealStartsOnlyTwoHundredBelowTheMaximumWithFiftyMagicPoints)
{
  struct Case {
    int32_t hp, hpMax, mp;
    bool present;
    int32_t hpAfter, mpAfter;
  };
  const Case cases[] = {
    {400, 600, 50, true, 600, 0},
    {401, 600, 50, true, 401, 50},    // not low enough
    {400, 600, 49, true, 400, 49},    // too little magic
    {20, 220, 120, true, 220, 70},    // exactly 200 below
    {100, 600, 50, false, 100, 50},   // companion 0 not in the party
  };
  for (const Case& k : cases) {
    // A new game for each case keeps the magic spent and the points healed in one from deciding
    // the next.
    enterTownNewGame();
    for (Actor& e : enemyActors) e = Actor{};
    saveBlock.memberPresent[0] = k.present ? 1 : 0;
    // Companion 0 is placed even in the case where it is absent, so only memberPresent makes the
    // difference there.
    placeFollowerOnHero(0);
    resetHeroTrail();
    saveBlock.hp = k.hp;
    saveBlock.hpMax = k.hpMax;
    saveBlock.mp[1] = k.mp;
    runFrames(60);
    EXPECT_EQ(saveBlock.hp, k.hpAfter) << k.hp << "/" << k.hpMax << " mp " << k.mp;
    EXPECT_EQ(saveBlock.mp[1], k.mpAfter) << k.hp << "/" << k.hpMax << " mp " << k.mp;
  }
}

TEST_F(PartyTest, TheHealLooksAtItsCostOnlyWhenItStartsAndNeverPassesTheMaximum)
{
  join({0});
  saveBlock.hp = 100;
  saveBlock.mp[1] = 50;
  runFrames(10);
  // The cast began with 50, so it goes on. At its end 200 is healed (100 to 300) and the whole
  // cost of 50 is taken from the 20 left, giving -30.
  saveBlock.mp[1] = 20;
  runFrames(50);
  EXPECT_EQ(saveBlock.hp, 300);
  EXPECT_EQ(saveBlock.mp[1], -30);

  saveBlock.hp = 350;
  saveBlock.mp[1] = 50;
  runFrames(10);
  // The 200 is added to the hit points of the last frame, not of the first: 500 + 200 would be
  // 700, and the maximum cuts it to 600.
  saveBlock.hp = 500;   // something else healed meanwhile
  runFrames(50);
  EXPECT_EQ(saveBlock.hp, 600);
}

TEST_F(PartyTest, CompanionOneCastsWindOnEnemiesWithinNineTilesByDifficulty)
{
  struct Case {
    int32_t difficulty;
    int32_t damage;   // wind percent of attack 20, then the enemy-damage percent
  };
  // Integer division drops the fractions, so the damage is 43 on Easy, 32 on Normal and 19 on
  // Hard.
  const Case cases[] = {{Easy, 27 * 160 / 100}, {Normal, 32}, {Hard, 32 * 60 / 100}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.difficulty);
    enterTownNewGame();
    for (Actor& e : enemyActors) e = Actor{};
    useOpenMap(FixtureMap(40, 12));
    heroActor.x = 20.5f;
    heroActor.y = 5.5f;
    saveBlock.difficulty = k.difficulty;
    saveBlock.attack = 20;
    saveBlock.mp[2] = 60;
    join({1});
    Actor& a = enemy(0, 3, 0);
    // Under 9 tiles in a straight line, though the two offsets add up to 12.6.
    Actor& b = enemy(1, -6.3f, 6.3f);    // 8.91 away
    Actor& c = enemy(2, -9.2f, 0);       // out of reach
    Actor& d = enemy(3, 0, 4);
    d.active = 0;                        // an empty slot is never counted nor struck
    runFrames(1);
    const Actor& caster = partyActors[1];
    EXPECT_EQ(countSounds("魔法"), 1);
    EXPECT_EQ(caster.spellLabel, 3);
    EXPECT_EQ(caster.castFrames, 59);
    // The look for targets sets 60 here, whether or not it leads to a cast. The end of the cast
    // replaces it with 300.
    EXPECT_EQ(caster.abilityCooldown, 60);
    // Targets are chosen when the cast starts: windMarked keeps the choice until the strike, which
    // clears it.
    EXPECT_TRUE(a.windMarked && b.windMarked);
    EXPECT_FALSE(c.windMarked);
    runFrames(58);
    EXPECT_EQ(a.hp, 100);
    EXPECT_EQ(countSounds("風"), 0);
    runFrames(1);
    EXPECT_EQ(countSounds("風"), 1);
    EXPECT_EQ(a.hp, 100 - k.damage);
    EXPECT_EQ(b.hp, 100 - k.damage);
    EXPECT_EQ(c.hp, 100);
    EXPECT_EQ(d.hp, 100);
    EXPECT_FALSE(a.windMarked || b.windMarked);
    EXPECT_EQ(effectsOn(EffectWind, &a), 1);
    EXPECT_EQ(effectsOn(EffectWind, &b), 1);
    EXPECT_EQ(effectsOn(EffectWind, &c), 0);
    EXPECT_EQ(saveBlock.mp[2], 10);
    EXPECT_EQ(caster.spellLabel, 0);
    EXPECT_EQ(caster.castFrames, -1);
    EXPECT_EQ(caster.abilityCooldown, 300);
    // The cooldown holds the next cast off for 300 frames although two still stand close.
    runFrames(299);
    EXPECT_EQ(countSounds("魔法"), 0 + 1);
    // One cast cost 50 of the 60. The magic is topped up while the cooldown stands at 1, so the
    // very next frame can cast again.
    saveBlock.mp[2] = 50;
    runFrames(1);
    EXPECT_EQ(countSounds("魔法"), 2);
  }
}

TEST_F(PartyTest, WithOneEnemyInReachTheWindWaitsAndLooksAgainSixtyFramesLater)
{
  join({1});
  saveBlock.mp[2] = 50;
  enemy(0, 2, 2);
  Actor& far = enemy(1, 0, -9.5f);
  runFrames(1);
  const Actor& caster = partyActors[1];
  EXPECT_EQ(countSounds("魔法"), 0);
  EXPECT_EQ(caster.castFrames, -1);
  // The failed look costs nothing but time: no cast begins, yet the next look is 60 frames off.
  EXPECT_EQ(caster.abilityCooldown, 60);
  // The second enemy comes into reach at once, but the cooldown must run from 60 to 0 before
  // anyone notices: 59 frames leave 1, and the next one casts.
  far.y = heroActor.y - 5;
  runFrames(59);
  EXPECT_EQ(countSounds("魔法"), 0);
  EXPECT_EQ(caster.abilityCooldown, 1);
  runFrames(1);
  EXPECT_EQ(countSounds("魔法"), 1);
  EXPECT_EQ(caster.castFrames, 59);
}

TEST_F(PartyTest, WithoutFiftyMagicPointsTheWindIsNeverCast)
{
  join({1});
  saveBlock.mp[2] = 49;
  Actor& a = enemy(0, 2, 0);
  Actor& b = enemy(1, -2, 0);
  // Longer than the 60 frames between two looks, so more than the first look is covered.
  runFrames(120);
  EXPECT_EQ(countSounds("魔法"), 0);
  EXPECT_EQ(partyActors[1].castFrames, -1);
  EXPECT_FALSE(a.windMarked || b.windMarked);
  EXPECT_EQ(a.hp, 100);
  EXPECT_EQ(saveBlock.mp[2], 49);
}

TEST_F(PartyTest, AnEnemyGoneDuringTheCastIsSkippedAndTheOthersAreStillHit)
{
  join({1});
  saveBlock.mp[2] = 50;
  saveBlock.attack = 10;
  Actor& a = enemy(0, 2, 0);
  Actor& b = enemy(1, -2, 0);
  Actor& c = enemy(2, 0, 2);
  runFrames(30);
  ASSERT_EQ(partyActors[1].castFrames, 30);
  // The enemy is already marked at this point. The strike must look at active again, or it would
  // hit an empty slot.
  b.active = 0;
  runFrames(30);
  EXPECT_EQ(countSounds("風"), 1);
  // Half the attack of the Normal case above gives half its 32.
  EXPECT_EQ(a.hp, 100 - 16);
  EXPECT_EQ(b.hp, 100);
  EXPECT_EQ(c.hp, 100 - 16);
  EXPECT_EQ(effectsOn(EffectWind, &b), 0);
  EXPECT_EQ(saveBlock.mp[2], 0);
}

TEST_F(PartyTest, WhilePausedTheCompanionsNeitherFollowNorCast)
{
  join({0, 2});
  saveBlock.hp = 300;
  saveBlock.mp[1] = 50;
  runFrames(20);
  // 20 of the 60 frames are spent. The pause must keep the remaining 40 and not cancel the cast.
  ASSERT_EQ(partyActors[0].castFrames, 40);
  partyPaused = 1;
  float x0 = partyActors[0].x, x2 = partyActors[2].x;
  holdKeys({K::Left});
  runFrames(60);
  holdKeys({});
  runFrames(30);
  // The hero's trail is still laid; the companions wait where they stood.
  EXPECT_EQ(heroTrail.trailCursor, 12);
  // The cursor has moved on to 12 while the indices stay at -2, so an index is not simply the
  // cursor less the lag: each companion advances its own and has to catch up later.
  EXPECT_EQ(heroTrail.followerTrailIndex[0], -2);
  EXPECT_EQ(heroTrail.followerTrailIndex[2], -2);
  EXPECT_EQ(partyActors[0].x, x0);
  EXPECT_EQ(partyActors[2].x, x2);
  EXPECT_EQ(partyActors[0].castFrames, 40);
  EXPECT_EQ(saveBlock.hp, 300);

  partyPaused = 0;
  // Exactly the 40 frames left over from before the pause finish the heal, from 300 to 500.
  runFrames(40);
  EXPECT_EQ(saveBlock.hp, 500);
  EXPECT_EQ(countSounds("回復A"), 1);
  // Time enough to walk the whole trail laid during the pause, up to index 12 - 2 = 10.
  runFrames(120);
  EXPECT_EQ(heroTrail.followerTrailIndex[0], 10);
  EXPECT_EQ(heroTrail.followerTrailIndex[2], 10);
  EXPECT_LT(distanceToPoint(partyActors[0], 10), 0.121f);
}

} // namespace

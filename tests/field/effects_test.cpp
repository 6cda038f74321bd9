/*
 * Spawns particle effects into the fixed table of effect slots, steps them with updateEffects and
 * compares particle positions, speeds, scale, alpha and lifetimes with worked-out numbers. Tests
 * on the bare table come first, then ones that raise the barrier and attack on a running field,
 * and last ones that draw the slots and count changed pixels. The slots, the templates, the hero
 * and the focus flag are globals shared between tests, so each fixture's SetUp has to put them
 * into a known state first. A spawned effect is known by its slot index, or -1 when none was
 * given, and later stops and removals pass that index together with a name.
 */
#include "field/fieldscene.h"
#include "field/effects.h"
#include "field/draw.h"
#include "assets/assets.h"
#include "screens/ending.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The templates as loading leaves them, the slots empty and the update running.
class EffectsTest : public ::testing::Test {
protected:
  // Puts back what earlier tests may have left in the globals: slot contents, template angles
  // changed for the splash, the focus flag and the hero's place.
  void SetUp() override
  {
    // The memset is needed besides clearEffectSlots, which empties the slots but leaves their
    // names standing.
    std::memset(effectSlots, 0, sizeof effectSlots);
    clearEffectSlots();
    defineEffectTemplates();
    windowFocused = true;
    heroActor.x = 5;
    heroActor.y = 7;
  }
};

int activeParticles(const EffectSlot& slot)
{
  int n = 0;
  for (const Particle& p : slot.particles) n += p.active ? 1 : 0;
  return n;
}

// Particles the last update emitted: they have lived exactly one frame.
int freshParticles(const EffectSlot& slot)
{
  // A particle emitted during an update has age 1 when that update returns, and so do the spawn's
  // initial particles after the first one. Summing this over successive updates therefore counts
  // each particle once, the initial ones included.
  int n = 0;
  for (const Particle& p : slot.particles) n += (p.active && p.age == 1) ? 1 : 0;
  return n;
}

void runUpdates(int n)
{
  for (int i = 0; i < n; i++) updateEffects();
}

// What one template should do when spawned and left running: how many particles at once, how fast
// more follow, where emission stops and for how many updates a particle stays active.
struct EmissionCase {
  EffectTemplateId id;
  int initial;
  int step;       // hundredths of a particle per frame
  int total;      // -1 endless
  // Counted in updates: the particle is still active at this age and gone in the update after.
  int life;
};

const EmissionCase emissionCases[] = {
  {EffectSlash, 5, 50, 10, 20},           {EffectStrongSlash, 5, 50, 16, 20},
  {EffectTackle, 3, 66, -1, 13},          {EffectColdBarrier, 6, 13, -1, 50},
  {EffectScriptColdBarrier, 6, 13, -1, 50}, {EffectHealPointAura, 3, 20, -1, 90},
  {EffectHeal, 6, 26, 20, 40},            {EffectWind, 2, 26, 5, 40},
  {EffectTimeStop, 1, 0, 1, 180},         {EffectScriptTimeStop, 1, 0, 1, 180},
  {EffectFirePillar, 1, 26, 6, 40},       {EffectSplash, 5, 0, 5, 20},
  {EffectWarpAura, 5, 16, -1, 40},        {EffectSpin, 1, 0, 1, 35},
  {EffectEnding, 1, 3, -1, 90},
};

TEST_F(EffectsTest, EveryTemplateEmitsItsInitialThenItsRateUpToItsTotal)
{
  // Longer than the lives in the table except the 180 of the two clocks, which is why the oldest
  // age is compared with the smaller of life and frames.
  const int frames = 120;
  for (const EmissionCase& c : emissionCases) {
    clearEffectSlots();
    int slot = spawnEffect(c.id, 200, 200, nullptr);
    ASSERT_EQ(slot, 0) << c.id;
    EXPECT_EQ(activeParticles(effectSlots[slot]), c.initial) << c.id;
    int emitted = 0, oldest = 0;
    for (int f = 1; f <= frames; f++) {
      updateEffects();
      // Counted as they appear, because a slot's particles are a ring: an endless effect may
      // overwrite old ones, so the slot alone cannot tell how many were emitted.
      emitted += freshParticles(effectSlots[slot]);
      for (const Particle& p : effectSlots[slot].particles)
        if (p.active) oldest = std::max(oldest, p.age);
    }
    // Fractions carry over between frames and only whole particles come out. EffectHeal gives 6 +
    // 120 * 26 / 100 = 6 + 31 = 37, then held to its total of 20; EffectColdBarrier is endless and
    // gives 6 + 15 = 21.
    int expected = c.initial + frames * c.step / 100;
    if (c.total >= 0) expected = std::min(expected, c.total);
    EXPECT_EQ(emitted, expected) << "template " << c.id;
    EXPECT_EQ(oldest, std::min(c.life, frames)) << "template " << c.id << ": a particle lives its life";
  }
}

TEST_F(EffectsTest, InitialParticlesStartInsideTheTemplateRanges)
{
  heroActor.x = 3.7f;
  heroActor.y = 2.2f;
  for (int id = 0; id < effectTemplateCount; id++) {
    // The starting values are drawn from ranges, so several rounds give an out-of-range value more
    // chances to show.
    for (int round = 0; round < 20; round++) {
      clearEffectSlots();
      const EffectTemplate& t = effectTemplates[id];
      // Map effects other than the two slashes are spawned with an owner here; their start is then
      // measured from the owner's cell position and not from the coordinates passed in.
      bool owned = t.mapRelative && id != EffectSlash && id != EffectStrongSlash;
      int slot = spawnEffect(id, 300, 100, owned ? &heroActor : nullptr);
      ASSERT_EQ(slot, 0);
      int bx = owned ? 118 : 300, by = owned ? 70 : 100;   // trunc(3.7 * 32), trunc(2.2 * 32)
      for (const Particle& p : effectSlots[slot].particles) {
        if (!p.active) continue;
        // A template's first bound may be the larger one, hence min and max around both.
        EXPECT_GE(p.x, std::min(t.xMin, t.xMax) + bx) << id;
        EXPECT_LE(p.x, std::max(t.xMin, t.xMax) + bx) << id;
        EXPECT_GE(p.y, std::min(t.yMin, t.yMax) + by) << id;
        EXPECT_LE(p.y, std::max(t.yMin, t.yMax) + by) << id;
        // Angles are brought into one turn even when the template's range starts below zero, so
        // the range itself is not compared here.
        EXPECT_GE(p.angle, 0.0f) << id;
        EXPECT_LT(p.angle, 360.0f) << id;
        // Templates hold scale in hundredths, particles as a factor; the small margin allows for
        // float rounding.
        EXPECT_GE(p.scale, t.scaleMin / 100.0f - 1e-6f) << id;
        EXPECT_LE(p.scale, t.scaleMax / 100.0f + 1e-6f) << id;
        EXPECT_GE(p.alpha, t.alphaMin) << id;
        EXPECT_LE(p.alpha, t.alphaMax) << id;
      }
    }
  }
}

TEST_F(EffectsTest, SlashFliesOffAtOnePixelAndEndsTwentyOneFramesAfterItsLastEmission)
{
  int slot = spawnEffect(EffectSlash, 100, 100, nullptr);
  ASSERT_EQ(slot, 0);
  // Start positions are taken before the first update. At 50 hundredths a frame that update emits
  // nothing new, so each active particle in the loop below has a recorded start.
  float startX[particlesPerSlot], startY[particlesPerSlot];
  for (int i = 0; i < particlesPerSlot; i++) {
    startX[i] = effectSlots[slot].particles[i].x;
    startY[i] = effectSlots[slot].particles[i].y;
  }
  updateEffects();
  for (int i = 0; i < particlesPerSlot; i++) {
    const Particle& p = effectSlots[slot].particles[i];
    if (!p.active) continue;
    EXPECT_NEAR(std::hypot(p.vx, p.vy), 1.0f, 1e-4f);
    EXPECT_NEAR(std::hypot(p.x - startX[i], p.y - startY[i]), 1.0f, 1e-4f);
  }
  EXPECT_EQ(activeParticles(effectSlots[slot]), 5);
  updateEffects();
  // Two updates of 50 hundredths make one whole particle, the sixth.
  EXPECT_EQ(activeParticles(effectSlots[slot]), 6);
  // The tenth particle comes in frame 10, lives 20 frames and is gone in frame 30.
  runUpdates(27);
  EXPECT_EQ(effectSlots[slot].emittedCount, 10);
  EXPECT_EQ(activeParticles(effectSlots[slot]), 1);
  updateEffects();
  // The slot outlives its last particle by one update: empty after update 30, given up in update
  // 31, which is 21 after the last emission in frame 10.
  EXPECT_TRUE(effectSlots[slot].active);
  EXPECT_EQ(activeParticles(effectSlots[slot]), 0);
  updateEffects();
  EXPECT_FALSE(effectSlots[slot].active);
}

TEST_F(EffectsTest, TimeStopClockTurnsGrowsShrinksAndGoesAtAge180)
{
  heroActor.x = 5.5f;
  heroActor.y = 7.25f;
  int slot = spawnEffect(EffectTimeStop, 0, 0, &heroActor);
  ASSERT_EQ(slot, 0);
  // The ring's cursor moves on before a particle is written, so the first particle of a fresh slot
  // lies at index 1. The reference points into the global slot, so later updates show through it.
  const Particle& clock = effectSlots[slot].particles[1];
  ASSERT_TRUE(clock.active);
  // The owner's cell position in pixels, 5.5 * 32 = 176 and 7.25 * 32 = 232, plus half a cell to
  // reach its middle.
  EXPECT_EQ(clock.x, 176 + 16);
  EXPECT_EQ(clock.y, 232 + 16);
  updateEffects();
  EXPECT_FLOAT_EQ(clock.scale, 0.40f);
  EXPECT_FLOAT_EQ(clock.angle, 5.0f);
  runUpdates(139);
  // The first update sets 0.40 and the 139 after it add 0.004 each: 0.40 + 0.556 = 0.956. The
  // angle has gone 140 * 5 = 700 degrees, which is 340 within one turn.
  EXPECT_NEAR(clock.scale, 0.956f, 0.001f);
  EXPECT_NEAR(clock.angle, std::fmod(140 * 5.0f, 360.0f), 1e-3f);
  updateEffects();
  // From update 141 the clock shrinks by 0.025 a frame: 0.956 - 0.025 = 0.931.
  EXPECT_NEAR(clock.scale, 0.931f, 0.001f);
  runUpdates(39);   // 40 shrinking frames take 1.0 off: held at 0
  EXPECT_EQ(clock.scale, 0.0f);
  // Age 180 is the last living frame: 140 + 1 + 39 updates have run. The next one ends the
  // particle and the one after that frees the slot.
  EXPECT_TRUE(clock.active);
  updateEffects();
  EXPECT_FALSE(clock.active);
  EXPECT_TRUE(effectSlots[slot].active);
  updateEffects();
  EXPECT_FALSE(effectSlots[slot].active);
}

TEST_F(EffectsTest, FirePillarSwaysFadesToFifteenAndBlendsAdditively)
{
  EXPECT_EQ(effectTemplates[EffectFirePillar].blend, 1);
  EXPECT_EQ(effectTemplates[EffectFirePillar].colour[1], 96);
  EXPECT_EQ(effectTemplates[EffectFirePillar].colour[2], 0);
  int slot = spawnEffect(EffectFirePillar, 64, 64, nullptr);
  const Particle& first = effectSlots[slot].particles[1];
  float x0 = first.x;
  runUpdates(15);
  // The sway moves a twentieth of a pixel a frame: 15 frames out give 0.75, 15 back give 0, and
  // the last 10 go out again to 0.5.
  EXPECT_NEAR(first.x - x0, 0.75f, 1e-4f);
  runUpdates(15);
  EXPECT_NEAR(first.x - x0, 0.0f, 1e-4f);
  // Fading starts after frame 20 at 12 a frame, so 10 steps are done at frame 30 and 20 at frame
  // 40. That leaves 255 - 240 = 15: the flame's life ends before it is fully faded.
  EXPECT_EQ(first.alpha, 255 - 10 * 12);
  runUpdates(10);
  EXPECT_NEAR(first.x - x0, 0.5f, 1e-4f);
  EXPECT_EQ(first.alpha, 15);
  EXPECT_TRUE(first.active);
  updateEffects();
  EXPECT_FALSE(first.active);
}

TEST_F(EffectsTest, EndingLightsBrightenToNinetyAndFadeOut)
{
  int slot = spawnEffect(EffectEnding, 320, 240, nullptr);
  const Particle& light = effectSlots[slot].particles[1];
  EXPECT_EQ(light.alpha, 0);
  runUpdates(45);
  // Alpha rises by 2 a frame for 45 frames and falls the same way, reaching 0 in the light's last
  // living frame.
  EXPECT_EQ(light.alpha, 90);
  runUpdates(45);
  EXPECT_EQ(light.alpha, 0);
  EXPECT_TRUE(light.active);
  // At 3 hundredths a frame the sum first passes one whole particle at 34 * 3 = 102, so the second
  // light is still well within its life of 90 here.
  EXPECT_EQ(effectSlots[slot].particles[2].active, 1) << "the second light comes by frame 34";
}

struct MotionCase {
  EffectTemplateId id;
  int frames;
  float vx, vy;       // expected velocity after that many updates, NaN: not checked
  float speed;        // expected speed, 0: not checked
};

// Zero is a real expectation for a velocity, as with the tackle, so "not checked" needs a value no
// velocity is compared with. NaN is unequal even to itself, hence the isnan tests below.
const float unchecked = std::numeric_limits<float>::quiet_NaN();

// Wind and splash fly at a random angle, so just their speed is fixed. The heal point aura has two
// rows because its sideways speed starts to change after frame 20: 0.25 - 5 * 0.06 = -0.05, so it
// has turned back by frame 25.
const MotionCase motionCases[] = {
  {EffectTackle, 5, 0, 0, 0},
  {EffectColdBarrier, 5, 0, -0.5f, 0},
  {EffectScriptColdBarrier, 5, 0, -1.0f, 0},
  {EffectHealPointAura, 10, 0.25f, -1.0f, 0},
  {EffectHealPointAura, 25, 0.25f - 5 * 0.06f, -1.0f, 0},
  {EffectHeal, 5, 0, -1.0f, 0},
  {EffectWarpAura, 5, 0, -1.0f, 0},
  {EffectWind, 5, unchecked, unchecked, 1.2f},
  {EffectSplash, 5, unchecked, unchecked, 1.4f},
};

TEST_F(EffectsTest, KeyedChangesGiveTheTemplatesTheirMotion)
{
  for (const MotionCase& c : motionCases) {
    clearEffectSlots();
    int slot = spawnEffect(c.id, 100, 100, nullptr);
    runUpdates(c.frames);
    // The first particle emitted; the frame counts in the table are short enough for it to be
    // still alive.
    const Particle& p = effectSlots[slot].particles[1];
    ASSERT_TRUE(p.active) << c.id;
    if (!std::isnan(c.vx)) { EXPECT_NEAR(p.vx, c.vx, 1e-4f) << c.id; }
    if (!std::isnan(c.vy)) { EXPECT_NEAR(p.vy, c.vy, 1e-4f) << c.id; }
    if (c.speed > 0) { EXPECT_NEAR(std::hypot(p.vx, p.vy), c.speed, 1e-4f) << c.id; }
  }
}

// Three effects run side by side in their own slots and are read at the same three moments, after
// 20, 30 and 35 updates.
TEST_F(EffectsTest, ScaleAndAlphaStepsShrinkAndFade)
{
  int heal = spawnEffect(EffectHeal, 0, 0, nullptr);
  int spin = spawnEffect(EffectSpin, 0, 0, nullptr);
  int barrier = spawnEffect(EffectColdBarrier, 0, 0, nullptr);
  const Particle& h = effectSlots[heal].particles[1];
  const Particle& s = effectSlots[spin].particles[1];
  const Particle& b = effectSlots[barrier].particles[1];
  float healScale = h.scale;
  runUpdates(20);
  EXPECT_FLOAT_EQ(h.scale, healScale);
  EXPECT_EQ(s.alpha, 120);
  // The first update sets 0.40, so 20 updates make 19 growing steps; the angle turns 7 degrees in
  // each of the 20.
  EXPECT_NEAR(s.scale, 0.40f + 19 * 0.004f, 1e-4f);
  EXPECT_FLOAT_EQ(s.angle, 140.0f);
  runUpdates(10);
  // Heal keeps its size for 20 frames and then loses 0.05 a frame. The spin and the barrier start
  // to fade after frame 25, so both have five fading steps by frame 30.
  EXPECT_NEAR(h.scale, std::max(0.0f, healScale - 10 * 0.05f), 1e-4f);
  EXPECT_EQ(s.alpha, 120 - 5 * 12);
  EXPECT_EQ(b.alpha, 200 - 5 * 7);
  runUpdates(5);
  EXPECT_EQ(s.alpha, 0) << "held at 0";
  EXPECT_EQ(h.scale, 0.0f) << "held at 0";
}

TEST_F(EffectsTest, WindFliesAlongItsRotationThroughTheEnemy)
{
  int slot = spawnEffect(EffectWind, 0, 0, nullptr);
  updateEffects();
  for (const Particle& p : effectSlots[slot].particles) {
    if (!p.active) continue;
    // The direction is taken from the angle cut to whole degrees and from this short value of pi.
    // A more exact formula here could miss the 1e-4 margin.
    float r = static_cast<int>(p.angle) * 3.1415f / 180;
    EXPECT_NEAR(p.vx, std::cos(r) * 1.2f, 1e-4f);
    EXPECT_NEAR(p.vy, std::sin(r) * 1.2f, 1e-4f);
    // Negative for the whole range of wind angles: the particles fly to the left.
    EXPECT_LT(p.vx, 0.0f);
  }
}

TEST_F(EffectsTest, SplashFollowsTheAngleItsSpawnerSets)
{
  // The angle range lives in the shared template and is read at spawn, so it must be set before
  // spawnEffect and stays changed until SetUp defines the templates again.
  effectTemplates[EffectSplash].angleMin = 90 - 25;
  effectTemplates[EffectSplash].angleMax = 90 + 25;
  int slot = spawnEffect(EffectSplash, 0, 0, nullptr);
  updateEffects();
  for (const Particle& p : effectSlots[slot].particles) {
    if (!p.active) continue;
    EXPECT_GE(p.angle, 65.0f);
    EXPECT_LE(p.angle, 115.0f);
    // Screen y grows downward, so 90 degrees points down. At the edge of the range the speed is
    // 1.4 * sin(65) = 1.27, still above 1.2.
    EXPECT_GT(p.vy, 1.2f) << "the drops fly on down the screen";
  }
  effectTemplates[EffectSplash].angleMin = -25;
  effectTemplates[EffectSplash].angleMax = 25;
  slot = spawnEffect(EffectSplash, 0, 0, nullptr);
  for (const Particle& p : effectSlots[slot].particles) {
    if (!p.active) continue;
    // A range across zero wraps: -25 is kept as 335, so a valid angle lies at either end of the
    // turn. The angle is set at spawn, so no update is needed.
    EXPECT_TRUE(p.angle <= 25.0f || p.angle >= 335.0f) << p.angle;
  }
}

TEST_F(EffectsTest, HealPointAuraWrapsItsRingOverAStillLivingParticle)
{
  int slot = spawnEffect(EffectHealPointAura, 0, 0, nullptr);
  // After 89 frames 3 + 89 * 20 / 100 = 20 particles are out, which fills the ring; frame 90
  // completes the 21st. It takes index 1 again, where the first particle still has a frame to
  // live.
  runUpdates(89);
  const Particle& first = effectSlots[slot].particles[1];
  EXPECT_TRUE(first.active);
  EXPECT_EQ(first.age, 89);
  EXPECT_EQ(activeParticles(effectSlots[slot]), 20);
  updateEffects();   // the 21st particle
  EXPECT_TRUE(first.active);
  EXPECT_EQ(first.age, 1);
  EXPECT_EQ(effectSlots[slot].particleCursor, 1);
}

TEST_F(EffectsTest, AnOwnedEffectEmitsWhereItsOwnerIsNow)
{
  heroActor.x = 2;
  heroActor.y = 2;
  int slot = spawnEffect(EffectTackle, 0, 0, &heroActor);
  ASSERT_GE(slot, 0);
  const Particle& old = effectSlots[slot].particles[1];
  float oldX = old.x, oldY = old.y;
  // The owner's 2 * 32 = 64 pixels plus the template's own offset range of 10 to 22.
  EXPECT_GE(oldX, 64 + 10);
  EXPECT_LE(oldX, 64 + 22);
  heroActor.x = 10.5f;
  heroActor.y = 4;
  // Six updates at 66 hundredths make 3.96, so three whole particles come out after the hero has
  // moved.
  runUpdates(6);
  EXPECT_EQ(old.x, oldX) << "particles already out do not follow";
  EXPECT_EQ(old.y, oldY);
  int moved = 0;
  for (const Particle& p : effectSlots[slot].particles) {
    // The initial particles have reached age 6 by now, so a lower age picks out those emitted at
    // the hero's new place, 10.5 * 32 = 336 and 4 * 32 = 128.
    if (!p.active || p.age >= 6) continue;
    moved++;
    EXPECT_GE(p.x, 336 + 10);
    EXPECT_LE(p.x, 336 + 22);
    EXPECT_GE(p.y, 128 + 15);
    EXPECT_LE(p.y, 128 + 27);
  }
  EXPECT_GE(moved, 3);
}

TEST_F(EffectsTest, ThirteenthEffectGetsMinusOneAndNoIndexOutsideTheTableTouchesASlot)
{
  for (int i = 0; i < effectSlotCount; i++) EXPECT_EQ(spawnEffect(EffectHealPointAura, 0, 0, nullptr), i);
  // The slots get the very name the calls below pass, so a bad index that reached a slot would
  // also match it and leave a trace.
  for (int i = 0; i < effectSlotCount; i++) nameEffectSlot(i, "タックル");
  // The whole table is compared byte for byte, so a change to a field not named in this test shows
  // as well.
  std::vector<unsigned char> before(sizeof effectSlots);
  std::memcpy(before.data(), effectSlots, sizeof effectSlots);
  EXPECT_EQ(spawnEffect(EffectSlash, 0, 0, nullptr), -1);
  // -1 matters most: spawnEffect returns it when the table is full, and callers keep it as their
  // slot index.
  for (int bad : {-1, 12, 13, -100, 1000}) {
    nameEffectSlot(bad, "冷気バリア");
    stopEffectEmission(bad, "タックル");
    EXPECT_FALSE(removeEffectSlotNamed(bad, "タックル"));
    removeEffectSlot(bad);
  }
  EXPECT_EQ(std::memcmp(before.data(), effectSlots, sizeof effectSlots), 0);
  EXPECT_EQ(spawnEffect(99, 0, 0, nullptr), -1);
  EXPECT_EQ(spawnEffect(-1, 0, 0, nullptr), -1);
}

TEST_F(EffectsTest, StoppingByNameLeavesAReusedSlotAlone)
{
  tackleEffectSlot = spawnEffect(EffectTackle, 0, 0, &heroActor);
  nameEffectSlot(tackleEffectSlot, "タックル");
  removeEffectSlot(tackleEffectSlot);
  EXPECT_FALSE(effectSlots[tackleEffectSlot].active);
  int slash = spawnEffect(EffectColdBarrier, 0, 0, nullptr);   // takes the freed slot, unnamed
  ASSERT_EQ(slash, tackleEffectSlot);
  // The kept index is stale now and points at somebody else's effect. The name no longer matches,
  // so neither the stop nor the removal may act on it.
  stopEffectEmission(tackleEffectSlot, "タックル");
  EXPECT_TRUE(effectSlots[slash].endless);
  EXPECT_FALSE(removeEffectSlotNamed(tackleEffectSlot, "タックル"));
  EXPECT_TRUE(effectSlots[slash].active);
}

TEST_F(EffectsTest, AStoppedEndlessEffectEndsLifePlusOneFramesAfterItsLastParticle)
{
  int slot = spawnEffect(EffectColdBarrier, 0, 0, &heroActor);
  nameEffectSlot(slot, "冷気バリア");
  runUpdates(30);
  // In 30 updates the barrier's 13 hundredths make their third whole particle at update 24 (312),
  // so the youngest is 7 frames old at the stop. It reaches age 50 after 43 more updates, is gone
  // in the 44th, and the slot ends in the 45th.
  stopEffectEmission(slot, "冷気バリア");
  EXPECT_FALSE(effectSlots[slot].endless);
  int lastFresh = 0, ended = 0;
  for (int f = 1; f <= 120 && !ended; f++) {
    updateEffects();
    if (freshParticles(effectSlots[slot]) > 0) lastFresh = f;
    if (!effectSlots[slot].active) ended = f;
  }
  EXPECT_EQ(lastFresh, 0) << "no particle after the stop";
  ASSERT_GT(ended, 0);
  EXPECT_STREQ(effectSlots[slot].name, "") << "an ended slot loses its name";
  // The youngest particle had lived up to a frame when the stop came.
  EXPECT_LE(ended, 51);
  // At 13 hundredths a frame particles come 7 or 8 frames apart, so the youngest can have lived
  // about 8 frames at most when emission stops.
  EXPECT_GE(ended, 50 - 8);
}

TEST_F(EffectsTest, RemovingByNameEndsAtOnceAndClearingKeepsNames)
{
  timeStopEffectSlot = spawnEffect(EffectTimeStop, 0, 0, &heroActor);
  nameEffectSlot(timeStopEffectSlot, "時間停止");
  EXPECT_FALSE(removeEffectSlotNamed(timeStopEffectSlot, "タックル"));
  EXPECT_TRUE(effectSlots[timeStopEffectSlot].active);
  // Removal by name reports whether it acted, and it frees the slot in the same call without
  // waiting for particles to run out.
  EXPECT_TRUE(removeEffectSlotNamed(timeStopEffectSlot, "時間停止"));
  EXPECT_FALSE(effectSlots[timeStopEffectSlot].active);
  int a = spawnEffect(EffectWarpAura, 0, 0, nullptr);
  nameEffectSlot(a, "冷気バリア");
  clearEffectSlots();
  EXPECT_FALSE(effectSlots[a].active);
  // Unlike an effect that runs out, clearing leaves the name in the slot, so a name alone does not
  // show that a slot is in use.
  EXPECT_STREQ(effectSlots[a].name, "冷気バリア");
}

TEST_F(EffectsTest, NothingMovesWhileTheWindowLacksTheFocus)
{
  int slot = spawnEffect(EffectSlash, 0, 0, nullptr);
  std::vector<unsigned char> before(sizeof(EffectSlot));
  std::memcpy(before.data(), &effectSlots[slot], sizeof(EffectSlot));
  // Without focus updateEffects must leave the slot as it is: no ageing, no emission and no
  // movement, checked byte for byte.
  windowFocused = false;
  runUpdates(50);
  EXPECT_EQ(std::memcmp(before.data(), &effectSlots[slot], sizeof(EffectSlot)), 0);
}

// The barrier and the attacks on the real field, with and without a free slot.
class FieldEffectsTest : public TownTest {
protected:
  void SetUp() override
  {
    TownTest::SetUp();
    useOpenMap(FixtureMap(20, 15));
    heroActor.x = 8.5f;
    heroActor.y = 7.5f;
    saveBlock.magicLearned = 1;
    saveBlock.mp[0] = 300;
  }
  // Holds the key for a single frame and then lets go, so that pressing X again later counts as a
  // new press and toggles the barrier. Runs frames + 1 frames in all.
  void press(sf::Keyboard::Key key, int frames)
  {
    holdKeys({key});
    runFrames(1);
    holdKeys({});
    runFrames(frames);
  }
};

TEST_F(FieldEffectsTest, TheBarrierNamesItsSlotAndDroppingItStopsTheEmission)
{
  press(sf::Keyboard::X, 3);
  ASSERT_TRUE(barrierActive);
  ASSERT_TRUE(isEffectSlot(barrierEffectSlot));
  // The slot is held by reference so that it can still be watched after the barrier has been
  // dropped.
  const EffectSlot& slot = effectSlots[barrierEffectSlot];
  EXPECT_STREQ(slot.name, "冷気バリア");
  EXPECT_EQ(slot.effectTemplate, &effectTemplates[EffectColdBarrier]);
  EXPECT_TRUE(slot.endless);
  press(sf::Keyboard::X, 1);
  EXPECT_FALSE(barrierActive);
  EXPECT_FALSE(slot.endless);
  // More than the 51 frames that the barrier's last particle and its slot can still need once
  // emission has stopped.
  runFrames(60);
  EXPECT_FALSE(slot.active) << "the last particles ran out";
}

TEST_F(FieldEffectsTest, WithEverySlotBusyTheBarrierAndAttacksRunWithoutEffectsAndTouchNoSlot)
{
  // The warp aura is endless, so no slot frees itself during the test. The names are ones that
  // effects are stopped or removed by, so a stop reaching a foreign slot would show in the checks
  // at the end.
  for (int i = 0; i < effectSlotCount; i++) {
    ASSERT_EQ(spawnEffect(EffectWarpAura, 0, 0, nullptr), i);
    nameEffectSlot(i, i % 2 ? "タックル" : "時間停止");
  }
  tackleEffectSlot = -1;
  barrierEffectSlot = -1;
  press(sf::Keyboard::X, 3);
  EXPECT_TRUE(barrierActive) << "the barrier works without its effect";
  EXPECT_EQ(barrierEffectSlot, -1);
  press(sf::Keyboard::Z, 30);
  press(sf::Keyboard::X, 3);
  // The second X drops a barrier that has no slot: the stop is then made with index -1 and must
  // leave the other effects emitting.
  EXPECT_FALSE(barrierActive);
  for (int i = 0; i < effectSlotCount; i++) {
    EXPECT_TRUE(effectSlots[i].active) << i;
    EXPECT_TRUE(effectSlots[i].endless) << i;
    EXPECT_EQ(effectSlots[i].effectTemplate, &effectTemplates[EffectWarpAura]) << i;
    EXPECT_STREQ(effectSlots[i].name, i % 2 ? "タックル" : "時間停止") << i;
  }
}

// Drawing needs the loaded pictures and the screen target.
class EffectsDrawTest : public TownTest {
protected:
  sf::RenderTexture canvas;
  // A middle grey leaves room both for brighter and for darker pixels, and its equal channels make
  // a tint show.
  sf::Color ground{100, 100, 100, 255};
  void SetUp() override
  {
    TownTest::SetUp();
    ASSERT_TRUE(canvas.create(640, 480));
  }
  // The slots drawn alone over a plain grey picture.
  sf::Image drawAlone()
  {
    // drawEffects draws into whatever currentTarget points at, so the canvas is put in for this
    // one call and the former target put back for the frames that follow.
    sf::RenderTexture* kept = currentTarget;
    canvas.clear(ground);
    currentTarget = &canvas;
    drawEffects();
    canvas.display();
    currentTarget = kept;
    return canvas.getTexture().copyToImage();
  }
};

// A single particle of the template at full scale and alpha, still, at (x, y).
void placeOneParticle(EffectTemplateId id, float x, float y)
{
  // Spawning first gives the slot its template, and with it the picture, blending and camera rule.
  // The spawned particles are then switched off and one is built by hand at index 0. Clearing
  // beforehand makes this slot 0, which the callers rely on.
  clearEffectSlots();
  int slot = spawnEffect(id, 0, 0, nullptr);
  ASSERT_EQ(slot, 0);
  for (Particle& p : effectSlots[slot].particles) p.active = 0;
  Particle& p = effectSlots[slot].particles[0];
  // Zeroes age, angle and velocity; no update runs before drawing, so the particle stays where it
  // is put.
  p = Particle{};
  p.active = 1;
  p.x = x;
  p.y = y;
  p.scale = 1;
  p.alpha = 255;
}

TEST_F(EffectsDrawTest, FirePillarAddsItsOrangeGlowWhileOthersCoverTheGround)
{
  // With no camera offset a map effect lands on the canvas at the very coordinates given to it.
  cameraOffset = sf::Vector2f(0, 0);
  placeOneParticle(EffectFirePillar, 320, 300);
  sf::Image flame = drawAlone();
  int brighter = 0, darker = 0;
  for (unsigned y = 0; y < 480; y++)
    for (unsigned x = 0; x < 640; x++) {
      sf::Color c = flame.getPixel(x, y);
      if (c.r > ground.r + 20) brighter++;
      // Additive blending adds the tinted picture to the ground, so no channel may fall, and blue
      // must stay equal because the template's blue is 0.
      if (c.r < ground.r || c.g < ground.g || c.b != ground.b) darker++;
    }
  EXPECT_GT(brighter, 200) << "the flame glows";
  EXPECT_EQ(darker, 0) << "additive blending never darkens and the tint adds no blue";

  placeOneParticle(EffectSlash, 320, 300);
  sf::Image spark = drawAlone();
  EXPECT_GT(pixelsOtherThan(spark, ground), 50);
}

TEST_F(EffectsDrawTest, MapEffectsGoThroughTheCameraAndScreenEffectsDoNot)
{
  cameraOffset = sf::Vector2f(-100, -50);
  placeOneParticle(EffectTimeStop, 300, 250);
  // At a tenth the picture is small enough for its place to be told from the window it falls in.
  effectSlots[0].particles[0].scale = 0.1f;   // 32 x 32 around its origin
  sf::Image map = drawAlone();
  placeOneParticle(EffectScriptTimeStop, 300, 250);
  effectSlots[0].particles[0].scale = 0.1f;
  sf::Image screen = drawAlone();
  // Counts changed pixels in the 32 x 32 square around a point. When this equals the count for the
  // whole canvas, nothing was drawn outside the square.
  auto changedNear = [&](const sf::Image& img, int cx, int cy) {
    int n = 0;
    for (int y = cy - 16; y < cy + 16; y++)
      for (int x = cx - 16; x < cx + 16; x++) n += img.getPixel(x, y) != ground ? 1 : 0;
    return n;
  };
  int total = pixelsOtherThan(map, ground);
  ASSERT_GT(total, 0);
  // The map effect is shifted by the camera to 300 - 100 = 200 and 250 - 50 = 200; the screen
  // effect stays at 300, 250.
  EXPECT_EQ(changedNear(map, 200, 200), total);
  EXPECT_EQ(changedNear(screen, 300, 250), pixelsOtherThan(screen, ground));
  EXPECT_EQ(changedNear(screen, 200, 200), 0);
}

TEST_F(EffectsDrawTest, TheFrameLoopDrawsAnOwnedEffectOverTheField)
{
  heroActor.kind = "";
  runFrames(2);
  sf::Image without = renderTargets[Screen]->getTexture().copyToImage();
  int slot = spawnEffect(EffectTimeStop, 0, 0, &heroActor);
  ASSERT_GE(slot, 0);
  runFrames(1);
  sf::Image with = renderTargets[Screen]->getTexture().copyToImage();
  saveScreenshot("effects_time_stop");
  float cx = heroActor.x * 32 + 16 + cameraOffset.x, cy = heroActor.y * 32 + 16 + cameraOffset.y;
  int near = 0, far = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      if (with.getPixel(x, y) == without.getPixel(x, y)) continue;
      // The clock's picture is 320 pixels wide, so 128 at its first scale of 0.40. Turned by 5
      // degrees, its half width of 64 reaches 64 * (cos 5 + sin 5) = 69.3, just inside 70.
      if (std::abs(x - cx) <= 70 && std::abs(y - cy) <= 70) near++;
      else if (x > 220 || y > 160) far++;   // the status display's corner may change on its own
    }
  EXPECT_GT(near, 100) << "the clock stands on the hero";
  EXPECT_EQ(far, 0);
}

TEST_F(EffectsDrawTest, AnEffectThatFoundNoSlotDrawsNothing)
{
  cameraOffset = sf::Vector2f(0, 0);
  // The busy slots are placed far off the canvas, so a changed pixel could come only from the
  // effect that was refused.
  for (int i = 0; i < effectSlotCount; i++) spawnEffect(EffectWarpAura, -1000, -1000, nullptr);
  EXPECT_EQ(spawnEffect(EffectScriptTimeStop, 320, 240, nullptr), -1);
  EXPECT_EQ(pixelsOtherThan(drawAlone(), ground), 0);
}

} // namespace

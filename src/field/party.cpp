#include "field/party.h"
#include "field/field.h"
#include "field/combat.h"
#include "field/actors.h"
#include "field/effects.h"
#include "assets/sound.h"
#include "screens/save.h"
#include "common/types.h"

#include <algorithm>
#include <cmath>

HeroTrail heroTrail = {};
uint8_t partyPaused = 0;

namespace {

const float trailSpacing = 0.5f;
const float followSpeed = 0.12f;
// Each companion keeps this many trail points between itself and the hero; the last one walks
// beside the first rather than behind the second.
const int32_t followLag[3] = {2, 4, 2};
const int32_t resetIndexes[3] = {-2, -4, -2};

const int32_t healer = 0;
const int32_t windCaster = 1;
const int32_t castTime = 60;
const int32_t healMargin = 200;   // below the maximum before the healer steps in
const int32_t healAmount = 200;
const int32_t healCost = 50;
const float windRange = 9.0f;
const int32_t windMinimumTargets = 2;
const int32_t windCost = 50;
const int32_t windRetryDelay = 60;
const int32_t windCooldown = 300;
const int32_t labelHeal = 1;      // "ヒーリク"
const int32_t labelWind = 3;      // "ウィドン"

int32_t partyDifficulty()
{
  int32_t d = saveBlock.difficulty;
  return d >= Easy && d <= Hard ? d : Normal;
}

float distanceToHero(const Actor& a)
{
  float dx = a.x - heroActor.x, dy = a.y - heroActor.y;
  return std::sqrt(dx * dx + dy * dy);
}

void followWhenDue(int32_t n)
{
  if (heroTrail.followerTrailIndex[n] + followLag[n] < heroTrail.trailCursor && !partyActors[n].moving)
    followTrail(n);
}

void startHeal(Actor& healerActor)
{
  playSound("魔法");
  healerActor.castFrames = castTime;
  healerActor.spellLabel = labelHeal;
}

void landHeal(Actor& healerActor)
{
  playSound("回復A");
  heroActor.flashFrames = 16;
  spawnEffect(EffectHeal, 0, 0, &heroActor);
  saveBlock.mp[1] -= healCost;
  healerActor.spellLabel = 0;
  saveBlock.hp = std::min(saveBlock.hp + healAmount, saveBlock.hpMax);
}

void updateHealer()
{
  Actor& c = partyActors[healer];
  followWhenDue(healer);
  // The magic points are looked at only here: a heal once begun always lands.
  if (saveBlock.hp <= saveBlock.hpMax - healMargin && saveBlock.mp[1] >= healCost && c.castFrames == -1)
    startHeal(c);
  if (c.castFrames >= 0) {
    c.castFrames -= 1;
    if (c.castFrames == 0) {
      c.castFrames = -1;
      landHeal(c);
    }
  }
}

// Marks the enemies close enough to the hero; true when enough of them are worth a cast.
bool markWindTargets()
{
  int32_t marked = 0;
  for (Actor& enemy : enemyActors) {
    if (!enemy.active) continue;
    enemy.windMarked = distanceToHero(enemy) <= windRange ? 1 : 0;
    if (enemy.windMarked) marked += 1;
  }
  return marked >= windMinimumTargets;
}

void landWind(Actor& caster)
{
  playSound("風");
  int64_t damage = int64_t(windDamagePercent[partyDifficulty()]) * saveBlock.attack / 100;
  for (Actor& enemy : enemyActors) {
    // One that fell during the cast is passed over; the rest are still struck.
    if (!enemy.active || !enemy.windMarked) continue;
    enemy.windMarked = 0;
    spawnEffect(EffectWind, 0, 0, &enemy);
    damageEnemy(enemy, static_cast<int32_t>(damage));
  }
  saveBlock.mp[2] -= windCost;
  caster.spellLabel = 0;
  caster.abilityCooldown = windCooldown;
}

void updateWindCaster()
{
  Actor& c = partyActors[windCaster];
  followWhenDue(windCaster);
  if (c.abilityCooldown >= 1) c.abilityCooldown -= 1;
  if (saveBlock.mp[2] >= windCost && c.castFrames == -1) {
    if (c.abilityCooldown > 0) return;
    if (markWindTargets()) {
      playSound("魔法");
      c.castFrames = castTime;
      c.spellLabel = labelWind;
    }
    // Too few in reach: look again a second later rather than every frame.
    c.abilityCooldown = windRetryDelay;
  }
  if (c.castFrames >= 0) {
    c.castFrames -= 1;
    if (c.castFrames == 0) {
      c.castFrames = -1;
      landWind(c);
    }
  }
}

} // namespace

void resetHeroTrail()
{
  heroTrail.trailCursor = 0;
  for (int32_t n = 0; n < partyCapacity; n++) heroTrail.followerTrailIndex[n] = resetIndexes[n];
  heroTrail.trailPoints[0] = TrailPoint{heroActor.x, heroActor.y};
}

void recordHeroTrail()
{
  const TrailPoint& newest = heroTrail.trailPoints[heroTrail.trailCursor % trailLength];
  float dx = heroActor.x - newest.x, dy = heroActor.y - newest.y;
  if (std::sqrt(dx * dx + dy * dy) < trailSpacing) return;
  heroTrail.trailCursor += 1;
  heroTrail.trailPoints[heroTrail.trailCursor % trailLength] = TrailPoint{heroActor.x, heroActor.y};
}

void placeFollowerOnHero(int32_t n)
{
  Actor& member = partyActors[n];
  member.x = heroActor.x;
  // A hair behind the hero so the depth sort keeps the party in order.
  member.y = heroActor.y - 0.01f * static_cast<float>(n + 1);
  member.moving = 0;
  member.scriptMove = 0;
  member.gotoPending = 0;
  member.gotoScripted = 0;
  member.alpha = 255;
  member.facing = heroActor.facing;
  member.spellLabel = 0;
  member.castFrames = -1;
  member.abilityCooldown = 0;
  member.waterWalker = 0;
  member.ghost = 0;
  member.spinFrames = -1;
}

void followTrail(int32_t n)
{
  int32_t& index = heroTrail.followerTrailIndex[n];
  if (index < -1) {
    // Still waiting for the hero to get far enough ahead.
    index += 1;
    return;
  }
  index += 1;
  const TrailPoint& target = heroTrail.trailPoints[index % trailLength];
  Actor& member = partyActors[n];
  float dx = target.x - member.x, dy = target.y - member.y;
  float angle = std::atan2(dy, dx);
  member.vx = followSpeed * std::cos(angle);
  member.vy = followSpeed * std::sin(angle);
  member.keepFacing = 0;
  member.motionKind = MotionNormal;
  member.moving = 1;
  member.motionFrames = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy) / followSpeed);
}

void updateParty()
{
  if (partyPaused) return;
  if (saveBlock.memberPresent[healer]) updateHealer();
  if (saveBlock.memberPresent[windCaster]) updateWindCaster();
  if (saveBlock.memberPresent[2]) followWhenDue(2);
}

/*
 * Turns overlaps between circles and actors into damage, knockback, freezing, pickups and talk.
 * The check functions test one circle against an actor table and hand each touched actor to
 * applyContact with a contact text, which picks the handler. Handlers that hurt someone end in
 * damageEnemy or damageHero, where the difficulty scaling is applied once. An actor's contactLatch
 * makes a lasting body touch or talk count once; it is released when the matching check finds the
 * two apart. The hero's hit points, attack and magic points live in saveBlock, and barrierActive
 * changes the outcome of enemy and shot contacts.
 */
#include "field/combat.h"
#include "content/kinds.h"
#include "field/field.h"
#include "field/actors.h"
#include "field/movement.h"
#include "field/effects.h"
#include "events/entities.h"
#include "events/events.h"
#include "shell/shell.h"
#include "assets/sound.h"
#include "screens/draw.h"
#include "screens/save.h"

#include <algorithm>
#include <cmath>
#include <string>

//                                          Easy Normal Hard
const int32_t damageTakenPercent[3] = {       50,  100, 180};
const int32_t enemyDamagePercent[3] = {      160,  100,  60};
const int32_t windDamagePercent[3]  = {      135,  160, 160};
const int32_t enemySpeedPercent[3]  = {       75,  100, 120};
const int32_t enemyStopPercent[3]   = {      175,  100,  65};

int32_t bossHp = 0;

namespace {

const int32_t splashSpread = 25;         // degrees either side of the shot's flight
const float tackleKnockSpeed = 0.1f;
const int32_t tackleKnockFrames = 30;
const int32_t tackleSpinFrames = 50;
const int32_t immuneTackleStun = 40;     // a heavy enemy only reels where it stands
const float hitKnockSpeed = 0.02f;
const float strongKnockSpeed = 0.15f;
const int32_t hitKnockFrames = 10;
const int32_t immuneHitStun = 18;
const int32_t strongHitPercent = 175;
const int32_t freezeDuration = 90;
const int32_t deathFadeStart = 20;
const int32_t hpItemHeal = 100;
const int32_t mpItemHeal = 50;
const int32_t mpMaxItemGain = 50;
const int32_t storyFlagCount = 100;

// A continued record is brought into range when it is read; this only keeps a value set by hand
// from reading past the tables.
int32_t difficultyIndex()
{
  int32_t d = saveBlock.difficulty;
  return d >= Easy && d <= Hard ? d : Normal;
}

// Compares squared distances, so no root is needed, and adds 1 to the radius for the actor's own
// reach. With radius 0.5 the limit is 2.25: an offset of (1, 1) gives 2 and touches, while (1.5,
// 0) gives exactly 2.25 and does not.
bool touches(float x, float y, float radius, const Actor& a)
{
  float dx = x - a.x, dy = y - a.y;
  return (radius + 1) * (radius + 1) > dx * dx + dy * dy;
}

// Radians, pointing from the hero to the actor, so a push along this angle drives the actor away
// from the hero.
float angleFromHero(const Actor& a)
{
  return std::atan2(a.y - heroActor.y, a.x - heroActor.x);
}

void stopTackleEffect()
{
  stopEffectEmission(tackleEffectSlot, "タックル");
}

void bumpIntoEnemy(Actor& enemy)
{
  Actor& hero = heroActor;
  // The first enemy met ends the tackle. Another enemy touched in the same pass no longer finds
  // ActionTackle and gets the barrier or body contact below.
  if (hero.action == ActionTackle && hero.motionKind == MotionTackle && hero.stopFrames == 0) {
    hero.action = ActionNone;
    hero.motionKind = MotionNormal;
    hero.moving = 0;
    if (!enemy.knockbackImmune) {
      startActorMotion(enemy, tackleKnockFrames, angleFromHero(enemy), tackleKnockSpeed, true);
      enemy.spinFrames = tackleSpinFrames;
    } else {
      enemy.spinFrames = immuneTackleStun;
      enemy.hitStun = immuneTackleStun;
    }
    playSound("命中");
    damageEnemy(enemy, saveBlock.attack);
    // The circles still overlap after the blow; the latch keeps the next frames from treating that
    // as a body hit on the hero.
    enemy.contactLatch = 1;
    stopTackleEffect();
    // Freezing comes last because it clears moving and sets spinFrames to -1, overriding the spin
    // given above.
    if (barrierActive && freezeEnemy(enemy)) playSound("凍結");
    return;
  }
  if (barrierActive) {
    // The barrier keeps the enemy off: it freezes, nobody is hurt.
    if (freezeEnemy(enemy) && !enemy.contactLatch) playSound("凍結");
    // Set after the sound test, so the sound plays once per touch while each further contact
    // renews the freeze. It also spares the hero if the barrier ends before the two have parted.
    enemy.contactLatch = 1;
    return;
  }
  if (enemy.contactLatch) return;
  // Latched even when the enemy is frozen, so thawing during the same touch does not hurt the
  // hero.
  enemy.contactLatch = 1;
  if (enemy.freezeFrames == 0) {
    playSound("ダメージ");
    damageHero(enemy.attack);
  }
}

void hitEnemy(Actor& enemy, float knockSpeed, int32_t damage)
{
  // The latch is not consulted here, so each call is a full hit. A knockback-immune enemy keeps
  // its velocity and is stunned only if it was moving.
  if (!enemy.knockbackImmune) {
    float a = angleFromHero(enemy);
    enemy.vx = knockSpeed * std::cos(a);
    enemy.vy = knockSpeed * std::sin(a);
    enemy.motionFrames = hitKnockFrames;
    enemy.keepFacing = 1;
    enemy.motionKind = MotionNormal;
    enemy.moving = 1;
  } else if (enemy.moving) {
    enemy.hitStun = immuneHitStun;
  }
  playSound("命中");
  damageEnemy(enemy, damage);
}

// The splash flies on in the shot's direction, so the shared template is aimed before each start.
void aimSplash(int32_t degrees)
{
  // For 90 degrees the range becomes 65 to 115.
  effectTemplates[EffectSplash].angleMin = degrees - splashSpread;
  effectTemplates[EffectSplash].angleMax = degrees + splashSpread;
}

void shotHitsHero(Actor& shot)
{
  // A shot of a kind the catalogue does not know passes through the hero.
  const ShotKind* kind = shotKindNamed(shot.kind);
  if (!kind) return;
  if (barrierActive) {
    playSound("冷気ガード");
    shot.active = 0;
    return;
  }
  Actor& hero = heroActor;
  if (kind->burns) {
    playSound("炎");
    damageHero(shot.attack);
    spawnEffect(EffectFirePillar, 0, 0, &hero);
  } else {
    playSound("ダメージ");
    damageHero(shot.attack);
    float r = std::atan2(hero.y - shot.y, hero.x - shot.x);
    aimSplash(static_cast<int32_t>(r * 180 / 3.1415f));
    spawnEffect(EffectSplash, 0, 0, &hero);
  }
  shot.active = 0;
}

void takeItem(Actor& item)
{
  const std::string& kind = item.kind;
  if (kind == "HP回復") {
    playSound("回復B");
    saveBlock.hp = std::min(saveBlock.hp + hpItemHeal, saveBlock.hpMax);
    item.active = 0;
  } else if (kind == "MP回復") {
    // Without the magic the item stays where it lies.
    if (!saveBlock.magicLearned) return;
    playSound("回復B");
    for (int32_t n = 0; n < 3; n++) saveBlock.mp[n] = std::min(saveBlock.mp[n] + mpItemHeal, saveBlock.mpMax[n]);
    item.active = 0;
  } else if (kind == "MP増加") {
    playSound("獲得");
    for (int32_t n = 0; n < 3; n++) {
      // Maximum and current value rise together, so the amount missing stays the same: 30 of 100
      // becomes 80 of 150.
      saveBlock.mpMax[n] += mpMaxItemGain;
      saveBlock.mp[n] += mpMaxItemGain;
    }
    item.active = 0;
    // An index outside 0 to 99 means no flag is set, and nothing is written beyond the flag range.
    if (item.flagOnTake >= 0 && item.flagOnTake < storyFlagCount) saveBlock.storyFlags[item.flagOnTake] = 1;
    openAbilityPopup();
    popupMpUp = 1;
    // Cleared so that the popup reports the magic-point item alone, not counts left from earlier
    // rewards.
    popupHpUps = 0;
    popupAttackUps = 0;
  }
}

} // namespace

void checkEnemyContacts(float x, float y, float radius, std::string_view kind)
{
  // Only the hero's body check may release the latch. An attack circle that misses an enemy says
  // nothing about whether the bodies have parted.
  bool body = kind == "主人公衝突";
  for (Actor& enemy : enemyActors) {
    if (!enemy.active) continue;
    if (touches(x, y, radius, enemy)) applyContact(enemy, kind);
    else if (body) enemy.contactLatch = 0;
  }
}

void checkNpcContacts(float x, float y, float radius, std::string_view kind)
{
  // As with enemies, only the talk check releases the latch, so the hero must step away before the
  // same character speaks again.
  bool talk = kind == "NPC接触";
  for (int32_t n = 0; n < npcCount && n < npcCapacity; n++) {
    Actor& npc = npcActors[n];
    if (touches(x, y, radius, npc)) applyContact(npc, kind);
    else if (talk) npc.contactLatch = 0;
  }
}

void checkProjectileContacts(float x, float y, float radius, std::string_view kind)
{
  for (Actor& shot : projectileActors)
    if (shot.active && touches(x, y, radius, shot)) applyContact(shot, kind);
}

void checkItemContacts(float x, float y, float radius, std::string_view kind)
{
  for (Actor& item : itemActors)
    if (item.active && touches(x, y, radius, item)) applyContact(item, kind);
}

void checkRectEvents(Actor& actor)
{
  for (int32_t n = 0; n < rectEventCount && n < rectEventCapacity; n++) {
    const RectEvent& r = rectEvents[n];
    // The corner cells count whole, hence the + 1 on the far edges.
    if (r.x0 <= actor.x && actor.x <= r.x1 + 1 && r.y0 <= actor.y && actor.y <= r.y1 + 1) {
      // The first matching rectangle wins, so table order decides where rectangles overlap.
      startEvent(r.eventName);
      return;
    }
  }
}

// The text also settles whose actor is passed: the target for the hero's attacks, but the source
// of the damage for shots and enemy attacks. An unlisted text does nothing.
void applyContact(Actor& actor, std::string_view kind)
{
  if (kind == "NPC接触") {
    if (actor.contactLatch) return;
    actor.contactLatch = 1;
    talkToNpc(actor);
  } else if (kind == "主人公衝突") {
    bumpIntoEnemy(actor);
  } else if (kind == "主人公通常攻撃") {
    hitEnemy(actor, hitKnockSpeed, saveBlock.attack);
  } else if (kind == "主人公強攻撃") {
    // Multiplying before dividing keeps the precision: attack 30 gives 5250 / 100 = 52.
    hitEnemy(actor, strongKnockSpeed, saveBlock.attack * strongHitPercent / 100);
  } else if (kind == "投擲物") {
    shotHitsHero(actor);
  } else if (kind == "回転攻撃") {
    playSound("ダメージ");
    damageHero(actor.attack);
  } else if (kind == "フレアン") {
    playSound("炎");
    damageHero(actor.attack);
  } else if (kind == "アイテム") {
    takeItem(actor);
  }
}

void damageEnemy(Actor& enemy, int32_t amount)
{
  // Integer division drops the fraction: 25 on Hard is 1500 / 100 = 15, on Easy 4000 / 100 = 40.
  int32_t d = amount * enemyDamagePercent[difficultyIndex()] / 100;
  if (enemy.isBoss) {
    // A boss's own hp is left alone; every boss hit draws on the shared pool.
    bossHp -= d;
    if (bossHp <= 0) {
      // The fight is over: the bosses and whatever else stands in the room fall together.
      bossHp = 0;
      for (Actor& a : enemyActors)
        if (a.active) a.deathTimer = deathFadeStart;
    }
    return;
  }
  enemy.hp -= d;
  if (enemy.hp <= 0) {
    enemy.hp = 0;
    enemy.deathTimer = deathFadeStart;
  }
}

void damageHero(int32_t amount)
{
  saveBlock.hp -= amount * damageTakenPercent[difficultyIndex()] / 100;
  if (saveBlock.hp <= 0) {
    saveBlock.hp = 0;
    gameOverTimer = 0;
  }
}

bool freezeEnemy(Actor& enemy)
{
  if (kindRow(enemy.kind).neverFreezes) return false;
  enemy.moving = 0;
  // Assigned rather than added, so repeated contacts restart the 90 frames instead of piling them
  // up.
  enemy.freezeFrames = freezeDuration;
  enemy.spinFrames = -1;
  return true;
}

void endHeroSpecials()
{
  // The stop call needs the slot number, so barrierEffectSlot is reset only afterwards.
  stopEffectEmission(barrierEffectSlot, "冷気バリア");
  barrierEffectSlot = -1;
  barrierActive = false;
  stopTackleEffect();
  heroActor.action = ActionNone;
  heroActor.motionKind = MotionNormal;
  heroActor.moving = 0;
}

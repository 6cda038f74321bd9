// The enemy behaviour interpreter: one step of an idle enemy's pattern per field tick.
#include "field/field.h"
#include "field/actors.h"
#include "field/combat.h"
#include "field/draw.h"
#include "field/effects.h"
#include "field/map.h"
#include "field/movement.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "common/helpers.h"
#include "common/types.h"
#include "content/flags.h"
#include "content/kinds.h"
#include "content/patterns.h"
#include "events/entities.h"
#include "screens/save.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The centre of the last boss's room, where its "中央方向移動" heads.
const float roomCentreX = 14.5f;
const float roomCentreY = 12.5f;
// turnTick has to reach this count before each quarter turn. It rises only on ticks where the
// enemy is idle, because no step runs otherwise.
const int32_t framesPerQuarterTurn = 24;
const int32_t timeStopFrames = 180;

// Down, Left, Right, Up each turn one quarter clockwise on the map: Left, Up, Down, Right.
const int32_t clockwiseFacing[4] = {FacingLeft, FacingUp, FacingDown, FacingRight};

// A pattern advances only while this holds, so a move, stop or freeze set by one step delays the
// next until it has run out. The spin counter differs from the other two: 0 still counts as busy,
// and only a negative value means no spin.
bool isIdle(const Actor& e)
{
  return !e.moving && e.stopFrames <= 0 && e.freezeFrames <= 0 && e.spinFrames < 0;
}

int32_t currentDifficulty()
{
  return saveBlock.difficulty;
}

// ModeHardOnly is dropped on both Easy and Normal, ModeNotOnEasy on Easy alone and ModeNotOnHard
// on Hard alone. Any other mode, ModeScaled included, runs on every difficulty.
bool stepSkipped(int32_t mode)
{
  switch (currentDifficulty()) {
  case Easy: return mode == ModeNotOnEasy || mode == ModeHardOnly;
  case Normal: return mode == ModeHardOnly;
  case Hard: return mode == ModeNotOnHard;
  }
  return false;
}

float angleBetween(float fromX, float fromY, float toX, float toY)
{
  // The y axis points down the map, so angle 0 is right and a positive angle turns towards the
  // bottom.
  float dx = toX - fromX;
  float dy = toY - fromY;
  return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
}

float angleToHero(const Actor& e)
{
  return angleBetween(e.x, e.y, heroActor.x, heroActor.y);
}

float distanceTo(const Actor& e, float x, float y)
{
  float dx = x - e.x;
  float dy = y - e.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The angle in whole degrees, truncated, with pi taken as 3.1415 as everywhere in the game.
int32_t wholeDegrees(float radians)
{
  // The cast drops the fraction towards zero. Half a turn gives about 180.005 with this pi and so
  // comes out as 180.
  return static_cast<int32_t>(radians * 180.0f / 3.1415f);
}

float scaledSpeed(float speed)
{
  return static_cast<float>(enemySpeedPercent[currentDifficulty()]) * speed / 100.0f;
}

// Frames shrink by the same percentage that scaledSpeed raises the speed, so a scaled move covers
// about the same distance. At 150 percent, 60 frames at 0.05 become 40 frames at 0.075, 3 tiles
// either way. The table entry must not be 0, as it is the divisor.
int32_t scaledMoveFrames(int32_t frames)
{
  return frames * 100 / enemySpeedPercent[currentDifficulty()];
}

void startMove(Actor& e, int32_t frames, float angle, float speed)
{
  startActorMotion(e, frames, angle, speed, false);
}

// The direction comes from angleDeg, which earlier steps set or add to; the step itself carries
// only frames and speed.
void moveAlongAngle(Actor& e, const BehaviourStep& s)
{
  int32_t frames = s.intArg;
  float speed = s.realArg;
  if (s.mode == ModeScaled) {
    frames = scaledMoveFrames(frames);
    speed = scaledSpeed(speed);
  }
  startMove(e, frames, degreesToRadians(e.angleDeg), speed);
}

void walkToPoint(Actor& e, const BehaviourStep& s)
{
  const char* format = kindRow(e.kind).pointSet;
  if (!format) return;
  char name[32];
  std::snprintf(name, sizeof name, format, s.intArg);
  // The stored corner of the point, not the cell centre a spawn would use.
  const NamedPoint& p = namedPoint(name);
  float angle = angleBetween(e.x, e.y, p.x, p.y);
  // Truncation can end the walk just short of the point: 5 tiles at 0.3 give 16 frames, which
  // cover 4.8 tiles. The count uses the unscaled speed, since scaling afterwards adjusts frames
  // and speed together.
  int32_t frames = static_cast<int32_t>(distanceTo(e, p.x, p.y) / s.realArg);
  float speed = s.realArg;
  if (s.mode == ModeScaled) {
    frames = scaledMoveFrames(frames);
    speed = scaledSpeed(speed);
  }
  startMove(e, frames, angle, speed);
}

void stand(Actor& e, const BehaviourStep& s)
{
  int32_t frames = s.intArg;
  if (s.mode == ModeScaled) frames = frames * enemyStopPercent[currentDifficulty()] / 100;
  e.stopFrames = frames;
}

void waitForHero(Actor& e, const BehaviourStep& s)
{
  // Stepping the index back cancels the increment in runBehaviourStep, so this same step is read
  // again next tick until the hero is closer than realArg tiles.
  if (distanceTo(e, heroActor.x, heroActor.y) >= s.realArg) e.stepIndex -= 1;
}

// Holds the index on this step until the last quarter turn is made.
void turnOnTheSpot(Actor& e)
{
  const KindRow& row = kindRow(e.kind);
  // No turn range: holding the step would stall the pattern for good.
  if (row.turnsMost <= 0) return;
  e.stepIndex -= 1;
  // Zero turns left means the step has just begun, so the number of turns is drawn once and kept
  // across the repeated calls. A draw of 2 holds the step for 48 runs.
  if (e.turnsLeft == 0) {
    e.turnsLeft = randomBetween(row.turnsFewest, row.turnsMost);
    e.turnTick = 0;
  }
  e.turnTick += 1;
  if (e.turnTick < framesPerQuarterTurn) return;
  e.turnTick = 0;
  // The range check guards the table index; a facing outside 0 to 3 is left as it is.
  if (e.facing >= 0 && e.facing < 4) e.facing = clockwiseFacing[e.facing];
  e.turnsLeft -= 1;
  // Undoes the step back made above, so the next tick moves on to the following step.
  if (e.turnsLeft == 0) e.stepIndex += 1;
}

// A full shot table drops the shot; the step goes on all the same.
void throwShot(const Actor& e, const EnemyThrow& t, float vx, float vy)
{
  spawnProjectile(t.shot->name, e.attack, e.x, e.y, &spriteBank[t.shot->sprite], vx, vy, t.bounce);
}

void throwForward(Actor& e, float speed)
{
  float vx = 0, vy = 0;
  switch (e.facing) {
  case FacingDown: vy = speed; break;
  case FacingLeft: vx = -speed; break;
  case FacingRight: vx = speed; break;
  case FacingUp: vy = -speed; break;
  }
  const EnemyThrow& t = kindRow(e.kind).forwardThrow;
  if (t.shot) throwShot(e, t, vx, vy);
  setActorAnimation(e, AnimOneShot);
}

// With turned set, the aim is cut to whole degrees before the offset is added: a hero at 45
// degrees and an offset of -30 give a shot at 15. A kind without an aimed throw still plays the
// animation but keeps its cast label.
void throwAtHero(Actor& e, float speed, bool turned, int32_t turnDegrees)
{
  float a = angleToHero(e);
  if (turned) a = degreesToRadians(turnDegrees + wholeDegrees(a));
  setActorAnimation(e, AnimOneShot);
  const EnemyThrow& t = kindRow(e.kind).aimedThrow;
  if (!t.shot) return;
  throwShot(e, t, std::cos(a) * speed, std::sin(a) * speed);
  e.spellLabel = 0;
}

void faceHero(Actor& e)
{
  float a = angleToHero(e);
  e.facing = facingFromVelocity(std::cos(a) * 10.0f, std::sin(a) * 10.0f);
}

void spinAttack(Actor& e)
{
  float dx = heroActor.x - e.x;
  float dy = heroActor.y - e.y;
  if (distanceTo(e, heroActor.x, heroActor.y) <= 8.0f) playSound("斬撃");
  spawnEffect(EffectSpin, 0, 0, &e);
  setActorAnimation(e, AnimOneShot);
  e.spellLabel = 0;
  // The squared distance is compared, so the hit reaches just under 2 tiles. It is tested once, as
  // the step runs, while the sound carries up to 8 tiles.
  if (dx * dx + dy * dy < 4.0f) applyContact(e, "回転攻撃");
}

void stopTimeOnHero(Actor& e)
{
  playSound("魔法");
  int32_t slot = spawnEffect(EffectTimeStop, 0, 0, &heroActor);
  timeStopEffectSlot = slot;
  // The boss's fall finds the effect by this name to end it.
  if (isEffectSlot(slot)) nameEffectSlot(slot, "時間停止");
  // This sets the hold rather than adding to it, so a repeated cast restarts the 180 frames.
  heroActor.stopFrames = timeStopFrames;
  e.spellLabel = 0;
}

void showCastLabel(Actor& e, float variant)
{
  const KindRow& row = kindRow(e.kind);
  // A kind with a fixed label ignores the variant; the table by argument is consulted only when
  // castLabel is 0.
  if (row.castLabel) {
    e.spellLabel = row.castLabel;
    return;
  }
  // The kinds with a choice take only the exact arguments 0, 1 and 2.
  for (int32_t i = 0; i < 3; i++)
    if (row.castLabelByArg[i] && variant == static_cast<float>(i)) e.spellLabel = row.castLabelByArg[i];
}

// The pillar strikes the remembered position, not the hero's present one, so a position-storing
// step has to come earlier in the pattern. A hero who has since moved a full tile away is not hit.
void firePillar(Actor& e)
{
  if (!kindRow(e.kind).castsFirePillar) return;
  playSound("魔法");
  // Tile positions become pixels at 32 per tile, so 10.5 turns into 336.
  spawnEffect(EffectFirePillar, static_cast<int32_t>(e.rememberedX * 32.0f),
              static_cast<int32_t>(e.rememberedY * 32.0f), nullptr);
  setActorAnimation(e, AnimOneShot);
  float dx = heroActor.x - e.rememberedX;
  float dy = heroActor.y - e.rememberedY;
  if (std::sqrt(dx * dx + dy * dy) < 1.0f) applyContact(e, "フレアン");
}

void summonSpirits(Actor& e)
{
  e.spellLabel = 0;
  playSound("ワープ");
  bool weak = storyFlag(FlagFlareRematchStrength) == 1;
  for (int32_t i = 1; i <= 4; i++) {
    char point[16];
    std::snprintf(point, sizeof point, "spirit_%d", i);
    int32_t slot = spawnEnemyAtPoint(FacingDown, spiritPattern, weak ? 100 : 180, weak ? 20 : 25,
                                     "人魂", point);
    // The first spawn without a valid slot ends the summoning; spirits already placed stay. The
    // check must come before the slot is used as an index below.
    if (slot < 0 || slot >= enemyCapacity) return;
    enemyActors[slot].waterWalker = 1;
  }
}

bool is(const BehaviourStep& s, const char* word)
{
  return std::strcmp(s.command, word) == 0;
}

// Commands match on the whole word, so the order of the tests does not matter. An unknown word
// does nothing, and the pattern simply moves on next tick.
void runStep(Actor& e, const BehaviourStep& s)
{
  float r = s.realArg;
  int32_t n = s.intArg;
  if (is(s, "ランダム移動")) startMove(e, n, degreesToRadians(randomBetween(0, 359)), r);
  else if (is(s, "接近移動")) startMove(e, n, angleToHero(e), r);
  else if (is(s, "逃走移動")) startMove(e, n, angleBetween(heroActor.x, heroActor.y, e.x, e.y), r);
  else if (is(s, "中央方向移動")) startMove(e, n, angleBetween(e.x, e.y, roomCentreX, roomCentreY), r);
  else if (is(s, "角度移動")) moveAlongAngle(e, s);
  else if (is(s, "地点移動")) walkToPoint(e, s);
  else if (is(s, "停止")) stand(e, s);
  else if (is(s, "接近待機")) waitForHero(e, s);
  else if (is(s, "角度加算")) e.angleDeg += static_cast<int32_t>(r);
  else if (is(s, "接近角度")) e.angleDeg = wholeDegrees(angleToHero(e));
  else if (is(s, "ランダム角度")) e.angleDeg = randomBetween(0, 359);
  else if (is(s, "ランダム回転")) turnOnTheSpot(e);
  else if (is(s, "正面投げ")) throwForward(e, r);
  else if (is(s, "自機投げ")) throwAtHero(e, r, false, 0);
  else if (is(s, "自機＋角度投げ")) throwAtHero(e, r, true, n);
  else if (is(s, "自機向き")) faceHero(e);
  else if (is(s, "回転攻撃")) spinAttack(e);
  else if (is(s, "時間停止")) stopTimeOnHero(e);
  else if (is(s, "詠唱")) showCastLabel(e, r);
  else if (is(s, "詠唱停止")) e.spellLabel = 0;
  else if (is(s, "自機位置記憶")) { e.rememberedX = heroActor.x; e.rememberedY = heroActor.y; }
  else if (is(s, "魔法")) firePillar(e);
  else if (is(s, "召喚")) summonSpirits(e);
}

}  // namespace

void runBehaviourStep(Actor& enemy)
{
  // An enemy placed without a pattern stands still rather than read through nothing.
  if (!enemy.pattern || !isIdle(enemy)) return;
  // The index names the step last run and is raised before reading, so it must stand at -1 for
  // step 0 to come first. Steps that repeat themselves rely on this by lowering it again.
  enemy.stepIndex += 1;
  // The END entry closes the loop and is never run after other steps: with three steps before it,
  // the index goes from 2 to 3 and straight back to 0 in the same tick.
  if (is(enemy.pattern[enemy.stepIndex], "END")) enemy.stepIndex = 0;
  const BehaviourStep& step = enemy.pattern[enemy.stepIndex];
  // A skipped step still spends this frame.
  if (stepSkipped(step.mode)) return;
  runStep(enemy, step);
}

#include "field/field.h"
#include "field/actors.h"
#include "field/draw.h"
#include "field/map.h"
#include "field/movement.h"
#include "shell/shell.h"
#include "shell/input.h"
#include "assets/sound.h"
#include "screens/menu.h"
#include "screens/save.h"

uint8_t directionReleased = 0;

namespace {

const float walkStep = 0.12f;        // tiles per frame along one axis
const float diagonalFactor = 0.7f;
const float dashFactor = 3.0f;       // tackle and back-step speed over the walking step
const int32_t tackleFrames = 12;
const int32_t backStepFrames = 5;
const float hitRadius = 0.25f;
const float barrierReach = 0.4f;     // how near a cell border the barrier also takes the next cell

// Effect templates the hero starts.
const int32_t templateSlash = 0;
const int32_t templateStrongSlash = 1;
const int32_t templateTackle = 2;
const int32_t templateColdBarrier = 3;

void openMenuFromField()
{
  storeResumePoint();
  openMenu();
  // The rest of this frame's field goes into the backdrop the menu is drawn over.
  renderTargets[MenuBackdrop]->clear(sf::Color(0, 0, 0, 255));
  currentTarget = renderTargets[MenuBackdrop];
}

void walk(Actor& hero, float dx, float dy)
{
  hero.facing = facingFromVelocity(dx, dy);
  bool ww = hero.waterWalker != 0;
  float stepX = dx, stepY = dy;
  // Each axis is probed from the same place, so a diagonal slides along a wall on the free axis.
  if (dx != 0 && !probeMove(dx < 0 ? MoveLeft : MoveRight, ww, hero.x, hero.y, dx, 0)) stepX = 0;
  if (dy != 0 && !probeMove(dy < 0 ? MoveUp : MoveDown, ww, hero.x, hero.y, 0, dy)) stepY = 0;
  if (stepX == 0 && stepY == 0) return;
  hero.x += stepX;
  hero.y += stepY;
  recordHeroTrail();
}

bool inputToward(int32_t facing, float dx, float dy)
{
  switch (facing) {
  case FacingUp: return dy < 0;
  case FacingDown: return dy > 0;
  case FacingLeft: return dx < 0;
  case FacingRight: return dx > 0;
  }
  return false;
}

bool inputAway(int32_t facing, float dx, float dy)
{
  switch (facing) {
  case FacingUp: return dy > 0;
  case FacingDown: return dy < 0;
  case FacingLeft: return dx > 0;
  case FacingRight: return dx < 0;
  }
  return false;
}

void restartAnimation(Actor& hero, int32_t state)
{
  hero.animState = state;
  hero.animFrame = 0;
  hero.animTick = 0;
  hero.animCycles = 0;
}

// The point one tile ahead, where every hit lands.
void hitPoint(const Actor& hero, float& px, float& py)
{
  int32_t f = hero.facing >= FacingDown && hero.facing <= FacingUp ? hero.facing : FacingDown;
  px = hero.x + facingVectors[f][0];
  py = hero.y + facingVectors[f][1];
}

void comboHit(Actor& hero)
{
  hero.comboStep += 1;
  playSound("通常攻撃");
  float px, py;
  hitPoint(hero, px, py);
  directionReleased = 0;
  int32_t ex = static_cast<int32_t>(px * 32), ey = static_cast<int32_t>(py * 32);
  if (hero.comboStep == 3) {
    restartAnimation(hero, AnimTripleCycle);
    spawnEffect(templateStrongSlash, ex, ey, nullptr);
    checkEnemyContacts(px, py, hitRadius, "主人公強攻撃");
  } else {
    restartAnimation(hero, AnimOneShot);
    spawnEffect(templateSlash, ex, ey, nullptr);
    checkEnemyContacts(px, py, hitRadius, "主人公通常攻撃");
  }
}

void startTackle(Actor& hero)
{
  hero.motionFrames = tackleFrames;
  hero.keepFacing = 0;
  hero.moving = 1;
  hero.motionKind = MotionTackle;
  tackleEffectSlot = spawnEffect(templateTackle, 0, 0, &hero);
  nameEffectSlot(tackleEffectSlot, "タックル");
  hero.comboStep = 3;
}

void startBackStepAttack(Actor& hero)
{
  playSound("通常攻撃");
  restartAnimation(hero, AnimOneShot);
  float px, py;
  hitPoint(hero, px, py);
  spawnEffect(templateSlash, static_cast<int32_t>(px * 32), static_cast<int32_t>(py * 32), nullptr);
  checkEnemyContacts(px, py, hitRadius, "主人公通常攻撃");
  hero.motionFrames = backStepFrames;
  hero.keepFacing = 0;
  hero.moving = 1;
  hero.motionKind = MotionKeepFacing;
  hero.comboStep = 3;
}

void runAttack(Actor& hero, const InputState& in, float dx, float dy)
{
  bool dashing = hero.action == ActionTackle || hero.action == ActionBackStepAttack;
  if (!in.confirmHeld && !dashing) {
    hero.comboStep = 0;
    hero.action = ActionNone;
    return;
  }
  if (!in.anyDirectionHeld) directionReleased = 1;
  if (in.confirmPressed && hero.action == ActionNone) hero.action = ActionAttack;
  bool midCombo = hero.comboStep == 1 || hero.comboStep == 2;
  if (midCombo && directionReleased && inputToward(hero.facing, dx, dy)) {
    hero.action = ActionTackle;
    hero.vx = dashFactor * dx;
    hero.vy = dashFactor * dy;
  }
  if (midCombo && directionReleased && inputAway(hero.facing, dx, dy)) {
    hero.action = ActionBackStepAttack;
    hero.vx = dashFactor * dx;
    hero.vy = dashFactor * dy;
  }
  // The next action waits for the running hit's frames to end.
  if (hero.animState != AnimLoop) return;
  if (hero.comboStep > 2) {
    if (hero.motionKind == MotionNormal && hero.comboStep == 3) hero.action = ActionNone;
    return;
  }
  if (hero.action == ActionAttack) comboHit(hero);
  else if (hero.action == ActionTackle) startTackle(hero);
  else if (hero.action == ActionBackStepAttack) startBackStepAttack(hero);
}

void lowerBarrier()
{
  // With no free slot the barrier ran without its effect; there is nothing to stop then.
  if (barrierEffectSlot >= 0) stopEffectEmission(barrierEffectSlot, "冷気バリア");
  barrierActive = false;
  playSound("ミス");
}

void switchBarrier(Actor& hero)
{
  if (barrierActive) {
    lowerBarrier();
    return;
  }
  if (saveBlock.mp[0] < 1) return;
  playSound("冷気");
  barrierEffectSlot = spawnEffect(templateColdBarrier, 0, 0, &hero);
  nameEffectSlot(barrierEffectSlot, "冷気バリア");
  barrierActive = true;
}

// Freezes the water above, below, left and right of the hero, two cells a side near a border,
// and takes the barrier's magic point for this frame.
void upkeepBarrier(const Actor& hero)
{
  int32_t xi = static_cast<int32_t>(hero.x), yi = static_cast<int32_t>(hero.y);
  int32_t xl = static_cast<int32_t>(hero.x - barrierReach), xr = static_cast<int32_t>(hero.x + barrierReach);
  int32_t yu = static_cast<int32_t>(hero.y - barrierReach), yd = static_cast<int32_t>(hero.y + barrierReach);
  const int32_t cells[8][2] = {
    {xl, yi - 1}, {xr, yi - 1}, {xl, yi + 1}, {xr, yi + 1},
    {xi - 1, yu}, {xi - 1, yd}, {xi + 1, yu}, {xi + 1, yd},
  };
  bool froze = false;
  {
    LayerDrawing drawing;
    for (const auto& cell : cells)
      if (freezeTile(cell[0], cell[1])) froze = true;
  }
  if (froze) {
    if (renderTargets[FrozenTiles]) renderTargets[FrozenTiles]->display();
    mapHasFrozenTiles = 1;
  }
  saveBlock.mp[0] -= 1;
  if (saveBlock.mp[0] <= 0) {
    saveBlock.mp[0] = 0;
    lowerBarrier();
  }
}

} // namespace

void controlHero()
{
  const InputState& in = inputState;
  Actor& hero = heroActor;
  if (in.menuPressed) {
    openMenuFromField();
    return;
  }
  // Left beats right and up beats down.
  float dx = in.leftHeld ? -walkStep : (in.rightHeld ? walkStep : 0.0f);
  float dy = in.upHeld ? -walkStep : (in.downHeld ? walkStep : 0.0f);
  // An enemy's time stop holds everything but the menu, the barrier's cost included.
  if (hero.stopFrames >= 1) return;
  if (dx != 0 && dy != 0) {
    dx *= diagonalFactor;
    dy *= diagonalFactor;
  }
  if (hero.action == ActionNone && (dx != 0 || dy != 0)) walk(hero, dx, dy);
  runAttack(hero, in, dx, dy);
  if (in.cancelPressed && saveBlock.magicLearned) switchBarrier(hero);
  if (barrierActive) upkeepBarrier(hero);
}

#include "field/field.h"
#include "field/actors.h"
#include "field/map.h"
#include "field/movement.h"
#include "shell/shell.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "content/kinds.h"
#include "screens/draw.h"
#include "screens/save.h"
#include "events/events.h"
#include "common/types.h"

// Ten kills a row; 52 leave nothing, 30 a healing item, 18 a magic item.
const int32_t dropTable[dropTableLength] = {
  1, 0, 0, 2, 0, 1, 1, 0, 2, 0,
  0, 1, 0, 0, 2, 0, 2, 1, 0, 1,
  0, 0, 1, 0, 2, 1, 0, 2, 0, 0,
  1, 1, 0, 0, 0, 1, 2, 1, 0, 0,
  0, 1, 2, 0, 1, 0, 0, 1, 2, 0,
  0, 0, 1, 1, 2, 0, 1, 0, 0, 0,
  2, 1, 0, 0, 1, 0, 0, 1, 2, 0,
  1, 0, 2, 0, 1, 0, 0, 1, 0, 2,
  1, 0, 1, 0, 2, 0, 1, 0, 2, 0,
  0, 0, 1, 1, 0, 2, 1, 0, 0, 2,
};

int32_t spiritDropCounter = 0;
uint8_t levelUpPending = 0;
uint8_t bossFightActive = 0;
int32_t bossKillsNeeded = 0;
int32_t bossKillCount = 0;
std::string afterBossEvent;

namespace {

const int32_t gameStartFadeFrames = 20;
const int32_t deathFadeFrames = 10;   // the last frames of a death timer fade the actor out
const int32_t spiritDropsPerItem = 2;

// The facing after one step of a spin: Down, Left, Up, Right and round again.
const int32_t spinNextFacing[4] = {FacingLeft, FacingUp, FacingDown, FacingRight};

void runGameStartFade()
{
  int32_t c = (screenFadeCounter > 0 ? screenFadeCounter : 0) + 1;
  screenFadeCounter = c;
  screenFadeAlpha = 255 - c * 255 / gameStartFadeFrames;
  if (c >= gameStartFadeFrames) {
    screenFadeCounter = -1;
    gameStartFade = -1;
  }
}

// The drop cursor lives in the save record; it is read as an index, so keep it in the table.
int32_t advanceDropCursor()
{
  int32_t next = (saveBlock.dropCursor + 1) % dropTableLength;
  if (next < 0) next += dropTableLength;
  saveBlock.dropCursor = next;
  return dropTable[next];
}

void dropItem(const Actor& dead, const char* kind, int32_t sprite)
{
  placeItem(&spriteBank[sprite], -1, dead.x, dead.y, kind);
}

void winBossFight()
{
  switch (currentMapId) {
  case Cave3_2:
    if (removeEffectSlotNamed(timeStopEffectSlot, "時間停止")) heroActor.stopFrames = 0;
    break;
  case Forest3_2:
    for (Actor& shot : projectileActors) shot.active = 0;
    break;
  case Ruin11:
    for (Actor& item : itemActors) item.active = 0;
    for (Actor& enemy : enemyActors)
      if (kindRow(enemy.kind).summonedSpirit) enemy.active = 0;
    break;
  default:
    break;
  }
  // A spell still being cast when the fight ends is dropped without its effect.
  for (int32_t n = 0; n < 2; n++) {
    partyActors[n].spellLabel = 0;
    partyActors[n].castFrames = -1;
  }
  bossFightActive = 0;
  bossGaugePanel.state = PanelHidden;
  if (!afterBossEvent.empty()) startEvent(afterBossEvent);
}

void killActor(Actor& actor)
{
  playSound("消滅");
  actor.active = 0;
  if (actor.isBoss) {
    // Bosses leave no item and no experience.
    bossKillCount += 1;
    if (bossKillCount == bossKillsNeeded) winBossFight();
    return;
  }
  int32_t drop = advanceDropCursor();
  if (kindRow(actor.kind).summonedSpirit) {
    if (drop == DropMpItem && saveBlock.magicLearned) {
      spiritDropCounter += 1;
      if (spiritDropCounter >= spiritDropsPerItem) {
        spiritDropCounter = 0;
        dropItem(actor, "MP回復", SpriteItemMp);
      }
    }
    return;
  }
  if (drop == DropHpItem) dropItem(actor, "HP回復", SpriteItemHp);
  else if (drop == DropMpItem && saveBlock.magicLearned) dropItem(actor, "MP回復", SpriteItemMp);
  addExperience(actor.expReward);
}

void stepSpin(Actor& actor)
{
  int32_t s = actor.spinFrames - 1;
  if (s == 0 || (s > 0 && s % 3 == 0)) {
    int32_t f = actor.facing >= FacingDown && actor.facing <= FacingUp ? actor.facing : FacingDown;
    actor.facing = spinNextFacing[f];
  }
  actor.spinFrames = s < 0 ? -1 : s;
}

void testHeroContacts()
{
  Actor& hero = heroActor;
  checkEnemyContacts(hero.x, hero.y, 0, "主人公衝突");
  checkNpcContacts(hero.x, hero.y, 0, "NPC接触");
  checkRectEvents(hero);
  checkProjectileContacts(hero.x, hero.y, 0, "投擲物");
  checkItemContacts(hero.x, hero.y, 0, "アイテム");
}

void openLevelUpPopup()
{
  playSound("レベルアップ");
  initPanel(levelUpPanel, 220, 360, 220, 84, SlideFromLeft, slideNoLimit);
  levelUpPopupTimer = 0;
}

} // namespace

void tickActorStatus(Actor& actor)
{
  if (actor.moving) stepActorMotion(actor);
  if (actor.flashFrames >= 1) actor.flashFrames -= 1;
  if (actor.deathTimer >= 0) {
    int32_t t = actor.deathTimer - 1;
    actor.deathTimer = t;
    if (t < deathFadeFrames) actor.alpha = t * 25;
    if (t <= 0) killActor(actor);
  }
  if (actor.freezeFrames >= 1) actor.freezeFrames -= 1;
  if (actor.stopFrames >= 1) actor.stopFrames -= 1;
  if (actor.spinFrames >= 0) stepSpin(actor);
}

void tickField()
{
  if (!windowFocused) return;
  if (gameStartFade >= 0) {
    // The field stands still while it fades in after a game start.
    runGameStartFade();
    return;
  }
  if (gameOverTimer >= 0 || currentEventLabel >= 0) return;
  levelUpPending = 0;

  controlHero();
  if (gameState == Menu) return;

  tickActorStatus(heroActor);
  updateParty();
  for (int32_t n = 0; n < partyCapacity; n++)
    if (saveBlock.memberPresent[n]) tickActorStatus(partyActors[n]);

  // An event started by these touches does not cut the tick short.
  testHeroContacts();
  if (gameOverTimer >= 0) return;

  for (Actor& enemy : enemyActors) {
    if (!enemy.active) continue;
    tickActorStatus(enemy);
    // A dying enemy still takes its step in the frame it dies.
    runBehaviourStep(enemy);
  }
  moveProjectiles();

  if (levelUpPending) openLevelUpPopup();
}

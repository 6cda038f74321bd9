// The actor record and every actor table of the field.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <SFML/Graphics/Sprite.hpp>

struct BehaviourStep;

enum ActorCategory : int32_t {
  CategoryCharacter = 0, CategoryEnemy = 1, CategoryMapObject = 2, CategoryHero = 3,
  CategoryProjectile = 4, CategoryItem = 5
};
enum Facing : int32_t { FacingDown = 0, FacingLeft = 1, FacingRight = 2, FacingUp = 3 };
enum AnimationState : int32_t { AnimLoop = 0, AnimOneShot = 1, AnimTripleCycle = 2 };
enum MotionKind : int32_t { MotionNormal = 0, MotionTackle = 2, MotionKeepFacing = 3 };
enum HeroAction : int32_t { ActionNone = 0, ActionAttack = 1, ActionTackle = 2, ActionBackStepAttack = 3 };

struct Actor {
  uint8_t active;
  uint8_t isBoss;
  sf::Sprite* sprite;          // picture of a shot, item or map object
  std::string kind;            // kind name: graphics key, shot, item or map object kind
  int32_t category;            // ActorCategory
  std::string eventName;       // label started when the hero talks to it
  int32_t facing;              // Facing, also the row of the walking frames
  int32_t animState;           // AnimationState
  uint8_t keepFacing;
  float x, y;                  // position in tiles
  uint8_t moving;
  uint8_t scriptMove;
  float vx, vy;                // tiles per frame
  int32_t motionFrames;
  uint8_t gotoPending;
  uint8_t gotoScripted;
  float gotoX, gotoY, gotoSpeed;
  int32_t hitStun;
  int32_t motionKind;          // MotionKind
  int32_t animTick, animFrame, animCycles;
  int32_t comboStep;
  int32_t action;              // HeroAction
  uint8_t contactLatch;
  int32_t flagOnTake;
  int32_t alpha;
  int32_t flashFrames;
  int32_t hp;
  int32_t attack;
  int32_t expReward;
  uint8_t knockbackImmune;
  uint8_t waterWalker;
  uint8_t ghost;
  int32_t deathTimer;
  int32_t freezeFrames;
  int32_t stopFrames;
  int32_t spellLabel;
  int32_t castFrames;
  int32_t abilityCooldown;
  uint8_t windMarked;
  int32_t spinFrames;
  const BehaviourStep* pattern;
  int32_t stepIndex;
  int32_t turnsLeft, turnTick;
  int32_t angleDeg;
  float rememberedX, rememberedY;
};

const int32_t partyCapacity = 3;
const int32_t enemyCapacity = 15;
const int32_t projectileCapacity = 20;
const int32_t itemCapacity = 10;
const int32_t npcCapacity = 15;
const int32_t mapObjectCapacity = 15;

extern Actor heroActor;                           // the hero, always in play
extern Actor partyActors[partyCapacity];          // the companions by number
extern Actor enemyActors[enemyCapacity];          // first free slot; full drops the spawn
extern Actor projectileActors[projectileCapacity]; // shots in flight
extern Actor itemActors[itemCapacity];            // items lying on the map
extern Actor npcActors[npcCapacity];              // characters, appended at npcCount
extern Actor mapObjectActors[mapObjectCapacity];  // heal points and warp pads, appended
extern int32_t npcCount;                          // characters placed on this map
extern int32_t mapObjectCount;                    // map objects placed on this map
extern std::map<std::string, int32_t> npcIndexByName;   // character kind to npcActors index
extern std::map<std::string, int32_t> enemyIndexByName; // enemy kind to enemyActors slot

extern const int32_t oppositeFacing[4];           // Up Right Left Down
extern const float facingVectors[4][2];           // unit step per facing

void releaseEntityNames();

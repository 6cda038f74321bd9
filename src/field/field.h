// The field: map, tick, drawing, effects, status display, game over and levels.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "field/combat.h"
#include "field/party.h"

struct Actor;
struct WindowPanel;
namespace sf { class Sprite; }

extern int32_t gameOverTimer;     // frames into the game-over sequence, -1 when none runs

void tickField();
void drawField();
void drawHud();
// A gauge of one 10 x 20 segment per 50 points, cut from halves of the 50 x 50 icon.
void drawGauge(sf::Sprite& sprite, int32_t value, float x, float y, int32_t maximum);
void updateEffects();
void drawEffects();
bool levelUpPopupShown();         // the level-up popup's panel is not hidden
void tickLevelUpPopup();
void drawLevelUpPopup();
void runGameOver();
void releaseMapPoints();

// What map entry resets and calls of the field.
extern uint8_t partyPaused;       // companions neither follow nor use abilities
extern int32_t overlayAnimCounter; // frame of the ruins overlay's drift, 0..89
extern Actor* cameraFocusActor;   // the actor the camera follows
void clearEffectSlots();          // every effect slot inactive; names stay
void stopEffectEmission(int32_t slot, const char* name); // only while the slot carries that name
void hideLevelUpPopup();
void resetHeroTrail();            // trailCursor 0, follower indexes -2 -4 -2, point 0 on the hero
void recordHeroTrail();           // lays a new trail point once the hero has moved far enough

// What loading sets up of the field.
extern WindowPanel bossGaugePanel; // frame of the boss fight's shared hit-point gauge
extern int32_t bossHpMax;          // the boss fight's starting pool, the full gauge
void defineEffectTemplates();     // the fifteen particle effect templates

// Field tick and actor status.
enum DropKind : int32_t { DropNone = 0, DropHpItem = 1, DropMpItem = 2 };
const int32_t dropTableLength = 100;
extern const int32_t dropTable[dropTableLength]; // what the next kill leaves, walked by the save's drop cursor
extern int32_t spiritDropCounter;  // spirit kills that would have left a magic item; every second one does
extern uint8_t levelUpPending;     // a level was gained during this tick
extern uint8_t bossFightActive;    // a boss fight runs on this map
extern int32_t bossKillsNeeded;    // deaths of bosses that win the fight
extern int32_t bossKillCount;      // bosses fallen so far
extern std::string afterBossEvent; // event started when the fight is won; empty for none
void tickActorStatus(Actor& actor);

// Hero control.
extern uint8_t directionReleased;  // no direction held since the last hit of the combo started
void controlHero();

// What the tick and the hero control call: contacts, trigger areas, the party, behaviour, levels
// and effects.
void checkEnemyContacts(float x, float y, float radius, std::string_view kind);
void checkNpcContacts(float x, float y, float radius, std::string_view kind);
void checkProjectileContacts(float x, float y, float radius, std::string_view kind);
void checkItemContacts(float x, float y, float radius, std::string_view kind);
void checkRectEvents(Actor& actor);  // starts the first trigger area the actor stands in
void updateParty();                  // the companions' follow and abilities, once per tick
void runBehaviourStep(Actor& enemy); // at most one step of the enemy's behaviour pattern
void addExperience(int32_t amount);
extern WindowPanel levelUpPanel;     // the level-up popup's panel
extern int32_t levelUpPopupTimer;    // frames the popup has been shown
extern int32_t timeStopEffectSlot;   // effect slot of an enemy's time stop
// The slot index, or -1 when every slot is busy. x and y in map pixels.
int32_t spawnEffect(int32_t templateId, int32_t x, int32_t y, Actor* owner);
void nameEffectSlot(int32_t slot, const char* name); // a slot outside the table is left alone
// Ends the slot at once, its name emptied, when it still carries the name; false when it does not.
bool removeEffectSlotNamed(int32_t slot, const char* name);
void removeEffectSlot(int32_t slot);  // ends the slot at once; a slot outside the table is left alone
void endHeroSpecials();              // the barrier comes down and the tackle ends

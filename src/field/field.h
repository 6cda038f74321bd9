// The field: map, tick, drawing, effects, status display, game over and levels.
#pragma once
#include <cstdint>

struct Actor;
struct WindowPanel;

extern int32_t gameOverTimer;     // frames into the game-over sequence, -1 when none runs

void tickField();
void drawField();
void drawHud();
void updateEffects();
void drawEffects();
bool levelUpPopupShown();         // the level-up popup's panel is not hidden
void tickLevelUpPopup();
void drawLevelUpPopup();
void runGameOver();
void releaseMapPoints();

// Parts of the field that map entry calls before they are built.
extern uint8_t partyPaused;       // companions neither follow nor use abilities
extern int32_t overlayAnimCounter; // frame of the ruins overlay's drift, 0..89
extern Actor* cameraFocusActor;   // the actor the camera follows
void clearEffectSlots();          // every effect slot inactive; names stay
void stopEffectEmission(int32_t slot, const char* name); // only while the slot carries that name
void hideLevelUpPopup();
void resetHeroTrail();            // trailCursor 0, follower indexes -2 -4 -2, point 0 on the hero
void recordHeroTrail();           // lays a new trail point once the hero has moved far enough

// Parts of the field that loading calls before they are built.
extern WindowPanel bossGaugePanel; // frame of the boss fight's shared hit-point gauge
void defineEffectTemplates();     // the fifteen particle effect templates

#include "field/field.h"
#include "field/actors.h"
#include "screens/draw.h"

int32_t gameOverTimer = 0;

void tickField() {}
void drawField() {}
void drawHud() {}
void updateEffects() {}
void drawEffects() {}
bool levelUpPopupShown() { return false; }
void tickLevelUpPopup() {}
void drawLevelUpPopup() {}
void runGameOver() {}

uint8_t partyPaused = 0;                                   // stub until the party trail is built
int32_t overlayAnimCounter = 0;                            // stub until the field drawing is built
Actor* cameraFocusActor = &heroActor;                      // stub until the field drawing is built
void clearEffectSlots() {}                                 // stub until the effect slots are built
void stopEffectEmission(int32_t, const char*) {}           // stub until the effect slots are built
void hideLevelUpPopup() {}                                 // stub until the level-up popup is built
void resetHeroTrail() {}                                   // stub until the party trail is built
void recordHeroTrail() {}                                  // stub until the party trail is built
WindowPanel bossGaugePanel = {};                           // stub until the boss fight state is built
void defineEffectTemplates() {}                            // stub until the effect templates are built

#include "field/field.h"
#include "field/actors.h"
#include "screens/draw.h"

int32_t gameOverTimer = 0;

void drawHud() {}
void updateEffects() {}
void drawEffects() {}
bool levelUpPopupShown() { return false; }
void tickLevelUpPopup() {}
void drawLevelUpPopup() {}
void runGameOver() {}

uint8_t partyPaused = 0;                                   // stub until the party trail is built
void clearEffectSlots() {}                                 // stub until the effect slots are built
void stopEffectEmission(int32_t, const char*) {}           // stub until the effect slots are built
void hideLevelUpPopup() {}                                 // stub until the level-up popup is built
void resetHeroTrail() {}                                   // stub until the party trail is built
void recordHeroTrail() {}                                  // stub until the party trail is built
WindowPanel bossGaugePanel = {};                           // stub until the boss fight state is built
void defineEffectTemplates() {}                            // stub until the effect templates are built
void checkEnemyContacts(float, float, float, std::string_view) {}      // stub until contacts are built
void checkNpcContacts(float, float, float, std::string_view) {}        // stub until contacts are built
void checkProjectileContacts(float, float, float, std::string_view) {} // stub until contacts are built
void checkItemContacts(float, float, float, std::string_view) {}       // stub until contacts are built
void checkRectEvents(Actor&) {}                            // stub until contacts are built
void updateParty() {}                                      // stub until the party trail is built
void runBehaviourStep(Actor&) {}                           // stub until the behaviour interpreter is built
void addExperience(int32_t) {}                             // stub until experience and levels are built
WindowPanel levelUpPanel = {};                             // stub until the level-up popup is built
int32_t levelUpPopupTimer = 0;                             // stub until the level-up popup is built
int32_t timeStopEffectSlot = 0;                            // stub until the behaviour interpreter is built
int32_t spawnEffect(int32_t, int32_t, int32_t, Actor*) { return -1; } // stub until the effect slots are built
void nameEffectSlot(int32_t, const char*) {}               // stub until the effect slots are built
bool removeEffectSlotNamed(int32_t, const char*) { return false; } // stub until the effect slots are built

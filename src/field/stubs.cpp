#include "field/field.h"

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
void releaseMapPoints() {}

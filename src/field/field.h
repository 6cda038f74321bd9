// The field: map, tick, drawing, effects, status display, game over and levels.
#pragma once
#include <cstdint>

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

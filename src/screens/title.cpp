#include "screens/title.h"
#include "shell/shell.h"

void enterTitleScreen() { gameState = Title; }
void updateTitleScreen() {}
void drawTitleScreen() {}

#include "screens/menu.h"

int32_t menuTab = -1;             // stub until the in-game menu is built

void openMenu() {}
void updateMenu() {}
void drawMenu() {}

// The in-game menu.
#pragma once
#include <cstdint>

extern int32_t menuTab;           // the open tab (MenuTab); map entry sets -1

void openMenu();
void updateMenu();
void drawMenu();

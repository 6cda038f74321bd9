// The in-game menu.
#pragma once

void openMenu();
void updateMenu();
void drawMenu();

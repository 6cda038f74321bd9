#include "screens/menu.h"

void openMenu() {}
void updateMenu() {}
void drawMenu() {}

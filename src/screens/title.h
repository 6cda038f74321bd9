// The title screen, file select and option screen.
#pragma once

void enterTitleScreen();
void updateTitleScreen();
void drawTitleScreen();

// The in-game menu: five tabs over a still picture of the field.
#pragma once
#include <cstdint>
#include "screens/draw.h"

enum MenuTab : int32_t {
  TabStatus = 0, TabParty = 1, TabDifficulty = 2, TabQuitToTitle = 3, TabSave = 4, MenuTabCount = 5
};

const int32_t menuPagePanelCount = 14;

extern int32_t menuTab;           // the open tab (MenuTab); map entry sets -1
extern int32_t menuCursor;        // 0 on the tab column; inside a page the chosen entry from 1
extern bool menuClosing;          // the panels are sliding away; Field once none is visible
extern WindowPanel menuTabPanels[MenuTabCount];        // the tab column; disabled in a boss fight
extern WindowPanel menuInfoPanel;                      // the current area and the play time
extern WindowPanel menuPagePanels[menuPagePanelCount]; // every page's panels, by fixed role

void openMenu();
void updateMenu();
void drawMenu();

// The parts of drawMenu.
void drawMenuInfoBox();
void drawStatusPage();
void drawPartyPage();
void drawDifficultyPage();
void drawQuitPage();
void drawSavePage();

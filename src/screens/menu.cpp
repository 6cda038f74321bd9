/*
 * Opens, steers and closes the in-game menu by setting panels in motion; nothing is drawn here.
 * openMenu places the tabs and the first page, and updateMenu then moves the panels one frame
 * before it looks at the input. menuTab and menuCursor say where the player is, while the selected
 * marks of the panels repeat that for drawing, so the two have to change together. Closing takes
 * many frames: the panels are sent off once, and the game returns to the field when none is
 * visible.
 */
#include "screens/menu.h"
#include "screens/save.h"
#include "screens/title.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "shell/shell.h"
#include "shell/input.h"
#include "field/field.h"
#include "field/map.h"

#include <algorithm>

int32_t menuTab = -1;
int32_t menuCursor = 0;
bool menuClosing = false;
WindowPanel menuTabPanels[MenuTabCount] = {};
WindowPanel menuInfoPanel = {};
WindowPanel menuPagePanels[menuPagePanelCount] = {};

namespace {

// Where each page panel comes to rest and the edge it slides in from.
struct PagePanelPlace {
  int32_t tab;
  int32_t x, y, width, height;
  SlideFrom from;
};

// The order is fixed: slidePageOut, the cursor code and the drawing code address these panels by
// number. The three choices stand in order of difficulty, which lets a cursor or difficulty value
// be turned into an index.
const PagePanelPlace pagePanelPlaces[menuPagePanelCount] = {
  {TabStatus,      40,  32, 360, 300, SlideFromLeft},   // 0 hero status
  {TabParty,       40,  32, 360, 135, SlideFromTop},    // 1 companion 0
  {TabParty,       40, 192, 360, 135, SlideFromTop},    // 2 companion 1
  {TabStatus,      40, 360, 360,  72, SlideFromLeft},   // 3 story line
  {TabDifficulty, 300, 146, 120,  42, SlideFromRight},  // 4 Easy
  {TabDifficulty, 170, 146, 120,  42, SlideFromRight},  // 5 Normal
  {TabDifficulty,  40, 146, 120,  42, SlideFromRight},  // 6 Hard
  {TabDifficulty,  40, 330, 360, 102, SlideFromLeft},   // 7 description
  {TabQuitToTitle, 260, 203, 160, 42, SlideFromRight},  // 8 button
  {TabQuitToTitle, 40, 330, 360, 102, SlideFromTop},    // 9 description
  {TabSave,       260, 260, 160,  42, SlideFromRight},  // 10 button
  {TabSave,        40, 330, 360, 102, SlideFromTop},    // 11 description
  {TabSave,        40,  32, 300, 100, SlideFromLeft},   // 12 last save
  {TabSave,        40, 142, 300, 100, SlideFromLeft},   // 13 current state
};

// Choices and buttons come out from under the tab column, not from the window's edge.
const int32_t behindTabColumn = 410;
const int32_t tabColumnX = 440;
// The choices and buttons in pagePanelPlaces use the y of their own tab, 146, 203 and 260, so they
// slide along that tab's row.
const int32_t tabPanelY[MenuTabCount] = {32, 89, 146, 203, 260};

const int32_t firstChoicePanel = 4;
const int32_t quitButtonPanel = 8;
const int32_t saveButtonPanel = 10;
const int32_t returnFadeFrames = 20;

void slidePagePanelIn(int32_t index)
{
  const PagePanelPlace& p = pagePanelPlaces[index];
  initPanel(menuPagePanels[index], p.x, p.y, p.width, p.height, p.from,
            p.from == SlideFromRight ? behindTabColumn : slideNoLimit);
}

// Sets the state whatever it was before, so a hidden panel would start moving as well. Callers
// must pass only panels that belong to the page being left.
void slideOut(WindowPanel& panel, int32_t steps, int32_t dx, int32_t dy)
{
  panel.steps = steps;
  panel.dx = dx;
  panel.dy = dy;
  panel.state = PanelSlidingOut;
}

void slideOutToRight(WindowPanel& panel, int32_t edge)
{
  // The distance is taken from the present x, so a panel caught in mid-slide still gets past the
  // edge. From x 40 to edge 640 this is 600 / 40 + 1 = 16 steps, ending at 680; the extra step
  // covers the rounding down.
  slideOut(panel, (edge - panel.x) / 40 + 1, 40, 0);
}

void slideOutDown(WindowPanel& panel)
{
  slideOut(panel, (480 - panel.y) / 40 + 1, 0, 40);
}

bool tabEnabled(int32_t tab)
{
  return menuTabPanels[tab].enabled != 0;
}

// A disabled Difficulty or Save tab shows no page at all.
void slidePageIn(int32_t tab)
{
  if ((tab == TabDifficulty || tab == TabSave) && !tabEnabled(tab)) return;
  for (int32_t i = 0; i < menuPagePanelCount; i++)
    if (pagePanelPlaces[i].tab == tab) slidePagePanelIn(i);
}

void slidePageOut(int32_t tab)
{
  WindowPanel* p = menuPagePanels;
  switch (tab) {
  case TabStatus:
    slideOutToRight(p[0], 640);
    slideOutToRight(p[3], 640);
    break;
  case TabParty:
    slideOutDown(p[1]);
    slideOutDown(p[2]);
    break;
  case TabDifficulty:
    // The page of a disabled tab never slid in, and sliding it out would bring its hidden panels
    // into view.
    if (!tabEnabled(tab)) break;
    // These stop under the tab column instead of crossing the window: the panel at x 300 takes 140
    // / 40 + 1 = 4 steps to 460, and its width of 120 ends at 580, inside the column's 440 to 600.
    for (int32_t i = 4; i <= 6; i++) slideOutToRight(p[i], tabColumnX);
    slideOutToRight(p[7], 640);
    break;
  case TabQuitToTitle:
    slideOutToRight(p[8], tabColumnX);
    slideOutDown(p[9]);
    break;
  case TabSave:
    if (!tabEnabled(tab)) break;
    slideOutToRight(p[10], tabColumnX);
    slideOutDown(p[11]);
    slideOutToRight(p[12], 640);
    slideOutToRight(p[13], 640);
    break;
  default:
    break;
  }
}

// Moves the highlight on the difficulty page. Cursor 0 is the tab itself and 1 to 3 are the
// choices, so cursor 2 selects panel 4 - 1 + 2 = 5. The tab's mark is only ever set here;
// moveIntoPage clears it.
void selectChoice(int32_t cursor)
{
  for (int32_t i = firstChoicePanel; i < firstChoicePanel + 3; i++) menuPagePanels[i].selected = false;
  if (cursor == 0) menuTabPanels[TabDifficulty].selected = true;
  else menuPagePanels[firstChoicePanel - 1 + cursor].selected = true;
}

// A save that did not reach the disk must not look like one: the last save stays as it was.
void saveFromMenu()
{
  // One image serves both the file and lastSaveCopy, so the summary shows exactly what was
  // written.
  SaveBlock image = menuSaveImage();
  if (!writeSaveSlot(currentSaveFile, image)) {
    playSound("ミス");
    return;
  }
  playSound("セーブ");
  lastSaveCopy = image;
}

void confirmInMenu()
{
  if (menuTab == TabDifficulty && menuCursor >= 1) {
    playSound("決定");
    // Takes effect at once: cursor 3 stores difficulty 2. The cursor stays on the choice.
    saveBlock.difficulty = menuCursor - 1;
  } else if (menuTab == TabQuitToTitle && menuCursor == 1) {
    playSound("決定");
    // From the next frame updateMenu sees a value of 0 or more and runs the fade instead of
    // reading input.
    titleReturnFade = 0;
  } else if (menuTab == TabSave && menuCursor == 1) {
    saveFromMenu();
  }
}

// Left goes into the page, which lies to the left of the tab column.
void moveIntoPage()
{
  // Each press goes one choice further left, and the bound of 2 stops the cursor at 3, the
  // leftmost choice.
  if (menuTab == TabDifficulty && menuCursor <= 2 && tabEnabled(TabDifficulty)) {
    playSound("操作");
    menuTabPanels[TabDifficulty].selected = false;
    menuCursor += 1;
    selectChoice(menuCursor);
  } else if (menuTab == TabQuitToTitle && menuCursor == 0) {
    playSound("操作");
    menuCursor = 1;
    menuTabPanels[TabQuitToTitle].selected = false;
    menuPagePanels[quitButtonPanel].selected = true;
  } else if (menuTab == TabSave && menuCursor == 0 && tabEnabled(TabSave)) {
    playSound("操作");
    menuCursor = 1;
    menuTabPanels[TabSave].selected = false;
    menuPagePanels[saveButtonPanel].selected = true;
  }
}

void moveTowardTabs()
{
  if (menuTab == TabDifficulty && menuCursor >= 1) {
    playSound("操作");
    menuCursor -= 1;
    selectChoice(menuCursor);
  } else if ((menuTab == TabQuitToTitle || menuTab == TabSave) && menuCursor == 1) {
    playSound("操作");
    menuCursor = 0;
    menuTabPanels[menuTab].selected = true;
    menuPagePanels[menuTab == TabSave ? saveButtonPanel : quitButtonPanel].selected = false;
  }
}

void startClosing()
{
  slidePageOut(menuTab);
  // Upwards, the panel's own height has to clear the edge too: the lowest tab needs (260 + 42) /
  // 40 + 1 = 8 steps, which puts its bottom at -18.
  for (WindowPanel& tab : menuTabPanels) slideOut(tab, (tab.y + tab.height) / 40 + 1, 0, -40);
  slideOutToRight(menuInfoPanel, 640);
}

void runReturnFade()
{
  screenFadeCounter = std::max(screenFadeCounter, 0) + 1;
  // Rises from 12 on the first frame to 255 on the twentieth, the same frame that enters the title
  // screen.
  screenFadeAlpha = screenFadeCounter * 255 / returnFadeFrames;
  if (screenFadeCounter >= returnFadeFrames) {
    screenFadeCounter = 0;
    enterTitleScreen();
  }
}

} // namespace

void openMenu()
{
  gameState = Menu;
  menuTab = TabStatus;
  menuCursor = 0;
  menuClosing = false;
  for (int32_t tab = 0; tab < MenuTabCount; tab++)
    initPanel(menuTabPanels[tab], tabColumnX, tabPanelY[tab], 160, 42, SlideFromLeft);
  menuTabPanels[TabStatus].selected = true;
  // Comes after initPanel has set up the tabs. A disabled tab can still be reached with up and
  // down, but it shows no page and moveIntoPage refuses to enter it.
  if (bossFightActive) {
    menuTabPanels[TabDifficulty].enabled = false;
    menuTabPanels[TabSave].enabled = false;
  }
  initPanel(menuInfoPanel, 420, 330, 180, 102, SlideFromTop);
  slidePagePanelIn(0);
  slidePagePanelIn(3);
  for (int32_t i = 4; i <= 9; i++) menuPagePanels[i].state = PanelHidden;
  // The status display leaves the gauge icons cut in half.
  spriteBank[SpriteIconHp].setTextureRect(sf::IntRect(0, 0, 50, 50));
  spriteBank[SpriteIconMp].setTextureRect(sf::IntRect(0, 0, 50, 50));
}

void updateMenu()
{
  // Must be cleared before the updates, since updatePanel only sets it; otherwise the closing menu
  // would never find all its panels gone.
  anyPanelVisible = false;
  for (WindowPanel& panel : menuTabPanels) updatePanel(panel);
  updatePanel(menuInfoPanel);
  for (WindowPanel& panel : menuPagePanels) updatePanel(panel);
  // Without focus the panels go on sliding, but input, the fade to the title and the return to the
  // field wait.
  if (!windowFocused) return;

  if (titleReturnFade >= 0) {
    runReturnFade();
    return;
  }
  if (menuClosing) {
    if (!anyPanelVisible) gameState = Field;
    return;
  }

  const InputState& in = inputState;
  int32_t oldTab = menuTab;
  if (in.confirmPressed) {
    confirmInMenu();
  } else if (in.cancelPressed || in.menuPressed) {
    playSound("ミス");
    menuClosing = true;
  } else if (in.upRepeat) {
    playSound("操作");
    // Adding 4 is one step up with wrap-around: from tab 0 to 4, from tab 3 to 2.
    menuTab = (menuTab + 4) % MenuTabCount;
  } else if (in.downRepeat) {
    playSound("操作");
    menuTab = (menuTab + 1) % MenuTabCount;
  } else if (in.leftRepeat) {
    moveIntoPage();
  } else if (in.rightRepeat) {
    moveTowardTabs();
  }

  // Up and down work from inside a page as well, so the cursor goes back to the tab column here.
  // Both pages are in motion for a while, one arriving and one leaving.
  if (menuTab != oldTab) {
    menuCursor = 0;
    menuTabPanels[oldTab].selected = false;
    menuTabPanels[menuTab].selected = true;
    slidePageIn(menuTab);
    slidePageOut(oldTab);
  }
  // Runs once, in the frame of the key press; later frames return at the menuClosing test above. A
  // second run would work out the slides anew.
  if (menuClosing) startClosing();
}

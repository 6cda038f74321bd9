/*
 * Handles input and drawing for the option rows of the title screen: two volume levels and three
 * gamepad button assignments. updateOptionScreen acts on at most one input per call and moves the
 * focus between the button at the top and the rows; raiseLevel, lowerLevel and assignButton change
 * the live options and save them at once. The selected flags of optionRowPanels decide both the
 * layout and which row shows its hint, so a cursor move ends in relayoutOptionRows.
 */
#include "screens/title.h"
#include "screens/options.h"
#include "shell/input.h"
#include "assets/assets.h"
#include "assets/sound.h"

#include <cstdio>

int32_t optionRowCursor = 0;
WindowPanel optionRowPanels[OptionRowCount] = {};

namespace {

const int32_t rowWidth = 340;
const int32_t rowHeight = 44;
const int32_t selectedRowHeight = 80;
const int32_t maxLevel = 10;

// Final positions of the rows; each slides in from the left.
const int32_t rowPlaces[OptionRowCount][2] = {
  {130, 120},
  {160, 180},
  {190, 240},
  {220, 300},
  {250, 360},
};

const char* const buttonRoles[3] = {"決定 / 攻撃", "キャンセル / 特殊能力", "ステータス画面を開く"};

// Points into the live options, so writing through the result changes the setting itself. The
// volume rows give null, and the callers dereference without a check, so they must pass button
// rows only.
int32_t* rowButton(int32_t row)
{
  switch (row) {
  case RowConfirmButton: return &options.confirmButton;
  case RowCancelButton: return &options.cancelButton;
  case RowMenuButton: return &options.menuButton;
  default: return nullptr;
  }
}

// All flags are cleared first so that one row at most is open; the layout follows because heights
// depend on the flags.
void selectRow(int32_t row)
{
  for (WindowPanel& panel : optionRowPanels) panel.selected = false;
  optionRowCursor = row;
  optionRowPanels[row].selected = true;
  relayoutOptionRows();
}

void raiseLevel(int32_t row)
{
  // Level 9 still passes and becomes 10; at 10 neither branch runs, so there is no sound and no
  // write.
  if (row == RowBgmLevel && options.bgmLevel <= maxLevel - 1) {
    playSound("操作");
    options.bgmLevel += 1;
    applyMusicVolume();
    saveOptions();
  } else if (row == RowSeLevel && options.seLevel <= maxLevel - 1) {
    options.seLevel += 1;
    playSound("操作");   // after the change, so it sounds at the new level
    saveOptions();
  }
}

void lowerLevel(int32_t row)
{
  if (row == RowBgmLevel && options.bgmLevel >= 1) {
    playSound("操作");
    options.bgmLevel -= 1;
    applyMusicVolume();
    saveOptions();
  } else if (row == RowSeLevel && options.seLevel >= 1) {
    options.seLevel -= 1;
    playSound("操作");
    saveOptions();
  }
}

// Giving a row a button another row has swaps the two, so no two roles share a button.
void assignButton(int32_t row, int32_t button)
{
  playSound("決定");
  int32_t* target = rowButton(row);
  // The old button must be read before it is overwritten, because the other row receives it. With
  // confirm on 0 and cancel on 1, giving 1 to confirm leaves cancel on 0.
  int32_t old = *target;
  *target = button;
  for (int32_t other = RowConfirmButton; other <= RowMenuButton; other++)
    if (other != row && *rowButton(other) == button) *rowButton(other) = old;
  saveOptions();
}

// The level is a table index; a value no option file should hold shows as 0 percent.
int32_t volumePercent(int32_t level)
{
  return level >= 0 && level <= maxLevel ? volumeTable[level] : 0;
}

void rowText(sf::Color colour, const char* text, int32_t size, float x, float y)
{
  drawText(colour, text, size, AlignLeft, x, y);
}

void rowHeading(const char* text, int32_t barEnd)
{
  headingBarOnce = true;
  headingBarStart = 0;
  headingBarEnd = barEnd;
  rowText(uiColours[ColourLabel], text, 20, 0, 0);
}

} // namespace

void layoutOptionRows()
{
  for (int32_t row = 0; row < OptionRowCount; row++)
    initPanel(optionRowPanels[row], rowPlaces[row][0], rowPlaces[row][1], rowWidth, rowHeight,
              SlideFromLeft);
}

void relayoutOptionRows()
{
  // With row 1 selected the tops become 120, 180, 280, 340 and 400: the open row takes 100 instead
  // of 60. With none selected they match rowPlaces.
  int32_t y = 120;
  for (WindowPanel& panel : optionRowPanels) {
    panel.y = y;
    panel.height = panel.selected ? selectedRowHeight : rowHeight;
    y += panel.selected ? 100 : 60;
  }
}

void updateOptionScreen()
{
  const InputState& in = inputState;
  bool onRows = titleFocus == FocusOptionRows;
  if (in.confirmPressed && titleFocus == FocusLeftButton) {
    playSound("決定");
    for (WindowPanel& panel : optionRowPanels) slideOutRight(panel);
    // No left button is laid out here: it stayed in place while the options were open, and the
    // focus remains on it.
    layoutSlotPanels(false);
    titleMode = StartSelect;
    return;
  }
  if (in.downRepeat) {
    if (titleFocus == FocusLeftButton || titleFocus == FocusRightButton) {
      playSound("操作");
      leftButtonPanel.selected = false;
      rightButtonPanel.selected = false;
      titleFocus = FocusOptionRows;
      selectRow(0);
    } else if (onRows && optionRowCursor <= 3) {
      playSound("操作");
      selectRow(optionRowCursor + 1);
    }
    return;
  }
  if (in.upRepeat && onRows) {
    playSound("操作");
    if (optionRowCursor == 0) {
      optionRowPanels[0].selected = false;
      leftButtonPanel.selected = true;
      titleFocus = FocusLeftButton;
      relayoutOptionRows();
    } else {
      selectRow(optionRowCursor - 1);
    }
    return;
  }
  if (in.rightRepeat && onRows) {
    raiseLevel(optionRowCursor);
    return;
  }
  if (in.leftRepeat && onRows) {
    lowerLevel(optionRowCursor);
    return;
  }
  // Button 0 is valid, so only negative values are skipped. Confirm is handled above only with the
  // focus on the left button, so on a row the current confirm button can be assigned too.
  if (in.padButtonPressed >= 0 && optionRowCursor >= RowConfirmButton && onRows)
    assignButton(optionRowCursor, in.padButtonPressed);
}

void drawOptionScreen()
{
  char buf[32];
  for (int32_t row = 0; row < OptionRowCount; row++) {
    const WindowPanel& panel = optionRowPanels[row];
    if (!drawPanel(panel)) continue;
    drawOrigin = sf::Vector2i(panel.x + 8, panel.y + 8);
    drawAlpha = panel.alpha;
    const sf::Color text = uiColours[ColourText];
    if (row == RowBgmLevel) {
      rowHeading("BGM 音量", 150);
      std::snprintf(buf, sizeof buf, "%3d %%", volumePercent(options.bgmLevel));
      rowText(text, buf, 21, 93, 0);
    } else if (row == RowSeLevel) {
      rowHeading("効果音 音量", 180);
      std::snprintf(buf, sizeof buf, "%3d %%", volumePercent(options.seLevel));
      rowText(text, buf, 21, 123, 0);
    } else {
      rowHeading("ボタン", 90);
      // Buttons are stored from 0 and shown from 1.
      std::snprintf(buf, sizeof buf, "%2d", *rowButton(row) + 1);
      rowText(text, buf, 21, 68, 0);
      rowText(text, buttonRoles[row - RowConfirmButton], 20, 100, 0);
    }
    if (panel.selected) {
      if (row <= RowSeLevel) rowText(text, "←音量減  /  音量増→", 19, 0, 33);
      else rowText(text, "割り当てるゲームパッドのボタンを押す", 18, 0, 33);
    }
  }
}

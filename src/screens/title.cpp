/*
 * Runs the title screen as a state machine: titleMode picks the update and the drawing, from the
 * press prompt through file select and deletion to the options, while titleFocus tells whether the
 * slots, the option rows or one of the two top buttons take input. enterTitleScreen sets the
 * starting state; after that updateTitleScreen moves the panels and hands input to the current
 * mode. slotHeaders holds the records of the page in titlePage and is read again after a page
 * turn, since both the summaries and startGame rely on it. Choosing a slot first runs a fade, then
 * fills the live record and enters the map.
 */
#include "screens/title.h"
#include "screens/options.h"
#include "screens/save.h"
#include "shell/shell.h"
#include "shell/input.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "assets/chargraphics.h"
#include "content/names.h"
#include "field/map.h"
#include "common/helpers.h"

#include <cstdio>

int32_t titleMode = PressStart;
int32_t titleFocus = FocusSlots;
int32_t titleSlotCursor = 0;
int32_t titlePage = 0;
// Whole records, not just summaries: startGame continues directly from these without reading the
// file again.
SaveBlock slotHeaders[slotsPerPage] = {};
WindowPanel slotPanels[slotsPerPage] = {};
WindowPanel leftButtonPanel = {};
WindowPanel rightButtonPanel = {};

namespace {

const int32_t pageCount = 3;

// Where the slot panels and the two buttons come to rest, and from which edge.
struct PanelPlace { int32_t x, y, width, height; };
const PanelPlace slotPlaces[slotsPerPage] = {
  {150, 120, 300, 100},
  {230, 240, 300, 100},
  {310, 360, 300, 100},
};
const PanelPlace leftButtonPlace = {40, 24, 240, 50};
const PanelPlace rightButtonPlace = {360, 24, 240, 50};

const sf::Color dimColour(100, 100, 100, 160);
const sf::Color white(255, 255, 255);

void slideIn(WindowPanel& panel, const PanelPlace& place, SlideFrom from)
{
  initPanel(panel, place.x, place.y, place.width, place.height, from);
}

void slideInLeftButton() { slideIn(leftButtonPanel, leftButtonPlace, SlideFromTop); }

// Keeps the cursor and the selected flags in step; the drawing goes by the flags, file access by
// the cursor.
void selectSlot(int32_t slot)
{
  titleSlotCursor = slot;
  for (WindowPanel& panel : slotPanels) panel.selected = false;
  slotPanels[slot].selected = true;
}

// Page 2, slot 1 gives index 7, which saveFileName turns into "Save/file8.sav".
int32_t cursorFileIndex() { return titlePage * slotsPerPage + titleSlotCursor; }

// Only starts the blink; updateFileSelect changes titlePage at the midpoint. All slot panels get
// the same state and direction, which is why that code can watch slotPanels[0] alone. Callers
// check the page limits beforehand.
void startPageTurn(int32_t direction)
{
  playSound("操作");
  for (WindowPanel& panel : slotPanels) {
    panel.state = PanelBlinking;
    panel.blinkCount = 0;
    panel.pageTurn = direction;
  }
}

// The fades run in the title's own frames; the frame loop draws the overlay.
int32_t advanceFadeCounter()
{
  // The counter rests at -1 after a finished return fade, so it is raised to 0 first and the first
  // step gives 1.
  screenFadeCounter = (screenFadeCounter > 0 ? screenFadeCounter : 0) + 1;
  return screenFadeCounter;
}

void startGame()
{
  // Set before the record is loaded, because repairLoadedRecord names this file in its message.
  currentSaveFile = cursorFileIndex();
  screenFadeCounter = 0;
  gameStartFade = 1;
  options.lastSlot = titleSlotCursor;
  options.lastPage = titlePage;
  saveOptions();
  const SaveBlock& record = slotHeaders[titleSlotCursor];
  if (record.inUse == 0) {
    // An empty slot still becomes the last saved copy; continueSavedGame makes that copy itself,
    // after its repairs.
    lastSaveCopy = record;
    startNewGame();
  } else {
    continueSavedGame(record);
  }
  resetEventState();
  // Comes last: both branches above have set currentMapId and entryPointName by now, and the event
  // state of an earlier game has been cleared.
  enterMap();
}

void updatePressStart()
{
  if (!inputState.confirmPressed) return;
  playSound("決定");
  layoutSlotPanels(true);
  titleFocus = FocusSlots;
  slotPanels[titleSlotCursor].selected = true;
  // The headers are read on the way into the file select, before its summaries can be drawn. Page
  // and cursor keep the values from enterTitleScreen or from an earlier visit.
  readSlotHeaders();
  titleMode = StartSelect;
}

void confirmInFileSelect()
{
  if (titleFocus == FocusSlots && titleMode == StartSelect) {
    playSound("決定");
    // Zero or more in gameStartFade makes updateFileSelect run the fade instead of reading input.
    // The game itself starts when the fade ends, for used and empty slots alike.
    gameStartFade = 0;
    screenFadeCounter = 0;
  } else if (titleFocus == FocusSlots && titleMode == DeleteSelect) {
    if (slotHeaders[titleSlotCursor].inUse == 0) return;
    playSound("決定");
    // The left button comes back as the one that carries out the deletion, while the right one,
    // which cancels, starts selected. Deleting therefore takes a move to the left before the
    // second confirm. titleFocus stays on the slots throughout.
    slideInLeftButton();
    slotPanels[titleSlotCursor].selected = false;
    titleMode = DeleteConfirm;
    rightButtonPanel.selected = true;
  } else if (titleFocus == FocusRightButton && titleMode == StartSelect) {
    playSound("決定");
    // Slot choice for deletion has no left button, so the moves in updateFileSelect lead only to
    // the right one in that mode.
    slideOutUp(leftButtonPanel);
    titleMode = DeleteSelect;
  } else if (titleFocus == FocusRightButton && titleMode == DeleteSelect) {
    playSound("決定");
    slideInLeftButton();
    titleMode = StartSelect;
  } else if (titleFocus == FocusLeftButton) {
    playSound("決定");
    // The left button is not slid out: it stays as the way back, and only its caption changes with
    // titleMode.
    for (WindowPanel& panel : slotPanels) slideOutRight(panel);
    slideOutUp(rightButtonPanel);
    layoutOptionRows();
    titleMode = OptionScreen;
  }
}

void updateFileSelect()
{
  if (gameStartFade >= 0) {
    int32_t c = advanceFadeCounter();
    // The overlay grows from nearly clear to 255, reached when c equals saveFadeFrames; startGame
    // runs in that same step, behind a full overlay.
    screenFadeAlpha = c * 255 / saveFadeFrames;
    if (c >= saveFadeFrames) startGame();
    return;
  }
  // Input stays locked while a page turn blinks; the page changes at the blink's midpoint.
  if (slotPanels[0].state == PanelBlinking) return;
  if (slotPanels[0].state == PanelBlinkMidpoint) {
    // The new page's records are read in the same step, so page number, arrows and summaries
    // agree. startPageTurn is called forward only from pages 0 and 1 and back only from 1 and 2,
    // which keeps titlePage within 0..2.
    titlePage += slotPanels[0].pageTurn == PageForward ? 1 : -1;
    readSlotHeaders();
    return;
  }
  const InputState& in = inputState;
  if (in.confirmPressed) {
    confirmInFileSelect();
    return;
  }
  // Cancel leads back to the press prompt from the start mode only; the deletion mode is left
  // through the right button.
  if (in.cancelPressed && titleMode == StartSelect) {
    playSound("ミス");
    for (WindowPanel& panel : slotPanels) slideOutRight(panel);
    slideOutUp(leftButtonPanel);
    slideOutUp(rightButtonPanel);
    titleMode = PressStart;
    return;
  }
  if (in.rightHeld) {
    if (titleFocus == FocusSlots && titlePage <= 1) {
      startPageTurn(PageForward);
    } else if (titleFocus == FocusLeftButton) {
      playSound("操作");
      leftButtonPanel.selected = false;
      rightButtonPanel.selected = true;
      titleFocus = FocusRightButton;
    }
    return;
  }
  if (in.leftHeld) {
    if (titleFocus == FocusSlots && titlePage >= 1) {
      startPageTurn(PageBack);
    } else if (titleFocus == FocusRightButton && titleMode == StartSelect) {
      playSound("操作");
      leftButtonPanel.selected = true;
      rightButtonPanel.selected = false;
      titleFocus = FocusLeftButton;
    }
    return;
  }
  if (in.downRepeat) {
    if (titleFocus == FocusLeftButton || titleFocus == FocusRightButton) {
      playSound("操作");
      leftButtonPanel.selected = false;
      rightButtonPanel.selected = false;
      selectSlot(0);
      titleFocus = FocusSlots;
    } else if (titleFocus == FocusSlots && titleSlotCursor <= 1) {
      playSound("操作");
      selectSlot(titleSlotCursor + 1);
    }
    return;
  }
  if (in.upRepeat && titleFocus == FocusSlots) {
    playSound("操作");
    if (titleSlotCursor == 0) {
      slotPanels[0].selected = false;
      // Above the top slot lies the left button when starting and the right one when deleting,
      // where it is the only button.
      if (titleMode == StartSelect) {
        leftButtonPanel.selected = true;
        titleFocus = FocusLeftButton;
      } else {
        rightButtonPanel.selected = true;
        titleFocus = FocusRightButton;
      }
    } else {
      selectSlot(titleSlotCursor - 1);
    }
  }
}

// Shared end of a deletion, whether carried out, failed or cancelled. titleFocus needs no reset
// since it never left the slots.
void backToDeleteSelect()
{
  slideOutUp(leftButtonPanel);
  titleMode = DeleteSelect;
  leftButtonPanel.selected = false;
  rightButtonPanel.selected = false;
  slotPanels[titleSlotCursor].selected = true;
}

// The file is not removed: the whole record is written back with inUse at 0, which the slot list
// shows as empty. The flag is changed in slotHeaders itself, so a failed write has to be undone
// there.
void deleteCursorSlot()
{
  SaveBlock& record = slotHeaders[titleSlotCursor];
  uint8_t wasInUse = record.inUse;
  record.inUse = 0;
  if (writeSaveSlot(cursorFileIndex(), record)) {
    playSound("消滅");
    return;
  }
  // Nothing reached the disk: the slot must go on showing the game the file still holds.
  record.inUse = wasInUse;
  readSaveSlot(cursorFileIndex(), record);
  playSound("ミス");
}

// The choice lies in the selected flags of the two buttons, not in titleFocus. One branch at most
// runs per call, so a confirm wins over a move in the same frame.
void updateDeleteConfirm()
{
  const InputState& in = inputState;
  if (in.confirmPressed && leftButtonPanel.selected) {
    deleteCursorSlot();
    backToDeleteSelect();
  } else if (in.confirmPressed && rightButtonPanel.selected) {
    playSound("ミス");
    backToDeleteSelect();
  } else if (in.leftRepeat && rightButtonPanel.selected) {
    playSound("操作");
    rightButtonPanel.selected = false;
    leftButtonPanel.selected = true;
  } else if (in.rightRepeat && leftButtonPanel.selected) {
    playSound("操作");
    leftButtonPanel.selected = false;
    rightButtonPanel.selected = true;
  }
}

void drawHeading(const char* text)
{
  drawOrigin = sf::Vector2i(25, 420);
  drawAlpha = 255;
  headingBarOnce = true;
  headingBarStart = 0;
  headingBarEnd = headingBarToEnd;
  drawText(white, text, 30, AlignLeft, 0, 0);
}

// The hint to press confirm belongs to the waiting title alone; the picture carries no text of
// its own there, since the file select and the option screen are drawn over the same picture.
// A dark rim under the white letters keeps them legible on the snow.
void drawPressPrompt()
{
  const char* prompt = "決定キー（Z / Enter / Space）を押してください";
  const sf::Color rim(26, 36, 86);
  drawOrigin = sf::Vector2i(0, 0);
  drawAlpha = 255;
  // Steps of 2 from -2 to 2 give nine offsets; leaving out the centre makes eight rim copies. The
  // white text is drawn after them so that it lies on top.
  for (int dy = -2; dy <= 2; dy += 2)
    for (int dx = -2; dx <= 2; dx += 2)
      if (dx != 0 || dy != 0) drawText(rim, prompt, 18, AlignCentre, 320.0f + dx, 448.0f + dy);
  drawText(white, prompt, 18, AlignCentre, 320, 448);
}

void drawPageArrows()
{
  // Both arrows use one sprite, which keeps its last rotation, so each draw sets rotation and
  // position anew. The page conditions match those for turning the page.
  sf::Sprite& arrow = spriteBank[SpritePageCursor];
  if (titlePage <= 1) {
    arrow.setRotation(0);
    arrow.setPosition(590, 290);
    currentTarget->draw(arrow);
  }
  if (titlePage >= 1) {
    arrow.setRotation(180);
    arrow.setPosition(170, 290);
    currentTarget->draw(arrow);
  }
}

void drawButtonCaption(const WindowPanel& panel, const char* caption)
{
  drawOrigin = sf::Vector2i(panel.x + 8, panel.y + 8);
  drawAlpha = panel.alpha;
  // The origin is 8 pixels inside the panel, so 8 is taken off again to centre on the panel: at
  // width 240 the text sits at 112, which is 120 from the edge.
  drawText(uiColours[ColourText], caption, 25, AlignCentre, static_cast<float>(panel.width / 2 - 8), 0);
}

const char* leftButtonCaption()
{
  if (titleMode == DeleteConfirm) return "消去実行";
  if (titleMode == OptionScreen) return "「ゲーム開始」へ";
  return "「オプション」へ";
}

const char* rightButtonCaption()
{
  if (titleMode == StartSelect) return "「データ消去」へ";
  if (titleMode == DeleteSelect) return "「ゲーム開始」へ";
  if (titleMode == DeleteConfirm) return "取り消し";
  // In the other modes the button may still be sliding out; the caller then draws the panel
  // without text.
  return nullptr;
}

// Text inside a summary, with a heading bar behind it when start and end are given.
void summaryText(sf::Color colour, const std::string& text, int32_t size, TextAlign align, int32_t x,
                 int32_t y, bool bar, int32_t barStart = 0, int32_t barEnd = headingBarToEnd)
{
  // Without a bar the heading globals are left untouched, so the start and end arguments have no
  // effect.
  if (bar) {
    headingBarOnce = true;
    headingBarStart = barStart;
    headingBarEnd = barEnd;
  }
  drawText(colour, text, size, align, static_cast<float>(x), static_cast<float>(y));
}

} // namespace

void slideOutRight(WindowPanel& panel)
{
  // Enough whole steps to clear the 640-pixel screen: from x 150, 490 / 40 gives 12, plus 1 is 13
  // steps, ending at 670.
  panel.steps = (640 - panel.x) / 40 + 1;
  panel.dx = 40;
  panel.dy = 0;
  panel.state = PanelSlidingOut;
}

void slideOutUp(WindowPanel& panel)
{
  // Counts from the bottom edge so the whole panel leaves: y 24 and height 50 give 74 / 40 + 1 = 2
  // steps, putting the bottom at -6.
  panel.steps = (panel.y + panel.height) / 40 + 1;
  panel.dx = 0;
  panel.dy = -40;
  panel.state = PanelSlidingOut;
}

void enterTitleScreen()
{
  // A damaged option file must not pick a panel or a save file beyond the nine.
  titleSlotCursor = options.lastSlot >= 0 && options.lastSlot < slotsPerPage ? options.lastSlot : 0;
  titlePage = options.lastPage >= 0 && options.lastPage < pageCount ? options.lastPage : 0;
  gameState = Title;
  titleMode = PressStart;
  titleFocus = FocusSlots;
  for (WindowPanel& panel : slotPanels) panel.state = PanelHidden;
  leftButtonPanel.state = PanelHidden;
  rightButtonPanel.state = PanelHidden;
  // The option rows are reset here too, since drawTitleScreen offers them for drawing in every
  // mode.
  for (WindowPanel& panel : optionRowPanels) panel.state = PanelHidden;
  // The status display leaves the gauge icons cut in half.
  spriteBank[SpriteIconHp].setTextureRect(sf::IntRect(0, 0, 50, 50));
  spriteBank[SpriteIconMp].setTextureRect(sf::IntRect(0, 0, 50, 50));
  playMusic("タイトル");
}

// Pass false when coming back from the options, where the left button has stayed in place and
// should not slide in again.
void layoutSlotPanels(bool withLeftButton)
{
  for (int32_t slot = 0; slot < slotsPerPage; slot++)
    slideIn(slotPanels[slot], slotPlaces[slot], SlideFromLeft);
  if (withLeftButton) slideInLeftButton();
  slideIn(rightButtonPanel, rightButtonPlace, SlideFromTop);
}

// The results can be ignored: readSaveSlot sets inUse to 0 for a missing or short file, so such a
// slot shows as empty.
void readSlotHeaders()
{
  for (int32_t slot = 0; slot < slotsPerPage; slot++)
    readSaveSlot(titlePage * slotsPerPage + slot, slotHeaders[slot]);
}

void updateTitleScreen()
{
  if (titleReturnFade >= 0) {
    int32_t c = advanceFadeCounter();
    // The reverse of the start fade: alpha falls to 0 at saveFadeFrames. Both counters then go to
    // -1, so the next call moves panels and reads input again; until then both stand still.
    screenFadeAlpha = 255 - c * 255 / saveFadeFrames;
    if (c >= saveFadeFrames) {
      screenFadeCounter = -1;
      titleReturnFade = -1;
    }
    return;
  }
  // Panels move before input is handled, so the mode code sees this frame's blink state. Every
  // group is updated in every mode because panels go on sliding out after titleMode has changed.
  for (WindowPanel& panel : slotPanels) updatePanel(panel);
  updatePanel(leftButtonPanel);
  updatePanel(rightButtonPanel);
  for (WindowPanel& panel : optionRowPanels) updatePanel(panel);

  switch (titleMode) {
  case PressStart: updatePressStart(); break;
  case StartSelect:
  case DeleteSelect: updateFileSelect(); break;
  case DeleteConfirm: updateDeleteConfirm(); break;
  case OptionScreen: updateOptionScreen(); break;
  }
}

void drawTitleScreen()
{
  currentTarget->draw(spriteBank[SpriteBgTitle]);
  switch (titleMode) {
  case StartSelect:
  case DeleteSelect: {
    sf::Sprite& plain = plainSprite();
    plain.setTextureRect(sf::IntRect(0, 0, 640, 480));
    plain.setPosition(0, 0);
    plain.setColor(dimColour);
    currentTarget->draw(plain);
    drawPageArrows();
    drawHeading(titleMode == StartSelect ? "ゲーム開始" : "データ消去");
    break;
  }
  case DeleteConfirm:
  case OptionScreen:
    fillRect(dimColour, 640, 480, 0, 0);
    drawHeading(titleMode == DeleteConfirm ? "データ消去" : "オプション");
    break;
  case PressStart:
    drawPressPrompt();
    break;
  default:
    break;
  }

  // Slots are offered for drawing in every mode so that those sliding out stay visible on their
  // way. While a deletion waits for its answer, only the slot concerned is shown.
  for (int32_t slot = 0; slot < slotsPerPage; slot++) {
    if (titleMode == DeleteConfirm && slot != titleSlotCursor) continue;
    if (drawPanel(slotPanels[slot]))
      drawSaveSlotSummary(slotPanels[slot], slotHeaders[slot], titlePage * slotsPerPage + slot, "");
  }
  if (drawPanel(leftButtonPanel)) drawButtonCaption(leftButtonPanel, leftButtonCaption());
  if (drawPanel(rightButtonPanel)) {
    const char* caption = rightButtonCaption();
    if (caption) drawButtonCaption(rightButtonPanel, caption);
  }
  // Called in every mode for the same reason: the rows may still be sliding out after a return to
  // the file select.
  drawOptionScreen();
}

void drawSaveSlotSummary(const WindowPanel& panel, const SaveBlock& record, int32_t fileIndex,
                         std::string_view caption)
{
  drawOrigin = sf::Vector2i(panel.x + 8, panel.y + 8);
  drawAlpha = panel.alpha;
  const int32_t w = panel.width;
  const sf::Color text = uiColours[ColourText];
  const sf::Color label = uiColours[ColourLabel];
  char buf[32];

  // An empty caption selects the file label with its number, counted from 1 as in the file name.
  if (!caption.empty()) {
    drawText(label, caption, 20, AlignLeft, 0, 1);
  } else {
    drawText(label, "ファイル", 18, AlignLeft, 0, 1);
    std::snprintf(buf, sizeof buf, "%d", fileIndex + 1);
    drawText(label, buf, 20, AlignLeft, 80, 0);
  }
  // Nothing below may be shown for an empty slot: with a missing file readSaveSlot clears only
  // inUse, so the other fields can still belong to the slot shown here before.
  if (record.inUse == 0) {
    summaryText(text, "はじめから", 25, AlignCentre, 144, 32, true);
    return;
  }

  summaryText(text, formatPlayTime(record.playSeconds), 21, AlignRight, w - 16, 0, true, 0, 73);
  // Maxima are shown in hundreds with one decimal, so 450 appears as 4.5.
  std::snprintf(buf, sizeof buf, "%4.1f", record.hpMax / 100.0);
  summaryText(text, buf, 21, AlignLeft, 25, 28, true, -25, 42);
  drawSprite(spriteBank[SpriteIconHp], 0, 30, 0.4f);
  // Of the three magic maxima only the first appears in the summary.
  std::snprintf(buf, sizeof buf, "%4.1f", record.mpMax[0] / 100.0);
  summaryText(text, buf, 21, AlignLeft, 25, 58, true, -25, 42);
  drawSprite(spriteBank[SpriteIconMp], 0, 60, 0.4f);
  summaryText(text, difficultyNameOf(record.difficulty), 18, AlignLeft, 110, 0, true);
  std::snprintf(buf, sizeof buf, "%2d", record.level);
  summaryText(text, buf, 20, AlignRight, w - 16, 28, true, -64, 20);
  summaryText(label, "レベル", 18, AlignRight, w - 48, 28, false);
  summaryText(text, areaNameOf(record.mapId), 20, AlignRight, w - 16, 58, true);

  // The party faces take screen positions: drawCharacterFrame adds no draw origin itself.
  float ox = static_cast<float>(drawOrigin.x);
  float oy = static_cast<float>(drawOrigin.y);
  drawCharacterFrame("dovov", panel.alpha, ox + 80, oy + 36);
  // Each member has a fixed place, 32 pixels apart, so an absent first member leaves a gap rather
  // than moving the second one up.
  if (record.memberPresent[0]) drawCharacterFrame("エンゼルアイ", panel.alpha, ox + 112, oy + 36);
  if (record.memberPresent[1]) drawCharacterFrame("魔道ゼリー", panel.alpha, ox + 144, oy + 36);
}

// The title screen, file select and option screen.
#pragma once
#include <cstdint>
#include <string_view>
#include "screens/draw.h"
#include "screens/save.h"

enum TitleMode : int32_t {
  PressStart = 0, StartSelect = 1, OptionScreen = 2, DeleteSelect = 3, DeleteConfirm = 4
};
enum TitleFocus : int32_t { FocusSlots = 0, FocusLeftButton = 1, FocusRightButton = 2, FocusOptionRows = 3 };
enum PageTurn : int32_t { PageBack = 5, PageForward = 6 };
enum OptionRow : int32_t {
  RowBgmLevel = 0, RowSeLevel = 1, RowConfirmButton = 2, RowCancelButton = 3, RowMenuButton = 4,
  OptionRowCount = 5
};

const int32_t slotsPerPage = 3;
const int32_t saveFadeFrames = 20;       // the start fade and the return fade

extern int32_t titleMode;                // TitleMode
extern int32_t titleFocus;               // TitleFocus: where the direction inputs move
extern int32_t titleSlotCursor;          // selected slot of the page, 0..2 (0 while on a button)
extern int32_t titlePage;                // page shown, 0..2
extern int32_t optionRowCursor;          // selected option row, 0..4
extern SaveBlock slotHeaders[slotsPerPage];   // the save files of the page shown
extern WindowPanel slotPanels[slotsPerPage];  // one per slot
extern WindowPanel leftButtonPanel;      // "「オプション」へ", "消去実行" or the way back from options
extern WindowPanel rightButtonPanel;     // "「データ消去」へ", "「ゲーム開始」へ" or "取り消し"
extern WindowPanel optionRowPanels[OptionRowCount]; // the option screen's rows

void enterTitleScreen();
void updateTitleScreen();
void drawTitleScreen();
void layoutSlotPanels(bool withLeftButton);
void readSlotHeaders();
// The summary of one save record inside a panel just drawn; an empty caption shows the file number.
void drawSaveSlotSummary(const WindowPanel& panel, const SaveBlock& record, int32_t fileIndex,
                         std::string_view caption);

// Panel slide-outs shared by the title and the option screen.
void slideOutRight(WindowPanel& panel);
void slideOutUp(WindowPanel& panel);

// The option screen, a mode of the title screen.
void layoutOptionRows();
void relayoutOptionRows();
void updateOptionScreen();
void drawOptionScreen();

#include "screens/title.h"
#include "screens/options.h"
#include "screens/save.h"
#include "shell/shell.h"
#include "shell/input.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "field/map.h"
#include "common/types.h"
#include "field/actors.h"
#include "support/harness.h"
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <climits>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;
using K = sf::Keyboard;

namespace {

SaveBlock usedRecord(int32_t level, uint8_t fill = 0x3C)
{
  SaveBlock r;
  std::memset(&r, fill, sizeof r);
  r.inUse = 1;
  r.mapId = Cave2_1;
  r.x = 5.5f;
  r.y = 6.5f;
  r.facing = FacingRight;
  r.difficulty = Easy;
  r.level = level;
  r.dropCursor = 7;
  r.hp = 250;
  r.hpMax = 480;
  r.mpMax[0] = 350;
  r.playSeconds = 3723;
  r.memberPresent[0] = 1;
  r.memberPresent[1] = 0;
  return r;
}

void writeRecord(int32_t fileNumber, const SaveBlock& r)
{
  writeFileBytes("Save/file" + std::to_string(fileNumber) + ".sav", &r, sizeof r);
}

void writeOptions(int32_t lastPage, int32_t lastSlot)
{
  Options o = {6, 6, 0, 1, 2, 0x55AA, lastPage, lastSlot};
  writeFileBytes("Save/option.sav", &o, sizeof o);
}

Options optionsOnDisk()
{
  Options o = {};
  std::vector<char> bytes = readFileBytes("Save/option.sav");
  if (bytes.size() == sizeof o) std::memcpy(&o, bytes.data(), sizeof o);
  return o;
}

bool played(const char* cue)
{
  return std::find(soundLog.begin(), soundLog.end(), cue) != soundLog.end();
}

// Runs the real loading up to the title screen.
bool reachTitle()
{
  if (!startHeadlessGame()) return false;
  soundLogOn = true;
  runUntil([] { return gameState == Title; }, 60);
  return gameState == Title;
}

void tap(K::Key key) { tapKeys({key}); }

void settle(int frames = 20) { runFrames(frames); }

// Tapping a key gives one frame of the key held and one released.
void pressPadButton(int button)
{
  scriptedDevices.padConnected = true;
  scriptedDevices.padButtons.reset();
  scriptedDevices.padButtons.set(button);
  runFrames(1);
  scriptedDevices.padButtons.reset();
  runFrames(1);
}

} // namespace

TEST(TitleScreen, ConfirmOpensTheFileSelectAndCancelLeavesIt)
{
  TempGameDir dir;
  writeOptions(1, 2);
  ASSERT_TRUE(reachTitle());
  EXPECT_EQ(titleMode, PressStart);
  EXPECT_EQ(titlePage, 1);
  EXPECT_EQ(titleSlotCursor, 2);
  for (const WindowPanel& p : slotPanels) EXPECT_EQ(p.state, PanelHidden);

  tap(K::X);
  EXPECT_EQ(titleMode, PressStart);   // only confirm leaves the title picture

  tap(K::Enter);
  EXPECT_EQ(titleMode, StartSelect);
  EXPECT_EQ(titleFocus, FocusSlots);
  EXPECT_TRUE(slotPanels[2].selected);
  EXPECT_FALSE(slotPanels[0].selected);
  EXPECT_EQ(leftButtonPanel.state, PanelSlidingIn);
  settle();
  EXPECT_EQ(slotPanels[0].state, PanelShown);
  EXPECT_EQ(slotPanels[0].x, 150);
  EXPECT_EQ(slotPanels[2].x, 310);
  EXPECT_EQ(leftButtonPanel.y, 24);
  EXPECT_EQ(rightButtonPanel.x, 360);

  tap(K::Escape);
  EXPECT_EQ(titleMode, PressStart);
  EXPECT_TRUE(played("ミス"));
  settle();
  for (const WindowPanel& p : slotPanels) EXPECT_EQ(p.state, PanelHidden);
  EXPECT_EQ(leftButtonPanel.state, PanelHidden);
  EXPECT_EQ(rightButtonPanel.state, PanelHidden);
  shutdownGame();
}

TEST(TitleScreen, HeldRightTurnsOnePageEveryFifteenFramesAndStopsAtTheLast)
{
  TempGameDir dir;
  writeRecord(4, usedRecord(17));   // page 1, slot 0
  ASSERT_TRUE(reachTitle());
  tap(K::Enter);
  settle();
  EXPECT_EQ(titlePage, 0);
  EXPECT_EQ(slotHeaders[0].inUse, 0);

  soundLog.clear();
  tap(K::Left);                      // nothing lies left of page 0
  EXPECT_FALSE(played("操作"));
  EXPECT_EQ(slotPanels[0].state, PanelShown);

  holdKeys({K::Right});
  EXPECT_EQ(runUntil([] { return titlePage == 1; }, 100), 8);   // the midpoint of the first blink
  EXPECT_EQ(slotHeaders[0].inUse, 1);
  EXPECT_EQ(slotHeaders[0].level, 17);
  EXPECT_EQ(runUntil([] { return titlePage == 2; }, 100), 15);
  runFrames(60);
  EXPECT_EQ(titlePage, 2);
  EXPECT_EQ(slotPanels[0].state, PanelShown);
  EXPECT_EQ(slotPanels[0].alpha, 252);
  holdKeys({});
  runFrames(2);

  // During a blink nothing else is read.
  holdKeys({K::Left});
  runFrames(2);
  holdKeys({K::Down});
  runFrames(1);
  EXPECT_EQ(titleSlotCursor, 0);
  holdKeys({});
  runFrames(20);
  EXPECT_EQ(titlePage, 1);
  shutdownGame();
}

TEST(TitleScreen, ShortSaveFileIsAnEmptySlotAndStartsANewGame)
{
  TempGameDir dir;
  writeRecord(4, usedRecord(30));               // page 1, slot 0: a whole game
  std::vector<char> shortFile(100, 0x01);        // page 0, slot 0: cut off after 100 bytes
  writeFileBytes("Save/file1.sav", shortFile.data(), shortFile.size());
  writeOptions(1, 0);
  ASSERT_TRUE(reachTitle());
  tap(K::Enter);
  settle();
  ASSERT_EQ(slotHeaders[0].inUse, 1);
  holdKeys({K::Left});
  runUntil([] { return titlePage == 0; }, 30);
  holdKeys({});
  settle();
  EXPECT_EQ(slotHeaders[0].inUse, 0);

  tap(K::Enter);
  EXPECT_EQ(gameStartFade, 0);
  runUntil([] { return gameState != Title; }, 40);
  EXPECT_EQ(gameState, Field);
  EXPECT_EQ(currentSaveFile, 0);
  EXPECT_EQ(saveBlock.level, 1);
  EXPECT_EQ(saveBlock.hp, 400);
  EXPECT_EQ(lastSaveCopy.inUse, 0);
  EXPECT_EQ(readFileBytes("Save/file1.sav"), shortFile);   // the file is left for the player to overwrite
  shutdownGame();
}

TEST(TitleScreen, StartFadeRunsTwentyFramesThenTheGameStarts)
{
  TempGameDir dir;
  writeOptions(2, 1);
  SaveBlock saved = usedRecord(9);
  saved.hp = 0;
  writeRecord(8, saved);              // page 2, slot 1
  ASSERT_TRUE(reachTitle());
  holdKeys({K::Enter});
  runFrames(1);
  holdKeys({});
  runFrames(1);
  tap(K::Enter);                      // confirm while the panels still slide in
  EXPECT_EQ(gameStartFade, 0);
  EXPECT_EQ(slotPanels[2].state, PanelSlidingIn);
  int frames = runUntil([] { return gameState != Title; }, 40);
  EXPECT_EQ(frames, 19);              // the first of the twenty fade frames ran inside the tap
  EXPECT_EQ(gameState, Field);
  EXPECT_EQ(gameStartFade == 1 || gameStartFade == -1, true);
  EXPECT_EQ(currentSaveFile, 7);
  EXPECT_EQ(saveBlock.level, 9);
  EXPECT_EQ(saveBlock.hp, 50);
  EXPECT_EQ(lastSaveCopy.hp, 50);
  EXPECT_EQ(currentMapId, Cave2_1);
  Options o = optionsOnDisk();
  EXPECT_EQ(o.lastPage, 2);
  EXPECT_EQ(o.lastSlot, 1);
  EXPECT_EQ(o.spare, 0x55AA);
  shutdownGame();
}

// Walks from the slots to DeleteSelect: up to the left button, right, confirm.
static void openDeleteSelect()
{
  tap(K::Enter);
  settle();
  tap(K::Up);
  ASSERT_EQ(titleFocus, FocusLeftButton);
  ASSERT_TRUE(leftButtonPanel.selected);
  tap(K::Right);
  ASSERT_EQ(titleFocus, FocusRightButton);
  tap(K::Enter);
  ASSERT_EQ(titleMode, DeleteSelect);
  settle();
  ASSERT_EQ(leftButtonPanel.state, PanelHidden);
}

TEST(TitleScreen, DeletingSlotTwoOfPageOneClearsOnlyTheFirstByteOfFileSix)
{
  TempGameDir dir;
  writeOptions(1, 0);
  for (int n = 4; n <= 6; n++) writeRecord(n, usedRecord(10 + n, static_cast<uint8_t>(0x40 + n)));
  std::vector<char> file4 = readFileBytes("Save/file4.sav");
  std::vector<char> file6 = readFileBytes("Save/file6.sav");
  ASSERT_TRUE(reachTitle());
  openDeleteSelect();

  tap(K::Escape);                     // cancel does nothing while choosing a slot to delete
  EXPECT_EQ(titleMode, DeleteSelect);
  tap(K::Left);                       // no left button to go to here
  EXPECT_EQ(titleFocus, FocusRightButton);
  tap(K::Down);
  EXPECT_EQ(titleFocus, FocusSlots);
  EXPECT_TRUE(slotPanels[0].selected);
  tap(K::Down);
  tap(K::Down);
  tap(K::Down);                       // stays on the last slot
  EXPECT_EQ(titleSlotCursor, 2);
  EXPECT_TRUE(slotPanels[2].selected);
  EXPECT_FALSE(slotPanels[1].selected);

  // First ask and take it back.
  tap(K::Enter);
  EXPECT_EQ(titleMode, DeleteConfirm);
  EXPECT_TRUE(rightButtonPanel.selected);
  EXPECT_FALSE(slotPanels[2].selected);
  tap(K::Escape);
  EXPECT_EQ(titleMode, DeleteConfirm);
  tap(K::Enter);
  EXPECT_EQ(titleMode, DeleteSelect);
  EXPECT_TRUE(slotPanels[2].selected);
  EXPECT_FALSE(rightButtonPanel.selected);
  EXPECT_EQ(readFileBytes("Save/file6.sav"), file6);
  settle();

  soundLog.clear();
  tap(K::Enter);
  EXPECT_EQ(titleMode, DeleteConfirm);
  tap(K::Left);
  EXPECT_TRUE(leftButtonPanel.selected);
  EXPECT_FALSE(rightButtonPanel.selected);
  tap(K::Enter);
  EXPECT_EQ(titleMode, DeleteSelect);
  EXPECT_TRUE(played("消滅"));
  EXPECT_EQ(slotHeaders[2].inUse, 0);
  EXPECT_TRUE(slotPanels[2].selected);
  EXPECT_FALSE(leftButtonPanel.selected);

  std::vector<char> after = readFileBytes("Save/file6.sav");
  ASSERT_EQ(after.size(), 3000u);
  EXPECT_EQ(after[0], 0);
  EXPECT_TRUE(std::equal(after.begin() + 1, after.end(), file6.begin() + 1));
  EXPECT_EQ(readFileBytes("Save/file4.sav"), file4);

  // An empty slot cannot be deleted again.
  settle();
  tap(K::Enter);
  EXPECT_EQ(titleMode, DeleteSelect);

  // Back to the game start by the right button.
  tap(K::Up);
  tap(K::Up);
  tap(K::Up);
  EXPECT_EQ(titleFocus, FocusRightButton);
  tap(K::Enter);
  EXPECT_EQ(titleMode, StartSelect);
  EXPECT_EQ(leftButtonPanel.state, PanelSlidingIn);
  shutdownGame();
}

TEST(TitleScreen, AFailedDeleteIsNotShownAsDone)
{
  TempGameDir dir;
  writeOptions(0, 0);
  writeRecord(1, usedRecord(12));
  std::vector<char> file1 = readFileBytes("Save/file1.sav");
  fs::create_directory(temporaryFileName("Save/file1.sav"));
  ASSERT_TRUE(reachTitle());
  openDeleteSelect();
  tap(K::Down);
  tap(K::Enter);
  ASSERT_EQ(titleMode, DeleteConfirm);
  tap(K::Left);
  soundLog.clear();
  testing::internal::CaptureStderr();
  tap(K::Enter);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(titleMode, DeleteSelect);
  EXPECT_TRUE(played("ミス"));
  EXPECT_FALSE(played("消滅"));
  EXPECT_NE(err.find("Save/file1.sav"), std::string::npos);
  EXPECT_EQ(slotHeaders[0].inUse, 1);
  EXPECT_EQ(readFileBytes("Save/file1.sav"), file1);
  shutdownGame();
}

TEST(OptionScreenTest, RowsChangeVolumesAndButtonsAndWriteTheFile)
{
  TempGameDir dir;
  writeOptions(0, 0);
  ASSERT_TRUE(reachTitle());
  tap(K::Enter);
  settle();
  tap(K::Up);
  tap(K::Enter);
  ASSERT_EQ(titleMode, OptionScreen);
  EXPECT_EQ(titleFocus, FocusLeftButton);
  EXPECT_TRUE(leftButtonPanel.selected);
  EXPECT_EQ(slotPanels[0].state, PanelSlidingOut);
  EXPECT_EQ(rightButtonPanel.state, PanelSlidingOut);
  EXPECT_EQ(optionRowPanels[4].state, PanelSlidingIn);
  settle();
  EXPECT_EQ(optionRowPanels[0].x, 130);
  EXPECT_EQ(optionRowPanels[4].x, 250);
  EXPECT_EQ(slotPanels[0].state, PanelHidden);

  tap(K::Escape);                     // cancel has no use here
  EXPECT_EQ(titleMode, OptionScreen);

  tap(K::Down);
  EXPECT_EQ(titleFocus, FocusOptionRows);
  EXPECT_EQ(optionRowCursor, 0);
  EXPECT_FALSE(leftButtonPanel.selected);
  const int32_t heightsAt0[5] = {80, 44, 44, 44, 44};
  const int32_t ysAt0[5] = {120, 220, 280, 340, 400};
  for (int r = 0; r < 5; r++) {
    EXPECT_EQ(optionRowPanels[r].height, heightsAt0[r]) << r;
    EXPECT_EQ(optionRowPanels[r].y, ysAt0[r]) << r;
  }

  tap(K::Right);
  EXPECT_EQ(options.bgmLevel, 7);
  EXPECT_EQ(optionsOnDisk().bgmLevel, 7);
  options.bgmLevel = 10;
  soundLog.clear();
  tap(K::Right);                      // at the top the level stays, silently
  EXPECT_EQ(options.bgmLevel, 10);
  EXPECT_FALSE(played("操作"));

  tap(K::Down);
  EXPECT_EQ(optionRowCursor, 1);
  EXPECT_EQ(optionRowPanels[0].height, 44);
  EXPECT_EQ(optionRowPanels[1].y, 180);
  EXPECT_EQ(optionRowPanels[1].height, 80);
  tap(K::Left);
  tap(K::Left);
  EXPECT_EQ(options.seLevel, 4);
  EXPECT_EQ(optionsOnDisk().seLevel, 4);

  tap(K::Down);
  ASSERT_EQ(optionRowCursor, 2);
  tap(K::Enter);                      // the keyboard's confirm assigns nothing
  EXPECT_EQ(options.confirmButton, 0);
  EXPECT_EQ(titleMode, OptionScreen);
  pressPadButton(0);                  // the confirm button itself, pressed on its row
  EXPECT_EQ(options.confirmButton, 0);
  EXPECT_EQ(titleMode, OptionScreen);
  pressPadButton(2);                  // the menu's button: the two swap
  EXPECT_EQ(options.confirmButton, 2);
  EXPECT_EQ(options.menuButton, 0);
  EXPECT_EQ(options.cancelButton, 1);
  Options disk = optionsOnDisk();
  EXPECT_EQ(disk.confirmButton, 2);
  EXPECT_EQ(disk.menuButton, 0);
  EXPECT_EQ(disk.spare, 0x55AA);

  tap(K::Down);
  tap(K::Down);
  tap(K::Down);
  EXPECT_EQ(optionRowCursor, 4);
  for (int r = 0; r < 5; r++) {
    tap(K::Up);
  }
  EXPECT_EQ(titleFocus, FocusLeftButton);
  EXPECT_TRUE(leftButtonPanel.selected);
  tap(K::Down);
  EXPECT_EQ(optionRowCursor, 0);      // from the button always the first row
  tap(K::Up);

  tap(K::Enter);
  EXPECT_EQ(titleMode, StartSelect);
  EXPECT_EQ(titleFocus, FocusLeftButton);
  EXPECT_TRUE(leftButtonPanel.selected);
  for (const WindowPanel& p : slotPanels) EXPECT_FALSE(p.selected);
  EXPECT_EQ(optionRowPanels[0].state, PanelSlidingOut);
  EXPECT_EQ(leftButtonPanel.state, PanelShown);
  shutdownGame();
}

TEST(TitleScreen, ReturnFadeLocksTheScreenForTwentyFrames)
{
  TempGameDir dir;
  ASSERT_TRUE(reachTitle());
  titleReturnFade = 0;
  screenFadeCounter = 0;
  options.lastPage = 2;
  options.lastSlot = 1;
  enterTitleScreen();
  holdKeys({K::Enter});
  runFrames(1);
  EXPECT_EQ(screenFadeCounter, 1);
  EXPECT_EQ(screenFadeAlpha, 255 - 255 / 20);
  runFrames(18);
  EXPECT_EQ(titleMode, PressStart);
  EXPECT_EQ(screenFadeCounter, 19);
  runFrames(1);
  EXPECT_EQ(screenFadeCounter, -1);
  EXPECT_EQ(titleReturnFade, -1);
  EXPECT_EQ(screenFadeAlpha, 0);
  EXPECT_EQ(titleMode, PressStart);
  holdKeys({});
  runFrames(1);
  tap(K::Enter);
  EXPECT_EQ(titleMode, StartSelect);
  EXPECT_EQ(titlePage, 2);
  EXPECT_TRUE(slotPanels[1].selected);
  shutdownGame();
}

namespace {

// Pixels of the screen inside the rectangle that differ from the opaque pixels of the expected
// picture (translucent ones mix with whatever lies below and are not compared).
int differingPixels(const sf::Image& shot, const sf::Image& expected, int ex, int ey, int x, int y,
                    int w, int h)
{
  int n = 0;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      sf::Color a = shot.getPixel(x + i, y + j);
      sf::Color b = expected.getPixel(ex + i, ey + j);
      if (b.a != 255) continue;
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6) n++;
    }
  return n;
}

int brightPixels(const sf::Image& shot, int x, int y, int w, int h)
{
  int n = 0;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      sf::Color c = shot.getPixel(x + i, y + j);
      if (c.r > 230 && c.g > 230 && c.b > 230) n++;
    }
  return n;
}

// Pixels within a small distance of a text colour: the fully covered inside of glyph strokes.
int pixelsOfColour(const sf::Image& shot, sf::Color colour, int x, int y, int w, int h)
{
  int n = 0;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      sf::Color c = shot.getPixel(x + i, y + j);
      if (std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) <= 12) n++;
    }
  return n;
}

} // namespace

TEST(TitleScreenPicture, TitlePictureThenPanelsWithTheirTexts)
{
  TempGameDir dir;
  writeRecord(2, usedRecord(25));     // page 0, slot 1
  ASSERT_TRUE(reachTitle());
  runFrames(2);
  sf::Image shot = screenImage();
  const sf::Image pressStart = shot;
  sf::Image title = textureMap["bg_title"].copyToImage();
  ASSERT_GE(title.getSize().x, 640u);
  // The waiting title is the picture and, in a band at its foot, the hint to press confirm.
  const sf::Color promptRim(26, 36, 86);
  EXPECT_EQ(differingPixels(shot, title, 0, 0, 0, 0, 640, 440), 0);
  EXPECT_GT(differingPixels(shot, title, 100, 440, 100, 440, 440, 40), 1000);
  EXPECT_GT(pixelsOfColour(shot, promptRim, 100, 440, 440, 40), 300);
  EXPECT_GT(brightPixels(shot, 100, 440, 440, 40), brightPixels(title, 100, 440, 440, 40) + 200);

  tap(K::Enter);
  settle();
  shot = screenImage();
  sf::Image skin = textureMap["window"].copyToImage();
  ASSERT_EQ(skin.getSize().x, 640u);

  // The slot panels stand where the table puts them: their left edge is the skin's left edge.
  for (const WindowPanel& p : slotPanels)
    EXPECT_EQ(differingPixels(shot, skin, 0, 10, p.x, p.y + 10, 4, 60), 0) << p.y;

  // Inside each panel its texts: the empty slots show "ファイル", the number and "はじめから",
  // the used one its whole summary in the text colour.
  const sf::Color text = uiColours[ColourText];
  const sf::Color label = uiColours[ColourLabel];
  int texts[3], labels[3], before[3];
  for (int s = 0; s < 3; s++) {
    const WindowPanel& p = slotPanels[s];
    texts[s] = pixelsOfColour(shot, text, p.x + 4, p.y + 4, 292, 92);
    labels[s] = pixelsOfColour(shot, label, p.x + 4, p.y + 4, 292, 32);
    before[s] = pixelsOfColour(pressStart, text, p.x + 4, p.y + 4, 292, 92);
    EXPECT_GT(labels[s], 20) << s;
    EXPECT_GT(texts[s], 40 + before[s]) << s;
  }
  EXPECT_GT(texts[1], texts[0] + 40);
  EXPECT_GT(texts[1], texts[2] + 40);

  // The selected panel has its frame; the others have none.
  sf::Color frame = shot.getPixel(slotPanels[0].x - 3, slotPanels[0].y + 50);
  sf::Color noFrame = shot.getPixel(slotPanels[1].x - 3, slotPanels[1].y + 50);
  EXPECT_GT(frame.r, frame.b + 40);
  EXPECT_NE(frame, noFrame);

  // The hint belongs to the waiting title only: under the file select the band beside the
  // heading and the last slot shows the dimmed picture alone.
  EXPECT_LT(pixelsOfColour(shot, promptRim, 180, 458, 125, 18), 5);
  EXPECT_GT(pixelsOfColour(pressStart, promptRim, 180, 458, 125, 18), 40);

  // The white heading "ゲーム開始" over the dimmed picture, which has no white of its own.
  EXPECT_GT(brightPixels(shot, 25, 420, 160, 40), 60);
  EXPECT_EQ(brightPixels(shot, 200, 0, 400, 20), 0);

  // Both button captions are drawn on their buttons.
  for (const WindowPanel* p : {&leftButtonPanel, &rightButtonPanel})
    EXPECT_GT(pixelsOfColour(shot, text, p->x + 4, p->y + 4, 232, 42), 40) << p->x;

  // The page arrows show only the ways that can be taken: right on page 0, both on page 1,
  // left on page 2.
  auto turnTo = [](int page) {
    holdKeys({K::Right});
    runUntil([page] { return titlePage == page; }, 40);
    holdKeys({});
    runUntil([] { return slotPanels[0].state == PanelShown; }, 40);
    return screenImage();
  };
  sf::Image page1 = turnTo(1);
  sf::Image page2 = turnTo(2);
  EXPECT_GT(differingPixels(page1, shot, 150, 270, 150, 270, 40, 40), 100);
  EXPECT_EQ(differingPixels(page1, shot, 570, 270, 570, 270, 40, 40), 0);
  EXPECT_EQ(differingPixels(page2, page1, 150, 270, 150, 270, 40, 40), 0);
  EXPECT_GT(differingPixels(page2, page1, 570, 270, 570, 270, 40, 40), 100);
  shutdownGame();
}

// The file-select summary of a damaged record shows the numbers a continue of it plays with, so
// a flipped byte neither spills digits over the panel nor promises a game that is not there.
TEST(TitleScreenPicture, ADamagedRecordIsSummarisedWithTheNumbersAContinueGives)
{
  TempGameDir dir;
  ASSERT_TRUE(reachTitle());
  WindowPanel panel = {};
  panel.x = 150;
  panel.y = 100;
  panel.width = 300;
  panel.height = 100;
  panel.alpha = 255;
  panel.state = PanelShown;
  auto summary = [&panel](const SaveBlock& r) {
    currentTarget->clear(sf::Color::Black);
    drawSaveSlotSummary(panel, r, 0, "");
    renderTargets[Screen]->display();
    return screenImage();
  };
  SaveBlock damaged = usedRecord(1000);
  damaged.hpMax = INT32_MAX;
  damaged.mpMax[0] = -7;
  damaged.playSeconds = -5;
  damaged.difficulty = 3;
  SaveBlock inRange = usedRecord(50);
  inRange.hpMax = 1000;
  inRange.mpMax[0] = 300;
  inRange.playSeconds = 0;
  inRange.difficulty = Normal;
  sf::Image shown = summary(inRange);
  // Text and panel are blended; the two summaries are drawn alike within a driver's rounding.
  EXPECT_TRUE(drawnAlike(summary(damaged), shown));
  SaveBlock another = inRange;
  another.hpMax = 400;
  another.level = 3;
  EXPECT_FALSE(drawnAlike(summary(another), shown));
  shutdownGame();
}

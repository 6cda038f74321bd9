#include "field/fieldscene.h"
#include "support/pictures.h"
#include "screens/options.h"
#include "screens/menu.h"
#include "screens/title.h"
#include "assets/assets.h"
#include "content/names.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using K = sf::Keyboard;

namespace {

// Pixels within a small distance of a colour: the fully covered inside of glyph strokes.
int pixelsOfColour(const sf::Image& shot, sf::Color colour, int x, int y, int w, int h)
{
  // The rectangle has to lie inside the image, as getPixel does not check its coordinates.
  int n = 0;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      sf::Color c = shot.getPixel(x + i, y + j);
      // The three differences are added, so 4 in each channel still matches and 5, 4, 4 does not.
      // Blended stroke edges mostly fall outside this.
      if (std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) <= 12) n++;
    }
  return n;
}

// Text pixels of a colour inside a page panel, at an offset from its text origin.
int panelTextPixels(const sf::Image& shot, const WindowPanel& p, int role, int dx, int dy, int w, int h)
{
  // The text origin is 8 pixels inside the panel: for a panel at x 40, a dx of 258 starts the
  // search at 306.
  return pixelsOfColour(shot, uiColours[role], p.x + 8 + dx, p.y + 8 + dy, w, h);
}

// Searches everything logged since the last clear, so the log must be emptied before the key whose
// sound is in question.
bool played(const char* cue)
{
  return std::find(soundLog.begin(), soundLog.end(), cue) != soundLog.end();
}

class MenuTest : public TownTest {
protected:
  // The frames of a step run undrawn but its last, so that the screen after every step is the
  // one a player sees, and the panels' slides cost next to nothing in between.
  void runStep(int frames)
  {
    // Needs at least one frame; with exactly one, nothing runs undrawn and that single frame is
    // drawn.
    drawFrames(false);
    runFrames(frames - 1);
    drawFrames(true);
    runFrames(1);
  }
  // The menu key on the field, then enough frames for every panel to come to rest. The opening
  // frames are drawn: the field they show becomes the menu's backdrop.
  void openAndSettle()
  {
    tapKeys({K::C});
    ASSERT_EQ(gameState, Menu);
    runStep(20);
    soundLog.clear();
  }
  // One tap of a key, then the new page's panels come to rest.
  void press(K::Key key, int settle = 20)
  {
    // The key is down for one frame and then up for at least one, even with settle 0, so two
    // presses of the same key stay separate.
    holdKeys({key});
    drawFrames(false);
    runFrames(1);
    holdKeys({});
    runStep(1 + settle);
  }
  // Goes down only and relies on the tabs wrapping round to reach one higher up. The menu must be
  // open and reading keys, because the loop ends only when menuTab arrives at the wanted tab.
  void goToTab(int32_t tab)
  {
    while (menuTab != tab) press(K::Down, 0);
    runStep(20);
    soundLog.clear();
  }
};

} // namespace

TEST_F(MenuTest, TheMenuKeyOpensTheMenuOverAStillPictureOfTheField)
{
  runFrames(2);
  // Read before the key goes down: the opening frame still counts as play time and the 40 after it
  // do not, which gives the + 1 in the check below.
  int32_t seconds = saveBlock.playSeconds, frames = saveBlock.playFrames;
  // Held for a single frame, not tapped, because the checks below want the panels at their
  // starting places, before any slide.
  holdKeys({K::C});
  runFrames(1);
  EXPECT_EQ(gameState, Menu);
  EXPECT_EQ(menuTab, TabStatus);
  EXPECT_EQ(menuCursor, 0);
  EXPECT_TRUE(menuTabPanels[TabStatus].selected);
  EXPECT_FALSE(menuTabPanels[TabParty].selected);
  // Page panels are told apart by index: 0 and 3 belong to Status, 1 and 2 to Party, 4 to 7 to
  // Difficulty, 8 to quitting and 10 to 13 to saving.
  EXPECT_EQ(menuPagePanels[0].state, PanelSlidingIn);
  EXPECT_EQ(menuPagePanels[3].state, PanelSlidingIn);
  EXPECT_EQ(menuPagePanels[1].state, PanelHidden);
  // From -200 to a resting place at 440 is 640 pixels, or 16 frames at 40 pixels a frame, which is
  // why the helpers' 20 frames are enough.
  EXPECT_EQ(menuTabPanels[0].x, -200);
  EXPECT_EQ(menuInfoPanel.y, -110);
  EXPECT_EQ(spriteBank[SpriteIconHp].getTextureRect(), sf::IntRect(0, 0, 50, 50));
  // The field of the opening frame was drawn into the backdrop.
  sf::Image backdrop = renderTargets[MenuBackdrop]->getTexture().copyToImage();
  // A 640 by 480 picture has 307200 pixels, so about a third must be something other than black.
  EXPECT_GT(pixelsOtherThan(backdrop, sf::Color::Black), 100000);

  holdKeys({});
  runFrames(40);
  EXPECT_EQ(gameState, Menu);
  EXPECT_EQ(menuTabPanels[4].x, 440);
  EXPECT_EQ(menuInfoPanel.y, 330);
  EXPECT_EQ(menuPagePanels[0].x, 40);
  EXPECT_EQ(menuPagePanels[0].state, PanelShown);
  // Play time stands still while the menu is open.
  EXPECT_EQ(saveBlock.playSeconds * 60 + saveBlock.playFrames, seconds * 60 + frames + 1);

  // Where no panel lies, the screen is the backdrop under the grey veil.
  sf::Image shot = screenImage();
  // Four spots lie near the corners; the fifth, at x 410, lies just left of the tab column at 440.
  for (sf::Vector2u spot : {sf::Vector2u(10, 10), sf::Vector2u(620, 20), sf::Vector2u(20, 460),
                            sf::Vector2u(620, 460), sf::Vector2u(410, 200)}) {
    sf::Color b = backdrop.getPixel(spot.x, spot.y);
    sf::Color s = shot.getPixel(spot.x, spot.y);
    // Grey 150 laid over the backdrop with alpha 190, leaving it a weight of 255 - 190 = 65. A
    // channel of 100 becomes (6500 + 28500) / 255 = 137.
    auto veiled = [](int v) { return (v * 65 + 150 * 190) / 255; };
    EXPECT_NEAR(s.r, veiled(b.r), 3) << spot.x << "," << spot.y;
    EXPECT_NEAR(s.g, veiled(b.g), 3) << spot.x << "," << spot.y;
    EXPECT_NEAR(s.b, veiled(b.b), 3) << spot.x << "," << spot.y;
  }
}

TEST_F(MenuTest, TabsWrapAroundAndEachTabSlidesItsPageIn)
{
  openAndSettle();
  // No settling here, so that the old page is caught sliding out and the new one sliding in.
  press(K::Up, 0);
  EXPECT_EQ(menuTab, TabSave);
  EXPECT_EQ(countSounds("操作"), 1);
  EXPECT_TRUE(menuTabPanels[TabSave].selected);
  EXPECT_FALSE(menuTabPanels[TabStatus].selected);
  EXPECT_EQ(menuPagePanels[0].state, PanelSlidingOut);
  EXPECT_EQ(menuPagePanels[12].state, PanelSlidingIn);
  press(K::Down, 0);
  EXPECT_EQ(menuTab, TabStatus);
  // The Status page had just begun to slide in again: it leaves from far left, across the screen.
  press(K::Down, 30);
  EXPECT_EQ(menuTab, TabParty);
  EXPECT_EQ(menuPagePanels[1].state, PanelShown);
  EXPECT_EQ(menuPagePanels[2].y, 192);
  EXPECT_EQ(menuPagePanels[0].state, PanelHidden);
  EXPECT_EQ(menuPagePanels[3].state, PanelHidden);
  EXPECT_EQ(menuPagePanels[12].state, PanelHidden);

  // Up or down from inside a page changes the tab and puts the cursor back on the tabs.
  goToTab(TabQuitToTitle);
  press(K::Left);
  EXPECT_EQ(menuCursor, 1);
  EXPECT_TRUE(menuPagePanels[8].selected);
  EXPECT_FALSE(menuTabPanels[TabQuitToTitle].selected);
  press(K::Down);
  EXPECT_EQ(menuTab, TabSave);
  EXPECT_EQ(menuCursor, 0);
  EXPECT_TRUE(menuTabPanels[TabSave].selected);
  EXPECT_EQ(menuPagePanels[8].state, PanelHidden);
  EXPECT_EQ(menuPagePanels[10].state, PanelShown);
  EXPECT_EQ(gameState, Menu);
}

TEST_F(MenuTest, ConfirmOnAChoiceChangesTheDifficultyAtOnce)
{
  openAndSettle();
  goToTab(TabDifficulty);
  ASSERT_EQ(saveBlock.difficulty, Normal);
  press(K::Enter);
  EXPECT_EQ(saveBlock.difficulty, Normal) << "confirm on the tab column does nothing";
  EXPECT_FALSE(played("決定"));

  // Left leads from the tabs into the page. Cursor 0 is the tab column, and cursors 1 to 3 are the
  // choices in panels 4 to 6, from Easy to Hard.
  press(K::Left);
  EXPECT_EQ(menuCursor, 1);
  EXPECT_TRUE(menuPagePanels[4].selected);
  EXPECT_FALSE(menuTabPanels[TabDifficulty].selected);
  press(K::Enter);
  EXPECT_EQ(saveBlock.difficulty, Easy);
  EXPECT_TRUE(played("決定"));
  press(K::Left);
  press(K::Left);
  EXPECT_EQ(menuCursor, 3);
  EXPECT_TRUE(menuPagePanels[6].selected);
  EXPECT_FALSE(menuPagePanels[4].selected);
  // Emptied so that the refused step past the last choice can be shown to make no sound.
  soundLog.clear();
  press(K::Left);
  EXPECT_EQ(menuCursor, 3) << "Hard is the last choice";
  EXPECT_TRUE(soundLog.empty());
  press(K::Enter);
  EXPECT_EQ(saveBlock.difficulty, Hard);
  EXPECT_EQ(menuCursor, 3);

  // The description of the current choice is marked; another choice's is not.
  sf::Image shot = screenImage();
  EXPECT_GT(panelTextPixels(shot, menuPagePanels[7], ColourEmphasis, 90, 0, 150, 26), 10);
  // Moves only the cursor. The record stays on Hard, so the description now shown belongs to a
  // choice that is not the current one.
  press(K::Right);
  EXPECT_EQ(menuCursor, 2);
  shot = screenImage();
  EXPECT_EQ(panelTextPixels(shot, menuPagePanels[7], ColourEmphasis, 90, 0, 150, 26), 0);
  press(K::Right);
  press(K::Right);
  EXPECT_EQ(menuCursor, 0);
  EXPECT_TRUE(menuTabPanels[TabDifficulty].selected);
  EXPECT_FALSE(menuPagePanels[4].selected);
}

TEST_F(MenuTest, ABossFightLocksTheDifficultyAndSavePages)
{
  bossFightActive = 1;
  // File numbers count from 0 here and from 1 on disk, so 2 stands for file3.sav.
  currentSaveFile = 2;
  openAndSettle();
  EXPECT_FALSE(menuTabPanels[TabDifficulty].enabled);
  EXPECT_FALSE(menuTabPanels[TabSave].enabled);
  EXPECT_TRUE(menuTabPanels[TabQuitToTitle].enabled);
  goToTab(TabDifficulty);
  for (int i = 4; i <= 7; i++) EXPECT_EQ(menuPagePanels[i].state, PanelHidden) << i;
  // A locked tab has no page to enter, so the cursor stays at 0 and confirm has nothing to act on.
  press(K::Left);
  press(K::Enter);
  EXPECT_EQ(menuCursor, 0);
  EXPECT_EQ(saveBlock.difficulty, Normal);
  // The caption is grey, and only the tab column and the information box are on screen.
  sf::Image shot = screenImage();
  const WindowPanel& tab = menuTabPanels[TabDifficulty];
  EXPECT_GT(pixelsOfColour(shot, uiColours[ColourDisabled], tab.x + 8, tab.y + 8, 144, 26), 10);
  EXPECT_EQ(pixelsOfColour(shot, uiColours[ColourText], tab.x + 8, tab.y + 8, 144, 26), 0);
  EXPECT_EQ(pixelsOfColour(shot, uiColours[ColourText], 40, 32, 380, 400), 0);

  goToTab(TabSave);
  for (int i = 10; i <= 13; i++) EXPECT_EQ(menuPagePanels[i].state, PanelHidden) << i;
  press(K::Left);
  press(K::Enter);
  EXPECT_EQ(menuCursor, 0);
  EXPECT_TRUE(soundLog.empty());
  EXPECT_FALSE(fs::exists("Save/file3.sav"));
}

TEST_F(MenuTest, SaveWritesTheWholeRecordWithTheIceFlagOnlyInTheFile)
{
  currentSaveFile = 4;
  // The position is set before the menu opens, and the written record is compared with these
  // values at the end.
  heroActor.x = 12.5f;
  heroActor.y = 9.25f;
  heroActor.facing = FacingLeft;
  openAndSettle();
  goToTab(TabSave);
  press(K::Left);
  ASSERT_EQ(menuCursor, 1);
  ASSERT_TRUE(menuPagePanels[10].selected);

  // The first save from a map without ice, the second after water has frozen.
  for (uint8_t frozen : {0, 1}) {
    soundLog.clear();
    // Only the map's flag changes between the two saves, so the second overwrites the same file
    // with a single different field.
    mapHasFrozenTiles = frozen;
    press(K::Enter);
    std::vector<char> file = readFileBytes("Save/file5.sav");
    ASSERT_EQ(file.size(), 3000u);
    // Byte 496 is where the record keeps frozenTilesPresent; the whole-file comparison below
    // expects the same value in that field.
    EXPECT_EQ(file[496], static_cast<char>(frozen));
    EXPECT_EQ(saveBlock.frozenTilesPresent, 0);
    // The expected file is the live record with one field replaced. The live field must still be 0
    // after the save, while the file and lastSaveCopy carry the flag.
    SaveBlock expected = saveBlock;
    expected.frozenTilesPresent = frozen;
    EXPECT_EQ(std::memcmp(file.data(), &expected, 3000), 0);
    EXPECT_EQ(std::memcmp(&lastSaveCopy, &expected, 3000), 0);
    EXPECT_EQ(countSounds("セーブ"), 1);
    EXPECT_EQ(menuCursor, 1) << "the menu stays open on the button";
  }
  // The record resumes where the menu was opened.
  SaveBlock written;
  // The vector is a temporary that lives until the end of this statement, long enough for the
  // copy.
  std::memcpy(&written, readFileBytes("Save/file5.sav").data(), 3000);
  EXPECT_EQ(written.inUse, 1);
  EXPECT_EQ(written.mapId, Town);
  EXPECT_FLOAT_EQ(written.x, 12.5f);
  EXPECT_FLOAT_EQ(written.y, 9.25f);
  EXPECT_EQ(written.facing, FacingLeft);
  EXPECT_EQ(gameState, Menu);
}

TEST_F(MenuTest, AFailedSaveIsNotShownAsDone)
{
  currentSaveFile = 0;
  // A directory occupies the name of the temporary file, which therefore cannot be opened for
  // writing, and the save fails.
  fs::create_directories(temporaryFileName("Save/file1.sav"));
  SaveBlock before = lastSaveCopy;
  openAndSettle();
  goToTab(TabSave);
  press(K::Left);
  // Capturing keeps the error message for the checks below: it must name the file and take exactly
  // one line.
  testing::internal::CaptureStderr();
  press(K::Enter);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(played("ミス"));
  EXPECT_FALSE(played("セーブ"));
  // A failed save must leave the copy of the last save as it was, byte for byte.
  EXPECT_EQ(std::memcmp(&lastSaveCopy, &before, sizeof before), 0);
  EXPECT_FALSE(fs::exists("Save/file1.sav"));
  EXPECT_NE(err.find("file1.sav"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(gameState, Menu);
  // A new game not yet saved shows its last save as "from the start".
  EXPECT_EQ(lastSaveCopy.inUse, 0);
  sf::Image shot = screenImage();
  saveScreenshot("menu_save");
  EXPECT_GT(panelTextPixels(shot, menuPagePanels[12], ColourText, 60, 28, 170, 40), 20);
}

TEST_F(MenuTest, QuittingFadesToBlackForTwentyFramesThenShowsTheTitle)
{
  openAndSettle();
  goToTab(TabQuitToTitle);
  press(K::Left);
  ASSERT_EQ(menuCursor, 1);
  tapKeys({K::Enter});
  EXPECT_TRUE(played("決定"));
  EXPECT_EQ(titleReturnFade, 0);
  EXPECT_EQ(screenFadeCounter, 1);
  // One step of a twenty-frame fade is 255 / 20 = 12.75, cut to 12.
  EXPECT_EQ(screenFadeAlpha, 12);
  // Either key would have an effect in a menu that reads input: X closes it and Down changes the
  // tab.
  holdKeys({K::X, K::Down});
  runFrames(18);
  EXPECT_EQ(gameState, Menu) << "no input is read while the fade runs";
  EXPECT_EQ(menuTab, TabQuitToTitle);
  EXPECT_FALSE(menuClosing);
  EXPECT_EQ(screenFadeCounter, 19);
  holdKeys({});
  // The counter stood at 19; this twentieth frame switches to the title and sets it back to 0.
  runFrames(1);
  EXPECT_EQ(gameState, Title);
  EXPECT_EQ(titleMode, PressStart);
  EXPECT_EQ(screenFadeCounter, 0);
  EXPECT_EQ(currentBgmName, "タイトル");
  runFrames(20);
  EXPECT_EQ(screenFadeCounter, -1) << "the title fades in";
  EXPECT_EQ(titleReturnFade, -1);
}

TEST_F(MenuTest, CancelOrTheMenuKeyClosesTheWholeMenuFromAnywhere)
{
  // Every pass opens the menu afresh and closes it from inside a page, with the cursor off the
  // tabs.
  for (K::Key key : {K::X, K::C, K::Escape}) {
    openAndSettle();
    goToTab(TabQuitToTitle);
    press(K::Left);
    ASSERT_EQ(menuCursor, 1);
    soundLog.clear();
    holdKeys({key});
    runFrames(1);
    EXPECT_TRUE(menuClosing);
    EXPECT_EQ(countSounds("ミス"), 1);
    holdKeys({});
    // The lowest tab has the longest way up: (260 + 42) / 40 + 1 frames.
    runFrames(8);
    EXPECT_EQ(gameState, Menu);
    EXPECT_EQ(menuTabPanels[TabSave].state, PanelHidden);
    EXPECT_EQ(menuInfoPanel.state, PanelHidden);
    EXPECT_EQ(menuPagePanels[8].state, PanelHidden);
    // 302 / 40 is 7 in whole numbers, and one more makes the 8 frames above. By then the panels
    // checked are hidden, yet the field returns only on this next frame.
    runFrames(1);
    EXPECT_EQ(gameState, Field) << key;
    runFrames(2);
  }
}

TEST_F(MenuTest, WithoutFocusOnlyThePanelsMove)
{
  tapKeys({K::C});
  ASSERT_EQ(gameState, Menu);
  holdKeys({K::Down});
  runFrames(1);
  // Shows that Down works while the window has focus, so the same key doing nothing later is due
  // to the lost focus.
  EXPECT_EQ(menuTab, TabParty);
  holdKeys({});
  runFrames(1);
  scriptedDevices.focused = false;
  holdKeys({K::Down});
  int32_t x = menuTabPanels[0].x;
  runFrames(3);
  // Three frames at 40 pixels each; the slide is still under way, as only a few frames have passed
  // since opening.
  EXPECT_EQ(menuTabPanels[0].x, x + 120);
  EXPECT_EQ(menuTab, TabParty);
  scriptedDevices.focused = true;
}

TEST_F(MenuTest, StatusPageShowsTheLevelMaximumAndTheMagicPointsOnceLearned)
{
  struct Case { int32_t level; uint8_t magic; bool max; };
  // Level 50 is the maximum and gets the mark, level 12 does not; the magic flag changes along
  // with it.
  for (Case c : {Case{12, 0, false}, Case{50, 1, true}}) {
    saveBlock.level = c.level;
    saveBlock.exp = 3;
    saveBlock.magicLearned = c.magic;
    openAndSettle();
    sf::Image shot = screenImage();
    saveScreenshot("menu_status_level" + std::to_string(c.level));
    const WindowPanel& p = menuPagePanels[0];
    int maxMark = panelTextPixels(shot, p, ColourEmphasis, 258, 0, 80, 26);
    int mpLabel = panelTextPixels(shot, p, ColourLabel, 130, 72, 36, 26);
    int mpValue = panelTextPixels(shot, p, ColourText, 168, 72, 120, 26);
    int magicLine = panelTextPixels(shot, p, ColourText, 118, 250, 120, 26);
    if (c.max) EXPECT_GT(maxMark, 10);
    else EXPECT_EQ(maxMark, 0);
    if (c.magic) {
      EXPECT_GT(mpLabel, 5);
      EXPECT_GT(mpValue, 10);
    } else {
      EXPECT_EQ(mpLabel, 0);
      EXPECT_EQ(mpValue, 0);
    }
    EXPECT_GT(magicLine, 10) << "the barrier is listed before it is learned";
    // The story line and the information box carry their texts.
    EXPECT_GT(panelTextPixels(shot, menuPagePanels[3], ColourText, 0, 30, 100, 26), 5);
    EXPECT_GT(panelTextPixels(shot, menuInfoPanel, ColourText, 0, 60, 165, 30), 10);
    // The menu is closed again so that the next case opens it with its own record.
    tapKeys({K::X});
    runUntil([] { return gameState == Field; }, 30);
    ASSERT_EQ(gameState, Field);
  }
}

TEST_F(MenuTest, AnAbsentCompanionsPanelIsAnEmptyFrame)
{
  saveBlock.memberPresent[0] = 1;
  saveBlock.memberPresent[1] = 0;
  openAndSettle();
  goToTab(TabParty);
  // Panel 2 has to be on screen, or finding no text in it would prove nothing about the absent
  // companion.
  ASSERT_EQ(menuPagePanels[2].state, PanelShown);
  sf::Image shot = screenImage();
  const WindowPanel& a = menuPagePanels[1];
  const WindowPanel& b = menuPagePanels[2];
  EXPECT_GT(panelTextPixels(shot, a, ColourLabel, 130, 0, 200, 60), 10);
  EXPECT_GT(panelTextPixels(shot, a, ColourText, 168, 0, 170, 60), 10);
  // Searches a wide area for the empty panel, where the checks above look only at the places the
  // text should be.
  EXPECT_EQ(panelTextPixels(shot, b, ColourLabel, 0, 0, 340, 115), 0);
  EXPECT_EQ(panelTextPixels(shot, b, ColourText, 0, 0, 340, 115), 0);
}

TEST_F(MenuTest, TheSelectRingMarksTheCurrentDifficulty)
{
  saveBlock.difficulty = Hard;
  openAndSettle();
  goToTab(TabDifficulty);
  ASSERT_EQ(menuPagePanels[6].state, PanelShown);
  const WindowPanel& hard = menuPagePanels[6];
  sf::Image marked = screenImage();
  saveBlock.difficulty = Normal;
  // Drawing is still on after goToTab, so this one frame shows the changed record. The panels are
  // at rest, and a difference between the images does not come from a slide.
  runFrames(1);
  sf::Image unmarked = screenImage();
  int changed = 0;
  for (int j = 0; j < hard.height; j++)
    for (int i = 0; i < hard.width; i++)
      changed += marked.getPixel(hard.x + i, hard.y + j) != unmarked.getPixel(hard.x + i, hard.y + j);
  EXPECT_GT(changed, 50);
  saveScreenshot("menu_difficulty");
  // The ring follows the record at once, without another slide.
  const WindowPanel& normal = menuPagePanels[5];
  int moved = 0;
  for (int j = 0; j < normal.height; j++)
    for (int i = 0; i < normal.width; i++)
      moved += marked.getPixel(normal.x + i, normal.y + j) != unmarked.getPixel(normal.x + i, normal.y + j);
  EXPECT_GT(moved, 50);
}

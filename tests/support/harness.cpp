/*
 * Prepares, drives and inspects the game for tests running inside one process. A listener puts the
 * game's globals back before each case, and an environment closes the game after the last one. A
 * test usually makes a TempGameDir first, then starts the game headless, then alternates between
 * setting the scripted keys and running frames, since keys take effect only through the frames run
 * after them. The remaining helpers capture the screen, move file bytes and compare images.
 */
#include "support/harness.h"
#include "shell/shell.h"
#include "shell/input.h"
#include "assets/sound.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "assets/pack.h"
#include "common/helpers.h"
#include "events/dialogue.h"
#include "events/entities.h"
#include "events/events.h"
#include "field/actors.h"
#include "field/draw.h"
#include "field/effects.h"
#include "field/field.h"
#include "field/map.h"
#include "field/party.h"
#include "screens/draw.h"
#include "screens/ending.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/save.h"
#include "screens/title.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int drawEvery = 0;   // drawOneFrameIn's n; 0 while drawFrames alone decides

// A test that forgets to shut the game down must not leave the window and the audio objects to
// the order of static destruction at exit, where the audio library can abort.
struct ShutdownAtExit : testing::Environment {
  void TearDown() override
  {
    shutdownGame();
    releaseAudio();
  }
};
// Registered while statics are initialised, before main runs the tests. GoogleTest takes ownership
// of the object, so it must not be deleted here.
const testing::Environment* const shutdownAtExit = testing::AddGlobalTestEnvironment(new ShutdownAtExit);

// CTest runs each case in a process of its own, a whole binary runs them all in one: every case
// starts from the tables a fresh process has, whatever ran before it.
struct FreshGlobalsPerTest : testing::EmptyTestEventListener {
  // GoogleTest calls this before it builds the fixture, so fixture constructors and SetUp already
  // see the reset globals.
  void OnTestStart(const testing::TestInfo&) override { resetGameGlobals(); }
};
// Append returns nothing, so the comma expression supplies the true that lets a namespace-scope
// constant run the registration. The listener list owns the new object.
const bool freshGlobalsPerTest =
    (testing::UnitTest::GetInstance()->listeners().Append(new FreshGlobalsPerTest), true);

// The array is taken by reference, so its length is deduced and a table that changes size needs no
// edit here. Pointer entries become null. T must be assignable, which rules out a table whose
// entries are themselves arrays.
template <class T, size_t N> void resetAll(T (&table)[N])
{
  for (T& entry : table) entry = T{};
}

void resetShellGlobals()
{
  gameState = Loading;
  // The shutdown has let go of the window and every target; a test's canvas may not have.
  gameWindow = nullptr;
  font = nullptr;
  resetAll(renderTargets);
  currentTarget = nullptr;
  fpsMillis = 0;
  fpsFrames = 0;
  fpsWindow = 60;
  fps = 0;
  letterboxScale = 1;
  portraitMode = false;
  // Zero here is the state before startup, not the idle one: the story player's fieldQuiet counts
  // a fade or timer as finished only at -1. The same goes for the event labels and gameOverTimer
  // below.
  screenFadeCounter = 0;
  screenFadeAlpha = 0;
  windowFocused = false;
  tackleEffectSlot = 0;
  barrierEffectSlot = 0;
  barrierActive = false;
  gameStartFade = 0;
  titleReturnFade = 0;
  frameLimiterOn = true;
  frameNumber = 0;
  scriptedClose = false;
  framesDrawn = true;
  inputState = InputState{};
  inputScripted = false;
  scriptedDevices = ScriptedDevices();
  // A fixed seed gives every case the same starting point for random numbers, whichever cases ran
  // before it.
  randomState = 1;
}

void resetAssetGlobals()
{
  resetLoadingState();  // loadingStep, texturesLoaded, textureListCount, loadingProblems
  resetAll(spriteBank);
  textureMap.clear();
  resetAll(textureList);
  resetAll(uiColours);
  charGraphicsMap.clear();
  std::memset(tilesetOrigins, 0, sizeof tilesetOrigins);
  graphicPack = PackIndex{};
  dataPack = PackIndex{};
  soundPack = PackIndex{};
  musicPack = PackIndex{};
  soundCueCount = 0;
  currentBgmName.clear();
  bgmTrackVolume = 100;
  bgmFadeStep = 0;
  bgmFadeLevel = 0;
  soundLogOn = false;
  soundLog.clear();
  // The name tables are built before main and never change: nothing to put back.
}

void resetEventGlobals()
{
  resetAll(rectEvents);
  rectEventCount = 0;
  resetAll(faceSlots);
  facePositionMap.clear();
  resetAll(choicePanels);
  mainScript = ScriptContext{};
  nestedScript = ScriptContext{};
  // Must point at a live context; mainScript is assigned in place just above, so its address stays
  // valid.
  loadingScript = &mainScript;
  loadingLineIndex = 0;
  loadingLabelOpen = false;
  loadingIntoNested = false;
  currentEventLabel = 0;
  pendingEventLabel = 0;
  nextLineThisFrame = false;
  conditionSkip = false;
  talkingActor = nullptr;
  backgroundMovement = false;
  scriptEffectSlot = -1;
  scriptBuilderOverride = nullptr;
}

void resetFieldGlobals()
{
  heroActor = Actor{};
  resetAll(partyActors);
  resetAll(enemyActors);
  resetAll(projectileActors);
  resetAll(itemActors);
  resetAll(npcActors);
  resetAll(mapObjectActors);
  npcCount = 0;
  mapObjectCount = 0;
  npcIndexByName.clear();
  enemyIndexByName.clear();
  bossHp = 0;
  cameraOffset = {0, 0};
  releaseLayerContext();
  layerContextWanted = true;
  overlayAnimCounter = 0;
  cameraFocusActor = &heroActor;
  resetAll(drawList);
  resetAll(drawKeys);
  drawListCount = 0;
  std::memset(layerCellFilled, 0, sizeof layerCellFilled);
  fieldDrawnWhole = false;
  resetAll(effectTemplates);
  resetAll(effectSlots);
  timeStopEffectSlot = 0;
  gameOverTimer = 0;
  directionReleased = 0;
  bossGaugePanel = WindowPanel{};
  bossHpMax = 0;
  levelUpPanel = WindowPanel{};
  levelUpPopupTimer = 0;
  popupHpUps = 0;
  popupAttackUps = 0;
  popupMpUp = 0;
  mapWidth = 0;
  mapHeight = 0;
  std::memset(mapHeader, 0, sizeof mapHeader);
  // mapCells is two-dimensional and a whole column cannot be assigned, so each column goes through
  // resetAll by itself.
  for (auto& column : mapCells) resetAll(column);
  namedPoints.clear();
  std::memset(mapPass, 0, sizeof mapPass);
  currentMapId = Town;
  entryPointName.clear();
  overlayKind = OverlayNone;
  respawnPoint = {0, 0, 0, FacingDown};
  bossReturnPoint = {0, 0, 0, FacingDown};
  mapHasFrozenTiles = 0;
  heroTrail = HeroTrail{};
  partyPaused = 0;
  spiritDropCounter = 0;
  levelUpPending = 0;
  bossFightActive = 0;
  bossKillsNeeded = 0;
  bossKillCount = 0;
  afterBossEvent.clear();
}

void resetScreenGlobals()
{
  drawOrigin = {0, 0};
  drawAlpha = 0;
  headingBarOnce = false;
  headingBarStart = 0;
  headingBarEnd = 0;
  anyPanelVisible = false;
  endingPhase = EndingWait;
  endingFrame = 0;
  endingEffectSlot = 0;
  menuTab = -1;
  menuCursor = 0;
  menuClosing = false;
  resetAll(menuTabPanels);
  menuInfoPanel = WindowPanel{};
  resetAll(menuPagePanels);
  options = Options{};
  optionRowCursor = 0;
  resetAll(optionRowPanels);
  saveBlock = SaveBlock{};
  lastSaveCopy = SaveBlock{};
  currentSaveFile = 0;
  titleMode = PressStart;
  titleFocus = FocusSlots;
  titleSlotCursor = 0;
  titlePage = 0;
  resetAll(slotHeaders);
  resetAll(slotPanels);
  leftButtonPanel = WindowPanel{};
  rightButtonPanel = WindowPanel{};
}

} // namespace

// The order matters: the game is shut down and the audio released while their globals still hold
// what is to be let go. Only then are the tables overwritten, which would otherwise drop those
// pointers too early. A new game global needs a line in one of the groups called here, or its
// value leaks from one case into the next.
void resetGameGlobals()
{
  drawEvery = 0;
  shutdownGame();
  releaseAudio();
  resetShellGlobals();
  resetAssetGlobals();
  resetEventGlobals();
  resetFieldGlobals();
  resetScreenGlobals();
}

// Changes the working directory of the whole process until the destructor runs, so relative paths
// used meanwhile resolve inside the temporary folder.
TempGameDir::TempGameDir(bool withData)
{
  previous = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "yukiakari-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in place, which is why it is handed the
  // string's own writable buffer.
  char* made = mkdtemp(pattern.data());
  path = made ? fs::path(made) : fs::temp_directory_path();
  if (withData) {
    for (const char* name : {"Graphic.dat", "Data.dat", "Sound.dat", "Music.dat", "font.ttf"}) {
      fs::path source = fs::path(YK_GAME_DIR) / name;
      // Links rather than copies keep this cheap. A data file that does not exist is skipped
      // without an error.
      if (fs::exists(source)) fs::create_symlink(source, path / name);
    }
    fs::create_directory(path / "Save");
  }
  fs::current_path(path);
}

TempGameDir::~TempGameDir()
{
  // Step out of the folder before deleting it. The error_code form of remove_all reports a failed
  // deletion without throwing from a destructor.
  fs::current_path(previous);
  std::error_code ec;
  fs::remove_all(path, ec);
}

bool startHeadlessGame()
{
  // These switches are set before startGame so that they already hold during startup;
  // resetGameGlobals has put the limiter back on and scripted input off.
  frameLimiterOn = false;
  inputScripted = true;
  framesDrawn = true;
  scriptedDevices = ScriptedDevices();
  return startGame();
}

// Lasts only while drawEvery is 0; otherwise runFrames overwrites framesDrawn before each frame.
void drawFrames(bool on)
{
  framesDrawn = on;
}

void drawOneFrameIn(int n)
{
  drawEvery = n;
}

// Returns how many frames completed. If the fifth of 30 calls to runFrame reports false, the
// result is 4, so anything below n means the run ended early.
int runFrames(int n)
{
  for (int i = 0; i < n; i++) {
    // With drawEvery 4, the frames entered at frameNumber 3, 7 and 11 are drawn. The count follows
    // frameNumber, not i, so the rhythm carries on across separate calls.
    if (drawEvery > 0) framesDrawn = (frameNumber + 1) % drawEvery == 0;
    if (!runFrame()) return i;
  }
  return n;
}

// Replaces the whole held set instead of adding to it; an empty list lets go of everything. The
// keys stay held over later frames until changed.
void holdKeys(std::initializer_list<sf::Keyboard::Key> keys)
{
  scriptedDevices.keys.reset();
  for (auto k : keys) scriptedDevices.keys.set(k);
}

// Costs two frames: the second, with nothing held, lets a following tap of the same key count as a
// new press.
void tapKeys(std::initializer_list<sf::Keyboard::Key> keys)
{
  holdKeys(keys);
  runFrames(1);
  holdKeys({});
  runFrames(1);
}

// Needs a started game, since the Screen target is null after a reset. Using the same name again
// overwrites the earlier picture.
std::string saveScreenshot(const std::string& name)
{
  fs::path folder = fs::path(YK_BUILD_DIR) / "screenshots";
  fs::create_directories(folder);
  std::string file = (folder / (name + ".png")).string();
  renderTargets[Screen]->getTexture().copyToImage().saveToFile(file);
  return file;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<char> readFileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces existing contents and creates missing parent folders. A bare file name has no parent
// and lands in the current directory.
void writeFileBytes(const std::string& path, const void* data, size_t size)
{
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeFileBytes(const std::string& path, const std::vector<char>& bytes)
{
  writeFileBytes(path, bytes.data(), bytes.size());
}

// Transparency counts too: a pixel with the same red, green and blue but another alpha is
// different.
int pixelsOtherThan(const sf::Image& image, sf::Color colour)
{
  int n = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = 0; x < image.getSize().x; x++)
      if (image.getPixel(x, y) != colour) n++;
  return n;
}

bool sameImage(const sf::Image& a, const sf::Image& b)
{
  // Besides deciding the result, this keeps the comparison below from reading past the end of a
  // smaller b.
  if (a.getSize() != b.getSize()) return false;
  // Four bytes a pixel, red, green, blue and alpha: a 320 by 240 image compares 307200 bytes.
  size_t bytes = size_t(a.getSize().x) * a.getSize().y * 4;
  return std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
}

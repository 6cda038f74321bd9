#include "shell/shell.h"
#include "shell/input.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "assets/chargraphics.h"
#include "screens/save.h"
#include "screens/title.h"
#include "screens/menu.h"
#include "screens/ending.h"
#include "field/field.h"
#include "field/map.h"
#include "field/actors.h"
#include "events/events.h"
#include "common/helpers.h"

#include <cstdio>

GameState gameState = Loading;
sf::RenderWindow* gameWindow = nullptr;
sf::Font* font = nullptr;
sf::RenderTexture* renderTargets[RenderTargetCount] = {};
sf::RenderTexture* currentTarget = nullptr;

int32_t fpsMillis = 0;
int32_t fpsFrames = 0;
int32_t fpsWindow = 60;
float fps = 0;
float letterboxScale = 1;
bool portraitMode = false;
int32_t screenFadeCounter = 0;
int32_t screenFadeAlpha = 0;
bool windowFocused = false;

int32_t tackleEffectSlot = 0;
int32_t barrierEffectSlot = 0;
bool barrierActive = false;
int32_t gameStartFade = 0;
int32_t titleReturnFade = 0;

bool frameLimiterOn = true;
int64_t frameNumber = 0;
bool scriptedClose = false;
bool framesDrawn = true;

namespace {

// The objects main owns for the whole run, made at start-up and destroyed before it returns.
struct ShellObjects {
  sf::RenderWindow window;
  sf::Font font;
  sf::RenderTexture screen;
  sf::RenderTexture backdrop;
  sf::RenderTexture blind;       // the screen and backdrop stand-in while frames are not drawn
  sf::Clock frameClock;
};
ShellObjects* shell = nullptr;

const int32_t playSecondsCap = 3596400; // 999:00:00

} // namespace

void setStartupDefaults()
{
  tackleEffectSlot = -1;
  barrierEffectSlot = -1;
  barrierActive = false;
  gameStartFade = -1;
  titleReturnFade = -1;
  bgmFadeStep = -1.0f;
  bgmFadeLevel = 100.0f;
  heroActor.kind = "dovov";
  heroActor.category = CategoryHero;
  static const char* const memberKinds[3] = {"エンゼルアイ", "魔道ゼリー", "ゴーストフレア"};
  for (int i = 0; i < 3; i++) {
    partyActors[i].kind = memberKinds[i];
    partyActors[i].deathTimer = -1;
  }
}

// The software renderer builds its code for a kind of draw the first time it meets it, which
// took the first loading frame past its time. The screen's and the window's kinds of draw are
// met here once, with nothing visible drawn: both are cleared before the first frame shows.
static void warmUpRenderer()
{
  sf::Image white;
  white.create(2, 2, sf::Color(255, 255, 255, 255));
  sf::Texture texture;
  if (!texture.loadFromImage(white)) return;
  sf::Sprite clear(texture);
  clear.setColor(sf::Color(255, 255, 255, 0));
  shell->screen.clear(sf::Color(0, 0, 0, 255));
  shell->screen.draw(clear);
  shell->screen.display();
  shell->window.clear(sf::Color(0, 0, 0, 255));
  sf::Sprite screen(shell->screen.getTexture());
  screen.setColor(sf::Color(255, 255, 255, 0));
  shell->window.draw(screen);
  shell->window.clear(sf::Color(0, 0, 0, 255));
}

bool startGame()
{
  // The "C" locale stays: "%f" must print '.', and the script parser splits at ASCII blanks only.
  if (!displayReachable()) return false;
  shell = new ShellObjects;
  sf::ContextSettings settings(0, 0, 0, 2, 0);
  shell->window.create(sf::VideoMode(640, 480, 32), toSfString("雪灯りの小径"),
                       sf::Style::Titlebar | sf::Style::Close, settings);
  releaseDisplayProbe();
  if (!shell->window.isOpen()) {
    std::fprintf(stderr, "cannot open the game window\n");
    delete shell;
    shell = nullptr;
    return false;
  }
  // Some X servers centre by the screen width only; keep the whole window visible.
  shell->window.setPosition({0, 0});
  shell->window.setFramerateLimit(frameLimiterOn ? 60 : 0);
  gameWindow = &shell->window;
  font = &shell->font;
  beginLoading();
  gameState = Loading;
  setStartupDefaults();

  bool targetsMade = shell->screen.create(640, 640, sf::ContextSettings());
  targetsMade = shell->backdrop.create(640, 640, sf::ContextSettings()) && targetsMade;
  targetsMade = shell->blind.create(1, 1, sf::ContextSettings()) && targetsMade;
  if (!targetsMade) reportLoadingFailure("cannot create the 640x640 screen targets");
  renderTargets[Screen] = &shell->screen;
  renderTargets[MenuBackdrop] = &shell->backdrop;
  shell->screen.setSmooth(true);
  shell->backdrop.setSmooth(true);
  screenSprite().setTexture(shell->screen.getTexture(), true);
  menuBackdropSprite().setTexture(shell->backdrop.getTexture(), true);
  currentTarget = &shell->screen;
  if (targetsMade) warmUpRenderer();
  makeLayerContext();
  shell->frameClock.restart();
  frameNumber = 0;
  return true;
}

void updateTitleAndPlayTime()
{
  windowFocused = inputScripted ? scriptedDevices.focused : gameWindow->hasFocus();
  // Once loading has failed, the title is the reason, and stays so.
  if (!loadingFailed()) {
    char title[100];
    std::snprintf(title, sizeof title, "雪灯りの小径 / FPS : %3.2f", fps);
    gameWindow->setTitle(toSfString(title));
  }
  if (gameState == Field) {
    saveBlock.playFrames += 1;
    if (saveBlock.playFrames >= 60) {
      saveBlock.playFrames -= 60;
      saveBlock.playSeconds += 1;
    }
    if (saveBlock.playSeconds > playSecondsCap) saveBlock.playSeconds = playSecondsCap;
  }
}

void applyLetterbox()
{
  sf::Vector2u size = gameWindow->getSize();
  float w = static_cast<float>(size.x);
  float h = static_cast<float>(size.y);
  portraitMode = size.x < size.y;
  float sx = portraitMode ? w / 480.0f : w / 640.0f;
  float sy = portraitMode ? h / 640.0f : h / 480.0f;
  letterboxScale = sx > sy ? sy : sx;
  sf::Sprite& screen = screenSprite();
  screen.setOrigin(portraitMode ? sf::Vector2f(240, 320) : sf::Vector2f(320, 240));
  screen.setPosition(w / 2, h / 2);
  screen.setScale(letterboxScale, letterboxScale);
  menuBackdropSprite().setScale(letterboxScale, letterboxScale);
  // A window manager may have given the window another size: draw in window pixels.
  gameWindow->setView(sf::View(sf::FloatRect(0, 0, w, h)));
}

void drawFadeOverlay()
{
  sf::Sprite& plain = plainSprite();
  plain.setTextureRect(sf::IntRect(0, 0, 640, 640));
  plain.setPosition(0, 0);
  plain.setColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(screenFadeAlpha & 0xff)));
  currentTarget->draw(plain);
}

static void runFieldFollowUps()
{
  if (gameState == Menu) {
    renderTargets[MenuBackdrop]->display();
    renderTargets[Screen]->draw(menuBackdropSprite());
    currentTarget = renderTargets[Screen];
  }
  if (levelUpPopupShown() && gameState != Menu) {
    tickLevelUpPopup();
    drawLevelUpPopup();
  }
  if (nextLineThisFrame && gameState != Menu) {
    nextLineThisFrame = false;
    executeScriptLine();
  }
  if (currentEventLabel >= 0 && gameState != Menu) {
    runEventScript();
    if (backgroundMovement) stepBackgroundMovement();
    drawFaces();
    drawChoicesAndTint();
  }
  if (gameOverTimer >= 0) runGameOver();
  // The backdrop is the draw target only until the end of the frame that opened the menu.
  currentTarget = renderTargets[Screen];
}

// Undrawn frames make every draw call they would make, into a target one pixel large: the
// game's logic runs as it does on screen while the renderer has next to nothing to fill.
static void pickScreenTargets()
{
  sf::RenderTexture* screen = framesDrawn ? &shell->screen : &shell->blind;
  if (renderTargets[Screen] == screen) return;
  // A test's own canvas keeps the drawing it asked for.
  if (currentTarget == renderTargets[Screen]) currentTarget = screen;
  renderTargets[Screen] = screen;
  renderTargets[MenuBackdrop] = framesDrawn ? &shell->backdrop : &shell->blind;
}

bool runFrame()
{
  sf::Event event;
  bool closed = scriptedClose;
  scriptedClose = false;
  while (!closed && gameWindow->pollEvent(event))
    closed = event.type == sf::Event::Closed;
  if (closed || !gameWindow->isOpen()) {
    gameWindow->close();
    return false;
  }
  frameNumber += 1;
  pickScreenTargets();
  if (framesDrawn) gameWindow->clear(sf::Color(0, 0, 0, 255));
  renderTargets[Screen]->clear(sf::Color(0, 0, 0, 255));

  int32_t elapsed = shell->frameClock.restart().asMilliseconds();
  if (fpsFrames == 0) fpsMillis = 0;
  fpsWindow = 60;
  fpsMillis += elapsed;
  if (fpsFrames == 60) {
    fps = 1000.0f / (static_cast<float>(fpsMillis) / 60.0f);
    fpsMillis = 0;
    fpsFrames = 0;
  }
  fpsFrames += 1;

  updateTitleAndPlayTime();
  pollInput();
  stepMusicFade();

  bool fadeOverlay = false;
  switch (gameState) {
  case Loading:
    runLoadingStep();
    break;
  case Title:
    updateTitleScreen();
    drawTitleScreen();
    fadeOverlay = true;
    break;
  case Field:
    tickField();
    updateEffects();
    drawField();
    drawEffects();
    drawHud();
    runFieldFollowUps();
    fadeOverlay = true;
    break;
  case Menu:
    updateMenu();
    drawMenu();
    fadeOverlay = true;
    break;
  case Ending:
    updateEnding();
    updateEffects();
    drawEffects();
    break;
  }
  if (fadeOverlay && screenFadeCounter >= 0) drawFadeOverlay();

  applyLetterbox();
  renderTargets[Screen]->display();
  if (framesDrawn) {
    gameWindow->draw(screenSprite());
    gameWindow->display();
  }
  return true;
}

void releaseGlobalMaps()
{
  releaseTextures();
  releaseCharGraphics();
  releaseMapPoints();
  releaseEntityNames();
  releaseFacePositions();
}

void shutdownGame()
{
  if (!shell) return;
  // The music thread must stop before its buffer goes, and every audio object before main returns.
  releaseAudio();
  releaseGlobalMaps();
  releaseLayerContext();
  releaseLoadedTargets();
  renderTargets[MenuBackdrop] = nullptr;
  renderTargets[Screen] = nullptr;
  currentTarget = nullptr;
  gameWindow = nullptr;
  font = nullptr;
  delete shell;
  shell = nullptr;
}

int runGame()
{
  if (!startGame()) return 1;
  while (runFrame()) {
  }
  int status = loadingFailed() ? 1 : 0;
  shutdownGame();
  return status;
}

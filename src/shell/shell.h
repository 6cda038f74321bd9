// Start-up, the frame loop and the fitting of the logical screen into the window.
#pragma once
#include <cstdint>
#include <SFML/Graphics.hpp>
#include "common/types.h"

enum RenderTargetSlot : int32_t {
  Screen = 0, MenuBackdrop = 1, MapUpper = 2, MapGround = 3, MapOverhead = 4, FrozenTiles = 5,
  PlainWhite = 6, RenderTargetCount = 7
};

extern GameState gameState;                              // which state routine the frame runs
extern sf::RenderWindow* gameWindow;                     // the one window, owned by the game
extern sf::Font* font;                                   // the one font, loaded at the first loading step
extern sf::RenderTexture* renderTargets[RenderTargetCount]; // screen, backdrop and the loading's targets
extern sf::RenderTexture* currentTarget;                 // where every drawing routine draws

extern int32_t fpsMillis;        // milliseconds summed for the frame-rate average
extern int32_t fpsFrames;        // frames counted for it
extern int32_t fpsWindow;        // always 60
extern float fps;                // the last figure shown in the title
extern float letterboxScale;     // screen target to window scale
extern bool portraitMode;        // the window is taller than wide
extern int32_t screenFadeCounter; // -1 while no screen fade runs
extern int32_t screenFadeAlpha;   // the overlay's alpha, low byte used
extern bool windowFocused;        // refreshed once per frame

// Run-wide state of the other subsystems that start-up sets.
extern int32_t tackleEffectSlot;  // effect slot of the tackle trail, -1 for none
extern int32_t barrierEffectSlot; // effect slot of the cold barrier, -1 for none
extern bool barrierActive;        // the cold barrier is up
extern int32_t gameStartFade;     // title start fade, -1 when idle
extern int32_t titleReturnFade;   // fade back to the title, -1 when idle

// Headless running for tests and tools: no frame limiter, input from inputScript.
extern bool frameLimiterOn;       // pace the loop at 60 fps (off in tests)
extern int64_t frameNumber;       // frames run since start-up, counting from 1
extern bool scriptedClose;        // a Closed event from the test driver, taken at the next drain
extern bool framesDrawn;          // false: frames draw into a one-pixel target and show nothing (fast test runs)

int runGame();                    // the whole program: start-up, the loop, shutdown
bool startGame();                 // start-up; false when the window could not be made
bool displayReachable();          // an X display answers; else the reason goes to stderr
void releaseDisplayProbe();       // closes the connection displayReachable opened, once the window has one
bool runFrame();                  // one frame; false once the window has closed
void shutdownGame();              // everything after the loop

void setStartupDefaults();
void updateTitleAndPlayTime();
void applyLetterbox();
void drawFadeOverlay();
void releaseGlobalMaps();

/*
 * Plays the ending as a chain of numbered phases, advanced and drawn by one updateEnding call per
 * frame. Page and logo phases step to the next number when they end, so the order of the
 * EndingPhase values is the running order. The last phase fades the screen and enters map 0, its
 * destination passed through globals set before enterMap.
 */
#include "screens/ending.h"
#include "screens/save.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "content/flags.h"
#include "shell/shell.h"
#include "shell/input.h"
#include "field/field.h"
#include "field/map.h"
#include "field/actors.h"
#include "field/effects.h"

#include <algorithm>

int32_t endingPhase = EndingWait;
int32_t endingFrame = 0;
int32_t endingEffectSlot = 0;

namespace {

const int32_t waitFrames = 180;
// Alpha moves by 10 a frame, so 26 is the first count to span 255; 25 frames give only 250.
const int32_t fadeFrames = 26;
const int32_t pageHoldFrames = 900;
const int32_t logoHoldFrames = 1800;
const int32_t restartFrames = 100;
const int32_t endingEffectTemplate = 14;
const int32_t thirdMember = 2;

enum Stage : int32_t { StageFadeIn = 0, StageHold = 1, StageFadeOut = 2 };

void drawPicture(sf::Sprite& sprite, float x, float y, int32_t alpha)
{
  sprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)));
  sprite.setPosition(x, y);
  currentTarget->draw(sprite);
}

void drawPage(int32_t page, int32_t alpha, int32_t offset)
{
  static const SpriteRole pictures[3] = {SpriteEnding1, SpriteEnding2, SpriteEnding3};
  float o = static_cast<float>(offset);
  drawPicture(spriteBank[SpriteEndingFrame], 100 + o, 20, alpha);
  drawPicture(spriteBank[pictures[page]], 120 + o, 40, alpha);
}

// The lights stop appearing; those still alight fade out on their own.
void stopEndingLights()
{
  if (endingEffectSlot < 0 || endingEffectSlot >= effectSlotCount) return;
  effectSlots[endingEffectSlot].endless = 0;
}

// One frame of a page or of the logo: fade in, hold, fade out.
void runPicturePhase(int32_t n)
{
  const bool logo = endingPhase >= EndingLogoFadeIn;
  // Page phases repeat in threes: phase 5 gives 4 % 3 = 1, the hold.
  const int32_t stage = logo ? endingPhase - EndingLogoFadeIn : (endingPhase - 1) % 3;
  const int32_t speed = logo ? 2 : 1;
  int32_t alpha = 255, offset = 0;
  bool ends = false;
  switch (stage) {
  case StageFadeIn:
    alpha = 10 * n;
    offset = speed * n - 25 * speed;
    ends = n >= fadeFrames;
    break;
  case StageHold:
    ends = logo ? n >= logoHoldFrames || inputState.confirmPressed || inputState.cancelPressed
                : n >= pageHoldFrames;
    break;
  case StageFadeOut:
    alpha = 255 - 10 * n;
    offset = speed * n;
    ends = n >= fadeFrames;
    break;
  }
  // Kept because the drawing below still belongs to this phase: when phase 3 ends, endingPhase is
  // already 4, yet this frame shows page 0.
  const int32_t phase = endingPhase;
  if (ends) {
    endingPhase = phase + 1;
    endingFrame = 0;
    if (phase == EndingLogoFadeOut) stopEndingLights();
  }
  // The last fade frame overshoots to 260 or -5, which the cast to a byte would turn into 4 or
  // 251.
  alpha = std::clamp(alpha, 0, 255);
  if (logo) {
    drawPicture(spriteBank[SpriteEndingLogo], 120 + static_cast<float>(offset), 150, alpha);
  } else {
    // Fade-out phases are multiples of 3, so phase 3 needs the 1 taken off to stay on page 0.
    int32_t page = stage == StageFadeOut ? (phase - 1) / 3 : phase / 3;
    drawPage(page, alpha, offset);
  }
  endingFrame += 1;
}

void runRestart(int32_t n)
{
  if (n == 1) {
    bgmFadeStep = 100.0f / 60.0f;
    bgmFadeLevel = 100.0f;
  }
  // An idle counter of -1 is raised to 0 first, so the first call gives 1 and the hundredth
  // reaches restartFrames.
  screenFadeCounter = std::max(screenFadeCounter, 0) + 1;
  if (screenFadeCounter >= restartFrames) {
    screenFadeCounter = -1;
    setStoryFlag(FlagEndingWatched, 1);
    saveBlock.memberPresent[thirdMember] = 0;
    currentMapId = 0;
    heroActor.facing = FacingDown;
    entryPointName = "op_1";
    enterMap();
  }
  endingFrame += 1;
}

} // namespace

void startEnding()
{
  gameState = Ending;
  endingPhase = EndingWait;
  endingFrame = 0;
  playMusic("エンディング");
  endingEffectSlot = spawnEffect(endingEffectTemplate, 320, 240, nullptr);
}

void updateEnding()
{
  const int32_t n = endingFrame;
  if (endingPhase == EndingWait) {
    if (n >= waitFrames) {
      endingPhase = EndingPage1FadeIn;
      endingFrame = 1;
    } else {
      endingFrame = n + 1;
    }
  } else if (endingPhase >= EndingPage1FadeIn && endingPhase <= EndingLogoFadeOut) {
    runPicturePhase(n);
  } else if (endingPhase == EndingRestart) {
    runRestart(n);
  }
}

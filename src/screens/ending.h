// The ending sequence: three framed pictures, the logo, then back to the settlement.
#pragma once
#include <cstdint>

enum EndingPhase : int32_t {
  EndingWait = 0,
  EndingPage1FadeIn = 1, EndingPage1Hold = 2, EndingPage1FadeOut = 3,
  EndingPage2FadeIn = 4, EndingPage2Hold = 5, EndingPage2FadeOut = 6,
  EndingPage3FadeIn = 7, EndingPage3Hold = 8, EndingPage3FadeOut = 9,
  EndingLogoFadeIn = 10, EndingLogoHold = 11, EndingLogoFadeOut = 12, EndingRestart = 13
};

extern int32_t endingPhase;       // EndingPhase
extern int32_t endingFrame;       // frames into the phase; every phase after Wait starts at 1
extern int32_t endingEffectSlot;  // the floating lights' effect slot, -1 when none was free

void startEnding();
void updateEnding();

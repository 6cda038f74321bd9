// Sound effects on twenty channels and the streamed music.
#pragma once
#include <cstdint>

extern float bgmFadeStep;         // level lost per frame of a music fade, -1 when none runs
extern float bgmFadeLevel;        // the fade's current level in percent

void stepMusicFade();
void releaseAudio();              // stops the music, then frees every audio object

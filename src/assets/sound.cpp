#include "assets/sound.h"

float bgmFadeStep = 0;
float bgmFadeLevel = 0;

void stepMusicFade() {}
void releaseAudio() {}

// Every picture drawn by code rather than from a drawing: one function per picture.
#pragma once
#include "canvas.h"

void drawWindowSkin(Canvas& c);
void drawForestShade(Canvas& c);
void drawCaveDark(Canvas& c);
void drawRuinShimmer(Canvas& c);

void drawSparkAttack(Canvas& c);
void drawSparkHeal(Canvas& c);
void drawIceCrystal(Canvas& c);
void drawWindGust(Canvas& c);
void drawFlameTongue(Canvas& c);
void drawSplashDrop(Canvas& c);
void drawWarpStreak(Canvas& c);
void drawSpiritOrb(Canvas& c);

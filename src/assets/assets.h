// The loading sequence, the texture list and the sprite bank.
#pragma once
#include <cstdint>
#include <string>
#include <SFML/Graphics.hpp>

const int32_t spriteBankSize = 61;
extern sf::Sprite spriteBank[spriteBankSize];   // every picture the game draws, by fixed role
extern int32_t loadingStep;                      // the next loading step to run

inline sf::Sprite& screenSprite() { return spriteBank[57]; }
inline sf::Sprite& menuBackdropSprite() { return spriteBank[58]; }
inline sf::Sprite& plainSprite() { return spriteBank[59]; }

void runLoadingStep();
// Stops loading for good: the message goes to stderr and stays on screen until the window closes.
void reportLoadingFailure(const std::string& message);
bool loadingFailed();
void releaseTextures();
void releaseLoadedTargets();

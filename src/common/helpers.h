// Small helpers shared by several subsystems: random numbers, angles, sorting, text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <SFML/System/String.hpp>

// The game's own generator: state * 214013 + 2531011, bits 16..30; starts at 1, never seeded.
extern uint32_t randomState;

int32_t nextRandom();                     // 0 .. 32767
int32_t randomBetween(int32_t a, int32_t b);
float degreesToRadians(int32_t degrees);  // pi taken as 3.1415
void sortByKey(int32_t* second, int32_t* key, int32_t count);
std::string formatPlayTime(int32_t seconds);

// UTF-8 text as the media library wants it, cut after 200 characters.
sf::String toSfString(std::string_view utf8);
// Display width in the old two-byte code: 1 for ASCII and half-width kana, 2 for the rest.
int32_t displayWidth(std::string_view utf8);

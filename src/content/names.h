// Display names: areas by map number, difficulty levels, in-game menu tabs.
#pragma once
#include <cstdint>
#include <string>

const int32_t areaNameCount = 50;
const int32_t difficultyNameCount = 3;
const int32_t menuTabNameCount = 5;

extern std::string areaNames[areaNameCount];             // by MapId; 34..49 stay empty
extern std::string difficultyNames[difficultyNameCount]; // by Difficulty
extern std::string menuTabNames[menuTabNameCount];       // by MenuTab

void buildAreaNames();
void buildDifficultyNames();
void buildMenuTabNames();

// The name for a value read from a save file: a value outside the table gives the empty text.
const std::string& areaNameOf(int32_t mapId);
const std::string& difficultyNameOf(int32_t difficulty);

// Game content that the field calls: what stands on each map, and the scene that starts on entry.
#pragma once
#include <string>

void placeMapContents(bool fullReset);  // characters, objects, enemies, items and areas for the story flags
void startMapEntryEvent();              // starts the scene the map and story state call for on arrival
void buildScriptByMapName(const char* mapName); // runs the script builder of the named map, if it has one
std::string getStoryGoalText();            // the current goal the menu's status page shows

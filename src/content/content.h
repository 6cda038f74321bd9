// Game content that the field calls: what stands on each map, and the scene that starts on entry.
#pragma once

void placeMapContents(bool fullReset);  // characters, objects, enemies, items and areas for the story flags
void startMapEntryEvent();              // starts the scene the map and story state call for on arrival

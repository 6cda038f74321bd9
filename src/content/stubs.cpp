#include "content/content.h"

void placeMapContents(bool) {}          // stub until the placements are built
void startMapEntryEvent() {}            // stub until the entry scenes are built
void buildScriptByMapName(const char*) {} // stub until the map scripts are built
std::string getStoryGoalText() { return "---"; } // stub until the entry scenes are built

#include "content/content.h"

void placeMapContents(bool) {}          // stub until the placements are built
void startMapEntryEvent() {}            // stub until the entry scenes are built

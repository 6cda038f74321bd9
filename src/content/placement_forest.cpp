#include "content/placement.h"

void placeForestContents(bool) {} // stub until its placements are written

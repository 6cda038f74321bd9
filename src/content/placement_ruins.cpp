#include "content/placement.h"

void placeRuinContents(bool) {} // stub until its placements are written

#include "content/placement.h"

void placeCaveContents(bool) {} // stub until its placements are written

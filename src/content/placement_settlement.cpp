#include "content/placement.h"

void placeSettlementContents(bool) {} // stub until its placements are written

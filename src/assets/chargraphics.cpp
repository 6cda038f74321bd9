#include "assets/chargraphics.h"

void releaseCharGraphics() {}

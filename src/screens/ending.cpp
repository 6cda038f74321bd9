#include "screens/ending.h"

void startEnding() {}
void updateEnding() {}

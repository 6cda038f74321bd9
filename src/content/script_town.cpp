#include "content/scripts.h"

void buildScriptTown() {} // stub until its script is written

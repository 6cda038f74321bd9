#include "content/scripts.h"

void buildScriptFieldS() {} // stub until its script is written
void buildScriptFieldN() {} // stub until its script is written
void buildScriptFieldE() {} // stub until its script is written

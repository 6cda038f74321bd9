#include "content/scripts.h"

void buildScriptRuin7() {} // stub until its script is written
void buildScriptRuin8() {} // stub until its script is written
void buildScriptRuin9() {} // stub until its script is written
void buildScriptRuin10() {} // stub until its script is written
void buildScriptRuin11() {} // stub until its script is written
void buildScriptRuin10_b() {} // stub until its script is written

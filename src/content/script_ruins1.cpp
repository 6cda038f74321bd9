#include "content/scripts.h"

void buildScriptRuin1() {} // stub until its script is written
void buildScriptRuin2() {} // stub until its script is written
void buildScriptRuin3() {} // stub until its script is written
void buildScriptRuin4() {} // stub until its script is written
void buildScriptRuin5() {} // stub until its script is written
void buildScriptRuin6() {} // stub until its script is written
void buildScriptRuin4_b() {} // stub until its script is written

#include "content/scripts.h"

void buildScriptCave1_1() {} // stub until its script is written
void buildScriptCave1_2() {} // stub until its script is written
void buildScriptCave2_1() {} // stub until its script is written
void buildScriptCave2_2() {} // stub until its script is written
void buildScriptCave2_3() {} // stub until its script is written
void buildScriptCave2_4() {} // stub until its script is written
void buildScriptCave2_5() {} // stub until its script is written
void buildScriptCave3_1() {} // stub until its script is written
void buildScriptCave3_2() {} // stub until its script is written

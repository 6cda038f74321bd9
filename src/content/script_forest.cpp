#include "content/scripts.h"

void buildScriptForest1_1() {} // stub until its script is written
void buildScriptForest1_2() {} // stub until its script is written
void buildScriptForest2_1() {} // stub until its script is written
void buildScriptForest2_2() {} // stub until its script is written
void buildScriptForest2_3() {} // stub until its script is written
void buildScriptForest2_4() {} // stub until its script is written
void buildScriptForest3_1() {} // stub until its script is written
void buildScriptForest3_2() {} // stub until its script is written

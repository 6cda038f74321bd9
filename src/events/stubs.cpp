#include "events/events.h"

int32_t currentEventLabel = 0;
int32_t pendingEventLabel = 0;
bool nextLineThisFrame = false;
bool backgroundMovement = false;

void executeScriptLine() {}
void runEventScript() {}
void stepBackgroundMovement() {}
void drawFaces() {}
void drawChoicesAndTint() {}
void releaseFacePositions() {}

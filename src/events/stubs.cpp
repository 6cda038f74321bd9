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
void loadMapScript(const char*) {}       // stub until the script contexts are built
void resetScriptTints() {}               // stub until the script contexts are built
void clearAllFaceSlots() {}              // stub until the portrait faces are built
void buildFacePositions() {}             // stub until the portrait faces are built

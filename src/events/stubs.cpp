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
void startEvent(const std::string&) {}   // stub until event start is built
int32_t placeItem(sf::Sprite*, int32_t, float, float, const std::string&) { return -1; } // stub until map entities are built

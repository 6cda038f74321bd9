// The event-script system: contexts, triggers, the runner, messages, choices and faces.
#pragma once
#include <cstdint>
#include <string>

namespace sf { class Sprite; }

extern int32_t currentEventLabel; // label of the running event, -1 when none runs
extern int32_t pendingEventLabel; // the one event held until the running one ends, -1 for none
extern bool nextLineThisFrame;    // the next script line runs in this frame's follow-ups
extern bool backgroundMovement;   // scripted motions advance while the script goes on

void executeScriptLine();
void runEventScript();
void stepBackgroundMovement();
void drawFaces();
void drawChoicesAndTint();
void releaseFacePositions();
void loadMapScript(const char* mapName); // builds the map's script into the context map entry uses
// Both script contexts get the neutral tint (128, 128, 128, 0) at every game start.
void resetScriptTints();
void clearAllFaceSlots();         // every portrait face slot empty
void buildFacePositions();        // the ten named face positions
void startEvent(const std::string& label); // runs the label now, or holds it while an event runs
// The item slot used, or -1 when every slot holds an item; flag -1 sets no story flag.
int32_t placeItem(sf::Sprite* sprite, int32_t flag, float x, float y, const std::string& kind);

// Scenes on screen: the message window, the choice box, the screen tint, the portrait faces,
// and the script commands that move and change characters and the party.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "events/events.h"
#include "screens/draw.h"

struct Actor;

const int32_t faceSlotCount = 10;
const int32_t faceShakeLength = 12;
const int32_t faceSlideDefaultSpeed = 12;  // pixels per frame of a MOVEFACE line
const int32_t faceZoomFull = 6;            // zoom of a face that talks at full size
const int32_t choiceAnswerLast = 999;      // SELECTC's answer for its last entry

// One portrait face of a scene.
struct FaceSlot {
  uint8_t active;        // the slot shows a face
  std::string name;      // character kind: the script's key and the name plate's text
  int32_t zoom;          // -1 or 0 idle, 1..6 talking size
  int32_t x;             // left edge of the face's area, pixels
  int32_t y;             // top of the face's area, pixels
  int32_t targetX;       // x where the slide under way ends
  uint8_t sliding;
  uint8_t mirrored;      // stands on the left: its messages use the FaceLeft window
  int32_t motion;        // expression 0..2
  uint8_t sub;           // secondary position, drawn behind the main faces
  uint8_t shaking;
  int32_t shakeCounter;  // place in faceShakeTable
};

// A named place where a face stands.
struct FacePosition {
  int32_t x;
  uint8_t mirrored;
  uint8_t sub;
};

extern FaceSlot faceSlots[faceSlotCount];                    // the faces of the running scene
extern std::map<std::string, FacePosition> facePositionMap;  // position name to place
extern const int32_t faceShakeTable[faceShakeLength];        // sideways offsets of a shaking face
extern WindowPanel choicePanels[choiceCapacity];             // one panel per choice entry

// Portrait faces.
int32_t findFaceSlot(const std::string& name);  // first slot with the name, active or not; -1
void clearFaceSlot(int32_t slot);
void clearAllFaceSlots();
void buildFacePositions();
void releaseFacePositions();
FacePosition& facePosition(const std::string& name); // an unknown name is added at x 0
void drawFaceSlot(int32_t slot);
void drawFaces();

// Face commands; a name without a slot leaves every slot alone.
void setFace(const std::string& name, const std::string& position);   // SETFACE
void slideFace(const std::string& name, const std::string& position, int32_t speed);
void removeFace(const std::string& name);                             // DELFACE, "ALL" too
void setFaceExpression(const std::string& name, int32_t expression);  // MOTION
void editFace(const std::string& name, const std::string& mode);      // EDITFACE
bool stepFaceSlides();        // one slide step; true when no face slides any more
bool stepFaceZoom();          // one EDITFACE zoom step; true when it has finished
// The screen point of EFFECT lines on a face; false when the name has no slot.
bool faceEffectPoint(const std::string& name, int32_t& x, int32_t& y);

// The same commands read from their script line.
void runSetFaceLine(const std::string& line);
void runMoveFaceLines();      // the batch of up to four slide lines from mainScript.currentLine
void runDelFaceLine(const std::string& line);
void runMotionLine(const std::string& line);
void runEditFaceLine(const std::string& line);

// Message window, choices and tint; their state is in mainScript.
void startMessage();          // the message line at mainScript.currentLine
bool stepMessage();           // one step, window drawn; true when the message has finished
void drawMessageWindow();
void startChoice();           // the SELECT or SELECTC line at mainScript.currentLine
bool stepChoice();            // one step; true when every entry panel has gone
void startRedTint();          // EFFECT 画面赤
bool stepRedTint();           // true once the red has come up
bool stepTintBack();          // EFFECT 画面通常色; true once the tint is gone
void drawChoicesAndTint();

// Characters and the party.
Actor* resolveCharacterRef(const std::string& who);  // nullptr for none
void turnCharacter(const std::string& who, const std::string& direction);         // DIR
void moveCharacter(const std::string& who, const std::string& point, float speed,
                   bool queued);                                                   // MOVE, MOVEPLUS
void placeCharacter(const std::string& who, const std::string& point);            // POS
void changeCharacter(const std::string& who, const std::string& option);          // CHARA
void runSystemCommand(const std::string& word, int32_t number);                   // SYSTEM
bool stepScriptedMovers();    // one step of every scripted motion; true when any actor moved

// The same commands read from their script line.
void runDirLine(const std::string& line);
void runMoveLine(const std::string& line);   // MOVE and MOVEPLUS
void runPosLine(const std::string& line);
void runCharaLine(const std::string& line);
void runSystemLine(const std::string& line);

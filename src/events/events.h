// The event-script system: contexts, triggers, the runner, messages, choices and faces.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <SFML/Graphics/Color.hpp>

namespace sf { class Sprite; }
struct Actor;

// The kind of a script line, and of the command the runner waits on.
enum LineKind : int32_t {
  LineNone = 0, LineMessage = 1, LineItem = 2, LineTown = 5, LineDir = 7, LineMove = 8,
  LineMovePlus = 9, LineMoveWait = 10, LineMoveBack = 11, LineFadeOut = 12, LineFadeIn = 13,
  LineFlag = 14, LineSelect = 15, LineSelectC = 16, LineResetNpc = 17, LineCondition = 18,
  LineIfNum = 19, LineIfStr = 20, LineElse = 21, LineEndIf = 22, LinePlayBgm = 23, LinePlaySe = 24,
  LineWait = 25, LineEffect = 26, LinePos = 27, LineEnding = 28, LineMap = 29, LineNoResetNpc = 31,
  LineChara = 32, LineSystem = 33, LineImgSet = 35, LineImgMov = 36, LineImgDel = 37,
  LineSetFace = 38, LineMoveFace = 39, LineMoveFaces = 40, LineDelFace = 41, LineEditFace = 42,
  LineMotion = 43
};
enum MessagePhase : int32_t { MessageFadeIn = 0, MessageWaitConfirm = 1, MessageFadeOut = 2, MessageDone = -1 };
enum MessageWindowKind : int32_t { WindowSystem = 0, WindowFaceLeft = 1, WindowFaceRight = 2 };

const int32_t scriptLineCapacity = 350;
const int32_t scriptLabelCapacity = 30;
const int32_t messageLineCount = 4;
const int32_t choiceCapacity = 5;

// One built script with the whole state of the event that runs from it.
struct ScriptContext {
  std::string lines[scriptLineCapacity];     // label lines stored too, separators not
  int32_t labelLength[scriptLabelCapacity] = {}; // lines of each label, its label line not counted
  int32_t labelStart[scriptLabelCapacity] = {};  // first line after each label line
  int32_t labelCount = 0;
  std::map<std::string, int32_t> labelIndex; // label name to label number
  int32_t currentLine = 0;
  std::string currentLineText;
  int32_t commandKind = LineNone;            // LineKind the runner waits on
  int32_t commandCounter = 0;                // frames left of a WAIT; the face slot of a zoom
  uint8_t endingStarted = 0;
  std::string commandWord;                   // sub-command of the last SYSTEM, EDITFACE or EFFECT
  std::string messageLines[messageLineCount];
  int32_t messagePhase = MessageFadeIn;      // MessagePhase
  int32_t messageFrame = 0;                  // frame of the phase; also the zoom step
  int32_t messageAlpha = 0;
  int32_t messageOffset = 0;
  uint8_t keepFace = 0;                      // the next message is by the same face
  int32_t windowKind = WindowSystem;         // MessageWindowKind
  int32_t talkingSlot = 0;
  int32_t faceSlideSpeed = 0;
  int32_t tintFrames = 0;
  sf::Color tint = sf::Color(0, 0, 0, 0);
  int32_t choiceCount = 0;
  std::string choiceTexts[choiceCapacity];
  int32_t choiceCursor = 0;
  int32_t choiceResult = 0;                  // 999 for the last entry of SELECTC
};

extern ScriptContext mainScript;    // the script the runner executes
extern ScriptContext nestedScript;  // the script of a map entered during an event
extern ScriptContext* loadingScript; // the context being built
extern int32_t loadingLineIndex;    // where the next built line is stored
extern bool loadingLabelOpen;       // lines are counted into the last label
extern bool loadingIntoNested;      // the last script went into nestedScript

extern int32_t currentEventLabel; // label of the running event, -1 when none runs
extern int32_t pendingEventLabel; // the one event held until the running one ends, -1 for none
extern bool nextLineThisFrame;    // the next script line runs in this frame's follow-ups
extern bool conditionSkip;        // lines up to the next ELSE or ENDIF are passed over
extern Actor* talkingActor;       // the character the hero last talked to ("自分")
extern bool backgroundMovement;   // scripted motions advance while the script goes on
extern int32_t scriptEffectSlot;  // effect started by the last EFFECT, -1 before any

// Test hook: when set, it builds the scripts in place of the content's builders.
extern void (*scriptBuilderOverride)(const char* mapName);

// Script loading.
void loadMapScript(const char* mapName); // builds the map's script into the context map entry uses
void beginScriptLoad();           // empties the context the next lines go into
void addScriptLine(const std::string& line);
void adoptNestedScript();         // nestedScript copied over mainScript
// Both script contexts get the neutral tint (128, 128, 128, 0) at every game start.
void resetScriptTints();
// The label number of a name; a name the script lacks is added as label 0.
int32_t labelNumberOf(ScriptContext& script, const std::string& name);
bool isLastLineOfEvent();         // currentLine is the last line of the running label

// Lines and the runner.
LineKind classifyScriptLine(const std::string& line);
void executeScriptLine();
void runEventScript();
void stepBackgroundMovement();
void startEvent(const std::string& label); // runs the label now, or holds it while an event runs
void talkToNpc(Actor& npc);       // the character turns to the hero and starts its event

// Messages, choices and faces.
void drawFaces();
void drawChoicesAndTint();
void releaseFacePositions();
void clearAllFaceSlots();         // every portrait face slot empty
void buildFacePositions();        // the ten named face positions
// The item slot used, or -1 when every slot holds an item; flag -1 sets no story flag.
int32_t placeItem(sf::Sprite* sprite, int32_t flag, float x, float y, const std::string& kind);

// Starting events, and the runner that waits on each command and moves on to the next line.
#include "events/events.h"
#include "events/dialogue.h"
#include "field/field.h"
#include "field/actors.h"
#include "screens/save.h"
#include "screens/ending.h"
#include "shell/shell.h"

void startEvent(const std::string& label)
{
  if (currentEventLabel >= 0) {
    // The pending label must name the script that will be in mainScript when it starts.
    ScriptContext& script = loadingIntoNested ? nestedScript : mainScript;
    pendingEventLabel = labelNumberOf(script, label);
    return;
  }
  int32_t number = labelNumberOf(mainScript, label);
  storeResumePoint();
  endHeroSpecials();
  currentEventLabel = number;
  mainScript.currentLine = mainScript.labelStart[number];
  executeScriptLine();
}

void talkToNpc(Actor& npc)
{
  if (!npc.keepFacing) npc.facing = oppositeFacing[heroActor.facing & 3];
  if (npc.eventName.empty()) return;
  talkingActor = &npc;
  startEvent(npc.eventName);
}

namespace {

// Both fades count the shared screen-fade counter up to 30; the overlay draws while it is 0 or more.
int32_t stepFadeCounter()
{
  int32_t c = (screenFadeCounter > 0 ? screenFadeCounter : 0) + 1;
  screenFadeCounter = c;
  return c;
}

bool stepFadeOut()
{
  int32_t c = stepFadeCounter();
  screenFadeAlpha = c * 255 / 30;
  if (c < 30) return false;
  screenFadeCounter = 0; // stays black until a fade-in lifts it
  return true;
}

bool stepFadeIn()
{
  int32_t c = stepFadeCounter();
  screenFadeAlpha = 255 - c * 255 / 30;
  if (c < 30) return false;
  screenFadeCounter = -1;
  return true;
}

bool stepEndingFade()
{
  if (mainScript.endingStarted) return false;
  int32_t c = stepFadeCounter();
  screenFadeAlpha = c * 255 / 100;
  if (c < 100) return false;
  screenFadeCounter = 0;
  mainScript.endingStarted = 1;
  startEnding();
  return true;
}

// Passes over the lines of a false branch, up to the ELSE or ENDIF that ends it.
void skipConditionLines()
{
  if (!conditionSkip) return;
  while (!isLastLineOfEvent()) {
    LineKind kind = classifyScriptLine(mainScript.lines[mainScript.currentLine + 1]);
    if (kind == LineElse || kind == LineEndIf) break;
    mainScript.currentLine += 1;
  }
}

// One frame of the recorded command; true once it has finished.
bool advanceCommand()
{
  ScriptContext& script = mainScript;
  switch (script.commandKind) {
  case LineMessage: return stepMessage();
  case LineSetFace: case LineDelFace: case LineMotion: case LineSystem: case LineDir:
  case LineMove: case LinePos: case LineChara: case LineMoveBack: case LineFlag:
  case LineResetNpc: case LineNoResetNpc: case LineEndIf: case LinePlaySe: case LinePlayBgm:
  case LineMap:
    return true;
  // A line with no command of its own would otherwise leave the event waiting for good.
  case LineNone:
    return true;
  case LineMoveFace: return stepFaceSlides();
  case LineEditFace: return stepFaceZoom();
  case LineEnding: return stepEndingFade();
  case LineMoveWait: return !stepScriptedMovers();
  case LineFadeOut: return stepFadeOut();
  case LineFadeIn: return stepFadeIn();
  case LineEffect:
    if (script.commandWord == "画面赤") return stepRedTint();
    if (script.commandWord == "画面通常色") return stepTintBack();
    return true;
  case LineSelect: case LineSelectC: return stepChoice();
  case LineCondition: case LineElse:
    skipConditionLines();
    return true;
  case LineWait:
    script.commandCounter -= 1;
    return script.commandCounter <= 0;
  default:
    return false;
  }
}

// Lines after these run at once: they change nothing the player has to see first.
bool chainsInSameFrame(int32_t kind)
{
  switch (kind) {
  case LineFlag: case LineCondition: case LineElse: case LineEndIf: case LineMotion:
  case LinePlaySe: case LineEffect: case LineEditFace:
    return true;
  default:
    return false;
  }
}

void endEvent()
{
  currentEventLabel = -1;
  clearAllFaceSlots();
  if (loadingIntoNested) adoptNestedScript();
  if (pendingEventLabel < 0) return;
  storeResumePoint();
  currentEventLabel = pendingEventLabel;
  pendingEventLabel = -1;
  mainScript.currentLine = mainScript.labelStart[currentEventLabel];
  executeScriptLine();
}

} // namespace

void runEventScript()
{
  if (!windowFocused || gameStartFade >= 0 || gameOverTimer >= 0) return;
  if (currentEventLabel < 0) return;
  int32_t finishedKind = mainScript.commandKind;
  if (!advanceCommand()) return;
  if (isLastLineOfEvent()) {
    endEvent();
    return;
  }
  mainScript.currentLine += 1;
  if (chainsInSameFrame(finishedKind)) {
    executeScriptLine();
    runEventScript();
    return;
  }
  nextLineThisFrame = true;
}

void stepBackgroundMovement()
{
  if (!stepScriptedMovers()) backgroundMovement = false;
}

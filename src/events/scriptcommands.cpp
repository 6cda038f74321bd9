// Running one script line: its fields, its effect, and the command the runner then waits on.
#include "events/events.h"
#include "events/scriptline.h"
#include "events/dialogue.h"
#include "field/field.h"
#include "field/map.h"
#include "assets/sound.h"
#include "screens/save.h"
#include "content/content.h"
#include "shell/shell.h"

namespace {

// Story flags and the last choice are what conditions can test.
void runIfNum(const std::string& line)
{
  // Fields are stored by position, not by type: "IFNUM:FLAG:56:1" gives text[0] "FLAG", number[1]
  // 56 and number[2] 1. A SELECT line uses only number[1], the choice to compare with.
  ScannedLine scan = scanLine(line, "IFNUM", ':', "sdd");
  bool holds = false;
  if (scan.text[0] == "FLAG") holds = saveBlock.storyFlags[scan.number[1]] == scan.number[2];
  else if (scan.text[0] == "SELECT") holds = mainScript.choiceResult == scan.number[1];
  // A first word other than FLAG or SELECT leaves holds false, so it counts as a failed condition.
  conditionSkip = !holds;
  mainScript.commandKind = LineCondition;
}

// Effects on a face, their removal, and the red tint of the whole screen.
void runEffect(const std::string& line)
{
  ScannedLine scan = scanLine(line, "EFFECT", ':', "ss");
  ScriptContext& script = mainScript;
  // Word and kind are set before the early return below, so an effect that cannot start still
  // replaces the previous command's kind.
  script.commandWord = scan.text[0];
  script.commandKind = LineEffect;
  const std::string& name = scan.text[0];
  if (name == "時間停止" || name == "冷気バリア") {
    int32_t x = 0;
    int32_t y = 0;
    // A start that fails keeps no slot, so that a later "消去" cannot reach another owner's effect.
    scriptEffectSlot = -1;
    if (!faceEffectPoint(scan.text[1], x, y)) return;
    scriptEffectSlot = spawnEffect(name == "時間停止" ? 9 : 4, x, y, nullptr);
  } else if (name == "消去") {
    removeEffectSlot(scriptEffectSlot);
    // Forgetting the slot keeps a second "消去" from removing whatever effect has taken that slot
    // since.
    scriptEffectSlot = -1;
  } else if (name == "画面赤") {
    startRedTint();
  }
}

void runMap(const std::string& line)
{
  ScannedLine scan = scanLine(line, "MAP", ':', "ds");
  // enterMap takes no arguments, so the map id and the entry point name must be in their globals
  // before it is called.
  currentMapId = scan.number[0];
  entryPointName = scan.text[1];
  enterMap();
  storeResumePoint();
  mainScript.commandKind = LineMap;
}

void runEnding()
{
  // A level of 100 lowered by 5/3 at a time is used up in 60 steps.
  bgmFadeStep = 5.0f / 3.0f;
  bgmFadeLevel = 100.0f;
  screenFadeCounter = -1;
  mainScript.commandKind = LineEnding;
}

} // namespace

// Runs the line at currentLine and records its kind in commandKind, here or in a helper. Every new
// case must set commandKind, or the runner goes on with the kind of the line before. conditionSkip
// is not tested here, so passing over the lines of a failed branch is the caller's task.
void executeScriptLine()
{
  ScriptContext& script = mainScript;
  if (script.currentLine < 0 || script.currentLine >= scriptLineCapacity) {
    script.commandKind = LineNone;
    return;
  }
  script.currentLineText = script.lines[script.currentLine];
  // A copy of its own, so the handlers below can be given the line whatever happens to
  // currentLineText meanwhile.
  const std::string line = script.currentLineText;
  LineKind kind = classifyScriptLine(line);
  switch (kind) {
  case LineMessage:
    startMessage();
    script.commandKind = LineMessage;
    break;
  case LineSelect: case LineSelectC:
    startChoice();
    // Keeps the exact kind, so the two choice forms stay distinguishable afterwards; the paired
    // forms of MoveFace and Move are each merged into one kind instead.
    script.commandKind = kind;
    break;
  case LineSetFace:
    runSetFaceLine(line);
    script.commandKind = LineSetFace;
    break;
  case LineMoveFace: case LineMoveFaces:
    runMoveFaceLines();
    script.commandKind = LineMoveFace;
    break;
  case LineDelFace:
    runDelFaceLine(line);
    script.commandKind = LineDelFace;
    break;
  case LineMotion:
    runMotionLine(line);
    script.commandKind = LineMotion;
    break;
  case LineEditFace:
    runEditFaceLine(line);
    script.commandKind = LineEditFace;
    break;
  case LineFlag: {
    ScannedLine scan = scanLine(line, "FLAG", ':', "dd");
    // "FLAG:56:1" sets flag 56 to 1. A line without the second number stores 0, because unread
    // fields stay 0.
    saveBlock.storyFlags[scan.number[0]] = scan.number[1];
    script.commandKind = LineFlag;
    break;
  }
  case LineIfNum: runIfNum(line); break;
  case LineIfStr:
    // The words are read and never compared: such a condition never holds.
    conditionSkip = true;
    script.commandKind = LineCondition;
    break;
  case LineElse:
    // The flip needs this line to be executed even while lines are being skipped: after a failed
    // condition true becomes false and the ELSE part runs, after one that held it is the reverse.
    conditionSkip = !conditionSkip;
    script.commandKind = LineElse;
    break;
  case LineEndIf: script.commandKind = LineEndIf; break;
  case LineWait: {
    ScannedLine scan = scanLine(line, "WAIT", ':', "dd");
    // The first number counts in units of 60 and the second in single counts: "WAIT:2:30" gives 2
    // * 60 + 30 = 150.
    script.commandCounter = scan.number[0] * 60 + scan.number[1];
    script.commandKind = LineWait;
    break;
  }
  case LineFadeOut: script.commandKind = LineFadeOut; break;
  case LineFadeIn: script.commandKind = LineFadeIn; break;
  case LinePlaySe:
    playSound(scanLine(line, "PLAYSE", ':', "s").text[0]);
    script.commandKind = LinePlaySe;
    break;
  case LinePlayBgm: {
    std::string track = scanLine(line, "PLAYBGM", ':', "s").text[0];
    // "停止" is a reserved word here, so no track can be played under that name.
    if (track == "停止") stopMusic();
    else playMusic(track);
    script.commandKind = LinePlayBgm;
    break;
  }
  case LineEffect: runEffect(line); break;
  case LineMap: runMap(line); break;
  case LineEnding: runEnding(); break;
  case LineResetNpc:
    placeMapContents(false);
    script.commandKind = LineResetNpc;
    break;
  case LineNoResetNpc: script.commandKind = LineNoResetNpc; break;
  case LineDir:
    runDirLine(line);
    script.commandKind = LineDir;
    break;
  case LineMove: case LineMovePlus:
    runMoveLine(line);
    script.commandKind = LineMove;
    break;
  case LinePos:
    runPosLine(line);
    script.commandKind = LinePos;
    break;
  case LineChara:
    runCharaLine(line);
    script.commandKind = LineChara;
    break;
  case LineSystem:
    runSystemLine(line);
    script.commandKind = LineSystem;
    break;
  case LineMoveWait: script.commandKind = LineMoveWait; break;
  case LineMoveBack:
    backgroundMovement = true;
    script.commandKind = LineMoveBack;
    break;
  default:
    // A line that is no command must not leave the runner waiting on the one before it.
    script.commandKind = LineNone;
    break;
  }
}

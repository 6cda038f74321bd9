// Script contexts: building a map's script from its lines, and handing the second one over.
#include "events/events.h"
#include "events/scriptline.h"
#include "content/content.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

ScriptContext mainScript;
ScriptContext nestedScript;
ScriptContext* loadingScript = &mainScript;
int32_t loadingLineIndex = 0;
bool loadingLabelOpen = false;
bool loadingIntoNested = false;

int32_t currentEventLabel = 0;
int32_t pendingEventLabel = 0;
bool nextLineThisFrame = false;
bool conditionSkip = false;
Actor* talkingActor = nullptr;
bool backgroundMovement = false;
// No EFFECT line has started anything yet, so "消去" must not stop a slot someone else owns.
int32_t scriptEffectSlot = -1;

void (*scriptBuilderOverride)(const char* mapName) = nullptr;

void beginScriptLoad()
{
  // A map entered in the middle of an event must not pull the running script away under it.
  ScriptContext& target = currentEventLabel < 0 ? mainScript : nestedScript;
  loadingIntoNested = currentEventLabel >= 0;
  loadingLineIndex = 0;
  loadingLabelOpen = false;
  target.labelCount = 0;
  target.labelIndex.clear();
  loadingScript = &target;
  for (std::string& line : target.lines) line.clear();
}

void loadMapScript(const char* mapName)
{
  beginScriptLoad();
  if (scriptBuilderOverride) scriptBuilderOverride(mapName);
  else buildScriptByMapName(mapName);
}

void addScriptLine(const std::string& line)
{
  if (!line.empty() && line[0] == '-') return;
  ScriptContext& script = *loadingScript;
  if (loadingLineIndex >= scriptLineCapacity) {
    std::fprintf(stderr, "script line dropped, the script already holds %d lines: %s\n",
                 scriptLineCapacity, line.c_str());
    return;
  }
  if (!line.empty() && line[0] == '*') {
    if (script.labelCount >= scriptLabelCapacity) {
      // A label with no room would count its lines into the one before it; drop the label line
      // and close the last label so its end stays where it was.
      std::fprintf(stderr, "script label dropped, the script already holds %d labels: %s\n",
                   scriptLabelCapacity, line.c_str());
      loadingLabelOpen = false;
      return;
    }
    script.lines[loadingLineIndex] = line;
    std::string name = scanLabelName(line);
    script.labelIndex[name] = script.labelCount;
    script.labelLength[script.labelCount] = 0;
    script.labelStart[script.labelCount] = loadingLineIndex + 1;
    loadingLabelOpen = true;
    script.labelCount += 1;
    loadingLineIndex += 1;
    return;
  }
  script.lines[loadingLineIndex] = line;
  if (loadingLabelOpen) {
    script.labelLength[script.labelCount - 1] += 1;
    loadingLineIndex += 1;
  }
}

void adoptNestedScript()
{
  mainScript = nestedScript;
}

void resetScriptTints()
{
  mainScript.tint = sf::Color(128, 128, 128, 0);
  nestedScript.tint = sf::Color(128, 128, 128, 0);
}

int32_t labelNumberOf(ScriptContext& script, const std::string& name)
{
  return script.labelIndex[name];
}

bool isLastLineOfEvent()
{
  int32_t label = currentEventLabel;
  if (label < 0 || label >= scriptLabelCapacity) return true;
  return mainScript.currentLine + 1 >= mainScript.labelStart[label] + mainScript.labelLength[label];
}

std::string scanLabelName(const std::string& line)
{
  ScannedLine scan = scanLine(line, "*", 0, "s");
  return scan.text[0];
}

ScannedLine scanLine(const std::string& line, const char* keyword, char separator, const char* types)
{
  ScannedLine scan;
  size_t keyLength = std::strlen(keyword);
  if (line.compare(0, keyLength, keyword) != 0) return scan;
  const char* p = line.c_str() + keyLength;
  auto skipBlanks = [&p] { while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') p++; };
  for (int32_t i = 0; types[i] && i < scanFieldLimit; i++) {
    // The first field of a label follows its "*" directly; every other one comes after a separator.
    if (separator) {
      skipBlanks();
      if (*p != separator) break;
      p++;
    }
    skipBlanks();
    if (types[i] == 's') {
      const char* start = p;
      while (*p && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != '\v' && *p != '\f') p++;
      if (p == start) break;
      scan.text[i].assign(start, p);
    } else if (types[i] == 'd') {
      char* end = nullptr;
      long value = std::strtol(p, &end, 10);
      if (end == p) break;
      if (value > INT32_MAX) value = INT32_MAX;
      if (value < INT32_MIN) value = INT32_MIN;
      scan.number[i] = static_cast<int32_t>(value);
      p = end;
    } else {
      char* end = nullptr;
      float value = std::strtof(p, &end);
      if (end == p) break;
      scan.real[i] = value;
      p = end;
    }
    scan.count += 1;
  }
  return scan;
}

namespace {

// Keyword prefixes in the order they are tested: longer keywords before their own prefixes.
struct LinePrefix {
  const char* prefix;
  LineKind kind;
};
const LinePrefix linePrefixes[] = {
  {">", LineMessage},
  {"SETFAC", LineSetFace},
  {"MOVEFACES", LineMoveFaces},
  {"MOVEFA", LineMoveFace},
  {"DELFAC", LineDelFace},
  {"MOTION", LineMotion},
  {"EDITFA", LineEditFace},
  {"SYSTEM", LineSystem},
  {"ITEM", LineItem},
  {"TOWN", LineTown},
  {"MAP", LineMap},
  {"ENDING", LineEnding},
  {"MOVEWA", LineMoveWait},
  {"MOVEBA", LineMoveBack},
  {"MOVEPL", LineMovePlus},
  {"DIR", LineDir},
  {"MOVE", LineMove},
  {"POS", LinePos},
  {"CHARA", LineChara},
  {"FADEOU", LineFadeOut},
  {"FADEIN", LineFadeIn},
  {"FLAG", LineFlag},
  {"EFFECT", LineEffect},
  {"RESETN", LineResetNpc},
  {"NORESETN", LineNoResetNpc},
  {"SELECTC", LineSelectC},
  {"SELECT", LineSelect},
  {"IFNUM", LineIfNum},
  {"IFSTR", LineIfStr},
  {"ELSE", LineElse},
  {"ENDIF", LineEndIf},
  {"PLAYSE", LinePlaySe},
  {"PLAYBG", LinePlayBgm},
  {"WAIT", LineWait},
  {"IMGSET", LineImgSet},
  {"IMGDEL", LineImgDel},
  {"IMGMOV", LineImgMov},
};

} // namespace

LineKind classifyScriptLine(const std::string& line)
{
  for (const LinePrefix& entry : linePrefixes) {
    if (line.compare(0, std::strlen(entry.prefix), entry.prefix) == 0) return entry.kind;
  }
  return LineNone;
}

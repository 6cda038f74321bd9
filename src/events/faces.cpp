// Portrait faces: the ten slots of a scene, their named positions, slides, zooms and drawing.
#include "events/dialogue.h"
#include "events/scriptline.h"
#include "assets/assets.h"
#include "shell/shell.h"
#include "common/helpers.h"

// Keeps the faces of a scene in a fixed table of slots, searched by name, and draws them from
// there. Script line handlers split a line into fields and change a slot at once or give it a
// target; the step functions then move slides or a zoom by one frame and return true when done,
// which is what the runner waits for. Slide speed, zoom slot and zoom frame live in mainScript, so
// faces sliding together share one speed. The position map must be built before a face is set or
// slid.
FaceSlot faceSlots[faceSlotCount];
std::map<std::string, FacePosition> facePositionMap;
const int32_t faceShakeTable[faceShakeLength] = {-1, -2, -3, 2, 1, 0, 1, 2, 3, 2, 1, 0};

namespace {

struct FacePositionRow {
  const char* name;
  FacePosition place;
};
// The outer places lie off the screen: scenes set a face there and slide it in.
const FacePositionRow facePositionRows[] = {
  {"右外",      {550, 0, 0}},
  {"右中",      {240, 0, 0}},
  {"左外",      {-280, 1, 0}},
  {"左中",      {40, 1, 0}},
  {"右外サブ",  {550, 0, 1}},
  {"右中サブ",  {290, 0, 1}},
  {"左外サブ",  {-330, 1, 1}},
  {"左中サブ",  {-10, 1, 1}},
  {"右中サブB", {340, 0, 1}},
  {"左中サブB", {90, 1, 1}},
};

const sf::Color namePlateColour(80, 80, 180, 140);
const int32_t faceTop = 80;            // every face set by a script stands at this y

bool validFaceSlot(int32_t slot) { return slot >= 0 && slot < faceSlotCount; }

// A portrait window lays the field out 80 pixels further left.
int32_t faceScreenShift() { return portraitMode ? 0 : 80; }

int32_t firstFreeFaceSlot()
{
  for (int32_t slot = 0; slot < faceSlotCount; slot++) {
    if (!faceSlots[slot].active) return slot;
  }
  return -1;
}

void drawNamePlate(const FaceSlot& face, int32_t left)
{
  fillRect(namePlateColour, 200, 30, static_cast<float>(left), static_cast<float>(face.y + 140));
  if (!font) return;
  sf::Text name(toSfString(face.name), *font, 26);
  name.setFillColor(sf::Color::White);
  float half = name.getLocalBounds().width / 2.0f;
  name.setPosition(static_cast<float>(left + 100) - half, static_cast<float>(face.y + 138));
  drawTextRuns(name);
}

} // namespace

// Does not test active: clearFaceSlot empties the name, and that is what keeps a removed face from
// being found.
int32_t findFaceSlot(const std::string& name)
{
  for (int32_t slot = 0; slot < faceSlotCount; slot++) {
    if (faceSlots[slot].name == name) return slot;
  }
  return -1;
}

void clearFaceSlot(int32_t slot)
{
  if (!validFaceSlot(slot)) return;
  FaceSlot& face = faceSlots[slot];
  // mirrored, sub and shakeCounter stay: SETFACE sets the first two again before any use.
  face.active = 0;
  face.zoom = -1;
  face.name.clear();
  face.x = 0;
  face.y = 0;
  face.targetX = 0;
  face.sliding = 0;
  face.motion = 0;
  face.shaking = 0;
}

void clearAllFaceSlots()
{
  for (int32_t slot = 0; slot < faceSlotCount; slot++) clearFaceSlot(slot);
}

void buildFacePositions()
{
  facePositionMap.clear();
  for (const FacePositionRow& row : facePositionRows) facePositionMap[row.name] = row.place;
}

void releaseFacePositions()
{
  facePositionMap.clear();
}

// A name missing from the map gets a new default entry through operator[]. The reference stays
// valid while other names are added, but not after the map is cleared.
FacePosition& facePosition(const std::string& name)
{
  return facePositionMap[name];
}

void drawFaceSlot(int32_t slot)
{
  if (!validFaceSlot(slot)) return;
  FaceSlot& face = faceSlots[slot];
  int32_t shift = faceScreenShift();
  int32_t dx = 0;
  if (face.shaking) {
    // The counter moves before the lookup, so a shake started at 0 shows entry 1, an offset of -2,
    // first.
    face.shakeCounter = (face.shakeCounter + 1) % faceShakeLength;
    // In C++ the remainder of a negative number is negative or zero, which could index before the
    // table.
    if (face.shakeCounter < 0) face.shakeCounter += faceShakeLength;
    dx = faceShakeTable[face.shakeCounter];
  }
  float centreX = static_cast<float>(face.x + 100 + shift + dx);
  float centreY = static_cast<float>(face.y + 80);
  if (face.zoom >= 1) {
    // Zoom 1 draws at scale 0.75 and zoom 6 at 1.0. The plate gets no dx, so a shake moves the
    // portrait but leaves the name still.
    drawFacePortrait(face.name, face.motion, centreX, centreY, 0.7f + 0.05f * static_cast<float>(face.zoom));
    drawNamePlate(face, face.x + shift);
  } else {
    drawFacePortrait(face.name, face.motion, centreX, centreY, 0.7f);
  }
}

void drawFaces()
{
  // Secondary idle faces behind main idle ones, talking faces in front of all.
  for (int32_t slot = 0; slot < faceSlotCount; slot++) {
    const FaceSlot& face = faceSlots[slot];
    if (face.active && face.sub && face.zoom <= 0) drawFaceSlot(slot);
  }
  for (int32_t slot = 0; slot < faceSlotCount; slot++) {
    const FaceSlot& face = faceSlots[slot];
    if (face.active && !face.sub && face.zoom <= 0) drawFaceSlot(slot);
  }
  for (int32_t slot = 0; slot < faceSlotCount; slot++) {
    const FaceSlot& face = faceSlots[slot];
    if (face.active && face.zoom >= 1) drawFaceSlot(slot);
  }
}

void setFace(const std::string& name, const std::string& position)
{
  int32_t slot = findFaceSlot(name);
  // A face already in the scene keeps its slot, so setting it again does not create a second one
  // under that name.
  if (slot < 0) slot = firstFreeFaceSlot();
  if (slot < 0) {
    std::fprintf(stderr, "face not set, all %d face slots are in use: %s\n", faceSlotCount, name.c_str());
    return;
  }
  const FacePosition& place = facePosition(position);
  // Wipes the zoom, slide, expression and shake left in a reused slot before the new values go in.
  clearFaceSlot(slot);
  FaceSlot& face = faceSlots[slot];
  face.active = 1;
  face.name = name;
  face.y = faceTop;
  face.x = place.x;
  face.mirrored = place.mirrored;
  face.sub = place.sub;
}

void slideFace(const std::string& name, const std::string& position, int32_t speed)
{
  int32_t slot = findFaceSlot(name);
  if (slot < 0) return;
  const FacePosition& place = facePosition(position);
  FaceSlot& face = faceSlots[slot];
  face.targetX = place.x;
  face.mirrored = place.mirrored;
  face.sub = place.sub;
  face.sliding = 1;
  mainScript.faceSlideSpeed = speed;
}

void removeFace(const std::string& name)
{
  if (name == "ALL") {
    clearAllFaceSlots();
    return;
  }
  clearFaceSlot(findFaceSlot(name));
}

void setFaceExpression(const std::string& name, int32_t expression)
{
  int32_t slot = findFaceSlot(name);
  if (slot >= 0) faceSlots[slot].motion = expression;
}

void editFace(const std::string& name, const std::string& mode)
{
  // Stored for every mode, because stepFaceZoom reads it: for a shake it finds neither zoom word
  // and ends the command at once.
  mainScript.commandWord = mode;
  int32_t slot = findFaceSlot(name);
  if (mode == "大" || mode == "小") {
    // No slot: the zoom step sees -1 and finishes at once.
    mainScript.commandCounter = slot;
    mainScript.messageFrame = 0;
    return;
  }
  if (slot < 0) return;
  if (mode == "震え") {
    faceSlots[slot].shaking = 1;
    faceSlots[slot].shakeCounter = 0;
  } else if (mode == "震え解除") {
    faceSlots[slot].shaking = 0;
  }
}

// Returns true once no active face is still moving. The speed must be above 0 for a face to
// arrive. From -280 to 40 at speed 30, ten steps reach 20, the eleventh gives 50 and is set back
// to 40.
bool stepFaceSlides()
{
  bool anySliding = false;
  int32_t speed = mainScript.faceSlideSpeed;
  for (FaceSlot& face : faceSlots) {
    if (!face.active || !face.sliding) continue;
    bool arrived;
    if (face.x < face.targetX) {
      face.x += speed;
      arrived = face.x >= face.targetX;
    } else if (face.x > face.targetX) {
      face.x -= speed;
      arrived = face.x <= face.targetX;
    } else {
      arrived = true;
    }
    if (arrived) {
      face.sliding = 0;
      face.x = face.targetX;
    } else {
      anySliding = true;
    }
  }
  return !anySliding;
}

// Enlarging sets the zoom to 1 through 6 on six frames, and the seventh call sees a zoom above 5
// and returns true. Shrinking counts down from faceZoomFull until the zoom is below 1. A face
// already at the wanted size finishes on the first call.
bool stepFaceZoom()
{
  int32_t slot = mainScript.commandCounter;
  const std::string& mode = mainScript.commandWord;
  if (!validFaceSlot(slot) || (mode != "大" && mode != "小")) return true;
  FaceSlot& face = faceSlots[slot];
  mainScript.messageFrame += 1;
  if (mode == "大") {
    if (face.zoom > 5) return true;
    face.zoom = mainScript.messageFrame;
    return false;
  }
  if (face.zoom < 1) return true;
  face.zoom = faceZoomFull - mainScript.messageFrame;
  return false;
}

// Gives the same centre as drawFaceSlot, without the shake. When the face is absent, x and y keep
// the caller's values.
bool faceEffectPoint(const std::string& name, int32_t& x, int32_t& y)
{
  int32_t slot = findFaceSlot(name);
  if (slot < 0) return false;
  x = faceSlots[slot].x + 100 + faceScreenShift();
  y = faceSlots[slot].y + 80;
  return true;
}

void runSetFaceLine(const std::string& line)
{
  // A text field runs to the next blank, so one must stand before the second separator: SETFACE:A
  // :右中 gives A and 右中.
  ScannedLine scan = scanLine(line, "SETFACE", ':', "ss");
  setFace(scan.text[0], scan.text[1]);
}

void runMoveFaceLines()
{
  // Up to four slide lines in a row start together; all of them take the last line's speed.
  ScriptContext& script = mainScript;
  for (int32_t taken = 0; taken < 4; taken++) {
    if (taken > 0) {
      if (isLastLineOfEvent()) break;
      int32_t next = script.currentLine + 1;
      if (next < 0 || next >= scriptLineCapacity) break;
      LineKind kind = classifyScriptLine(script.lines[next]);
      if (kind != LineMoveFace && kind != LineMoveFaces) break;
      // Moves the script on, so the runner continues after the lines taken here instead of
      // starting them again.
      script.currentLine = next;
    }
    if (script.currentLine < 0 || script.currentLine >= scriptLineCapacity) break;
    const std::string& line = script.lines[script.currentLine];
    if (classifyScriptLine(line) == LineMoveFaces) {
      ScannedLine scan = scanLine(line, "MOVEFACES", ':', "ssd");
      slideFace(scan.text[0], scan.text[1], scan.number[2]);
    } else {
      ScannedLine scan = scanLine(line, "MOVEFACE", ':', "ss");
      slideFace(scan.text[0], scan.text[1], faceSlideDefaultSpeed);
    }
  }
}

void runDelFaceLine(const std::string& line)
{
  ScannedLine scan = scanLine(line, "DELFACE", ':', "s");
  removeFace(scan.text[0]);
}

void runMotionLine(const std::string& line)
{
  ScannedLine scan = scanLine(line, "MOTION", ':', "sd");
  // Fields are stored by their place in the type string, so the number after the name is at index
  // 1, not 0.
  setFaceExpression(scan.text[0], scan.number[1]);
}

void runEditFaceLine(const std::string& line)
{
  ScannedLine scan = scanLine(line, "EDITFACE", ':', "ss");
  editFace(scan.text[0], scan.text[1]);
}

// The message window, the choice box and the screen tint of a scene.
#include "events/dialogue.h"
#include "events/scriptline.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "shell/input.h"
#include "shell/shell.h"
#include "common/helpers.h"

// Runs commands that hold a scene up: messages, choices and changes of the red tint. Start
// functions set the state in mainScript, and step functions advance it by one frame and return
// true when the runner may go on, so a message or choice must be started before it is stepped. A
// message also enlarges and shrinks its speaker through the shared face slots. stepMessage draws
// its own window, while the choice box and the tint are drawn by a separate call.
WindowPanel choicePanels[choiceCapacity];

namespace {

const char* const systemSpeaker = "システム";
const int32_t messageFadeInFrames = 6;
const int32_t messageFadeOutFrames = 6;
const int32_t messageTextSize = 21;
const sf::Color systemTextColour(200, 255, 180);
const int32_t choiceTextSize = 25;
const int32_t tintStep = 7;
const int32_t tintRiseFrames = 10;

bool validFaceSlot(int32_t slot) { return slot >= 0 && slot < faceSlotCount; }

int32_t messageWindowLeft() { return portraitMode ? 0 : 80; }

const std::string& currentScriptLine()
{
  static const std::string none;
  int32_t line = mainScript.currentLine;
  if (line < 0 || line >= scriptLineCapacity) return none;
  return mainScript.lines[line];
}

// The speaker's face slot, or -1; only a speaker with a face enlarges or shrinks anything.
FaceSlot* talkingFace()
{
  // A system message leaves talkingSlot from an earlier speaker in place, so the window kind is
  // tested first.
  if (mainScript.windowKind == WindowSystem || !validFaceSlot(mainScript.talkingSlot)) return nullptr;
  return &faceSlots[mainScript.talkingSlot];
}

// Consecutive messages by one face keep it enlarged between them.
bool nextMessageKeepsFace()
{
  if (isLastLineOfEvent()) return false;
  int32_t next = mainScript.currentLine + 1;
  if (next < 0 || next >= scriptLineCapacity) return false;
  const std::string& line = mainScript.lines[next];
  if (classifyScriptLine(line) != LineMessage) return false;
  ScannedLine scan = scanLine(line, "", '>', "s");
  return findFaceSlot(scan.text[0]) == mainScript.talkingSlot;
}

int32_t windowPictureTop(int32_t kind)
{
  if (kind == WindowFaceLeft) return 0;
  if (kind == WindowFaceRight) return 160;
  return 320;
}

} // namespace

void startMessage()
{
  ScriptContext& script = mainScript;
  for (std::string& text : script.messageLines) text.clear();
  // The line has the form >speaker >text >text, with a blank before each later separator. Up to
  // four texts are taken, and those missing leave their row empty.
  ScannedLine scan = scanLine(currentScriptLine(), "", '>', "sssss");
  const std::string& speaker = scan.text[0];
  for (int32_t i = 0; i < messageLineCount; i++) script.messageLines[i] = scan.text[i + 1];

  if (speaker == systemSpeaker) {
    script.windowKind = WindowSystem;
  } else {
    int32_t slot = findFaceSlot(speaker);
    if (slot < 0) {
      script.windowKind = WindowFaceRight;
      script.talkingSlot = -1;
    } else {
      FaceSlot& face = faceSlots[slot];
      // A face already at full size (an EDITFACE 大) keeps its zoom and does not take the turn.
      if (face.zoom <= 5) {
        // stepMessage raises this to 6 during the fade-in. A face kept enlarged from the message
        // before is already there and skips this.
        face.zoom = 0;
        script.talkingSlot = slot;
      }
      script.windowKind = face.mirrored ? WindowFaceLeft : WindowFaceRight;
    }
  }

  // Must follow the choice of talkingSlot, which the next speaker is compared with.
  script.keepFace = nextMessageKeepsFace() ? 1 : 0;
  script.commandKind = LineMessage;
  script.messagePhase = MessageFadeIn;
  script.messageFrame = 0;
  script.commandCounter = 0;
  script.endingStarted = 0;
}

bool stepMessage()
{
  ScriptContext& script = mainScript;
  bool finished = false;
  script.messageAlpha = 255;
  script.messageOffset = 0;
  switch (script.messagePhase) {
  case MessageFadeIn: {
    int32_t f = ++script.messageFrame;
    // Frame 3 of 6 gives alpha 127 and offset -3, so the text settles downwards while it appears;
    // frame 6 gives 255 and 0.
    script.messageAlpha = f * 255 / messageFadeInFrames;
    script.messageOffset = f - messageFadeInFrames;
    FaceSlot* face = talkingFace();
    // A face at full size is left alone, otherwise it would drop to zoom 1 and grow again.
    if (face && face->zoom <= 5) face->zoom = f;
    if (f >= messageFadeInFrames) {
      script.messagePhase = MessageWaitConfirm;
      script.messageFrame = 0;
    }
    break;
  }
  case MessageWaitConfirm:
    if (inputState.confirmPressed) {
      playSound("操作");
      script.messagePhase = MessageFadeOut;
    }
    break;
  case MessageFadeOut: {
    int32_t f = ++script.messageFrame;
    // Divided by 12 over six frames, so the text has alpha 128 on the last frame, not 0.
    script.messageAlpha = 255 - f * 255 / 12;
    script.messageOffset = f;
    FaceSlot* face = script.keepFace ? nullptr : talkingFace();
    if (face) face->zoom = faceZoomFull - f;
    if (f >= messageFadeOutFrames) {
      script.messagePhase = MessageDone;
      finished = true;
    }
    break;
  }
  default:
    finished = true;
    break;
  }
  drawMessageWindow();
  return finished;
}

void drawMessageWindow()
{
  const ScriptContext& script = mainScript;
  int32_t left = messageWindowLeft();
  sf::Sprite& window = spriteBank[SpriteWindowTalk];
  window.setTextureRect(sf::IntRect(0, windowPictureTop(script.windowKind), 480, 160));
  window.setOrigin(0, 0);
  window.setScale(1, 1);
  window.setColor(sf::Color::White);
  window.setPosition(static_cast<float>(left), 280);
  currentTarget->draw(window);
  if (!font) return;
  sf::Color colour = script.windowKind == WindowSystem ? systemTextColour : sf::Color::White;
  colour.a = static_cast<uint8_t>(script.messageAlpha & 0xff);
  for (int32_t i = 0; i < messageLineCount; i++) {
    // An empty text keeps its row, since the position below depends on i and not on the texts
    // drawn: with no offset, row 2 stands at 314 + 56 = 370.
    if (script.messageLines[i].empty()) continue;
    sf::Text text(toSfString(script.messageLines[i]), *font, messageTextSize);
    text.setFillColor(colour);
    text.setPosition(static_cast<float>(left + 48), static_cast<float>(314 + 28 * i + script.messageOffset));
    drawTextRuns(text);
  }
}

void startChoice()
{
  ScriptContext& script = mainScript;
  const std::string& line = currentScriptLine();
  bool cumulative = classifyScriptLine(line) == LineSelectC;
  ScannedLine scan = scanLine(line, cumulative ? "SELECTC" : "SELECT", ':', "dsssss");
  // The box has five panels: more entries are cut to five, none makes a box that ends at once.
  int32_t count = scan.number[0];
  if (count > choiceCapacity) count = choiceCapacity;
  if (count < 1) count = 0;
  script.choiceCount = count;
  for (int32_t i = 0; i < choiceCapacity; i++) script.choiceTexts[i].clear();
  for (int32_t i = 0; i < count; i++) {
    script.choiceTexts[i] = scan.text[i + 1];
    // The panels form a slanted stack placed by count: three entries get x 125, 155, 185 and y
    // 143, 213, 283.
    initPanel(choicePanels[i], 170 - (30 * count) / 2 + 30 * i, 240 - (65 * count) / 2 + 70 * i, 360, 50,
              SlideFromLeft);
  }
  script.choiceCursor = 0;
  if (count > 0) choicePanels[0].selected = true;
  script.commandKind = cumulative ? LineSelectC : LineSelect;
}

bool stepChoice()
{
  ScriptContext& script = mainScript;
  int32_t count = script.choiceCount;
  if (count < 1 || count > choiceCapacity) return true;
  bool allHidden = true;
  for (int32_t i = 0; i < count; i++) {
    updatePanel(choicePanels[i]);
    if (choicePanels[i].state != PanelHidden) allHidden = false;
  }
  if (allHidden) return true;
  if (choicePanels[0].state == PanelSlidingIn || choicePanels[1].state == PanelSlidingOut) return false;

  if (inputState.confirmPressed) {
    playSound("決定");
    bool lastAnswersApart = script.commandKind == LineSelectC && script.choiceCursor == count - 1;
    // With three SELECTC entries the third gives choiceAnswerLast instead of 2, so a script can
    // tell the last entry whatever the count.
    script.choiceResult = lastAnswersApart ? choiceAnswerLast : script.choiceCursor;
    for (int32_t i = 0; i < count; i++) {
      WindowPanel& panel = choicePanels[i];
      panel.state = PanelSlidingOut;
      // Enough steps of 40 to pass x 640: from 125 it takes 515 / 40 + 1 = 13 steps and ends at
      // 645.
      panel.steps = (640 - panel.x) / 40 + 1;
      panel.dx = 40;
      panel.dy = 0;
    }
  } else if (inputState.upRepeat || inputState.downRepeat) {
    playSound("操作");
    choicePanels[script.choiceCursor].selected = false;
    int32_t step = inputState.upRepeat ? -1 : 1;
    // Adding count keeps the value from going negative: going up from 0 with three entries gives
    // 2.
    script.choiceCursor = (script.choiceCursor + step + count) % count;
    choicePanels[script.choiceCursor].selected = true;
  }
  return false;
}

void startRedTint()
{
  mainScript.tintFrames = 0;
  mainScript.tint = sf::Color(200, 64, 64, 0);
}

// Adds 7 on each of ten frames, so alpha goes from 0 to 70 and stays there after the command ends.
bool stepRedTint()
{
  ScriptContext& script = mainScript;
  script.tint.a = static_cast<uint8_t>(script.tint.a + tintStep);
  script.tintFrames += 1;
  return script.tintFrames >= tintRiseFrames;
}

bool stepTintBack()
{
  sf::Color& tint = mainScript.tint;
  // Clamps at 0 because the unsigned alpha would otherwise wrap round to a high value.
  tint.a = tint.a < tintStep ? 0 : static_cast<uint8_t>(tint.a - tintStep);
  return tint.a == 0;
}

void drawChoicesAndTint()
{
  const ScriptContext& script = mainScript;
  if (script.commandKind == LineSelect || script.commandKind == LineSelectC) {
    // The text is placed and faded through these shared values, so they are saved and put back for
    // later drawing.
    sf::Vector2i savedOrigin = drawOrigin;
    int32_t savedAlpha = drawAlpha;
    for (int32_t i = 0; i < script.choiceCount && i < choiceCapacity; i++) {
      const WindowPanel& panel = choicePanels[i];
      if (!drawPanel(panel)) continue;
      drawOrigin = sf::Vector2i(panel.x + 8, panel.y + 8);
      drawAlpha = panel.alpha;
      // The origin is already 8 pixels inside the panel, so subtracting 8 puts the centre at the
      // panel's middle.
      drawText(uiColours[ColourText], script.choiceTexts[i], choiceTextSize, AlignCentre,
               static_cast<float>(panel.width / 2 - 8), 0);
    }
    drawOrigin = savedOrigin;
    drawAlpha = savedAlpha;
  }
  // Drawn last so that the tint also covers the choice box.
  if (script.tint.a >= 1) fillRect(script.tint, 640, 480, 0, 0);
}

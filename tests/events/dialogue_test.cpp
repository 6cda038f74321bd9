// The message window, the choice box, the screen tint, and the script commands on characters
// and the party.
#include "events/dialogue.h"
#include "field/fieldscene.h"
#include "field/movement.h"
#include "assets/assets.h"
#include "common/helpers.h"

#include "support/harness.h"

#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using K = sf::Keyboard;

// This frame's input as the poll reads it with exactly these keys held.
void pollKeys(std::initializer_list<K::Key> keys)
{
  // Keys from the previous poll would otherwise stay held, as the scripted device keeps its state
  // between calls.
  scriptedDevices.keys.reset();
  for (K::Key key : keys) scriptedDevices.keys.set(key);
  pollInput();
}

// A key pressed anew: one frame released, then one frame held.
void pressKey(K::Key key)
{
  // The released frame is what makes the press new: a key held over from an earlier poll is not
  // taken as a press, so two calls in a row give two presses.
  pollKeys({});
  pollKeys({key});
}

// The lines become the only label of mainScript, and its event runs from the first of them.
void loadScene(std::initializer_list<const char*> lines)
{
  // No label is current while the lines are loaded. Afterwards label 0, the "*scene" line added
  // first, is made current, and currentLine is set to the line after it, where startMessage and
  // startChoice read.
  currentEventLabel = -1;
  beginScriptLoad();
  addScriptLine("*scene");
  for (const char* line : lines) addScriptLine(line);
  currentEventLabel = 0;
  mainScript.currentLine = mainScript.labelStart[0];
}

// Counts pixels in a half-open rectangle: the columns left to right - 1 and the rows top to bottom
// - 1. Neighbouring regions can therefore share a border value without counting a pixel twice.
int differingPixels(const sf::Image& a, const sf::Image& b, int left, int top, int right, int bottom)
{
  int count = 0;
  for (int y = top; y < bottom; y++) {
    for (int x = left; x < right; x++) count += a.getPixel(x, y) != b.getPixel(x, y);
  }
  return count;
}

int nonBlackIn(const sf::Image& image, int left, int top, int right, int bottom)
{
  int count = 0;
  for (int y = top; y < bottom; y++) {
    for (int x = left; x < right; x++) count += image.getPixel(x, y) != sf::Color::Black;
  }
  return count;
}

// Steps the message with no key until it waits for confirm; the steps taken.
int fadeMessageIn()
{
  pollKeys({});
  int steps = 0;
  // The limit of 20 ends the loop if the phase never changes; a normal fade-in takes six steps.
  while (mainScript.messagePhase == MessageFadeIn && steps < 20) {
    stepMessage();
    steps++;
  }
  return steps;
}

// Confirms the waiting message and steps it to its end; the steps after the confirm.
int confirmMessage()
{
  // Needs a message that already waits for confirm. The first step takes the press and starts the
  // fade-out without finishing, so it is not counted; the keys are then released and the steps up
  // to the one returning true are counted, six for a normal message.
  pressKey(K::Z);
  stepMessage();
  pollKeys({});
  int steps = 0;
  while (steps < 20) {
    steps++;
    if (stepMessage()) break;
  }
  return steps;
}

// The current line runs as a message, then the script moves to the next line.
void runWholeMessage()
{
  startMessage();
  fadeMessageIn();
  confirmMessage();
  // The tests call the message functions directly, without the script loop, so the move to the
  // next line is made by hand.
  mainScript.currentLine += 1;
}

class DialogueTest : public TownTest {
protected:
  void SetUp() override
  {
    TownTest::SetUp();
    // With the slots emptied, setFace calls fill them in order: the first face of a test is
    // faceSlots[0], the second faceSlots[1].
    clearAllFaceSlots();
  }
};

// One speaker line with the face state before it and the window, talking slot and zoom expected
// from startMessage. The zoom fields concern slot 1 and are used only when facePlace is set.
struct SpeakerCase {
  const char* speaker;
  const char* facePlace;      // where "dovov" stands, nullptr for no face
  int32_t startZoom;
  int32_t window;
  int32_t talkingSlot;        // after the message starts; talkingSlot was 4 before
  int32_t zoomAfterStart;
};

} // namespace

TEST_F(DialogueTest, SpeakerChoosesTheWindowAndTheTalkingFace)
{
  // A face that begins to talk has its zoom set to 0, whether it stood at -1 or at 5. At 6 it is
  // left alone and talkingSlot keeps its old value. The system changes neither, and a speaker
  // without a face sets talkingSlot to -1 and gets the right-hand window.
  const SpeakerCase cases[] = {
    {"システム", "左中", 3, WindowSystem, 4, 3},
    {"dovov", "左中", -1, WindowFaceLeft, 1, 0},
    {"dovov", "右中", 5, WindowFaceRight, 1, 0},
    {"dovov", "右中サブB", 6, WindowFaceRight, 4, 6},   // already enlarged: keeps its zoom and turn
    {"stranger", "左中", 2, WindowFaceRight, -1, 2},
    {"stranger", nullptr, 0, WindowFaceRight, -1, 0},
  };
  for (const SpeakerCase& c : cases) {
    clearAllFaceSlots();
    // This face takes slot 0, which puts "dovov" in slot 1. It never speaks, so its zoom must
    // still be -1 at the end.
    setFace("other", "右中");
    if (c.facePlace) {
      setFace("dovov", c.facePlace);
      faceSlots[1].zoom = c.startZoom;
    }
    std::string line = std::string(">") + c.speaker + " >こんにちは";
    loadScene({line.c_str()});
    // Slot 4 holds no face here, so finding 4 afterwards shows that startMessage did not write the
    // field.
    mainScript.talkingSlot = 4;
    startMessage();
    EXPECT_EQ(mainScript.windowKind, c.window) << c.speaker << " " << (c.facePlace ? c.facePlace : "");
    EXPECT_EQ(mainScript.talkingSlot, c.talkingSlot) << c.speaker;
    if (c.facePlace) {
      EXPECT_EQ(faceSlots[1].zoom, c.zoomAfterStart) << c.speaker;
    }
    EXPECT_EQ(mainScript.commandKind, LineMessage);
    EXPECT_EQ(mainScript.messagePhase, MessageFadeIn);
    EXPECT_EQ(mainScript.messageLines[0], "こんにちは");
    // A faceless speaker or the system grows and shrinks nothing through the whole message.
    if (c.talkingSlot < 0 || c.window == WindowSystem) {
      fadeMessageIn();
      confirmMessage();
      EXPECT_EQ(faceSlots[0].zoom, -1) << c.speaker;
      if (c.facePlace) {
        EXPECT_EQ(faceSlots[1].zoom, c.zoomAfterStart) << c.speaker;
      }
    }
  }
}

TEST_F(DialogueTest, MessageFadesInWaitsForConfirmAndFadesOut)
{
  setFace("dovov", "右中");
  loadScene({">dovov >一行目 >二行目"});
  startMessage();
  std::vector<int32_t> alphas, offsets, zooms;
  pollKeys({});
  for (int i = 0; i < 6; i++) {
    EXPECT_FALSE(stepMessage());
    alphas.push_back(mainScript.messageAlpha);
    offsets.push_back(mainScript.messageOffset);
    zooms.push_back(faceSlots[0].zoom);
  }
  // Step k gives 255 * k / 6, truncated: 42 for the first, 127 for the third, 255 for the sixth.
  // The offset rises from -5 to 0 meanwhile, and the zoom grows by one a step from the 0 that
  // startMessage set.
  EXPECT_EQ(alphas, (std::vector<int32_t>{42, 85, 127, 170, 212, 255}));
  EXPECT_EQ(offsets, (std::vector<int32_t>{-5, -4, -3, -2, -1, 0}));
  EXPECT_EQ(zooms, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(mainScript.messagePhase, MessageWaitConfirm);

  // Held confirm from before is no new press; nor is cancel anything here.
  pollKeys({K::Z});
  pollKeys({K::Z});
  for (int i = 0; i < 30; i++) EXPECT_FALSE(stepMessage());
  pressKey(K::X);
  EXPECT_FALSE(stepMessage());
  EXPECT_EQ(mainScript.messagePhase, MessageWaitConfirm);
  EXPECT_EQ(mainScript.messageAlpha, 255);
  EXPECT_EQ(countSounds("操作"), 0);

  // The step that takes the confirm plays the sound and changes the phase but does not finish the
  // message; the six steps below do that.
  pressKey(K::Z);
  EXPECT_FALSE(stepMessage());
  EXPECT_EQ(mainScript.messagePhase, MessageFadeOut);
  EXPECT_EQ(countSounds("操作"), 1);
  alphas.clear();
  offsets.clear();
  zooms.clear();
  pollKeys({});
  std::vector<bool> finished;
  for (int i = 0; i < 6; i++) {
    finished.push_back(stepMessage());
    alphas.push_back(mainScript.messageAlpha);
    offsets.push_back(mainScript.messageOffset);
    zooms.push_back(faceSlots[0].zoom);
  }
  // Step k gives 255 - 255 * k / 12 with the division truncated: 255 - 21 = 234 first, 255 - 127 =
  // 128 last. The message thus ends at about half alpha and not at 0, and only the sixth step
  // returns true.
  EXPECT_EQ(alphas, (std::vector<int32_t>{234, 213, 192, 170, 149, 128}));
  EXPECT_EQ(offsets, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(zooms, (std::vector<int32_t>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(finished, (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_EQ(mainScript.messagePhase, MessageDone);
}

TEST_F(DialogueTest, TextLinesAreEmptiedBeforeEachMessage)
{
  loadScene({">システム >a >b >c >d", ">システム >one"});
  startMessage();
  // Shows that the fourth line was really filled, so the empty strings checked after the second
  // message can only come from clearing.
  EXPECT_EQ(mainScript.messageLines[3], "d");
  mainScript.currentLine += 1;
  startMessage();
  EXPECT_EQ(mainScript.messageLines[0], "one");
  EXPECT_EQ(mainScript.messageLines[1], "");
  EXPECT_EQ(mainScript.messageLines[2], "");
  EXPECT_EQ(mainScript.messageLines[3], "");
}

TEST_F(DialogueTest, SameFaceTwiceStaysEnlargedAndASystemMessageBetweenLetsItShrink)
{
  setFace("dovov", "左中");
  setFace("エンゼルアイ", "右中");
  // The order of speakers covers the cases of keepFace: the same face next, the system next,
  // another face next, and no next line.
  loadScene({">dovov >一", ">dovov >二", ">システム >三", ">dovov >四", ">エンゼルアイ >五"});
  startMessage();
  // startMessage looks ahead to the next line, which has the same speaker, so the face will not
  // shrink when this message ends.
  EXPECT_TRUE(mainScript.keepFace);
  fadeMessageIn();
  confirmMessage();
  EXPECT_EQ(faceSlots[0].zoom, 6);  // held for the next message by the same face
  mainScript.currentLine += 1;

  // The face is still at 6 from the message before. Starting does not set it back to 0 and the
  // fade-in does not raise it past 6; since the system speaks next, it shrinks at the end this
  // time.
  startMessage();
  EXPECT_FALSE(mainScript.keepFace);
  EXPECT_EQ(faceSlots[0].zoom, 6);
  fadeMessageIn();
  EXPECT_EQ(faceSlots[0].zoom, 6);
  confirmMessage();
  EXPECT_EQ(faceSlots[0].zoom, 0);
  mainScript.currentLine += 1;

  runWholeMessage();  // the system speaks: no face moves
  EXPECT_EQ(faceSlots[0].zoom, 0);
  EXPECT_EQ(faceSlots[1].zoom, -1);
  // A system message leaves talkingSlot as it was, so the slot still names the face that spoke
  // before it.
  EXPECT_EQ(mainScript.talkingSlot, 0);

  // The face shrank to 0 earlier, so it grows through the full six steps again. The next line
  // belongs to another face, so it is not kept large.
  startMessage();
  EXPECT_FALSE(mainScript.keepFace);
  fadeMessageIn();
  EXPECT_EQ(faceSlots[0].zoom, 6);
  confirmMessage();
  EXPECT_EQ(faceSlots[0].zoom, 0);
  mainScript.currentLine += 1;

  // The last line of the label looks at no next line.
  startMessage();
  EXPECT_FALSE(mainScript.keepFace);
  EXPECT_EQ(mainScript.talkingSlot, 1);
}

TEST_F(DialogueTest, AFaceEnlargedBeforeItSpeaksKeepsItsSizeAndTheEarlierTalkerMovesInstead)
{
  setFace("dovov", "左中");
  setFace("エンゼルアイ", "右中");
  loadScene({">dovov >一", ">エンゼルアイ >二"});
  runWholeMessage();
  EXPECT_EQ(mainScript.talkingSlot, 0);
  // At 6 the speaker's own face counts as already enlarged, so startMessage does not take it as
  // the talking slot, which stays at 0 from the first message.
  faceSlots[1].zoom = 6;  // as after "EDITFACE : エンゼルアイ : 大"
  startMessage();
  EXPECT_EQ(mainScript.talkingSlot, 0);
  EXPECT_EQ(mainScript.windowKind, WindowFaceRight);
  fadeMessageIn();
  // The fade-in moves the face in talkingSlot, not that of the speaker: slot 0 grows from 0 to 6
  // and later shrinks back, while slot 1 stays at 6 throughout.
  EXPECT_EQ(faceSlots[0].zoom, 6);
  EXPECT_EQ(faceSlots[1].zoom, 6);
  confirmMessage();
  EXPECT_EQ(faceSlots[0].zoom, 0);
  EXPECT_EQ(faceSlots[1].zoom, 6);
}

TEST_F(DialogueTest, MessageWindowPictureAndTextAreDrawn)
{
  // The first line has a speaker but no text, which gives a picture of the bare window to compare
  // the others with.
  loadScene({">stranger", ">stranger >こんにちは、世界", ">dovov >x", ">システム >x"});
  setFace("dovov", "左中");
  // stepMessage draws as well as counts, so the canvas has to exist before the steps. Six of them
  // bring the window to full alpha. portraitMode is shared state and is set back before the
  // picture is returned, or later calls would draw in the wrong layout.
  auto drawnWindow = [](bool portrait) {
    Canvas canvas;
    portraitMode = portrait;
    startMessage();
    for (int i = 0; i < 6; i++) stepMessage();
    portraitMode = false;
    return canvas.read();
  };
  sf::Image empty = drawnWindow(false);
  // The picture covers its 480 x 160 place and nothing else.
  EXPECT_GT(nonBlackIn(empty, 80, 280, 560, 440), 480 * 160 / 2);
  EXPECT_EQ(nonBlackIn(empty, 0, 0, 80, 640), 0);
  EXPECT_EQ(nonBlackIn(empty, 560, 0, 640, 640), 0);
  EXPECT_EQ(nonBlackIn(empty, 0, 0, 640, 280), 0);
  EXPECT_EQ(nonBlackIn(empty, 0, 440, 640, 640), 0);

  mainScript.currentLine += 1;
  sf::Image text = drawnWindow(false);
  EXPECT_GT(differingPixels(text, empty, 128, 310, 560, 342), 100);   // line 0
  EXPECT_EQ(differingPixels(text, empty, 80, 342, 560, 440), 0);      // lines 1 to 3 empty
  EXPECT_EQ(differingPixels(text, empty, 80, 280, 126, 440), 0);      // text starts at x 128

  mainScript.currentLine += 1;
  sf::Image left = drawnWindow(false);
  mainScript.currentLine += 1;
  sf::Image system = drawnWindow(false);
  // Another picture each; the band above the text rows holds no text.
  EXPECT_GT(differingPixels(left, empty, 80, 280, 560, 310), 100);
  EXPECT_GT(differingPixels(system, empty, 80, 280, 560, 310), 100);
  EXPECT_GT(differingPixels(system, left, 80, 280, 560, 310), 100);

  // Back to the line without text, so that the portrait picture can be compared with the empty
  // landscape one.
  mainScript.currentLine = mainScript.labelStart[0];
  sf::Image portrait = drawnWindow(true);
  EXPECT_GT(nonBlackIn(portrait, 0, 280, 480, 440), 480 * 160 / 2);
  EXPECT_EQ(nonBlackIn(portrait, 480, 0, 640, 640), 0);
  // In portrait the window starts at x 0 instead of 80, so pixel x there must equal x + 80 in the
  // landscape picture. Every seventh row and column is sampled.
  for (int y = 280; y < 440; y += 7) {
    for (int x = 0; x < 480; x += 7) ASSERT_EQ(portrait.getPixel(x, y), empty.getPixel(x + 80, y));
  }
}

// The full-width space of a message line leaves the window's own picture untouched.
TEST_F(DialogueTest, AFullWidthSpaceInAMessageLineStaysBlank)
{
  // Both lines have the same speaker and begin with the same character, so window and だ cancel out
  // in the comparison and only the space and 火 can differ.
  loadScene({">dovov >だ\u3000火", ">dovov >だ"});
  setFace("dovov", "左中");
  auto drawnWindow = [] {
    Canvas canvas;
    startMessage();
    for (int i = 0; i < 6; i++) stepMessage();
    return canvas.read();
  };
  sf::Image spaced = drawnWindow();
  mainScript.currentLine += 1;
  sf::Image alone = drawnWindow();
  // The probe lays out the same text at size 21 to find where each character begins. Message text
  // starts at x 128, so 128 is added to its positions.
  sf::Text probe(toSfString("だ\u3000火"), *font, 21);
  sf::FloatRect before = font->getGlyph(U'だ', 21, false).bounds;
  // The first column to the right of the ink of だ, rounded up so that its edge pixels stay out of
  // the compared strip.
  int space = 128 + static_cast<int>(std::ceil(before.left + before.width));
  int fire = 128 + static_cast<int>(probe.findCharacterPos(2).x);
  // Makes sure the ink ends within its own character cell, so that the strip from here to 火
  // contains the whole full-width space.
  ASSERT_LE(space, 128 + static_cast<int>(probe.findCharacterPos(1).x));
  EXPECT_EQ(differingPixels(spaced, alone, space, 300, fire, 350), 0);
  EXPECT_GT(differingPixels(spaced, alone, fire, 300, fire + 21, 350), 20);
}

TEST_F(DialogueTest, SystemTextIsGreenishAndFadesWithTheMessage)
{
  loadScene({">システム >ああああ"});
  Canvas canvas;
  startMessage();
  pollKeys({});
  for (int i = 0; i < 6; i++) stepMessage();
  sf::Image full = canvas.read();
  // The fade-in has reached alpha 255, so solid parts of the glyphs show their full colour: g
  // above 240, r from 181 to 214, b from 166 to 194. Smoothed edge pixels may fall outside, which
  // is why only a few matches are asked for.
  int greenish = 0;
  for (int y = 314; y < 342; y++) {
    for (int x = 128; x < 240; x++) {
      sf::Color c = full.getPixel(x, y);
      greenish += c.g > 240 && c.r > 180 && c.r < 215 && c.b > 165 && c.b < 195;
    }
  }
  EXPECT_GT(greenish, 10);
}

namespace {

// Final panel positions for one entry count. Places beyond count are zero and are not read.
struct ChoicePlace {
  int32_t count;
  int32_t x[5], y[5];
};

// Each panel stands 30 right of and 70 below the one before. One more entry moves the first panel
// 15 to the left: x 140 for two entries, 125 for three, 95 for five.
const ChoicePlace choicePlaces[] = {
  {2, {140, 170}, {175, 245}},
  {3, {125, 155, 185}, {143, 213, 283}},
  {4, {110, 140, 170, 200}, {110, 180, 250, 320}},
  {5, {95, 125, 155, 185, 215}, {78, 148, 218, 288, 358}},
};

// Steps the box with no key until every panel has slid in; the steps taken.
int slideChoicesIn()
{
  // Needs startChoice first, as choiceCount and the panel states come from there. The box must not
  // report finished while a panel is still sliding in, and the limit of 50 ends the loop if one
  // never arrives.
  pollKeys({});
  int steps = 0;
  auto anySlidingIn = [] {
    for (int i = 0; i < mainScript.choiceCount; i++) {
      if (choicePanels[i].state == PanelSlidingIn) return true;
    }
    return false;
  };
  while (anySlidingIn() && steps < 50) {
    EXPECT_FALSE(stepChoice());
    steps++;
  }
  return steps;
}

// Steps the box until it reports finished; the steps taken.
int finishChoice()
{
  pollKeys({});
  // The finishing step is counted, so a box that is done at once gives 1. After 99 steps without
  // an end the result is -1, which the callers' checks reject.
  for (int steps = 1; steps < 100; steps++) {
    if (stepChoice()) return steps;
  }
  return -1;
}

} // namespace

TEST_F(DialogueTest, ChoiceEntriesSlideInToTheirPlaces)
{
  for (const ChoicePlace& place : choicePlaces) {
    // The line always carries five texts while the count varies, so the number in the line decides
    // how many entries there are, not the number of texts.
    std::string line = "SELECT : " + std::to_string(place.count) + " : a : b : c : d : e";
    loadScene({line.c_str()});
    startChoice();
    EXPECT_EQ(mainScript.choiceCount, place.count);
    EXPECT_EQ(mainScript.commandKind, LineSelect);
    EXPECT_TRUE(choicePanels[0].selected);
    for (int i = 1; i < place.count; i++) EXPECT_FALSE(choicePanels[i].selected);
    slideChoicesIn();
    for (int i = 0; i < place.count; i++) {
      EXPECT_EQ(choicePanels[i].x, place.x[i]) << place.count << " " << i;
      EXPECT_EQ(choicePanels[i].y, place.y[i]) << place.count << " " << i;
      EXPECT_EQ(choicePanels[i].width, 360);
      EXPECT_EQ(choicePanels[i].height, 50);
    }
  }
}

TEST_F(DialogueTest, ChoiceCursorWrapsAndConfirmAnswers)
{
  loadScene({"SELECT : 3 : はい : いいえ : たぶん"});
  startChoice();
  EXPECT_EQ(mainScript.choiceTexts[1], "いいえ");
  // Confirm while the entries still slide in is ignored.
  pressKey(K::Z);
  EXPECT_FALSE(stepChoice());
  EXPECT_EQ(countSounds("決定"), 0);
  slideChoicesIn();
  // Up from entry 0 wraps to entry 2, Down from there wraps back to 0, and the next Down reaches
  // 1. These three moves are the three sounds counted below.
  pressKey(K::Up);
  stepChoice();
  EXPECT_EQ(mainScript.choiceCursor, 2);
  EXPECT_TRUE(choicePanels[2].selected);
  EXPECT_FALSE(choicePanels[0].selected);
  pressKey(K::Down);
  stepChoice();
  EXPECT_EQ(mainScript.choiceCursor, 0);
  pressKey(K::Down);
  stepChoice();
  EXPECT_EQ(mainScript.choiceCursor, 1);
  EXPECT_TRUE(choicePanels[1].selected);
  EXPECT_FALSE(choicePanels[0].selected);
  EXPECT_EQ(countSounds("操作"), 3);
  // Cancel neither moves the cursor nor closes the box.
  pressKey(K::X);
  stepChoice();
  EXPECT_EQ(mainScript.choiceCursor, 1);
  pressKey(K::Z);
  // The answer is stored at once, but the step returns false because the panels still have to
  // slide out, 40 pixels a step.
  EXPECT_FALSE(stepChoice());
  EXPECT_EQ(countSounds("決定"), 1);
  EXPECT_EQ(mainScript.choiceResult, 1);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(choicePanels[i].state, PanelSlidingOut);
    EXPECT_EQ(choicePanels[i].dx, 40);
  }
  // The first panel, from x 125, needs (640 - 125) / 40 + 1 = 13 steps to go.
  EXPECT_EQ(finishChoice(), 13);
  EXPECT_EQ(mainScript.choiceResult, 1);
}

TEST_F(DialogueTest, SelectCAnswersItsLastEntryWith999)
{
  // The first two entries answer with their index; the last gives 999 where SELECT would give 2.
  const int32_t expected[] = {0, 1, 999};
  for (int32_t target = 0; target < 3; target++) {
    loadScene({"SELECTC : 3 : a : b : c"});
    startChoice();
    EXPECT_EQ(mainScript.commandKind, LineSelectC);
    slideChoicesIn();
    // The cursor starts at 0 for each new box, so pressing Down target times reaches entry target.
    for (int32_t i = 0; i < target; i++) {
      pressKey(K::Down);
      stepChoice();
    }
    pressKey(K::Z);
    stepChoice();
    EXPECT_EQ(mainScript.choiceResult, expected[target]);
    EXPECT_GT(finishChoice(), 0);
  }
}

TEST_F(DialogueTest, ChoiceCountsOutsideOneToFiveAreMadeSafe)
{
  // No entry index can be 7, so finding it again after the empty boxes shows that none of them
  // wrote an answer.
  mainScript.choiceResult = 7;
  // No entries: finishes at its first step and reads no input, even with up held.
  const char* none[] = {"SELECT : 0", "SELECT : -3 : a", "SELECTC"};
  for (const char* line : none) {
    loadScene({line});
    startChoice();
    EXPECT_EQ(mainScript.choiceCount, 0) << line;
    pressKey(K::Up);
    EXPECT_TRUE(stepChoice()) << line;
    pressKey(K::Z);
    EXPECT_TRUE(stepChoice()) << line;
    EXPECT_EQ(mainScript.choiceCursor, 0);
  }
  EXPECT_EQ(countSounds("操作"), 0);
  EXPECT_EQ(countSounds("決定"), 0);
  EXPECT_EQ(mainScript.choiceResult, 7);
  {
    Canvas canvas;
    drawChoicesAndTint();
    EXPECT_EQ(pixelsOtherThan(canvas.read(), sf::Color::Black), 0);
  }

  // Seven entries: the first five are shown and chosen among.
  loadScene({"SELECT : 7 : a : b : c : d : e"});
  startChoice();
  EXPECT_EQ(mainScript.choiceCount, 5);
  EXPECT_EQ(mainScript.choiceTexts[4], "e");
  slideChoicesIn();
  EXPECT_EQ(choicePanels[4].x, 215);
  pressKey(K::Up);
  stepChoice();
  EXPECT_EQ(mainScript.choiceCursor, 4);
  pressKey(K::Z);
  stepChoice();
  EXPECT_EQ(mainScript.choiceResult, 4);
  EXPECT_GT(finishChoice(), 0);
}

TEST_F(DialogueTest, ChoicePanelsAndTheirTextsAreDrawnWhileTheBoxRuns)
{
  loadScene({"SELECT : 2 : はい : いいえ"});
  startChoice();
  slideChoicesIn();
  // The same box is drawn with and without its texts, so any difference between the two pictures
  // comes from the text alone.
  sf::Image withText, withoutText;
  {
    Canvas canvas;
    drawChoicesAndTint();
    withText = canvas.read();
  }
  mainScript.choiceTexts[0].clear();
  mainScript.choiceTexts[1].clear();
  {
    Canvas canvas;
    drawChoicesAndTint();
    withoutText = canvas.read();
  }
  // Panels at (140, 175) and (170, 245), each 360 x 50.
  EXPECT_GT(nonBlackIn(withoutText, 140, 175, 500, 225), 1000);
  EXPECT_GT(nonBlackIn(withoutText, 170, 245, 530, 295), 1000);
  EXPECT_EQ(nonBlackIn(withoutText, 0, 0, 640, 168), 0);  // the cursor frame reaches 7 above
  // The second region lies 30 to the right and 70 down from the first, as its panel does.
  EXPECT_GT(differingPixels(withText, withoutText, 280, 183, 360, 215), 30);
  EXPECT_GT(differingPixels(withText, withoutText, 310, 253, 400, 285), 30);
  // Another command: the box is not drawn.
  mainScript.commandKind = LineWait;
  Canvas canvas;
  drawChoicesAndTint();
  EXPECT_EQ(pixelsOtherThan(canvas.read(), sf::Color::Black), 0);
}

TEST_F(DialogueTest, RedTintRisesInTenStepsAndFallsBackInTen)
{
  mainScript.tint = sf::Color(128, 128, 128, 0);
  startRedTint();
  std::vector<int> alphas;
  std::vector<bool> finished;
  for (int i = 0; i < 10; i++) {
    finished.push_back(stepRedTint());
    alphas.push_back(mainScript.tint.a);
  }
  // The alpha rises by 7 a step, up to 70, and only the step that reaches 70 returns true.
  EXPECT_EQ(alphas, (std::vector<int>{7, 14, 21, 28, 35, 42, 49, 56, 63, 70}));
  EXPECT_EQ(finished.back(), true);
  EXPECT_EQ(std::count(finished.begin(), finished.end(), true), 1);
  EXPECT_EQ(mainScript.tint, sf::Color(200, 64, 64, 70));
  {
    Canvas canvas;
    drawChoicesAndTint();
    sf::Image image = canvas.read();
    for (sf::Vector2u p : {sf::Vector2u(0, 0), sf::Vector2u(639, 479), sf::Vector2u(320, 240)}) {
      sf::Color c = image.getPixel(p.x, p.y);
      // Over black, a channel shows colour * alpha / 255: red 200 * 70 / 255 = 54, green 64 * 70 /
      // 255 = 17. The margin of 1 allows for rounding in the blend.
      EXPECT_NEAR(c.r, 200 * 70 / 255, 1);
      EXPECT_NEAR(c.g, 64 * 70 / 255, 1);
    }
    // The tint covers the rows 0 to 479 only; row 480 is already below it.
    EXPECT_EQ(image.getPixel(320, 480), sf::Color::Black);
  }
  int steps = 0;
  while (steps < 30) {
    steps++;
    if (stepTintBack()) break;
  }
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(mainScript.tint.a, 0);
  EXPECT_TRUE(stepTintBack());  // without a red before it: done at once
  Canvas canvas;
  drawChoicesAndTint();
  EXPECT_EQ(pixelsOtherThan(canvas.read(), sf::Color::Black), 0);
}

TEST_F(DialogueTest, TintBackFromAnOddAlphaEndsAtZero)
{
  mainScript.tint = sf::Color(200, 64, 64, 10);
  // Each step takes 7 away: 10 becomes 3, and the next step has to stop at 0. The alpha is an
  // unsigned byte, so plain subtraction would wrap 3 - 7 round to 252.
  EXPECT_FALSE(stepTintBack());
  EXPECT_EQ(mainScript.tint.a, 3);
  EXPECT_TRUE(stepTintBack());
  EXPECT_EQ(mainScript.tint.a, 0);
}

// Characters and the party.

namespace {

class CharacterTest : public TownTest {
protected:
  void SetUp() override
  {
    TownTest::SetUp();
    // An open 20 x 20 map. The points are given in tiles, and commands aim at tile centres, so
    // "ev" means (10.5, 5.5), three tiles to the right of the hero, and "home" means (2.5, 2.5).
    useOpenMap(FixtureMap(20, 20));
    namedPoints.clear();
    namedPoints["ev"] = NamedPoint{10, 5, 10, 5};
    namedPoints["home"] = NamedPoint{2, 2, 2, 2};
    heroActor.x = 7.5f;
    heroActor.y = 5.5f;
    npcCount = 2;
    // Indexes other than 0 are used because an unknown name resolves to entry 0; a failed lookup
    // could not be told from a good one otherwise.
    npcIndexByName["村長"] = 1;
    enemyIndexByName["スライム"] = 3;
    npcActors[0].kind = "first";
    npcActors[1].kind = "村長";
  }
};

} // namespace

TEST_F(CharacterTest, ReferencesNameTheHeroCompanionsAndTableEntries)
{
  Actor someone = {};
  // This points at a local variable, so it must be cleared before the test ends. Clearing it below
  // also gives the case where 自分 has nobody to name.
  talkingActor = &someone;
  struct RefCase {
    const char* who;
    Actor* actor;
  } cases[] = {
    {"主人公", &heroActor},         {"隊列A", &partyActors[0]},  {"隊列B", &partyActors[1]},
    {"隊列C", &partyActors[2]},     {"自分", &someone},          {"NPC/村長", &npcActors[1]},
    {"NPC/誰か", &npcActors[0]},    {"MOB/スライム", &enemyActors[3]}, {"MOB/unknown", &enemyActors[0]},
    {"仲間全員", nullptr},          {"", nullptr},               {"NP", nullptr},
    {"XYZ/村長", nullptr},          {"隊列D", nullptr},
  };
  for (const RefCase& c : cases) EXPECT_EQ(resolveCharacterRef(c.who), c.actor) << c.who;
  // Unknown names are entered at entry 0 as the lookup found them.
  EXPECT_EQ(npcIndexByName.count("誰か"), 1u);
  EXPECT_EQ(enemyIndexByName.count("unknown"), 1u);
  talkingActor = nullptr;
  EXPECT_EQ(resolveCharacterRef("自分"), nullptr);
  // A name entered at an index outside its table resolves to none rather than past it.
  npcIndexByName["壊れ"] = 99;
  EXPECT_EQ(resolveCharacterRef("NPC/壊れ"), nullptr);
}

TEST_F(CharacterTest, DirTurnsOneCharacterOrThePresentParty)
{
  // Companion 1 is absent and must keep facing down when the whole party is turned. The hero has
  // no presence flag and always turns with it.
  saveBlock.memberPresent[0] = 1;
  saveBlock.memberPresent[1] = 0;
  saveBlock.memberPresent[2] = 1;
  for (Actor* a : {&heroActor, &partyActors[0], &partyActors[1], &partyActors[2]}) a->facing = FacingDown;
  runDirLine("DIR : 仲間全員 : L");
  EXPECT_EQ(heroActor.facing, FacingLeft);
  EXPECT_EQ(partyActors[0].facing, FacingLeft);
  EXPECT_EQ(partyActors[1].facing, FacingDown);
  EXPECT_EQ(partyActors[2].facing, FacingLeft);
  // The lines run in order on the same actor, so the two without a usable direction come while it
  // is facing down. The full word "Right" is accepted as well as a single letter.
  const struct { const char* line; int32_t facing; } cases[] = {
    {"DIR : NPC/村長 : U", FacingUp}, {"DIR : NPC/村長 : Right", FacingRight},
    {"DIR : NPC/村長 : D", FacingDown}, {"DIR : NPC/村長 : x", FacingDown}, {"DIR : NPC/村長", FacingDown},
    {"DIR : NPC/村長 : L", FacingLeft},
  };
  for (const auto& c : cases) {
    runDirLine(c.line);
    EXPECT_EQ(npcActors[1].facing, c.facing) << c.line;
  }
  runDirLine("DIR : nobody : U");  // resolves to none
  EXPECT_EQ(heroActor.facing, FacingLeft);
}

TEST_F(CharacterTest, MoveStartsAScriptedMotionTowardThePointsTileCentre)
{
  runMoveLine("MOVE : 主人公 : ev : 0.12");
  EXPECT_TRUE(heroActor.moving);
  EXPECT_TRUE(heroActor.scriptMove);
  EXPECT_EQ(heroActor.motionFrames, 25);  // 3 / 0.12, truncated
  EXPECT_FLOAT_EQ(heroActor.vx, 0.12f);
  EXPECT_NEAR(heroActor.vy, 0.0f, 1e-6);
  // The 25 frames of motion each return true, and the call after them returns false, so the loop
  // counts 25.
  int steps = 0;
  while (stepScriptedMovers() && steps < 100) steps++;
  EXPECT_EQ(steps, 25);
  EXPECT_FALSE(heroActor.scriptMove);
  // 25 steps of 0.12 cover the 3 tiles from 7.5 to 10.5; the tolerance is about one step.
  EXPECT_NEAR(heroActor.x, 10.5f, 0.13f);
  EXPECT_EQ(heroActor.facing, FacingRight);
}

TEST_F(CharacterTest, MoveOntoItsOwnPlaceTakesOneStepToSeeAndOneToFinish)
{
  heroActor.x = 10.5f;
  runMoveLine("MOVE : 主人公 : ev : 0.1");
  EXPECT_EQ(heroActor.motionFrames, 0);
  EXPECT_TRUE(heroActor.scriptMove);
  // With 0 frames left the actor still counts as a scripted mover for one call, which clears the
  // flag; only the next call reports that nobody is moving.
  EXPECT_TRUE(stepScriptedMovers());
  EXPECT_FALSE(stepScriptedMovers());
}

TEST_F(CharacterTest, MovePlusQueuesBehindARunningMotionAndTheWaitCoversBoth)
{
  runMoveLine("MOVEPLUS : NPC/村長 : ev : 0.5");
  // Position and motion flags are set by hand, so that the next line starts from a known
  // standstill six tiles left of "ev".
  npcActors[1].x = 4.5f;
  npcActors[1].y = 5.5f;
  npcActors[1].moving = 0;
  npcActors[1].scriptMove = 0;
  runMoveLine("MOVEPLUS : NPC/村長 : ev : 0.5");   // not moving: acts as MOVE
  EXPECT_TRUE(npcActors[1].scriptMove);
  EXPECT_EQ(npcActors[1].motionFrames, 12);         // 6 / 0.5
  // The actor is now under way, so the second target is stored in the goto fields and taken up
  // once the running motion has ended.
  runMoveLine("MOVEPLUS : NPC/村長 : home : 0.25");
  EXPECT_TRUE(npcActors[1].gotoPending);
  EXPECT_TRUE(npcActors[1].gotoScripted);
  EXPECT_FLOAT_EQ(npcActors[1].gotoX, 2.5f);
  EXPECT_FLOAT_EQ(npcActors[1].gotoY, 2.5f);
  EXPECT_FLOAT_EQ(npcActors[1].gotoSpeed, 0.25f);
  EXPECT_EQ(npcActors[1].motionFrames, 12);         // the running motion is left alone
  int steps = 0;
  while (stepScriptedMovers() && steps < 200) steps++;
  // The first leg takes 12 frames. The second runs from (10.5, 5.5) to (2.5, 2.5), about 8.5 tiles
  // or some 34 frames at 0.25, so more than 32 steps shows that the wait did not end between the
  // legs.
  EXPECT_GT(steps, 12 + 20);
  EXPECT_NEAR(npcActors[1].x, 2.5f, 0.3f);
  EXPECT_NEAR(npcActors[1].y, 2.5f, 0.3f);
  EXPECT_FALSE(npcActors[1].scriptMove);
}

TEST_F(CharacterTest, ScriptedMoversAreStepsOfHeroPartyPlacedCharactersAndActiveEnemies)
{
  partyActors[2].scriptMove = 1;          // absent companions still move by script
  partyActors[2].motionFrames = 3;
  partyActors[2].vx = 0.1f;
  partyActors[2].x = partyActors[2].y = 5.5f;
  npcActors[5].scriptMove = 1;            // beyond npcCount: not stepped
  npcActors[5].motionFrames = 3;
  enemyActors[4].scriptMove = 1;          // inactive: not stepped
  enemyActors[4].motionFrames = 3;
  enemyActors[6].active = 1;
  enemyActors[6].scriptMove = 1;
  enemyActors[6].motionFrames = 2;
  enemyActors[6].vy = 0.1f;
  enemyActors[6].x = enemyActors[6].y = 8.5f;
  // One call moves all eligible actors together: the companion's counter goes from 3 to 2 and the
  // active enemy's from 2 to 1, while the two excluded actors keep 3.
  EXPECT_TRUE(stepScriptedMovers());
  EXPECT_EQ(partyActors[2].motionFrames, 2);
  EXPECT_EQ(npcActors[5].motionFrames, 3);
  EXPECT_EQ(enemyActors[4].motionFrames, 3);
  EXPECT_EQ(enemyActors[6].motionFrames, 1);
  EXPECT_TRUE(stepScriptedMovers());
  EXPECT_TRUE(stepScriptedMovers());
  // The companion's three frames set the length of the wait. The excluded actors still have
  // scriptMove set, yet they do not hold it up, or the script would wait for them forever.
  EXPECT_FALSE(stepScriptedMovers());
  EXPECT_TRUE(npcActors[5].scriptMove);
}

TEST_F(CharacterTest, PosPutsTheActorOnTheTileCentreAndNothingElse)
{
  // Facing and moving are given values beforehand, so that any change POS made to them would show.
  npcActors[1].facing = FacingUp;
  npcActors[1].moving = 1;
  runPosLine("POS : NPC/村長 : home");
  EXPECT_FLOAT_EQ(npcActors[1].x, 2.5f);
  EXPECT_FLOAT_EQ(npcActors[1].y, 2.5f);
  EXPECT_EQ(npcActors[1].facing, FacingUp);
  EXPECT_TRUE(npcActors[1].moving);
  // An unknown point is entered in the table at tile (0, 0), so the hero lands on that tile's
  // centre, (0.5, 0.5).
  runPosLine("POS : 主人公 : nowhere");
  EXPECT_FLOAT_EQ(heroActor.x, 0.5f);
  EXPECT_FLOAT_EQ(heroActor.y, 0.5f);
  EXPECT_EQ(namedPoints.count("nowhere"), 1u);
}

TEST_F(CharacterTest, CharaChangesHowOneCharacterIsDrawnOrFlashesTheParty)
{
  npcActors[1].alpha = 0;
  runCharaLine("CHARA : NPC/村長 : 不透明");
  EXPECT_EQ(npcActors[1].alpha, 255);
  runCharaLine("CHARA : NPC/村長 : フラッシュ");
  EXPECT_EQ(npcActors[1].flashFrames, 16);
  runCharaLine("CHARA : NPC/村長 : すり抜け");
  EXPECT_TRUE(npcActors[1].ghost);
  runCharaLine("CHARA : NPC/村長 : 視点キャラ");
  EXPECT_EQ(cameraFocusActor, &npcActors[1]);
  runCharaLine("CHARA : 主人公 : 視点キャラ");
  EXPECT_EQ(cameraFocusActor, &heroActor);

  saveBlock.memberPresent[0] = 0;
  saveBlock.memberPresent[1] = 1;
  saveBlock.memberPresent[2] = 0;
  heroActor.flashFrames = 0;
  for (Actor& member : partyActors) member.flashFrames = 0;
  heroActor.ghost = 0;
  // For the whole party only フラッシュ has an effect; the other two words must leave the hero without
  // a ghost flag or a flash.
  runCharaLine("CHARA : 仲間全員 : すり抜け");
  runCharaLine("CHARA : 仲間全員 : 不透明");
  EXPECT_FALSE(heroActor.ghost);
  EXPECT_EQ(heroActor.flashFrames, 0);
  runCharaLine("CHARA : 仲間全員 : フラッシュ");
  EXPECT_EQ(heroActor.flashFrames, 16);
  // The flash reaches the hero and the one companion who is present, and skips the two absent
  // ones.
  EXPECT_EQ(partyActors[0].flashFrames, 0);
  EXPECT_EQ(partyActors[1].flashFrames, 16);
  EXPECT_EQ(partyActors[2].flashFrames, 0);
}

TEST_F(CharacterTest, SystemSubCommandsChangeTheRecordAndTheParty)
{
  saveBlock.hp = 3;
  saveBlock.hpMax = 120;
  for (int n = 0; n < 3; n++) {
    saveBlock.mp[n] = 0;
    // The maxima differ, 10 to 12, so a value refilled from another member's maximum would be
    // noticed.
    saveBlock.mpMax[n] = 10 + n;
  }
  runSystemLine("SYSTEM : 全回復");
  EXPECT_EQ(mainScript.commandWord, "全回復");
  EXPECT_EQ(saveBlock.hp, 120);
  EXPECT_EQ(saveBlock.mp[2], 12);

  saveBlock.memberPresent[0] = saveBlock.memberPresent[1] = saveBlock.memberPresent[2] = 0;
  heroActor.facing = FacingUp;
  // The companion gets a far position, a ghost flag and a running cast first, so that joining has
  // something to reset in each.
  partyActors[1].x = 1.5f;
  partyActors[1].ghost = 1;
  partyActors[1].castFrames = 5;
  runSystemLine("SYSTEM : 仲間加入 : 1 : 0");
  EXPECT_EQ(saveBlock.memberPresent[1], 1);
  EXPECT_FLOAT_EQ(partyActors[1].x, heroActor.x);
  // A joining companion is placed 0.02 above the hero rather than on exactly the same spot, and
  // takes over the hero's facing.
  EXPECT_FLOAT_EQ(partyActors[1].y, heroActor.y - 0.02f);
  EXPECT_EQ(partyActors[1].facing, FacingUp);
  EXPECT_FALSE(partyActors[1].ghost);
  EXPECT_EQ(partyActors[1].castFrames, -1);
  runSystemLine("SYSTEM : 仲間離脱 : 1 : 0");
  EXPECT_EQ(saveBlock.memberPresent[1], 0);

  saveBlock.magicLearned = 0;
  runSystemLine("SYSTEM : 冷気バリア習得 : 0 : 0");
  EXPECT_EQ(saveBlock.magicLearned, 1);
  runSystemLine("SYSTEM : 隊列一時停止 : 0 : 0");
  EXPECT_TRUE(partyPaused);
  runSystemLine("SYSTEM : 隊列一時停止解除 : 0 : 0");
  EXPECT_FALSE(partyPaused);
  runSystemLine("SYSTEM : 何か : 0 : 0");
  // An unknown word is still stored as commandWord.
  EXPECT_EQ(mainScript.commandWord, "何か");
}

TEST_F(CharacterTest, PartyPlaceResetPutsOnlyPresentCompanionsOnTheHero)
{
  saveBlock.memberPresent[0] = 0;
  saveBlock.memberPresent[1] = 1;
  saveBlock.memberPresent[2] = 0;
  // All three get the same false position and motion, so afterwards only the present companion may
  // differ.
  for (Actor& member : partyActors) {
    member.x = 1.5f;
    member.y = 1.5f;
    member.moving = 1;
  }
  runSystemLine("SYSTEM : 隊列位置初期化 : 0 : 0");
  EXPECT_FLOAT_EQ(partyActors[1].x, heroActor.x);
  EXPECT_FALSE(partyActors[1].moving);
  EXPECT_FLOAT_EQ(partyActors[0].x, 1.5f);
  EXPECT_FLOAT_EQ(partyActors[2].x, 1.5f);
  EXPECT_TRUE(partyActors[0].moving);
}

// A whole scene through the frame loop with the keys a player would press.
TEST_F(DialogueTest, ASceneTalksAsksAndActsOnTheAnswer)
{
  currentEventLabel = -1;
  beginScriptLoad();
  addScriptLine("*scene");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >はじめまして");
  addScriptLine("SELECT : 2 : はい : いいえ");
  addScriptLine("IFNUM : SELECT : 1");
  addScriptLine("FLAG : 10 : 1");
  addScriptLine("ENDIF");
  // Cleared first, so a 1 at the end can only come from the FLAG line, which runs when the answer
  // is 1, the second entry.
  saveBlock.storyFlags[10] = 0;
  holdKeys({});
  runFrames(2);
  // A picture of the field before the scene starts, against which the window and the face are
  // measured.
  sf::Image before = renderTargets[Screen]->getTexture().copyToImage();
  startEvent("scene");
  ASSERT_EQ(currentEventLabel, 0);
  // One frame for SETFACE to finish, then the message line and its six fade-in steps.
  EXPECT_EQ(runUntil([] { return mainScript.commandKind == LineMessage && mainScript.messagePhase == MessageWaitConfirm; }, 20), 7);
  EXPECT_EQ(faceSlots[0].zoom, 6);
  EXPECT_EQ(mainScript.windowKind, WindowFaceLeft);
  runFrames(10);  // nothing happens without a key
  EXPECT_EQ(mainScript.messagePhase, MessageWaitConfirm);
  sf::Image talking = renderTargets[Screen]->getTexture().copyToImage();
  EXPECT_GT(differingPixels(talking, before, 80, 290, 560, 430), 480 * 140 / 2);  // the window
  EXPECT_GT(differingPixels(talking, before, 120, 80, 320, 240), 200 * 160 / 3);  // the face

  // The confirm starts the six-step fade-out, and the script then goes on to the SELECT line by
  // itself. The face has shrunk by then, because the next line is not spoken by the same face.
  tapKeys({K::Z});
  EXPECT_LT(runUntil([] { return mainScript.commandKind == LineSelect; }, 20), 20);
  EXPECT_EQ(faceSlots[0].zoom, 0);
  // Gives the panels time to slide in, since the box ignores a confirm that comes before they have
  // arrived.
  runFrames(20);
  tapKeys({K::Down});
  EXPECT_EQ(mainScript.choiceCursor, 1);
  tapKeys({K::Z});
  // The first panel leaves from x 140 and needs 500 / 40 + 1 = 13 steps; the remaining lines then
  // run to the end of the label, well within 40 frames.
  EXPECT_LT(runUntil([] { return currentEventLabel < 0; }, 40), 40);
  EXPECT_EQ(mainScript.choiceResult, 1);
  EXPECT_EQ(saveBlock.storyFlags[10], 1);
  // The script has no line that removes the face; the end of the event clears it.
  EXPECT_FALSE(faceSlots[0].active);
  // One sound for confirming the message and one for moving the cursor; the answer itself uses the
  // other sound.
  EXPECT_EQ(countSounds("操作"), 2);
  EXPECT_EQ(countSounds("決定"), 1);
}

// Portrait faces: slots, positions, slides, zooms, shaking and how they are drawn.
#include "events/dialogue.h"
#include "events/events.h"
#include "screens/draw.h"
#include "shell/shell.h"
#include "support/harness.h"
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace {

// The data set loaded up to the title: sprites and font are in place.
class FaceTest : public testing::Test {
protected:
  // Built with the fixture and destroyed after TearDown, so the directory outlives the game that
  // runs in it.
  TempGameDir dir;
  void SetUp() override
  {
    ASSERT_TRUE(startHeadlessGame());
    runFrames(29);
    ASSERT_EQ(gameState, Title);
    // The tests address faces by slot number, which only works when the slots start empty: the
    // first face set then gets slot 0, the next slot 1.
    clearAllFaceSlots();
  }
  void TearDown() override { shutdownGame(); }
};

// The reference picture the drawing tests compare with: one portrait centred on x, y, drawn
// straight to a canvas without going through a slot.
sf::Image portraitAt(const char* kind, float x, float y, float scale)
{
  Canvas canvas;
  drawFacePortrait(kind, 0, x, y, scale);
  return canvas.read();
}

// What drawFaces makes of the current slots. A call is not neutral for a shaking face: each one
// moves it on by one entry of the shake table.
sf::Image facesDrawn()
{
  Canvas canvas;
  drawFaces();
  return canvas.read();
}

// Runs one slide step at a time until every face has arrived; the number of steps.
int slideSteps(int limit = 200)
{
  // The step that reports arrival is counted too, so a face already on its target gives 1, not 0.
  for (int step = 1; step <= limit; step++) {
    if (stepFaceSlides()) return step;
  }
  // No expected count is negative, so a slide that never ends fails the caller's comparison
  // instead of hanging the test.
  return -1;
}

// What a position name must put into the slot; y is 80 for all of them and so has no column.
struct PositionRow {
  const char* name;
  int32_t x;
  bool mirrored, sub;
};

// Left positions are mirrored, right ones are not, and each name with サブ sets the sub flag.
const PositionRow positionRows[] = {
  {"右外", 550, false, false},   {"右中", 240, false, false},   {"左外", -280, true, false},
  {"左中", 40, true, false},     {"右外サブ", 550, false, true}, {"右中サブ", 290, false, true},
  {"左外サブ", -330, true, true}, {"左中サブ", -10, true, true}, {"右中サブB", 340, false, true},
  {"左中サブB", 90, true, true},
};

} // namespace

TEST_F(FaceTest, TenNamedPositionsAndAnUnknownOneAtZero)
{
  // Has to come before the unknown name below: looking that one up adds it to the map, as the last
  // check shows.
  ASSERT_EQ(facePositionMap.size(), 10u);
  for (const PositionRow& row : positionRows) {
    // The same face is set each time, so all rows go through one slot and each must overwrite what
    // the row before left there.
    setFace("dovov", row.name);
    const FaceSlot& face = faceSlots[findFaceSlot("dovov")];
    EXPECT_EQ(face.x, row.x) << row.name;
    EXPECT_EQ(face.y, 80) << row.name;
    EXPECT_EQ(face.mirrored != 0, row.mirrored) << row.name;
    EXPECT_EQ(face.sub != 0, row.sub) << row.name;
  }
  setFace("dovov", "どこか");
  const FaceSlot& face = faceSlots[findFaceSlot("dovov")];
  EXPECT_EQ(face.x, 0);
  EXPECT_FALSE(face.mirrored);
  EXPECT_FALSE(face.sub);
  EXPECT_EQ(facePositionMap.count("どこか"), 1u);
}

TEST_F(FaceTest, TenSlotsFillAndAnEleventhFaceIsRefused)
{
  // Slots are given out in order, so face number i lands in slot i.
  for (int i = 0; i < 10; i++) setFace("face" + std::to_string(i), "右中");
  for (int i = 0; i < 10; i++) {
    EXPECT_EQ(findFaceSlot("face" + std::to_string(i)), i);
    EXPECT_TRUE(faceSlots[i].active);
  }
  // setFace puts zoom back to -1, so a 4 that survives shows the refused face did not reset this
  // slot. Its position 左中 would likewise show as x 40 among the 240s.
  faceSlots[3].zoom = 4;
  setFace("eleventh", "左中");
  EXPECT_EQ(findFaceSlot("eleventh"), -1);
  for (int i = 0; i < 10; i++) {
    EXPECT_EQ(faceSlots[i].name, "face" + std::to_string(i));
    EXPECT_EQ(faceSlots[i].x, 240);
  }
  EXPECT_EQ(faceSlots[3].zoom, 4);
  // A name that already has a slot is set again in it, even with every slot in use.
  setFace("face3", "左中");
  EXPECT_EQ(faceSlots[3].x, 40);
  EXPECT_EQ(faceSlots[3].zoom, -1);
  EXPECT_TRUE(faceSlots[3].mirrored);
}

TEST_F(FaceTest, ClearingKeepsPlaceFlagsAndTheEmptyNameFindsTheFirstEmptiedSlot)
{
  // This position sets both mirrored and sub, so it can be seen below that deleting the face
  // leaves them set.
  setFace("a", "左中サブ");
  setFace("b", "右中");
  faceSlots[0].shaking = 1;
  faceSlots[0].shakeCounter = 7;
  faceSlots[0].motion = 2;
  runDelFaceLine("DELFACE : a");
  const FaceSlot& face = faceSlots[0];
  EXPECT_FALSE(face.active);
  EXPECT_EQ(face.zoom, -1);
  EXPECT_EQ(face.name, "");
  EXPECT_EQ(face.x, 0);
  EXPECT_EQ(face.motion, 0);
  EXPECT_FALSE(face.shaking);
  EXPECT_TRUE(face.mirrored);
  EXPECT_TRUE(face.sub);
  EXPECT_EQ(face.shakeCounter, 7);
  // Deleting empties the name, so a search for the empty name matches a cleared slot. Code that
  // looks up a face by an empty name gets a slot number here, not -1.
  EXPECT_EQ(findFaceSlot(""), 0);
  EXPECT_EQ(findFaceSlot("b"), 1);
  // A name without a slot must not clear the face that is still there.
  runDelFaceLine("DELFACE : nobody");
  EXPECT_TRUE(faceSlots[1].active);
  runDelFaceLine("DELFACE : ALL");
  EXPECT_FALSE(faceSlots[1].active);
}

TEST_F(FaceTest, MotionSetsTheExpressionOfANamedFaceOnly)
{
  setFace("dovov", "左中");
  runMotionLine("MOTION : dovov : 2");
  EXPECT_EQ(faceSlots[0].motion, 2);
  runMotionLine("MOTION : nobody : 1");
  EXPECT_EQ(faceSlots[0].motion, 2);
  for (int i = 1; i < 10; i++) EXPECT_EQ(faceSlots[i].motion, 0);
}

TEST_F(FaceTest, SlideFromOutsideStopsExactlyOnTarget)
{
  setFace("dovov", "右外");
  // slideFace only sets the target and the speed; the face moves when stepFaceSlides is called.
  slideFace("dovov", "右中", 12);
  EXPECT_TRUE(faceSlots[0].sliding);
  // 310 pixels at 12 per step: 25 steps leave 10, the 26th arrives and snaps to 240.
  for (int step = 1; step <= 25; step++) {
    ASSERT_FALSE(stepFaceSlides()) << step;
    EXPECT_EQ(faceSlots[0].x, 550 - 12 * step);
  }
  EXPECT_TRUE(stepFaceSlides());
  EXPECT_EQ(faceSlots[0].x, 240);
  EXPECT_FALSE(faceSlots[0].sliding);
  // Leftwards and a face already on its target.
  slideFace("dovov", "左外", 24);
  EXPECT_EQ(slideSteps(), 22);  // 520 / 24 = 21.7
  EXPECT_EQ(faceSlots[0].x, -280);
  // A slide takes over the mirrored flag of its target position as well as the x: 右中 is not
  // mirrored, 左外 is.
  EXPECT_TRUE(faceSlots[0].mirrored);
  slideFace("dovov", "左外", 24);
  EXPECT_EQ(slideSteps(), 1);
}

TEST_F(FaceTest, ASlideBatchTakesUpToFourLinesAtTheLastLinesSpeed)
{
  // With no event running the lines are stored in mainScript, the context runMoveFaceLines reads.
  // Only after the build is label 0 made the running event, with its first line as the current
  // one.
  currentEventLabel = -1;
  beginScriptLoad();
  addScriptLine("*scene");
  addScriptLine("MOVEFACE : a : 右中");
  addScriptLine("MOVEFACES : b : 左中 : 40");
  // A line naming a face without a slot still uses up one of the four places in the batch.
  addScriptLine("MOVEFACE : ghost : 左中");
  addScriptLine("MOVEFACES : c : 右中サブ : 6");
  addScriptLine("MOVEFACE : d : 右中");
  addScriptLine("WAIT : 0 : 1");
  currentEventLabel = 0;
  mainScript.currentLine = mainScript.labelStart[0];
  setFace("a", "右外");
  setFace("b", "左外");
  setFace("c", "右外サブ");
  setFace("d", "右外");
  runMoveFaceLines();
  EXPECT_EQ(mainScript.currentLine, mainScript.labelStart[0] + 3);  // on the fourth line
  EXPECT_TRUE(faceSlots[0].sliding);
  EXPECT_TRUE(faceSlots[1].sliding);
  EXPECT_TRUE(faceSlots[2].sliding);
  EXPECT_FALSE(faceSlots[3].sliding);  // the fifth line is not taken
  EXPECT_EQ(findFaceSlot("ghost"), -1);
  // The 40 of the second line is overridden by the 6 of the fourth, and all faces of the batch
  // move at that one speed.
  EXPECT_EQ(mainScript.faceSlideSpeed, 6);
  EXPECT_EQ(faceSlots[2].targetX, 290);
  EXPECT_TRUE(faceSlots[2].sub);
  // At 6 per step "a" needs 52 steps for 310 pixels, "b" 54 for 320 and "c" 44 for 260; the batch
  // is done when the slowest has arrived.
  EXPECT_EQ(slideSteps(), 54);  // "b": 320 pixels at 6 is the longest
  EXPECT_EQ(faceSlots[0].x, 240);
  EXPECT_EQ(faceSlots[1].x, 40);
  EXPECT_EQ(faceSlots[2].x, 290);
  EXPECT_EQ(faceSlots[3].x, 550);
}

TEST_F(FaceTest, ASlideBatchStopsAtTheEndOfItsLabel)
{
  currentEventLabel = -1;
  beginScriptLoad();
  addScriptLine("*one");
  addScriptLine("MOVEFACE : a : 右中");
  addScriptLine("*two");
  addScriptLine("MOVEFACE : b : 右中");
  currentEventLabel = 0;
  mainScript.currentLine = mainScript.labelStart[0];
  setFace("a", "右外");
  setFace("b", "右外");
  runMoveFaceLines();
  // The current line stays on the last line taken, here the only one, although another MOVEFACE
  // follows beyond the next label.
  EXPECT_EQ(mainScript.currentLine, mainScript.labelStart[0]);
  EXPECT_TRUE(faceSlots[0].sliding);
  EXPECT_FALSE(faceSlots[1].sliding);
}

// One run of a zoom: 大 counts up to 6, 小 down to 0, and -1 is the value a newly set face has.
struct ZoomCase {
  const char* mode;
  int32_t startZoom;
  int32_t stepsUntilDone;   // the step that reports the zoom finished
  int32_t endZoom;
};

TEST_F(FaceTest, EditFaceZoomsInAndOutOverSixSteps)
{
  // Six steps change the zoom and a seventh finds it at its end, hence 7; a zoom already there
  // takes 1. For 大, -1 counts like 0, so both starts go to 1 first; 小 leaves -1 alone.
  const ZoomCase cases[] = {
    {"大", -1, 7, 6}, {"大", 0, 7, 6}, {"大", 6, 1, 6}, {"小", 6, 7, 0}, {"小", 0, 1, 0}, {"小", -1, 1, -1},
  };
  for (const ZoomCase& c : cases) {
    clearAllFaceSlots();
    // Takes slot 0, so the zoomed face is in slot 1 and the last check can tell that only the
    // named face changed.
    setFace("other", "右中");
    setFace("dovov", "左中");
    faceSlots[1].zoom = c.startZoom;
    runEditFaceLine(std::string("EDITFACE : dovov : ") + c.mode);
    EXPECT_EQ(mainScript.commandWord, c.mode);
    int steps = 0;
    std::vector<int32_t> seen;
    while (steps < 20) {
      steps++;
      if (stepFaceZoom()) break;
      // Reached only by steps that did not finish, so the list holds the six changes and not the
      // closing step.
      seen.push_back(faceSlots[1].zoom);
    }
    EXPECT_EQ(steps, c.stepsUntilDone) << c.mode << " from " << c.startZoom;
    EXPECT_EQ(faceSlots[1].zoom, c.endZoom) << c.mode << " from " << c.startZoom;
    if (c.stepsUntilDone == 7) {
      std::vector<int32_t> expected = std::string(c.mode) == "大" ? std::vector<int32_t>{1, 2, 3, 4, 5, 6}
                                                                  : std::vector<int32_t>{5, 4, 3, 2, 1, 0};
      EXPECT_EQ(seen, expected) << c.mode;
    }
    EXPECT_EQ(faceSlots[0].zoom, -1);
  }
}

// Commands on a face that has no slot leave all ten slots as they are and finish at once.
TEST_F(FaceTest, CommandsOnAFaceWithoutASlotTouchNothing)
{
  // With all slots in use the SETFACE line below is refused, and the other commands have ten faces
  // they could wrongly change.
  for (int i = 0; i < 10; i++) setFace("face" + std::to_string(i), "右中");
  // Values short of 6, so a zoom in applied to the wrong face would show in the snapshot.
  for (int i = 0; i < 10; i++) faceSlots[i].zoom = i % 3;
  auto snapshot = [] {
    std::vector<std::string> out;
    for (const FaceSlot& f : faceSlots) {
      out.push_back(f.name + "/" + std::to_string(f.zoom) + "/" + std::to_string(f.x) + "/" +
                    std::to_string(f.sliding) + "/" + std::to_string(f.shaking) + "/" + std::to_string(f.motion));
    }
    return out;
  };
  std::vector<std::string> before = snapshot();
  const char* lines[] = {
    "SETFACE : eleventh : 左中", "EDITFACE : nobody : 大", "EDITFACE : nobody : 小",
    "EDITFACE : nobody : 震え", "MOTION : nobody : 1", "DELFACE : nobody",
  };
  for (const char* line : lines) {
    LineKind kind = classifyScriptLine(line);
    if (kind == LineSetFace) runSetFaceLine(line);
    if (kind == LineEditFace) {
      runEditFaceLine(line);
      // The wait for a zoom must end at once, or the event would stand still on a face that is not
      // there.
      EXPECT_TRUE(stepFaceZoom()) << line;
    }
    if (kind == LineMotion) runMotionLine(line);
    if (kind == LineDelFace) runDelFaceLine(line);
    EXPECT_EQ(snapshot(), before) << line;
  }
  slideFace("nobody", "左中", 12);
  EXPECT_TRUE(stepFaceSlides());
  EXPECT_EQ(snapshot(), before);
  // The 7 is a marker: on failure the function returns false and leaves the caller's x as it was.
  int32_t x = 7, y = 7;
  EXPECT_FALSE(faceEffectPoint("nobody", x, y));
  EXPECT_EQ(x, 7);
}

TEST_F(FaceTest, EffectPointIsTheFaceCentreOnScreen)
{
  setFace("dovov", "左中");
  int32_t x = 0, y = 0;
  ASSERT_TRUE(faceEffectPoint("dovov", x, y));
  // The centre lies 180 right of and 80 below the slot's position: 40 + 180 = 220 and 80 + 80 =
  // 160. Portrait mode takes 80 off x, giving 140.
  EXPECT_EQ(x, 220);
  EXPECT_EQ(y, 160);
  portraitMode = true;
  ASSERT_TRUE(faceEffectPoint("dovov", x, y));
  EXPECT_EQ(x, 140);
  portraitMode = false;
}

TEST_F(FaceTest, IdleFaceIsDrawnCentredAtSmallScale)
{
  setFace("dovov", "左中");
  sf::Image drawn = facesDrawn();
  // Two black pictures would also be equal, so first make sure that a face was drawn.
  EXPECT_GT(pixelsOtherThan(drawn, sf::Color::Black), 1000);
  EXPECT_TRUE(sameImage(drawn, portraitAt("dovov", 220, 160, 0.7f)));
}

TEST_F(FaceTest, TalkingFaceIsDrawnFullSizeWithItsNamePlate)
{
  setFace("dovov", "左中");
  // 6 is the end of the zoom in, where the portrait reaches scale 1.0.
  faceSlots[0].zoom = 6;
  sf::Image drawn = facesDrawn();
  sf::Image bare = portraitAt("dovov", 220, 160, 1.0f);
  // Above the plate the picture is the portrait alone.
  for (unsigned y = 80; y < 220; y += 3) {
    for (unsigned x = 120; x < 320; x += 3) ASSERT_EQ(drawn.getPixel(x, y), bare.getPixel(x, y)) << x << "," << y;
  }
  // The plate's left end, clear of the name: (80, 80, 180) at alpha 140 over black.
  sf::Color plate = drawn.getPixel(124, 246);
  // 80 * 140 / 255 is about 44 and 180 * 140 / 255 about 99; the margin of 2 allows for rounding
  // in the blend.
  EXPECT_NEAR(plate.r, 44, 2);
  EXPECT_NEAR(plate.g, 44, 2);
  EXPECT_NEAR(plate.b, 99, 2);
  // Just left of the plate and just below it the picture is the bare portrait again, which pins
  // the plate's corner between 118 and 124 across and 246 and 252 down.
  EXPECT_EQ(drawn.getPixel(118, 246), bare.getPixel(118, 246));
  EXPECT_EQ(drawn.getPixel(124, 252), bare.getPixel(124, 252));
  // The name is written in white across the plate's middle.
  int white = 0;
  for (unsigned y = 220; y < 250; y++) {
    // Red and blue must both be high: the plate over black reaches only 44 and 99, so it is not
    // counted as lettering.
    for (unsigned x = 170; x < 270; x++) white += drawn.getPixel(x, y).r > 200 && drawn.getPixel(x, y).b > 200;
  }
  EXPECT_GT(white, 20);
}

TEST_F(FaceTest, PortraitModeDrawsFacesEightyPixelsFurtherLeft)
{
  setFace("dovov", "左中");
  portraitMode = true;
  sf::Image drawn = facesDrawn();
  portraitMode = false;
  EXPECT_TRUE(sameImage(drawn, portraitAt("dovov", 140, 160, 0.7f)));
}

TEST_F(FaceTest, AFaceOutsideIsDrawnOffScreen)
{
  setFace("dovov", "右外");
  sf::Image drawn = facesDrawn();
  // Centred at x 730: the 140-pixel picture starts at 660, beyond the 640 screen.
  for (unsigned y = 0; y < 480; y += 2) {
    for (unsigned x = 0; x < 640; x += 2) ASSERT_EQ(drawn.getPixel(x, y), sf::Color::Black);
  }
}

TEST_F(FaceTest, ShakingFaceRunsThroughTheShakeTable)
{
  setFace("dovov", "左中");
  runEditFaceLine("EDITFACE : dovov : 震え");
  EXPECT_TRUE(faceSlots[0].shaking);
  // The sideways shift for each draw in turn. No step function runs in the loop, so it is drawing
  // that advances the shake.
  const int offsets[] = {-2, -3, 2, 1, 0, 1, 2, 3, 2, 1, 0, -1, -2};
  for (int frame = 0; frame < 13; frame++) {
    sf::Image drawn = facesDrawn();
    EXPECT_TRUE(sameImage(drawn, portraitAt("dovov", 220.0f + offsets[frame], 160, 0.7f))) << frame;
  }
  runEditFaceLine("EDITFACE : dovov : 震え解除");
  // Releasing the shake puts the face back on its exact place, whatever shift the last draw had.
  EXPECT_TRUE(sameImage(facesDrawn(), portraitAt("dovov", 220, 160, 0.7f)));
}

TEST_F(FaceTest, TalkingFacesAreDrawnInFrontAndMainIdleFacesBeforeSecondaryOnes)
{
  // Slot order would draw them the other way round.
  setFace("ゴーストフレア", "左中");   // talking, secondary
  setFace("エンゼルアイ", "左中");     // idle, main
  setFace("dovov", "左中");            // idle, secondary
  // Partway through the zoom is enough to count as talking.
  faceSlots[0].zoom = 3;
  // The flag is set by hand so that all three faces keep the same position and overlap; a サブ
  // position would move them apart.
  faceSlots[0].sub = 1;
  faceSlots[2].sub = 1;
  sf::Image drawn = facesDrawn();
  sf::Image expected;
  {
    Canvas canvas;
    // What is drawn later lies in front: the secondary idle face goes first, the main idle one
    // over it and the talking one on top, although it is secondary too.
    drawFaceSlot(2);
    drawFaceSlot(1);
    drawFaceSlot(0);
    expected = canvas.read();
  }
  sf::Image slotOrder;
  {
    Canvas canvas;
    drawFaceSlot(0);
    drawFaceSlot(1);
    drawFaceSlot(2);
    slotOrder = canvas.read();
  }
  // The faces are blended over each other: within a driver's rounding of that blend.
  EXPECT_TRUE(drawnAlike(drawn, expected));
  // Shows that the order can be seen in the picture at all; without an overlap the check above
  // would pass for every order.
  EXPECT_FALSE(drawnAlike(drawn, slotOrder));
}

TEST_F(FaceTest, InactiveFacesAreNotDrawn)
{
  setFace("dovov", "左中");
  // Only the flag is cleared; name and position stay, so it alone must keep the face from being
  // drawn.
  faceSlots[0].active = 0;
  EXPECT_EQ(pixelsOtherThan(facesDrawn(), sf::Color::Black), 0);
}

// The settlement's script: its events and messages, the points it names, the opening from the
// title screen and ワイズ's lessons through the frame loop.
#include "content/content.h"
#include "content/scripts.h"
#include "assets/pack.h"
#include "common/helpers.h"
#include "common/types.h"
#include "events/dialogue.h"
#include "field/effects.h"
#include "field/fieldscene.h"
#include "content/scriptcheck.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

using K = sf::Keyboard;

std::vector<std::string> townLines()
{
  currentEventLabel = -1;
  beginScriptLoad();
  buildScriptByMapName("Town");
  return builtLines();
}

struct TownEvent {
  const char* label;
  const char* messages; // each message as speaker and text-line count, in order
};

// The builder's order, with who speaks how long in each event.
const TownEvent townEvents[] = {
  {"エンゼルアイA", "エンゼルアイ2 dovov3 dovov2"},
  {"南へ移動", ""},
  {"北へ移動", ""},
  {"弾力マグマA", "dovov1 弾力マグマ2 dovov2 弾力マグマ1 dovov1"},
  {"ビアードA", "ビアード2 dovov2"},
  {"アイA", "アイ1 dovov1"},
  {"スライムA", "スライム2 dovov1"},
  {"回復ポイント", ""},
  {"OP", "dovov2 dovov1 dovov1 dovov2"},
  {"弾力マグマB", "弾力マグマ3 dovov1 dovov1"},
  {"ビアードB", "ビアード2 ビアード1 dovov1 dovov2 dovov1"},
  {"リーフB", "リーフ1 リーフ1 dovov2 dovov3 dovov2"},
  {"メープルB", "メープル2 dovov1 メープル2 dovov2"},
  {"弾力マグマC", "弾力マグマ3 dovov1 dovov2 弾力マグマ1 dovov3 dovov2 弾力マグマ2"},
  {"ビアードC", "ビアード1 ビアード2"},
  {"エンゼルアイEV", "エンゼルアイ2 dovov1 dovov2 エンゼルアイ2"},
  {"エンゼルアイEV2", "エンゼルアイ2 ビアード2 ビアード2 ビアード1 ビアード3 エンゼルアイ2 エンゼルアイ2 ビアード1 "
                     "dovov2 ビアード2 ビアード2 ビアード2 ビアード1 エンゼルアイ1 dovov1 dovov2 エンゼルアイ2 "
                     "dovov3 dovov1 エンゼルアイ1 dovov2 dovov2 dovov2"},
  {"ワイズ", "ワイズ3 ワイズ1 ワイズ1 ワイズ2 ワイズ1 システム2 ワイズ2 システム3 ワイズ3 ワイズ3 システム3 "
             "システム2 ワイズ2 ワイズ2 システム3 システム1 ワイズ2 ワイズ3 ワイズ2 システム2 ワイズ2 ワイズ2 "
             "ワイズ2 ワイズ2 システム3 ワイズ1 ワイズ3 ワイズ2 ワイズ2 ワイズ3"},
  {"エンディング終了", ""},
  {"ED後スライム", "スライム2"},
  {"ED後アイ", "アイ2"},
  {"ED後ビアード", "ビアード1 ビアード2 dovov1 ビアード1 dovov1"},
  {"ED後リーフ", "リーフ2"},
  {"ED後メープル", "メープル2"},
  {"ED後エンゼルアイ", "エンゼルアイ2 dovov2"},
  {"ED後弾力マグマ", "弾力マグマ1 弾力マグマ2 dovov2"},
};

} // namespace

TEST(TownScript, HoldsItsEventsInOrderWithTheirSpeakers)
{
  townLines();
  ASSERT_EQ(mainScript.labelCount, 26);
  int32_t number = 0;
  for (const TownEvent& e : townEvents) {
    ASSERT_EQ(mainScript.labelIndex.count(e.label), 1u) << e.label;
    EXPECT_EQ(mainScript.labelIndex.at(e.label), number++) << e.label;
    std::string said;
    for (const std::string& line : labelLines(e.label)) {
      if (line[0] != '>') continue;
      std::vector<std::string> parts = messageParts(line);
      said += (said.empty() ? "" : " ") + parts[0] + std::to_string(parts.size() - 1);
    }
    EXPECT_EQ(said, e.messages) << e.label;
  }
}

// Every text line has to fit the window and survive the message parse whole.
TEST(TownScript, EveryMessageFitsTheWindowAndEveryCommandHasItsForm)
{
  int messages = 0;
  for (const std::string& line : townLines()) {
    if (line[0] == '*') continue;
    if (line[0] == '>') {
      messages++;
      std::vector<std::string> parts = messageParts(line);
      ASSERT_GE(parts.size(), 2u) << line;
      EXPECT_LE(parts.size(), 5u) << line;
      for (const std::string& part : parts) {
        EXPECT_FALSE(part.empty()) << line;
        EXPECT_EQ(part.find(' '), std::string::npos) << line;
        EXPECT_EQ(part.find('>'), std::string::npos) << line;
      }
      for (size_t i = 1; i < parts.size(); i++) EXPECT_LE(displayWidth(parts[i]), 38) << parts[i];
      continue;
    }
    EXPECT_NE(classifyScriptLine(line), LineNone) << line;
    for (const std::string& field : commandFields(line)) {
      EXPECT_FALSE(field.empty()) << line;
      EXPECT_EQ(field.find(' '), std::string::npos) << line;
    }
  }
  EXPECT_EQ(messages, 115);
}

TEST(TownScript, ExitsAndTheHealPointTakeTheCommonShape)
{
  townLines();
  using Lines = std::vector<std::string>;
  EXPECT_EQ(labelLines("南へ移動"), (Lines{"FADEOUT", "MAP : 1 : start_n", "DIR : 仲間全員 : D", "FADEIN"}));
  EXPECT_EQ(labelLines("北へ移動"), (Lines{"FADEOUT", "MAP : 2 : start_s", "DIR : 仲間全員 : U", "FADEIN"}));
  EXPECT_EQ(labelLines("回復ポイント"), (Lines{"PLAYSE : 回復B", "CHARA : 仲間全員 : フラッシュ", "SYSTEM : 全回復"}));
  EXPECT_EQ(labelLines("エンディング終了"), (Lines{"FLAG : 42 : 1", "FADEIN"}));
}

// The points the scenes walk to are Town's; the exits' arrival points are their target maps'.
TEST(TownScript, EveryPointNamedIsInItsMapsPointTable)
{
  TempGameDir dir(true);
  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  townLines();
  std::vector<std::pair<int32_t, std::string>> wanted = pointsNamed(Town);
  EXPECT_EQ(wanted.size(), 10u); // op_2 .. op_7, eye_b_ev3, eye_b_ev4, and the two arrivals
  expectPointsInTheirMaps(wanted);
}

namespace {

// Which of op_2 .. op_7 the hero has stopped at, in the order he reached them. A scripted walk
// counts whole frames, so it ends up to one step short of the point.
std::vector<std::string> openingStops;
void noteOpeningStop()
{
  if (heroActor.moving) return;
  for (int k = 2; k <= 7; k++) {
    std::string name = "op_" + std::to_string(k);
    const NamedPoint& p = namedPoints[name];
    bool there = std::abs(heroActor.x - (p.x + 0.5f)) <= 0.16f && std::abs(heroActor.y - (p.y + 0.5f)) <= 0.16f;
    if (there && (openingStops.empty() || openingStops.back() != name)) openingStops.push_back(name);
  }
}

} // namespace

// A new game chosen on the title screen arrives in the settlement and plays the opening walk.
TEST(TownScene, TheOpeningWalksThroughTheSettlementAndStartsItsMusic)
{
  TempGameDir dir;
  ASSERT_TRUE(bootToTitleUndrawn());
  tapKeys({K::Enter});
  runFrames(30);
  tapKeys({K::Enter});
  runUntil([] { return gameState == Field; }, 60);
  ASSERT_EQ(gameState, Field);
  ASSERT_EQ(currentMapId, Town);
  ASSERT_NE(currentEventLabel, -1);
  EXPECT_EQ(mainScript.lines[mainScript.labelStart[currentEventLabel] - 1], "*OP");
  EXPECT_EQ(saveBlock.storyFlags[0], 0);
  EXPECT_NE(currentBgmName, "村");
  soundLogOn = true;
  soundLog.clear();

  std::vector<std::string> linesRun;
  openingStops.clear();
  EXPECT_EQ(runEventConfirming(4000, &linesRun, noteOpeningStop), 4);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(openingStops, (std::vector<std::string>{"op_2", "op_3", "op_4", "op_5", "op_6", "op_7"}));
  EXPECT_EQ(countSounds("命中"), 3);
  EXPECT_EQ(saveBlock.storyFlags[0], 1);
  EXPECT_EQ(currentBgmName, "村");

  // Seen once: coming back to the settlement starts nothing.
  resetEventState();
  currentMapId = Town;
  entryPointName = "start_n";
  enterMap();
  EXPECT_EQ(currentEventLabel, -1);
  shutdownGame();
}

namespace {

// The barrier effect a script started is burning at the hero's face.
bool barrierSeen = false;
int32_t barrierSlot = -1;           // the slot the script's barrier burnt in
void noteBarrier()
{
  if (scriptEffectSlot < 0 || !effectSlots[scriptEffectSlot].active) return;
  barrierSlot = scriptEffectSlot;
  const EffectSlot& slot = effectSlots[scriptEffectSlot];
  if (slot.effectTemplate != &effectTemplates[4] || slot.owner) return;
  int32_t face = -1;
  for (int32_t i = 0; i < faceSlotCount; i++)
    if (faceSlots[i].active && faceSlots[i].name == "dovov") face = i;
  if (face >= 0 && slot.x == faceSlots[face].x + 100 + (portraitMode ? 0 : 80) && slot.y == faceSlots[face].y + 80) barrierSeen = true;
}

class WiseLesson : public TownTest {
protected:
  std::vector<std::string> linesRun;

  // The lessons are judged by the state they leave, never by pixels.
  void SetUp() override
  {
    TownTest::SetUp();
    drawFrames(false);
  }

  // Talks to ワイズ with the lessons the flag offers, and answers the choice with `ups` presses of Up.
  void askWise(int32_t lessons, int ups)
  {
    saveBlock.storyFlags[0] = 1;
    resetEventState();
    enterMap();
    screenFadeCounter = -1;
    saveBlock.storyFlags[40] = lessons;
    startEvent("ワイズ");
    runEventConfirmingUntilChoice();
    for (int i = 0; i < ups; i++) {
      tapKeys({K::Up});
      runFrames(2);
    }
    tapKeys({K::Enter});
    linesRun.clear();
    barrierSeen = false;
    barrierSlot = -1;
    runEventConfirming(3000, &linesRun, noteBarrier);
  }

  void runEventConfirmingUntilChoice()
  {
    for (int i = 0; i < 600 && mainScript.commandKind != LineSelectC; i++) {
      if (mainScript.commandKind == LineMessage && mainScript.messagePhase == MessageWaitConfirm) tapKeys({K::Enter});
      else runFrames(1);
    }
    ASSERT_EQ(mainScript.commandKind, LineSelectC);
    runFrames(60); // the panels slide in before a choice is taken
  }

  int linesBeginning(const std::string& start)
  {
    int n = 0;
    for (const std::string& line : linesRun) n += line.rfind(start, 0) == 0;
    return n;
  }
};

} // namespace

TEST_F(WiseLesson, TheLastChoiceEndsTheTalkWithoutALesson)
{
  askWise(0, 1);
  EXPECT_EQ(mainScript.choiceCount, 3);
  EXPECT_EQ(mainScript.choiceTexts[2], "今は指南はいらないなー");
  EXPECT_EQ(mainScript.choiceResult, 999);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(linesBeginning(">"), 0);
  EXPECT_FALSE(barrierSeen);
}

TEST_F(WiseLesson, TheSecondBarrierLessonStartsAndEndsTheBarrierAtTheHerosFace)
{
  askWise(2, 2);
  EXPECT_EQ(mainScript.choiceCount, 5);
  EXPECT_EQ(mainScript.choiceTexts[3], "冷気バリアについて２");
  EXPECT_EQ(mainScript.choiceResult, 3);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(linesBeginning(">ワイズ"), 4);
  EXPECT_EQ(linesBeginning(">システム"), 0);
  EXPECT_TRUE(barrierSeen);
  // "消去" switched it off and left the script no slot.
  ASSERT_GE(barrierSlot, 0);
  EXPECT_FALSE(effectSlots[barrierSlot].active);
  EXPECT_EQ(scriptEffectSlot, -1);
}

TEST_F(WiseLesson, ThePunchLessonIsOfferedAtEveryStage)
{
  for (int32_t lessons : {0, 1, 2}) {
    askWise(lessons, 0);
    EXPECT_EQ(mainScript.choiceCount, 3 + lessons) << lessons;
    EXPECT_EQ(mainScript.choiceResult, 0) << lessons;
    EXPECT_EQ(linesBeginning(">ワイズ"), 5) << lessons;
    EXPECT_EQ(linesBeginning(">システム"), 2) << lessons;
    EXPECT_EQ(linesBeginning("EDITFACE : dovov : 大"), 4) << lessons;
  }
}

namespace {

struct TownExit {
  const char* label;
  MapId map;
  const char* point;
  int32_t facing;
  int32_t labels;          // of the arriving map's script, which takes over when the event ends
};

const TownExit townExits[] = {
  {"南へ移動", FieldS, "start_n", FacingDown, 8},
  {"北へ移動", FieldN, "start_s", FacingUp, 7},
};

} // namespace

TEST_F(WiseLesson, EachWayOutArrivesOnItsFieldFacingAway)
{
  for (const TownExit& e : townExits) {
    saveBlock.storyFlags[0] = 1;
    resetEventState();
    currentMapId = Town;
    entryPointName = "start_n";
    enterMap();
    screenFadeCounter = -1;
    startEvent(e.label);
    runUntil([] { return currentEventLabel == -1; }, 400);
    ASSERT_EQ(currentEventLabel, -1) << e.label;
    EXPECT_EQ(currentMapId, e.map) << e.label;
    ASSERT_EQ(namedPoints.count(e.point), 1u) << e.label;
    EXPECT_FLOAT_EQ(heroActor.x, namedPoints[e.point].x + 0.5f) << e.label;
    EXPECT_FLOAT_EQ(heroActor.y, namedPoints[e.point].y + 0.5f) << e.label;
    EXPECT_EQ(heroActor.facing, e.facing) << e.label;
    EXPECT_EQ(mainScript.labelCount, e.labels) << e.label;
  }
}

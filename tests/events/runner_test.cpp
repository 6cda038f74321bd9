// Events run through the real frame loop: which lines share a frame, conditions, waits, fades,
// pending events, the resume point and the hand-over of a map's script after a map change.
#include "field/fieldscene.h"
#include "events/dialogue.h"
#include "field/effects.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using K = sf::Keyboard;

// Builds the lines into the main context, as map entry does while no event runs.
void useScript(const std::vector<std::string>& lines)
{
  int32_t running = currentEventLabel;
  currentEventLabel = -1;
  beginScriptLoad();
  for (const std::string& line : lines) addScriptLine(line);
  currentEventLabel = running;
}

int32_t& flag(int n) { return saveBlock.storyFlags[n]; }

using RunnerTest = TownTest;

TEST_F(RunnerTest, QuickLinesShareAFrameAndTheOthersWaitForTheNext)
{
  useScript({"*ev", "FLAG : 1 : 1", "PLAYSE : 決定", "FLAG : 2 : 1", "WAIT : 0 : 2", "FLAG : 3 : 1",
             "FADEOUT", "FLAG : 4 : 1"});
  startEvent("ev");
  EXPECT_EQ(currentEventLabel, 0);
  EXPECT_EQ(flag(1), 1);             // the first line runs inside startEvent
  EXPECT_EQ(flag(2), 0);

  runFrames(1);                      // FLAG, PLAYSE, FLAG and the first WAIT step
  EXPECT_EQ(flag(2), 1);
  EXPECT_EQ(countSounds("決定"), 1);
  EXPECT_EQ(mainScript.commandKind, LineWait);
  EXPECT_EQ(mainScript.commandCounter, 1);

  runFrames(1);                      // the wait is over; its next line belongs to the next frame
  EXPECT_EQ(flag(3), 0);
  EXPECT_TRUE(nextLineThisFrame);

  for (int k = 1; k <= 30; k++) {    // FLAG 3 with the fade's first step, then the fade goes on
    runFrames(1);
    ASSERT_EQ(screenFadeAlpha, k * 255 / 30) << k;
    ASSERT_EQ(flag(4), 0);
  }
  EXPECT_EQ(flag(3), 1);
  EXPECT_EQ(screenFadeCounter, 0);   // held at full black
  runFrames(1);
  EXPECT_EQ(flag(4), 1);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(screenFadeCounter, 0);
}

TEST_F(RunnerTest, AFadeInAfterAFadeOutLiftsTheOverlayInThirtySteps)
{
  useScript({"*ev", "FADEOUT", "FADEIN", "FLAG : 1 : 1"});
  startEvent("ev");
  runFrames(30);
  EXPECT_EQ(screenFadeAlpha, 255);
  runFrames(1);                      // FADEIN runs with its first step
  EXPECT_EQ(screenFadeAlpha, 247);
  runFrames(28);
  EXPECT_GT(screenFadeCounter, 0);
  runFrames(1);
  EXPECT_EQ(screenFadeAlpha, 0);
  EXPECT_EQ(screenFadeCounter, -1);
  runFrames(1);
  EXPECT_EQ(flag(1), 1);
}

TEST_F(RunnerTest, ConditionsSkipToTheNextElseOrEndif)
{
  const struct {
    const char* name;
    std::vector<std::string> lines;
    int32_t flag10, choice;
    int32_t want20, want21, want22;
  } cases[] = {
    {"true", {"IFNUM : FLAG : 10 : 1", "FLAG : 20 : 1", "ELSE", "FLAG : 21 : 1", "ENDIF", "FLAG : 22 : 1"}, 1, 0, 1, 0, 1},
    {"false", {"IFNUM : FLAG : 10 : 1", "FLAG : 20 : 1", "ELSE", "FLAG : 21 : 1", "ENDIF", "FLAG : 22 : 1"}, 0, 0, 0, 1, 1},
    {"false to endif", {"IFNUM : FLAG : 10 : 1", "FLAG : 20 : 1", "ENDIF", "FLAG : 22 : 1"}, 0, 0, 0, 0, 1},
    {"choice", {"IFNUM : SELECT : 2", "FLAG : 20 : 1", "ELSE", "FLAG : 21 : 1", "ENDIF"}, 0, 2, 1, 0, 0},
    {"other choice", {"IFNUM : SELECT : 2", "FLAG : 20 : 1", "ELSE", "FLAG : 21 : 1", "ENDIF"}, 0, 999, 0, 1, 0},
    {"unknown source", {"IFNUM : OTHER : 0 : 0", "FLAG : 20 : 1", "ELSE", "FLAG : 21 : 1"}, 0, 0, 0, 1, 0},
    {"ifstr never holds", {"IFSTR : a : a : a", "FLAG : 20 : 1", "ELSE", "FLAG : 21 : 1"}, 0, 0, 0, 1, 0},
    {"false with no end", {"IFNUM : FLAG : 10 : 1", "FLAG : 20 : 1", "FLAG : 21 : 1"}, 0, 0, 0, 0, 0},
    {"nested skip stops early", {"IFNUM : FLAG : 10 : 1", "IFNUM : FLAG : 10 : 0", "FLAG : 20 : 1", "ENDIF", "FLAG : 21 : 1", "ENDIF", "FLAG : 22 : 1"}, 0, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = {"*if"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    useScript(lines);
    flag(10) = c.flag10;
    flag(20) = flag(21) = flag(22) = 0;
    mainScript.choiceResult = c.choice;
    startEvent("if");
    runFrames(1);
    EXPECT_EQ(currentEventLabel, -1) << c.name;
    EXPECT_EQ(flag(20), c.want20) << c.name;
    EXPECT_EQ(flag(21), c.want21) << c.name;
    EXPECT_EQ(flag(22), c.want22) << c.name;
  }
}

TEST_F(RunnerTest, AnEventRunsOnlyItsOwnLabelAndAnUnknownNameRunsTheFirst)
{
  useScript({"*a", "FLAG : 1 : 1", "*b", "FLAG : 2 : 1", "-------------------", "*c", "FLAG : 3 : 1"});
  startEvent("b");
  runFrames(1);
  EXPECT_EQ(flag(2), 1);
  EXPECT_EQ(flag(1), 0);
  EXPECT_EQ(flag(3), 0);
  EXPECT_EQ(currentEventLabel, -1);

  startEvent("no such label");
  EXPECT_EQ(currentEventLabel, 0);
  EXPECT_EQ(flag(1), 1);
  EXPECT_EQ(mainScript.labelIndex.at("no such label"), 0);
  runFrames(1);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(flag(2), 1);
}

TEST_F(RunnerTest, ALineOfNoCommandDoesNotHoldTheEvent)
{
  useScript({"*ev", "WAIT : 0 : 1", "ITEM : 薬草", " FLAG : 9 : 9", "FLAG : 1 : 1"});
  startEvent("ev");
  runUntil([] { return currentEventLabel < 0; }, 10);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(flag(1), 1);
  EXPECT_EQ(flag(9), 0);
}

TEST_F(RunnerTest, StartingStoresTheResumePointAndALaterRequestWaitsItsTurn)
{
  useScript({"*first", "WAIT : 0 : 3", "FLAG : 1 : 1", "*second", "FLAG : 2 : 1", "WAIT : 0 : 1",
             "*third", "FLAG : 3 : 1"});
  heroActor.x = 7.5f;
  heroActor.y = 8.5f;
  heroActor.facing = FacingUp;
  saveBlock.mapId = 5;
  saveBlock.x = saveBlock.y = 0;
  startEvent("first");
  EXPECT_EQ(saveBlock.mapId, Town);
  EXPECT_FLOAT_EQ(saveBlock.x, 7.5f);
  EXPECT_FLOAT_EQ(saveBlock.y, 8.5f);
  EXPECT_EQ(saveBlock.facing, FacingUp);

  heroActor.x = 3.5f;
  startEvent("third");
  startEvent("second");              // a later request replaces the held one
  EXPECT_EQ(pendingEventLabel, 1);
  EXPECT_EQ(currentEventLabel, 0);
  EXPECT_FLOAT_EQ(saveBlock.x, 7.5f);
  EXPECT_EQ(flag(2), 0);

  runFrames(3);
  EXPECT_EQ(flag(1), 0);
  runFrames(1);                      // the first ends, and the held one starts in the same frame
  EXPECT_EQ(flag(1), 1);
  EXPECT_EQ(flag(2), 1);
  EXPECT_EQ(currentEventLabel, 1);
  EXPECT_EQ(pendingEventLabel, -1);
  EXPECT_FLOAT_EQ(saveBlock.x, 3.5f);
  runFrames(1);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(flag(3), 0);
}

TEST_F(RunnerTest, TheRunnerStandsStillWithoutFocusDuringTheStartFadeAndInAGameOver)
{
  const struct {
    const char* name;
    void (*hold)();
    void (*release)();
  } cases[] = {
    {"no focus", [] { scriptedDevices.focused = false; }, [] { scriptedDevices.focused = true; }},
    {"game start fade", [] { gameStartFade = 0; }, [] { gameStartFade = -1; }},
    {"game over", [] { gameOverTimer = 0; }, [] { gameOverTimer = -1; }},
  };
  for (const auto& c : cases) {
    useScript({"*ev", "WAIT : 0 : 2", "FLAG : 1 : 1"});
    flag(1) = 0;
    c.hold();
    startEvent("ev");                // as map entry does while the field fades in
    EXPECT_EQ(mainScript.commandCounter, 2) << c.name;
    for (int i = 0; i < 5; i++) {
      c.hold();                      // the fade and the game over would run out on their own
      runFrames(1);
    }
    EXPECT_EQ(mainScript.commandCounter, 2) << c.name;
    c.release();
    runFrames(3);
    EXPECT_EQ(flag(1), 1) << c.name;
    EXPECT_EQ(currentEventLabel, -1) << c.name;
  }
}

TEST_F(RunnerTest, TalkingTurnsTheCharacterToTheHeroAndStartsItsEvent)
{
  useScript({"*villager", "FLAG : 1 : 1"});
  Actor& npc = npcActors[0];
  heroActor.facing = FacingLeft;
  npc.facing = FacingDown;
  npc.eventName = "";
  talkToNpc(npc);
  EXPECT_EQ(npc.facing, FacingRight);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(talkingActor, nullptr);

  npc.facing = FacingDown;
  npc.keepFacing = 1;
  npc.eventName = "villager";
  talkToNpc(npc);
  EXPECT_EQ(npc.facing, FacingDown);
  EXPECT_EQ(talkingActor, &npc);
  EXPECT_EQ(currentEventLabel, 0);
  EXPECT_EQ(flag(1), 1);
}

TEST_F(RunnerTest, EffectsAndSoundsRunInOneFrameWithTheMessageAfterThem)
{
  useScript({"*ev", "SETFACE : dovov : 左中", "FLAG : 1 : 1", "PLAYSE : 決定",
             "EFFECT : 時間停止 : dovov", "FLAG : 2 : 1", ">dovov >止まった", "EFFECT : 消去",
             "EFFECT : 画面赤", "EFFECT : 画面通常色", "FLAG : 3 : 1"});
  startEvent("ev");
  runFrames(1);                      // SETFACE takes its frame
  EXPECT_EQ(flag(1), 0);
  runFrames(1);
  EXPECT_EQ(flag(1), 1);
  EXPECT_EQ(flag(2), 1);
  EXPECT_EQ(countSounds("決定"), 1);
  ASSERT_GE(scriptEffectSlot, 0);
  const int32_t started = scriptEffectSlot;
  EXPECT_TRUE(effectSlots[started].active);
  EXPECT_EQ(mainScript.commandKind, LineMessage);
  EXPECT_EQ(mainScript.messageFrame, 1); // the first fade-in step came in the same frame
  runFrames(10);
  tapKeys({K::Enter});
  runUntil([] { return mainScript.commandKind == LineEffect; }, 20);
  EXPECT_FALSE(effectSlots[started].active);
  EXPECT_EQ(scriptEffectSlot, -1);
  EXPECT_EQ(mainScript.commandWord, "画面赤");
  EXPECT_EQ(mainScript.tint.a, 7);   // "消去" chains into the red, whose first step follows
  // The rise ends at 70 in its tenth step, and the fall's first step comes in that same frame.
  std::vector<int> alphas;
  while (flag(3) == 0 && alphas.size() < 30) {
    runFrames(1);
    alphas.push_back(mainScript.tint.a);
  }
  EXPECT_EQ(alphas, (std::vector<int>{14, 21, 28, 35, 42, 49, 56, 63, 63, 56, 49, 42, 35, 28, 21, 14, 7, 0}));
  EXPECT_EQ(currentEventLabel, -1);
}

// A started effect ends with "消去"; a failed start or an earlier "消去" leaves the script no
// slot, so "消去" never switches off an effect another owner got in the meantime.
TEST_F(RunnerTest, EffectKeepsOnlyTheSlotItGotAndEraseNeverEndsAnotherOwnersEffect)
{
  useScript({"*first", "SETFACE : dovov : 左中", "EFFECT : 時間停止 : dovov", "EFFECT : 消去",
             "*second", "EFFECT : 冷気バリア : dovov", "EFFECT : 消去", "EFFECT : 消去"});
  startEvent("first");
  runUntil([] { return currentEventLabel < 0; }, 20);
  ASSERT_EQ(currentEventLabel, -1);
  EXPECT_EQ(scriptEffectSlot, -1);
  for (const EffectSlot& slot : effectSlots) EXPECT_FALSE(slot.active);

  // Other owners take every slot: the glow of a heal point first, in the slot the script had.
  int32_t glow = spawnEffect(EffectHealPointAura, 0, 0, nullptr);
  ASSERT_EQ(glow, 0);
  while (spawnEffect(EffectWarpAura, 0, 0, nullptr) >= 0) {
  }
  startEvent("second");
  runUntil([] { return currentEventLabel < 0; }, 20);
  ASSERT_EQ(currentEventLabel, -1);
  EXPECT_EQ(scriptEffectSlot, -1);
  for (int32_t i = 0; i < effectSlotCount; i++) EXPECT_TRUE(effectSlots[i].active) << i;
  EXPECT_EQ(effectSlots[glow].effectTemplate, &effectTemplates[EffectHealPointAura]);
}

TEST_F(RunnerTest, TheEndingFadesToBlackOverAHundredFramesAndThenStarts)
{
  useScript({"*end", "ENDING"});
  startEvent("end");
  EXPECT_EQ(screenFadeCounter, -1);
  EXPECT_FLOAT_EQ(bgmFadeLevel, 100.0f);
  EXPECT_FLOAT_EQ(bgmFadeStep, 5.0f / 3.0f);
  runFrames(50);
  EXPECT_EQ(screenFadeAlpha, 50 * 255 / 100);
  EXPECT_EQ(gameState, Field);
  runFrames(50);
  EXPECT_EQ(gameState, Ending);
  EXPECT_TRUE(mainScript.endingStarted);
  EXPECT_EQ(currentEventLabel, -1);
}

TEST_F(RunnerTest, MoveBackLetsTheScriptGoOnWhileTheHeroWalks)
{
  useOpenMap(FixtureMap(20, 12));
  heroActor.x = 5.5f;
  heroActor.y = 5.5f;
  namedPoint("goal") = NamedPoint{5, 9, 0, 0};
  useScript({"*walk", "MOVE : 主人公 : goal : 0.25", "MOVEBACK", "FLAG : 1 : 1", "WAIT : 1 : 0",
             "FLAG : 2 : 1"});
  startEvent("walk");
  runUntil([] { return flag(1) == 1; }, 10);
  EXPECT_TRUE(backgroundMovement);
  EXPECT_LT(heroActor.y, 9.0f);
  runUntil([] { return !backgroundMovement; }, 30);
  EXPECT_FALSE(backgroundMovement);
  EXPECT_NEAR(heroActor.y, 9.5f, 0.01f);
  EXPECT_EQ(flag(2), 0);
  runUntil([] { return flag(2) == 1; }, 70);
  EXPECT_EQ(flag(2), 1);
}

void townAndFieldScripts(const char* mapName)
{
  const std::string name = mapName;
  if (name == "Town") {
    for (const char* line : {"*go", "FLAG : 5 : 1", "MAP : 1 : nowhere", "FLAG : 6 : 1", "*stay", "FLAG : 7 : 1"})
      addScriptLine(line);
  } else if (name == "FieldS") {
    for (const char* line : {"*arrive", "FLAG : 40 : 1", "*greet", "FLAG : 41 : 1", "WAIT : 0 : 1"})
      addScriptLine(line);
  }
}

TEST_F(RunnerTest, AMapChangedByTheScriptTakesOverItsScriptWhenTheEventEnds)
{
  scriptBuilderOverride = townAndFieldScripts;
  loadMapScript("Town");
  ASSERT_EQ(mainScript.lines[0], "*go");
  mainScript.choiceResult = 4;

  startEvent("go");
  runFrames(1);                      // FLAG, then MAP in the same frame
  EXPECT_EQ(currentMapId, FieldS);
  EXPECT_EQ(gameState, Field);
  EXPECT_EQ(saveBlock.mapId, FieldS); // the resume point follows the map change
  EXPECT_TRUE(loadingIntoNested);
  EXPECT_EQ(mainScript.lines[0], "*go");
  EXPECT_EQ(nestedScript.lines[0], "*arrive");

  startEvent("greet");               // the way an entry scene is held during the event
  EXPECT_EQ(pendingEventLabel, 1);
  EXPECT_EQ(flag(41), 0);

  runFrames(1);                      // the old script's last line, then the new script's scene
  EXPECT_EQ(flag(6), 1);
  EXPECT_EQ(mainScript.lines[0], "*arrive");
  EXPECT_EQ(mainScript.choiceResult, 0);
  EXPECT_EQ(mainScript.tint, sf::Color(128, 128, 128, 0));
  EXPECT_EQ(currentEventLabel, 1);
  EXPECT_EQ(flag(41), 1);
  EXPECT_EQ(flag(7), 0);
  runFrames(2);
  EXPECT_EQ(currentEventLabel, -1);

  // Every later event ends with the same copy until a map is entered outside an event.
  mainScript.choiceResult = 3;
  startEvent("arrive");
  EXPECT_EQ(flag(40), 1);
  runFrames(1);
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(mainScript.choiceResult, 0);
  scriptBuilderOverride = nullptr;
}

TEST_F(RunnerTest, AMessageWaitsForConfirmAndTheLineAfterItRunsInTheNextFrame)
{
  useScript({"*talk", ">システム >テスト", "FLAG : 1 : 1"});
  startEvent("talk");
  EXPECT_EQ(mainScript.commandKind, LineMessage);
  runFrames(20);
  EXPECT_EQ(mainScript.messagePhase, MessageWaitConfirm);
  EXPECT_EQ(flag(1), 0);
  tapKeys({K::Enter});
  runUntil([] { return flag(1) == 1; }, 20);
  EXPECT_EQ(flag(1), 1);
  EXPECT_EQ(countSounds("操作"), 1);
  EXPECT_EQ(currentEventLabel, -1);
}

TEST_F(RunnerTest, MoveWaitHoldsTheScriptUntilTheHeroHasArrived)
{
  useOpenMap(FixtureMap(20, 12));
  heroActor.x = 5.5f;
  heroActor.y = 5.5f;
  namedPoint("goal") = NamedPoint{8, 5, 0, 0};
  useScript({"*walk", "MOVE : 主人公 : goal : 0.125", "MOVEWAIT", "FLAG : 1 : 1"});
  startEvent("walk");
  EXPECT_EQ(heroActor.motionFrames, 24);
  runFrames(2);                      // MOVE finishes, MOVEWAIT starts stepping the next frame
  EXPECT_GT(heroActor.x, 5.5f);
  int frames = runUntil([] { return flag(1) == 1; }, 60);
  EXPECT_NEAR(heroActor.x, 8.5f, 0.01f);
  EXPECT_NEAR(heroActor.y, 5.5f, 0.01f);
  EXPECT_GE(frames, 22);
  EXPECT_LE(frames, 26);
  EXPECT_EQ(currentEventLabel, -1);
}

} // namespace

namespace {

// A boss that falls in the coming field tick and wins the fight.
void bossFallsNextTick(const char* event)
{
  Actor& boss = enemyActors[0];
  boss = Actor{};
  boss.kind = "スライム";
  boss.category = CategoryEnemy;
  boss.active = 1;
  boss.isBoss = 1;
  boss.deathTimer = 0;
  boss.spinFrames = -1;
  boss.castFrames = -1;
  bossFightActive = 1;
  bossKillsNeeded = 1;
  bossKillCount = 0;
  afterBossEvent = event;
}

TEST_F(RunnerTest, AnEventStartedByTheFieldTickTakesItsFirstRunnerStepInTheSameFrame)
{
  useScript({"*short", "FLAG : 1 : 1", "*long", "FLAG : 2 : 1", "WAIT : 0 : 1", "FLAG : 3 : 1"});
  bossFallsNextTick("short");
  runFrames(1);
  EXPECT_EQ(flag(1), 1);
  EXPECT_EQ(currentEventLabel, -1);  // a one-line label ends in the frame it started

  bossFallsNextTick("long");
  runFrames(1);
  EXPECT_EQ(flag(2), 1);
  EXPECT_EQ(mainScript.commandKind, LineWait);
  EXPECT_TRUE(nextLineThisFrame);    // the wait's one step came in the same frame
  EXPECT_EQ(flag(3), 0);
  runFrames(1);
  EXPECT_EQ(flag(3), 1);
  EXPECT_EQ(currentEventLabel, -1);
}

} // namespace

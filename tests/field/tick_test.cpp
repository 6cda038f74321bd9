/*
 * Checks the start of a new game, the conditions that hold the field still, and the per-actor
 * status timers with what a death sets off. The early tests go through whole frames, since fade,
 * focus and events are decided there. Most status tests call tickActorStatus directly, one call
 * standing for one frame of one actor; the tests of a boss room being cleared run a real frame,
 * because there the order of the enemy slots matters. Everything acts on global state, so the
 * fixtures boot the game, start a new one and empty the enemy slots first.
 */
#include "field/fieldscene.h"
#include "field/draw.h"
#include "screens/title.h"

#include <gtest/gtest.h>

namespace {

using K = sf::Keyboard;

// Boots to the title for each test and shuts down after it.
class TickTest : public ::testing::Test {
protected:
  // As a member it is built before SetUp and destroyed after TearDown, so the directory lasts as
  // long as the running game.
  TempGameDir dir;
  void SetUp() override { ASSERT_TRUE(bootToTitle()); }
  void TearDown() override { shutdownGame(); }
};

TEST_F(TickTest, ANewGameFromTheTitleEntersTownAtItsOpeningPointAndFadesIn)
{
  tapKeys({K::Enter});
  runFrames(30);
  tapKeys({K::Enter});
  runUntil([] { return gameState == Field; }, 60);
  ASSERT_EQ(gameState, Field);
  EXPECT_EQ(currentMapId, Town);
  const NamedPoint& op = namedPoint("op_1");
  // Named points are whole tiles; the half puts the hero in the middle of his.
  EXPECT_FLOAT_EQ(heroActor.x, op.x + 0.5f);
  EXPECT_FLOAT_EQ(heroActor.y, op.y + 0.5f);
  EXPECT_EQ(heroActor.facing, FacingLeft);
  EXPECT_EQ(gameStartFade, 1);

  // The fade-in: the walk key held all along does nothing until it has ended.
  float x = heroActor.x;
  holdKeys({K::Left});
  std::vector<int32_t> alphas;
  std::vector<double> brightness;
  for (int c = 1; c <= 20; c++) {
    runFrames(1);
    // The twentieth frame has no overlay whose alpha could be read, so the counter is recorded in
    // its place and must be -1.
    alphas.push_back(c < 20 ? screenFadeAlpha : screenFadeCounter);
    brightness.push_back(meanBrightness());
  }
  std::vector<int32_t> expected;
  // Integer division: frame 1 gives 255 - 12 = 243 and frame 19 gives 255 - 242 = 13.
  for (int c = 1; c < 20; c++) expected.push_back(255 - c * 255 / 20);
  expected.push_back(-1);   // the 20th frame ends the fade: no overlay any more
  EXPECT_EQ(alphas, expected);
  EXPECT_EQ(gameStartFade, -1);
  EXPECT_FLOAT_EQ(heroActor.x, x);
  EXPECT_LT(brightness.front(), brightness.back() * 0.1);
  // Half a unit of slack lets the mean waver slightly without counting as a darker frame.
  for (size_t i = 1; i < brightness.size(); i++) EXPECT_GE(brightness[i] + 0.5, brightness[i - 1]) << i;

  // The opening scene holds the hero; with it over, the field runs.
  EXPECT_NE(currentEventLabel, -1);
  // Left is still held, so once the event is out of the way a single frame moves the hero one step
  // of 0.12.
  resetEventState();
  runFrames(1);
  EXPECT_NEAR(heroActor.x, x - 0.12f, 1e-5) << "the field runs once the fade is over";
  holdKeys({});
}

// One way to halt the field. The setter is a plain function pointer, so its lambda can capture
// nothing and works on globals; the text names the case in a failure.
struct GateCase {
  const char* what;
  void (*set)();
};

TEST_F(TickTest, TheFieldStandsStillWithoutFocusDuringAnEventOrAGameOver)
{
  const GateCase gates[] = {
    {"window without focus", [] { scriptedDevices.focused = false; }},
    // A wait far from over keeps the event running through the five frames.
    {"event running", [] { currentEventLabel = 0; mainScript.commandKind = LineWait; mainScript.commandCounter = 100; }},
    {"game over running", [] { gameOverTimer = 5; }},
  };
  for (const GateCase& gate : gates) {
    enterTownNewGame();
    Actor& enemy = enemyActors[0];
    enemy = Actor{};
    enemy.kind = "スライム";
    enemy.category = CategoryEnemy;
    enemy.active = 1;
    // Halfway through a death: a timer that is running shows whether the tick reaches the enemies.
    enemy.deathTimer = 15;
    enemy.spinFrames = -1;
    heroActor.flashFrames = 10;
    holdKeys({K::Left});
    runFrames(1);   // the input of a focused frame stays in force
    float x = heroActor.x;
    gate.set();
    runFrames(5);
    EXPECT_FLOAT_EQ(heroActor.x, x) << gate.what;
    // The one free frame took the flash from 10 to 9 and the death timer from 15 to 14. The five
    // held frames must leave both there.
    EXPECT_EQ(heroActor.flashFrames, 9) << gate.what;
    EXPECT_EQ(enemy.deathTimer, 14) << gate.what;
    holdKeys({});
    // Focus must be back before this frame and before the next case, whose first frame has to run
    // freely for its timers to drop by one.
    scriptedDevices.focused = true;
    runFrames(1);
    resetEventState();
  }
}

// Adds a new game with empty enemy slots and the drop cursor at 0, so the cursor shows how many
// ordinary kills were counted.
class StatusTest : public TickTest {
protected:
  void SetUp() override
  {
    TickTest::SetUp();
    enterTownNewGame();
    for (Actor& e : enemyActors) e = Actor{};
    saveBlock.dropCursor = 0;
  }
  // Puts a living enemy into a slot. A deathTimer of -1 leaves it alive, 0 kills it at the next
  // tick, and n above 0 kills it in the nth.
  Actor& enemy(int slot, const char* kind, int32_t deathTimer)
  {
    Actor& e = enemyActors[slot];
    e = Actor{};
    e.kind = kind;
    e.category = CategoryEnemy;
    e.active = 1;
    e.alpha = 255;
    e.deathTimer = deathTimer;
    e.spinFrames = -1;
    e.x = 5.5f;
    e.y = 5.5f;
    return e;
  }
};

TEST_F(StatusTest, ADeathTimerOfTwentyFadesOutAndKillsInTheTwentiethFrame)
{
  Actor& e = enemy(0, "スライム", 20);
  std::vector<int32_t> alphas;
  for (int f = 1; f <= 19; f++) {
    tickActorStatus(e);
    alphas.push_back(e.alpha);
    ASSERT_EQ(e.active, 1) << f;
  }
  // The first ten ticks leave the timer at 19 down to 10 with full alpha. Below 10 the alpha is
  // the timer times 25, so it falls from 225 to 25.
  std::vector<int32_t> expected(10, 255);
  for (int t = 9; t >= 1; t--) expected.push_back(t * 25);
  EXPECT_EQ(alphas, expected);
  // Cleared so that the one sound counted below can only come from the killing tick.
  soundLog.clear();
  tickActorStatus(e);
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.alpha, 0);
  EXPECT_EQ(countSounds("消滅"), 1);
  EXPECT_EQ(saveBlock.dropCursor, 1);
}

TEST_F(StatusTest, ATimerAlreadyAtZeroKillsAtOnce)
{
  Actor& e = enemy(0, "スライム", 0);
  tickActorStatus(e);
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.deathTimer, -1);
}

TEST_F(StatusTest, KillsWalkTheDropTableAndSpiritsGiveEveryOtherMagicItem)
{
  // Without the magic an ordinary kill on a magic entry still moves the cursor.
  saveBlock.magicLearned = 0;
  // A kill advances the cursor first and then reads the entry, so 2 stands for a drop decided by
  // entry 3.
  saveBlock.dropCursor = 2;
  Actor& e = enemy(0, "スライム", 0);
  tickActorStatus(e);
  EXPECT_EQ(saveBlock.dropCursor, 3);
  EXPECT_EQ(dropTable[3], DropMpItem);

  saveBlock.magicLearned = 1;
  // The counter flips between 0 and 1 on magic entries alone. Entry 3 takes it to 1, the healing
  // entry 5 leaves it, and entry 8 takes it back to 0.
  spiritDropCounter = 0;
  saveBlock.dropCursor = 2;               // next entry 3: magic
  tickActorStatus(enemy(1, "人魂", 0));
  EXPECT_EQ(spiritDropCounter, 1);
  saveBlock.dropCursor = 4;               // next entry 5: healing, not counted
  tickActorStatus(enemy(1, "人魂", 0));
  EXPECT_EQ(spiritDropCounter, 1);
  saveBlock.dropCursor = 7;               // next entry 8: magic, the second one leaves the item
  tickActorStatus(enemy(1, "人魂", 0));
  EXPECT_EQ(spiritDropCounter, 0);
  EXPECT_EQ(saveBlock.dropCursor, 8);

  saveBlock.dropCursor = 99;              // the cursor wraps
  tickActorStatus(enemy(1, "スライム", 0));
  EXPECT_EQ(saveBlock.dropCursor, 0);
}

TEST_F(StatusTest, TheDropTableHoldsItsStatedMix)
{
  int counts[3] = {};
  // The drop kinds serve as indices, so the table may hold no value outside 0 to 2. The three
  // counts add up to 100 entries, which is why the cursor goes from 99 to 0.
  for (int32_t v : dropTable) counts[v]++;
  EXPECT_EQ(counts[DropNone], 52);
  EXPECT_EQ(counts[DropHpItem], 30);
  EXPECT_EQ(counts[DropMpItem], 18);
}

TEST_F(StatusTest, ASpinOfFiftyFramesTurnsSeventeenTimes)
{
  Actor& e = enemy(0, "スライム", -1);
  e.facing = FacingDown;
  e.spinFrames = 50;
  std::vector<int32_t> facings;
  int turns = 0;
  // Ten ticks more than the spin lasts, to show that the turning stops with it.
  for (int f = 0; f < 60; f++) {
    int32_t before = e.facing;
    tickActorStatus(e);
    if (e.facing != before) facings.push_back(e.facing), turns++;
  }
  // 50 / 3 rounded up, as one turn in every third frame gives. Four full rounds and one turn more
  // leave the actor facing left.
  EXPECT_EQ(turns, 17);
  EXPECT_EQ(e.spinFrames, -1);
  std::vector<int32_t> cycle = {FacingLeft, FacingUp, FacingRight, FacingDown};
  for (size_t i = 0; i < facings.size(); i++) EXPECT_EQ(facings[i], cycle[i % 4]) << i;
}

TEST_F(StatusTest, TimersCountDownToZero)
{
  Actor& e = enemy(0, "スライム", -1);
  e.flashFrames = 2;
  e.freezeFrames = 1;
  e.stopFrames = 3;
  // Two ticks beyond the longest timer. These three rest at 0, unlike deathTimer and spinFrames,
  // which rest at -1.
  for (int f = 0; f < 5; f++) tickActorStatus(e);
  EXPECT_EQ(e.flashFrames, 0);
  EXPECT_EQ(e.freezeFrames, 0);
  EXPECT_EQ(e.stopFrames, 0);
  EXPECT_EQ(e.active, 1);
}

TEST_F(StatusTest, TheLastBossDeathWinsTheFightAndClearsTheRoom)
{
  currentMapId = Forest3_2;
  bossFightActive = 1;
  // Both bosses die in the same frame, and only the second death reaches the needed count and ends
  // the fight.
  bossKillsNeeded = 2;
  bossKillCount = 0;
  bossGaugePanel.state = PanelShown;
  partyActors[0].spellLabel = 1;
  partyActors[0].castFrames = 20;
  partyActors[1].spellLabel = 3;
  partyActors[1].castFrames = 5;
  for (Actor& shot : projectileActors) shot.active = 1, shot.kind = "苔玉";
  Actor& a = enemy(0, "苔ゴーレム", 1);
  Actor& b = enemy(2, "苔ゴーレム", 1);
  Actor& c = enemy(4, "スライム", 1);
  a.isBoss = b.isBoss = 1;
  saveBlock.dropCursor = 10;
  // Shots at rest cannot fly out of the room, so their vanishing is the work of the boss's death.
  for (Actor& shot : projectileActors) shot.vx = shot.vy = 0;

  runFrames(1);
  EXPECT_EQ(a.active, 0);
  EXPECT_EQ(b.active, 0);
  EXPECT_EQ(c.active, 0);
  EXPECT_EQ(bossKillCount, 2);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_EQ(bossGaugePanel.state, PanelHidden);
  for (const Actor& shot : projectileActors) EXPECT_EQ(shot.active, 0);
  for (int n = 0; n < 2; n++) {
    // Casts under way are dropped and not finished: counting on would have left 19 and 4 frames.
    EXPECT_EQ(partyActors[n].spellLabel, 0);
    EXPECT_EQ(partyActors[n].castFrames, -1);
  }
  EXPECT_EQ(saveBlock.dropCursor, 11) << "only the ordinary enemy moves the drop cursor";
}

TEST_F(StatusTest, OnTheLastBossRoomSpiritsGoWithTheBossBeforeTheirTurn)
{
  currentMapId = Ruin11;
  bossFightActive = 1;
  bossKillsNeeded = 1;
  bossKillCount = 0;
  for (Actor& item : itemActors) item.active = 1;
  // The slot order matters: the boss in slot 0 is ticked before the spirit in slot 1, whose own
  // timer would also run out in this frame.
  Actor& boss = enemy(0, "エイジ", 1);
  boss.isBoss = 1;
  Actor& spirit = enemy(1, "人魂", 1);
  Actor& other = enemy(2, "スライム", -1);
  saveBlock.dropCursor = 20;
  runFrames(1);
  EXPECT_EQ(boss.active, 0);
  EXPECT_EQ(spirit.active, 0);
  EXPECT_EQ(spirit.deathTimer, 1) << "taken off before its own turn came";
  EXPECT_EQ(other.active, 1);
  // The spirit is switched off without dying by its timer, so it draws no drop, and a boss never
  // does.
  EXPECT_EQ(saveBlock.dropCursor, 20);
  for (const Actor& item : itemActors) EXPECT_EQ(item.active, 0);
  EXPECT_EQ(bossFightActive, 0);
}

TEST_F(StatusTest, ABossDeathShortOfTheNeededCountLeavesTheFightOn)
{
  currentMapId = Cave3_2;
  bossFightActive = 1;
  bossKillsNeeded = 3;
  bossKillCount = 1;
  bossGaugePanel.state = PanelShown;
  Actor& boss = enemy(0, "ストップ", 0);
  boss.isBoss = 1;
  tickActorStatus(boss);
  // From 1 to 2 of the 3 needed: the death is counted, but the fight and its gauge stay.
  EXPECT_EQ(bossKillCount, 2);
  EXPECT_EQ(bossFightActive, 1);
  EXPECT_EQ(bossGaugePanel.state, PanelShown);
}

} // namespace

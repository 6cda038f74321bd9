#include "field/fieldscene.h"
#include "field/draw.h"

#include <gtest/gtest.h>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

namespace {

using K = sf::Keyboard;

// Frames (counted from the first frame of the script) at which each cue started.
struct CueTimes {
  std::map<std::string, std::vector<int>> frames;
  size_t seen = 0;
  void take(int frame)
  {
    for (; seen < soundLog.size(); seen++) frames[soundLog[seen]].push_back(frame);
  }
  std::vector<int> of(const std::string& cue) { return frames[cue]; }
};

// Runs frames with a key script: keysAt(frame) gives the keys held in that frame.
template <class Script> CueTimes runScript(int frames, Script keysAt)
{
  CueTimes cues;
  cues.seen = soundLog.size();
  for (int f = 0; f < frames; f++) {
    keysAt(f);
    runFrames(1);
    cues.take(f);
  }
  holdKeys({});
  return cues;
}

class HeroTest : public TownTest {
protected:
  // Judged by the hero's state and the frozen-tile layer, never by the screen.
  void SetUp() override
  {
    TownTest::SetUp();
    drawFrames(false);
  }
  // An open floor of 40 x 12 cells with the hero in its middle, facing left.
  void standOnOpenFloor(float x = 20.5f, float y = 5.5f)
  {
    useOpenMap(FixtureMap(40, 12));
    heroActor.x = x;
    heroActor.y = y;
    heroActor.facing = FacingLeft;
  }
};

TEST_F(HeroTest, HoldingConfirmGivesThreeHitsThirtyFramesApartTheThirdStrong)
{
  standOnOpenFloor();
  std::vector<int32_t> states(100), steps(100);
  CueTimes cues;
  cues.seen = soundLog.size();
  holdKeys({K::Z});
  for (int f = 0; f < 100; f++) {
    runFrames(1);
    cues.take(f);
    states[f] = heroActor.animState;
    steps[f] = heroActor.comboStep;
  }
  // Hits at 0, 30 and 60; the strong hit's swing sounds again after its first and second cycle.
  EXPECT_EQ(cues.of("通常攻撃"), (std::vector<int>{0, 30, 60, 69, 79}));
  EXPECT_EQ(steps[0], 1);
  EXPECT_EQ(states[0], AnimOneShot);
  EXPECT_EQ(steps[30], 2);
  EXPECT_EQ(states[30], AnimOneShot);
  EXPECT_EQ(steps[60], 3);
  EXPECT_EQ(states[60], AnimTripleCycle);
  EXPECT_EQ(states[88], AnimTripleCycle);
  EXPECT_EQ(states[89], AnimLoop);
  EXPECT_EQ(heroActor.action, ActionNone);
  EXPECT_EQ(heroActor.comboStep, 3);
  // The hero stood still throughout.
  EXPECT_FLOAT_EQ(heroActor.x, 20.5f);
}

TEST_F(HeroTest, OnePressGivesOneHitAndReleasingResetsTheCombo)
{
  standOnOpenFloor();
  CueTimes cues = runScript(100, [](int f) { f == 0 ? holdKeys({K::Z}) : holdKeys({}); });
  EXPECT_EQ(cues.of("通常攻撃"), (std::vector<int>{0}));
  EXPECT_EQ(heroActor.comboStep, 0);
  EXPECT_EQ(heroActor.action, ActionNone);
  EXPECT_EQ(heroActor.animState, AnimLoop);
}

TEST_F(HeroTest, ReleasingDirectionsThenPressingTowardTacklesAfterTheHit)
{
  standOnOpenFloor();
  // Confirm held throughout; left (the facing) pressed in frames 5 to 35, after a release.
  CueTimes cues = runScript(60, [](int f) { f < 5 || f >= 35 ? holdKeys({K::Z}) : holdKeys({K::Z, K::Left}); });
  EXPECT_EQ(cues.of("通常攻撃"), (std::vector<int>{0}));
  // The tackle waits for the first hit's frames, then runs 12 frames at 0.36 tile a frame.
  EXPECT_NEAR(heroActor.x, 20.5f - 12 * 0.36f, 1e-3);
  EXPECT_FLOAT_EQ(heroActor.y, 5.5f);
  EXPECT_EQ(heroActor.comboStep, 3);
  EXPECT_EQ(heroActor.action, ActionNone);
  EXPECT_EQ(heroActor.moving, 0);
  EXPECT_EQ(heroActor.facing, FacingLeft);
}

TEST_F(HeroTest, TackleStartsOnTheFrameTheHitEndsAndMovesAtOnce)
{
  standOnOpenFloor();
  float before = 0;
  for (int f = 0; f < 31; f++) {
    f < 5 ? holdKeys({K::Z}) : holdKeys({K::Z, K::Left});
    if (f == 30) before = heroActor.x;
    runFrames(1);
    if (f == 29) {
      EXPECT_EQ(heroActor.action, ActionTackle) << "chosen while the hit still runs";
      EXPECT_EQ(heroActor.moving, 0);
    }
  }
  EXPECT_EQ(heroActor.motionKind, MotionTackle);
  EXPECT_EQ(heroActor.motionFrames, 11);
  EXPECT_NEAR(heroActor.x, before - 0.36f, 1e-4);
}

TEST_F(HeroTest, PressingAwayGivesABackStepAttackThatKeepsTheFacing)
{
  standOnOpenFloor();
  CueTimes cues = runScript(60, [](int f) { f < 5 || f >= 35 ? holdKeys({K::Z}) : holdKeys({K::Z, K::Right}); });
  // The back-step swings again when it starts.
  EXPECT_EQ(cues.of("通常攻撃"), (std::vector<int>{0, 30}));
  EXPECT_NEAR(heroActor.x, 20.5f + 5 * 0.36f, 1e-3);
  EXPECT_EQ(heroActor.facing, FacingLeft);
  EXPECT_EQ(heroActor.comboStep, 3);
  EXPECT_EQ(heroActor.action, ActionNone);
}

TEST_F(HeroTest, HoldingADirectionThroughTheFirstHitGivesNoTackle)
{
  standOnOpenFloor();
  // Frame 90 ends the combo; from frame 91 on the hero would walk again.
  CueTimes cues = runScript(91, [](int) { holdKeys({K::Z, K::Left}); });
  EXPECT_EQ(cues.of("通常攻撃"), (std::vector<int>{0, 30, 60, 69, 79}));
  EXPECT_EQ(heroActor.action, ActionNone);
  // Only the first frame walked, before the hit began.
  EXPECT_NEAR(heroActor.x, 20.5f - 0.12f, 1e-5);
}

struct WalkCase {
  const char* what;
  std::vector<K::Key> keys;
  float dx, dy;       // expected step per frame
  int32_t facing;
};

class HeroWalk : public HeroTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(HeroWalk, StepsAndTurnsByTheHeldDirections)
{
  const WalkCase& c = GetParam();
  standOnOpenFloor();
  scriptedDevices.keys.reset();
  for (K::Key k : c.keys) scriptedDevices.keys.set(k);
  runFrames(10);
  holdKeys({});
  EXPECT_NEAR(heroActor.x, 20.5f + 10 * c.dx, 1e-4) << c.what;
  EXPECT_NEAR(heroActor.y, 5.5f + 10 * c.dy, 1e-4) << c.what;
  EXPECT_EQ(heroActor.facing, c.facing) << c.what;
}

const WalkCase walkCases[] = {
  {"right", {K::Right}, 0.12f, 0, FacingRight},
  {"left beats right", {K::Left, K::Right}, -0.12f, 0, FacingLeft},
  {"up beats down", {K::Up, K::Down}, 0, -0.12f, FacingUp},
  {"diagonal faces down", {K::Down, K::Right}, 0.084f, 0.084f, FacingDown},
  {"diagonal faces up", {K::Up, K::Left}, -0.084f, -0.084f, FacingUp},
};

std::string walkCaseName(const ::testing::TestParamInfo<WalkCase>& info)
{
  std::string name = info.param.what;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Directions, HeroWalk, ::testing::ValuesIn(walkCases), walkCaseName);

// A wall column at x 30: walking right stops once the look-ahead would enter it.
TEST_F(HeroTest, AWallStopsTheHeroWhereTheProbeFirstEntersIt)
{
  FixtureMap map(40, 12);
  FixturePass pass;
  pass.kind(3, 1, PassBlocked);
  for (int y = 0; y < 12; y++) map.at(30, y).layers[0] = tileLayer(3, 1);
  useOpenMap(map, pass);
  heroActor.x = 26.5f;
  heroActor.y = 5.5f;
  holdKeys({K::Right});
  runFrames(60);
  // The step from x is refused once trunc(x + 0.12 + 0.5) is 30.
  EXPECT_GE(heroActor.x + 0.62f, 30.0f);
  EXPECT_LT(heroActor.x + 0.5f, 30.0f);
  EXPECT_EQ(heroActor.facing, FacingRight);

  // Diagonally into the same wall the hero slides down along it.
  float x = heroActor.x;
  holdKeys({K::Right, K::Down});
  runFrames(20);
  EXPECT_GE(heroActor.x, x);
  EXPECT_LT(heroActor.x + 0.5f, 30.0f);
  EXPECT_NEAR(heroActor.y, 5.5f + 20 * 0.084f, 1e-4);
}

TEST_F(HeroTest, TheMapEdgeStopsTheHeroHalfATileBeyondTheFirstCell)
{
  useOpenMap(FixtureMap(12, 12));
  heroActor.x = 2.5f;
  heroActor.y = 2.5f;
  holdKeys({K::Left, K::Up});
  runFrames(80);
  // Cell -1 is reached by the look-ahead only when it lies a whole tile left of 0.
  for (float v : {heroActor.x, heroActor.y}) {
    EXPECT_LE(v - 0.584f, -1.0f + 1e-4f);
    EXPECT_GT(v, -0.5f);
  }
  holdKeys({K::Right, K::Down});
  runFrames(300);
  EXPECT_LT(heroActor.x + 0.5f, 12.0f);
  EXPECT_GE(heroActor.x + 0.584f, 12.0f);
  EXPECT_LT(heroActor.y + 0.5f, 12.0f);
}

TEST_F(HeroTest, DuringATimeStopOnlyTheMenuWorks)
{
  standOnOpenFloor();
  saveBlock.magicLearned = 1;
  saveBlock.mp[0] = 50;
  heroActor.stopFrames = 30;
  CueTimes cues = runScript(10, [](int f) { f % 2 ? holdKeys({K::Left, K::Z}) : holdKeys({K::Left, K::X}); });
  EXPECT_FLOAT_EQ(heroActor.x, 20.5f);
  EXPECT_TRUE(cues.of("通常攻撃").empty());
  EXPECT_FALSE(barrierActive);
  EXPECT_EQ(saveBlock.mp[0], 50);
  EXPECT_EQ(heroActor.stopFrames, 20);

  // The menu still opens: resume point taken, the rest of the frame goes to the backdrop.
  heroActor.x = 7.25f;
  inputState = InputState{};
  inputState.menuPressed = true;
  controlHero();
  EXPECT_EQ(currentTarget, renderTargets[MenuBackdrop]);
  EXPECT_FLOAT_EQ(saveBlock.x, 7.25f);
  EXPECT_EQ(saveBlock.mapId, Town);
  currentTarget = renderTargets[Screen];
}

// Water (tileset 1 tile 41) around (4.5, 4.5): above, right, and one cell out of reach.
class BarrierTest : public HeroTest {
protected:
  void SetUp() override
  {
    HeroTest::SetUp();
    FixtureMap map(10, 10);
    for (auto [x, y] : {std::pair{4, 3}, {5, 4}, {7, 4}}) map.at(x, y).layers[0] = tileLayer(1, 41);
    useOpenMap(map);
    heroActor.x = 4.5f;
    heroActor.y = 4.5f;
    saveBlock.magicLearned = 1;
  }
  static sf::Color frozenLayerPixel(int cx, int cy)
  {
    sf::Image image = renderTargets[FrozenTiles]->getTexture().copyToImage();
    return image.getPixel(cx * 32 + 16, cy * 32 + 16);
  }
};

TEST_F(BarrierTest, RaisingFreezesTheWaterBesideTheHeroAndCostsAPointAFrame)
{
  saveBlock.mp[0] = 100;
  EXPECT_EQ(frozenLayerPixel(4, 3).a, 0);
  CueTimes cues = runScript(10, [](int f) { f == 0 ? holdKeys({K::X}) : holdKeys({}); });
  EXPECT_TRUE(barrierActive);
  EXPECT_EQ(cues.of("冷気"), (std::vector<int>{0}));
  EXPECT_EQ(saveBlock.mp[0], 90);
  EXPECT_EQ(mapCells[4][3].layers[0].tile, 43);
  EXPECT_EQ(mapCells[5][4].layers[0].tile, 43);
  EXPECT_EQ(mapCells[7][4].layers[0].tile, 41) << "two cells away stays water";
  EXPECT_EQ(saveBlock.frozenTiles[4 * 50 + 3], 1);
  EXPECT_EQ(saveBlock.frozenTiles[5 * 50 + 4], 1);
  EXPECT_EQ(saveBlock.frozenTiles[7 * 50 + 4], 0);
  EXPECT_EQ(mapHasFrozenTiles, 1);
  EXPECT_EQ(frozenLayerPixel(4, 3).a, 255) << "the frozen tile is drawn into its layer at once";
  EXPECT_EQ(frozenLayerPixel(3, 4).a, 0);

  // Pressed again the barrier goes down with a miss and costs nothing more.
  cues = runScript(5, [](int f) { f == 0 ? holdKeys({K::X}) : holdKeys({}); });
  EXPECT_FALSE(barrierActive);
  EXPECT_EQ(cues.of("ミス"), (std::vector<int>{0}));
  EXPECT_EQ(saveBlock.mp[0], 90);
}

TEST_F(BarrierTest, WithOneMagicPointItFreezesOnceAndDropsInTheSameFrame)
{
  saveBlock.mp[0] = 1;
  CueTimes cues = runScript(3, [](int f) { f == 0 ? holdKeys({K::X}) : holdKeys({}); });
  EXPECT_FALSE(barrierActive);
  EXPECT_EQ(saveBlock.mp[0], 0);
  EXPECT_EQ(mapCells[4][3].layers[0].tile, 43);
  EXPECT_EQ(cues.of("冷気"), (std::vector<int>{0}));
  EXPECT_EQ(cues.of("ミス"), (std::vector<int>{0}));
}

TEST_F(BarrierTest, IsRefusedWithoutMagicPointsOrBeforeItIsLearned)
{
  saveBlock.mp[0] = 0;
  CueTimes cues = runScript(3, [](int f) { f == 0 ? holdKeys({K::X}) : holdKeys({}); });
  EXPECT_FALSE(barrierActive);
  EXPECT_TRUE(cues.of("冷気").empty());
  EXPECT_EQ(mapCells[4][3].layers[0].tile, 41);

  saveBlock.mp[0] = 100;
  saveBlock.magicLearned = 0;
  cues = runScript(3, [](int f) { f == 0 ? holdKeys({K::X}) : holdKeys({}); });
  EXPECT_FALSE(barrierActive);
  EXPECT_EQ(saveBlock.mp[0], 100);
  EXPECT_EQ(mapCells[4][3].layers[0].tile, 41);
}

TEST_F(BarrierTest, AtTheMapsCornerNoCellOutsideIsTouched)
{
  saveBlock.mp[0] = 100;
  heroActor.x = 0.2f;
  heroActor.y = 0.2f;
  uint8_t before[2500];
  std::memcpy(before, saveBlock.frozenTiles, sizeof before);
  runScript(3, [](int f) { f == 0 ? holdKeys({K::X}) : holdKeys({}); });
  EXPECT_TRUE(barrierActive);
  EXPECT_EQ(std::memcmp(before, saveBlock.frozenTiles, sizeof before), 0);
  EXPECT_EQ(saveBlock.mp[0], 97);
}

} // namespace

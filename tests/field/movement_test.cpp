/*
 * Moves actors and shots over 10 x 10 grids built in memory and compares positions, flags and
 * facing after a given number of steps. ProbeWorld gathers cells and passability, and install
 * copies both into the global grid and table that the movement code reads, so walls have to be set
 * before it. A table of single probes comes first, then whole walks and shots. Shots live in the
 * global projectileActors, which the shot tests clear before they spawn.
 */
#include "field/mapfixture.h"
#include "field/movement.h"
#include "field/actors.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Tiles of the test table: tileset 3 tile 1 is a wall; tile 2 a fence, the others plain floor
// whose edges the cases close one by one.
const int8_t wallTile = 1;
// First of a run of tiles, one for each edge: closedEdge adds the edge number. Passability belongs
// to the tile and not to the cell, so separate tiles let two sides be closed without touching each
// other.
const int8_t edgeTile = 2;

struct ProbeWorld {
  FixtureMap map{10, 10};
  FixturePass pass;
  ProbeWorld()
  {
    pass.kind(3, wallTile, PassBlocked);
    // This is the water tile: blocked in the table just like a wall, yet open to a water walker.
    pass.kind(1, 41, PassBlocked);
  }
  void wall(int32_t x, int32_t y, int32_t layer = 0) { map.at(x, y).layers[layer] = tileLayer(3, wallTile); }
  // Cell (x, y) gets the edge tile on the layer, with only that edge closed.
  void closedEdge(int32_t x, int32_t y, int32_t edge, int32_t layer = 0)
  {
    map.at(x, y).layers[layer] = tileLayer(3, static_cast<int8_t>(edgeTile + edge));
    pass.edge(3, edgeTile + edge, edge, false);
  }
  void install() { installMap(map); installPass(pass); }
};

struct ProbeCase {
  const char* what;
  std::function<void(ProbeWorld&)> build;
  int32_t direction;
  bool waterWalker;
  float x, y, dx, dy;
  bool free;
};

std::ostream& operator<<(std::ostream& out, const ProbeCase& c) { return out << c.what; }

class WallProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(WallProbe, TellsFreeFromBlocked)
{
  const ProbeCase& c = GetParam();
  ProbeWorld world;
  c.build(world);
  world.install();
  EXPECT_EQ(probeMove(c.direction, c.waterWalker, c.x, c.y, c.dx, c.dy), c.free) << c.what;
}

void nothing(ProbeWorld&) {}

// The expected answers fit a front point half a tile plus the step ahead, cut to a whole cell.
// From 5.5 a step of 0.12 reaches 6.12, cell 6, while from 5.1 it reaches 5.72 and stays in cell
// 5. Going left from 0.3 gives -0.32, which cuts to 0 and is inside; from -0.4 it gives -1.02, off
// the map. Edges count only when the front lies in another cell, and then just the two that touch.
// Near a border of its own row or column, as at y 5.2 or 5.8, the mover also needs the diagonal
// cell free.
const ProbeCase probeCases[] = {
  {"open floor", nothing, MoveRight, false, 5.5f, 5.5f, 0.12f, 0, true},
  {"wall ahead on layer 0", [](ProbeWorld& w) { w.wall(6, 5, 0); }, MoveRight, false, 5.5f, 5.5f, 0.12f, 0, false},
  {"wall ahead on layer 1", [](ProbeWorld& w) { w.wall(6, 5, 1); }, MoveRight, false, 5.5f, 5.5f, 0.12f, 0, false},
  {"wall ahead on layer 2", [](ProbeWorld& w) { w.wall(6, 5, 2); }, MoveRight, false, 5.5f, 5.5f, 0.12f, 0, false},
  {"wall beyond the look-ahead", [](ProbeWorld& w) { w.wall(6, 5); }, MoveRight, false, 5.1f, 5.5f, 0.12f, 0, true},
  {"own cell's wall blocks while the front stays in it", [](ProbeWorld& w) { w.wall(5, 5); }, MoveRight, false, 5.1f, 5.5f, 0.12f, 0, false},
  {"3.9 right tests column 4's left edge", [](ProbeWorld& w) { w.closedEdge(4, 5, EdgeLeft); }, MoveRight, false, 3.9f, 5.5f, 0.12f, 0, false},
  {"3.9 right tests column 3's right edge", [](ProbeWorld& w) { w.closedEdge(3, 5, EdgeRight); }, MoveRight, false, 3.9f, 5.5f, 0.12f, 0, false},
  {"3.9 right ignores column 4's right edge", [](ProbeWorld& w) { w.closedEdge(4, 5, EdgeRight); }, MoveRight, false, 3.9f, 5.5f, 0.12f, 0, true},
  {"3.9 right ignores column 3's left edge", [](ProbeWorld& w) { w.closedEdge(3, 5, EdgeLeft); }, MoveRight, false, 3.9f, 5.5f, 0.12f, 0, true},
  {"inside the own cell no edge counts", [](ProbeWorld& w) { w.closedEdge(5, 5, EdgeRight); }, MoveRight, false, 5.1f, 5.5f, 0.12f, 0, true},
  {"left: front right edge", [](ProbeWorld& w) { w.closedEdge(4, 5, EdgeRight); }, MoveLeft, false, 5.5f, 5.5f, -0.12f, 0, false},
  {"left: own left edge", [](ProbeWorld& w) { w.closedEdge(5, 5, EdgeLeft); }, MoveLeft, false, 5.5f, 5.5f, -0.12f, 0, false},
  {"left: front left edge ignored", [](ProbeWorld& w) { w.closedEdge(4, 5, EdgeLeft); }, MoveLeft, false, 5.5f, 5.5f, -0.12f, 0, true},
  {"up: front bottom edge", [](ProbeWorld& w) { w.closedEdge(5, 4, EdgeBottom); }, MoveUp, false, 5.5f, 5.5f, 0, -0.12f, false},
  {"up: own top edge", [](ProbeWorld& w) { w.closedEdge(5, 5, EdgeTop); }, MoveUp, false, 5.5f, 5.5f, 0, -0.12f, false},
  {"up: front top edge ignored", [](ProbeWorld& w) { w.closedEdge(5, 4, EdgeTop); }, MoveUp, false, 5.5f, 5.5f, 0, -0.12f, true},
  {"down: front top edge", [](ProbeWorld& w) { w.closedEdge(5, 6, EdgeTop); }, MoveDown, false, 5.5f, 5.5f, 0, 0.12f, false},
  {"down: own bottom edge", [](ProbeWorld& w) { w.closedEdge(5, 5, EdgeBottom); }, MoveDown, false, 5.5f, 5.5f, 0, 0.12f, false},
  {"down: own top edge ignored", [](ProbeWorld& w) { w.closedEdge(5, 5, EdgeTop); }, MoveDown, false, 5.5f, 5.5f, 0, 0.12f, true},
  {"edge closed on layer 2 only", [](ProbeWorld& w) { w.closedEdge(6, 5, EdgeLeft, 2); }, MoveRight, false, 5.5f, 5.5f, 0.12f, 0, false},
  {"side cell above near the top", [](ProbeWorld& w) { w.wall(6, 4); }, MoveRight, false, 5.5f, 5.2f, 0.12f, 0, false},
  {"side cell below near the bottom", [](ProbeWorld& w) { w.wall(6, 6); }, MoveRight, false, 5.5f, 5.8f, 0.12f, 0, false},
  {"no side cell in the middle band", [](ProbeWorld& w) { w.wall(6, 4); w.wall(6, 6); }, MoveRight, false, 5.5f, 5.5f, 0.12f, 0, true},
  {"side cell left when moving up", [](ProbeWorld& w) { w.wall(4, 4); }, MoveUp, false, 5.1f, 5.5f, 0, -0.12f, false},
  {"side cell right when moving down", [](ProbeWorld& w) { w.wall(6, 6); }, MoveDown, false, 5.9f, 5.5f, 0, 0.12f, false},
  {"side cell's entry edge", [](ProbeWorld& w) { w.closedEdge(6, 4, EdgeLeft); }, MoveRight, false, 5.5f, 5.2f, 0.12f, 0, false},
  {"side cell's other edge ignored", [](ProbeWorld& w) { w.closedEdge(6, 4, EdgeRight); }, MoveRight, false, 5.5f, 5.2f, 0.12f, 0, true},
  {"right map edge", nothing, MoveRight, false, 9.5f, 5.5f, 0.12f, 0, false},
  {"last column still inside", nothing, MoveRight, false, 9.3f, 5.5f, 0.12f, 0, true},
  {"bottom map edge", nothing, MoveDown, false, 5.5f, 9.4f, 0, 0.12f, false},
  {"left edge truncates toward zero", nothing, MoveLeft, false, 0.3f, 5.5f, -0.12f, 0, true},
  {"left map edge", nothing, MoveLeft, false, -0.4f, 5.5f, -0.12f, 0, false},
  {"top map edge", nothing, MoveUp, false, 5.5f, -0.4f, 0, -0.12f, false},
  {"side cell beyond the top edge is absent", nothing, MoveRight, false, 5.5f, 0.2f, 0.12f, 0, true},
  {"side cell beyond the bottom edge is absent", nothing, MoveRight, false, 5.5f, 9.8f, 0.12f, 0, true},
  {"side cell beyond the left edge is absent", nothing, MoveDown, false, 0.1f, 5.5f, 0, 0.12f, true},
  {"own cell off the map", nothing, MoveLeft, false, 10.3f, 5.5f, -0.12f, 0, false},
  {"water blocks a walker-less mover", [](ProbeWorld& w) { w.map.at(6, 5).layers[0] = tileLayer(1, 41); }, MoveRight, false, 5.5f, 5.5f, 0.12f, 0, false},
  {"water walker enters water", [](ProbeWorld& w) { w.map.at(6, 5).layers[0] = tileLayer(1, 41); }, MoveRight, true, 5.5f, 5.5f, 0.12f, 0, true},
  {"water walker in a side cell of water", [](ProbeWorld& w) { w.map.at(6, 4).layers[0] = tileLayer(1, 41); }, MoveRight, true, 5.5f, 5.2f, 0.12f, 0, true},
  {"empty layers take no part", [](ProbeWorld& w) { w.map.at(6, 5) = MapCell{{emptyLayer(), emptyLayer(), emptyLayer()}}; }, MoveRight, false, 5.5f, 5.5f, 0.12f, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Movement, WallProbe, ::testing::ValuesIn(probeCases));

// Starts in mid-motion without startActorMotion, so the velocity is exact and not worked out from
// an angle. Fields not set here are zero: no stun, no ghost, no queued walk.
Actor mover(float x, float y, float vx, float vy, int32_t frames)
{
  Actor a = {};
  a.x = x;
  a.y = y;
  a.vx = vx;
  a.vy = vy;
  a.motionFrames = frames;
  a.moving = 1;
  a.deathTimer = -1;
  return a;
}

void wallColumn(ProbeWorld& world, int32_t x)
{
  for (int32_t y = 0; y < 10; y++) world.wall(x, y);
}

} // namespace

TEST(Movement, MoverStopsHalfATileBeforeAWallAndEndsItsMotion)
{
  ProbeWorld world;
  wallColumn(world, 6);
  world.install();
  Actor a = mover(2.5f, 5.5f, 0.25f, 0, 100);
  a.scriptMove = 1;
  a.action = ActionAttack;
  // Eleven steps of 0.25 lead from 2.5 to 5.25. The next front point would be 5.25 + 0.25 + 0.5 =
  // 6.0, in the wall's column, so the twelfth call ends the motion long before the 100 frames are
  // used up.
  for (int i = 0; i < 11; i++) stepActorMotion(a);
  EXPECT_EQ(a.x, 5.25f);
  EXPECT_TRUE(a.moving);
  stepActorMotion(a);
  EXPECT_EQ(a.x, 5.25f);
  EXPECT_EQ(a.y, 5.5f);
  EXPECT_FALSE(a.moving);
  EXPECT_FALSE(a.scriptMove);
  EXPECT_EQ(a.action, ActionNone);
  EXPECT_EQ(a.facing, FacingRight);
}

TEST(Movement, DiagonalMoverSlidesAlongAWall)
{
  ProbeWorld world;
  wallColumn(world, 7);
  world.install();
  Actor a = mover(5.5f, 5.5f, 0.25f, 0.25f, 20);
  // Each axis is blocked by itself. x stops at 6.25, as 6.25 + 0.75 = 7.0 is in the wall, while y
  // takes all ten steps, 5.5 + 2.5 = 8.0. Ten of the 20 frames are left, so the actor is still
  // moving.
  for (int i = 0; i < 10; i++) stepActorMotion(a);
  EXPECT_EQ(a.x, 6.25f);
  EXPECT_EQ(a.y, 8.0f);
  EXPECT_TRUE(a.moving);
  EXPECT_EQ(a.facing, FacingDown);   // from the velocity, not from the step taken
}

TEST(Movement, BlockedKnockbackEndsAtOnceAndStartsTheQueuedWalk)
{
  ProbeWorld world;
  world.install();
  // Both axes would reach 9.375 + 0.75 = 10.125, off the grid, so the first call cannot move the
  // actor at all.
  Actor a = mover(9.375f, 9.375f, 0.25f, 0.25f, 12);
  a.gotoPending = 1;
  a.gotoScripted = 1;
  a.gotoX = 5.375f;
  a.gotoY = 9.375f;
  a.gotoSpeed = 0.5f;
  a.motionKind = MotionTackle;
  a.facing = FacingUp;
  stepActorMotion(a);
  EXPECT_EQ(a.x, 9.375f);
  EXPECT_EQ(a.y, 9.375f);
  EXPECT_EQ(a.facing, FacingUp);
  EXPECT_TRUE(a.moving);
  EXPECT_TRUE(a.scriptMove);
  EXPECT_FALSE(a.gotoPending);
  EXPECT_FALSE(a.gotoScripted);
  EXPECT_EQ(a.motionKind, MotionNormal);
  // The queued walk is 4 tiles long at 0.5 a frame, hence 8 frames. It is set up in the call that
  // ends the knockback, but its first step comes with the next call, so x is still 9.375 here.
  EXPECT_EQ(a.motionFrames, 8);
  EXPECT_FLOAT_EQ(a.vx, -0.5f);
  EXPECT_NEAR(a.vy, 0.0f, 1e-6f);
  for (int i = 0; i < 8; i++) stepActorMotion(a);
  EXPECT_NEAR(a.x, 5.375f, 1e-4f);
  EXPECT_FALSE(a.moving);
  EXPECT_FALSE(a.scriptMove);
  EXPECT_EQ(a.facing, FacingLeft);
}

TEST(Movement, HitStunHoldsTheMotionWithoutCountingItDown)
{
  ProbeWorld world;
  world.install();
  Actor a = mover(1.5f, 1.5f, 0.25f, 0, 10);
  a.hitStun = 18;
  // Each held call takes one off hitStun and none off motionFrames, including the call that brings
  // hitStun to 0. After that, ten steps of 0.25 lead from 1.5 to 4.0.
  for (int i = 0; i < 18; i++) stepActorMotion(a);
  EXPECT_EQ(a.x, 1.5f);
  EXPECT_EQ(a.motionFrames, 10);
  EXPECT_EQ(a.hitStun, 0);
  for (int i = 0; i < 9; i++) stepActorMotion(a);
  EXPECT_TRUE(a.moving);
  stepActorMotion(a);
  EXPECT_FALSE(a.moving);
  EXPECT_EQ(a.x, 4.0f);
  EXPECT_EQ(a.motionFrames, 0);
}

TEST(Movement, KeepFacingAndGhosts)
{
  ProbeWorld world;
  wallColumn(world, 3);
  world.install();
  Actor a = mover(1.5f, 1.5f, 0.25f, 0, 8);
  a.keepFacing = 1;
  a.facing = FacingUp;
  a.ghost = 1;
  for (int i = 0; i < 8; i++) stepActorMotion(a);
  EXPECT_EQ(a.x, 3.5f);                  // straight through the wall
  EXPECT_EQ(a.facing, FacingUp);
  Actor b = mover(1.5f, 1.5f, 0, 0.25f, 2);
  // Here the motion kind alone holds the facing; the keepFacing flag used above stays 0.
  b.motionKind = MotionKeepFacing;
  b.facing = FacingLeft;
  stepActorMotion(b);
  EXPECT_EQ(b.facing, FacingLeft);
}

TEST(Movement, StartActorMotionSetsVelocityFromAngle)
{
  Actor a = {};
  a.scriptMove = 1;
  a.motionKind = MotionTackle;
  // A quarter turn points down the map, so the whole speed goes into vy. 3.1415 is a little short
  // of pi, hence the tolerance on vx. The start resets motionKind but leaves scriptMove as it was.
  startActorMotion(a, 12, 3.1415f / 2, 0.2f, true);
  EXPECT_EQ(a.motionFrames, 12);
  EXPECT_NEAR(a.vx, 0.0f, 1e-4f);
  EXPECT_NEAR(a.vy, 0.2f, 1e-6f);
  EXPECT_TRUE(a.keepFacing);
  EXPECT_EQ(a.motionKind, MotionNormal);
  EXPECT_TRUE(a.moving);
  EXPECT_TRUE(a.scriptMove);
}

TEST(Movement, FacingFromVelocity)
{
  struct Case { float vx, vy; int32_t facing; };
  // Equal parts go to the vertical side, so (0.2, -0.2) faces up. There is no dead zone, since
  // 0.001 already turns the actor right, and no velocity at all gives down.
  const Case cases[] = {
    {0, 0, FacingDown}, {0.2f, -0.2f, FacingUp}, {-0.2f, 0.2f, FacingDown}, {-0.2f, 0.1f, FacingLeft},
    {0.2f, 0.1f, FacingRight}, {0.1f, -0.2f, FacingUp}, {0.001f, 0.0f, FacingRight},
  };
  for (const Case& c : cases) EXPECT_EQ(facingFromVelocity(c.vx, c.vy), c.facing) << c.vx << "," << c.vy;
}

TEST(Movement, ShotWithBounceFourTurnsThreeTimesAndVanishesAtTheFourth)
{
  ProbeWorld world;
  wallColumn(world, 2);
  wallColumn(world, 8);
  world.install();
  for (Actor& s : projectileActors) s = Actor{};
  ASSERT_EQ(spawnProjectile("泥玉", 7, 5.0f, 5.5f, nullptr, 0.25f, 0, 4), 0);
  Actor& shot = projectileActors[0];
  EXPECT_EQ(shot.category, CategoryProjectile);
  EXPECT_EQ(shot.attack, 7);
  int turns = 0;
  int frames = 0;
  float lastVx = shot.vx;
  // The cap of 500 ends the loop if the shot never dies. At 0.25 a frame with a half-tile reach it
  // turns at 7.25 and 3.5, so four hits take about 58 frames.
  while (shot.active && frames < 500) {
    float x = shot.x;
    moveProjectiles();
    frames++;
    if (shot.vx != lastVx) {
      turns++;
      EXPECT_EQ(shot.x, x);              // no move in the frame of a wall hit
      lastVx = shot.vx;
    }
    EXPECT_GT(shot.x, 2.5f);
    EXPECT_LT(shot.x, 7.5f);
  }
  EXPECT_FALSE(shot.active);
  EXPECT_EQ(turns, 4);                   // the vanishing hit still turns the shot round
  // hp holds the bounces left: it starts at 4, and each wall hit takes one until 0 ends the shot.
  EXPECT_EQ(shot.hp, 0);
}

TEST(Movement, ShotInACornerTurnsBothWaysForOneBounce)
{
  ProbeWorld world;
  world.install();
  for (Actor& s : projectileActors) s = Actor{};
  // 9.3 + 0.25 + 0.5 = 10.05 is off the grid on both axes, so both velocities turn in one call
  // while hp drops only from 2 to 1.
  spawnProjectile("スライムボール", 1, 9.3f, 9.3f, nullptr, 0.25f, 0.25f, 2);
  moveProjectiles();
  Actor& shot = projectileActors[0];
  EXPECT_TRUE(shot.active);
  EXPECT_EQ(shot.vx, -0.25f);
  EXPECT_EQ(shot.vy, -0.25f);
  EXPECT_EQ(shot.hp, 1);
  EXPECT_EQ(shot.x, 9.3f);
  moveProjectiles();
  EXPECT_EQ(shot.x, 9.05f);
}

TEST(Movement, ShotsWithoutBouncesEndAtTheFirstWall)
{
  for (int32_t bounce : {0, -1}) {
    ProbeWorld world;
    world.wall(6, 5);
    world.install();
    for (Actor& s : projectileActors) s = Actor{};
    spawnProjectile("火球", 1, 4.5f, 5.5f, nullptr, 0.5f, 0, bounce);
    // The first move goes from 4.5 to 5.0. The second would have its front at 6.0, in the wall, so
    // the shot ends where it stands and keeps its velocity, unlike a bouncing one.
    moveProjectiles();
    EXPECT_TRUE(projectileActors[0].active);
    moveProjectiles();
    EXPECT_FALSE(projectileActors[0].active) << bounce;
    EXPECT_EQ(projectileActors[0].vx, 0.5f);
    EXPECT_EQ(projectileActors[0].x, 5.0f);
  }
}

TEST(Movement, FullShotTableDropsTheSpawn)
{
  for (Actor& s : projectileActors) s = Actor{};
  // Slots are handed out in order from 0. Once all are taken, a spawn returns -1 and replaces
  // nothing.
  for (int32_t i = 0; i < projectileCapacity; i++) EXPECT_EQ(spawnProjectile("レーザー", 1, 1, 1, nullptr, 0, 0, 0), i);
  Actor before = projectileActors[19];
  EXPECT_EQ(spawnProjectile("苔玉", 9, 3, 3, nullptr, 1, 1, 5), -1);
  for (const Actor& s : projectileActors) EXPECT_EQ(s.kind, "レーザー");
  EXPECT_EQ(projectileActors[19].x, before.x);
  // Clearing active is enough to free a slot: the next spawn takes 7 although the entry's other
  // fields are still set.
  projectileActors[7].active = 0;
  EXPECT_EQ(spawnProjectile("苔玉", 9, 3, 3, nullptr, 1, 1, 5), 7);
}

TEST(Movement, MoversSlideAlongTheTopAndLeftEdges)
{
  ProbeWorld world;
  world.install();
  // At y 0.2 the side cell would lie above the map; it counts as absent and does not stop the
  // walk. 23 steps reach -0.25, where the next front point is -1.0 and no longer cuts to 0.
  Actor a = mover(5.5f, 0.2f, -0.25f, 0, 40);
  for (int i = 0; i < 40 && a.moving; i++) stepActorMotion(a);
  // Cells truncate toward zero, so the walk ends just under half a tile beyond the edge.
  EXPECT_EQ(a.x, -0.25f);
  EXPECT_EQ(a.y, 0.2f);
  EXPECT_FALSE(a.moving);
  Actor b = mover(0.1f, 5.5f, 0, -0.25f, 40);
  for (int i = 0; i < 40 && b.moving; i++) stepActorMotion(b);
  EXPECT_EQ(b.x, 0.1f);
  EXPECT_EQ(b.y, -0.25f);
}

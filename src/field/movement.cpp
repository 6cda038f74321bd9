/*
 * Moves actors and shots across the tile map, testing each step against the walls first. A motion
 * is a velocity per step plus a step count: starting one only fills in the actor's fields, and
 * stepActorMotion then advances it call by call until the count runs out or both axes are blocked.
 * A go-to waiting on the actor becomes its next motion at that moment. Shots have no count and fly
 * until walls use up their hp.
 */
#include "field/movement.h"
#include "field/map.h"
#include "field/actors.h"
#include "field/field.h"
#include "shell/shell.h"

#include <cmath>

namespace {

// The side through which a move enters the cell ahead, and the side through which it leaves
// its own cell, by MoveDirection.
const int32_t frontEdges[4] = {EdgeBottom, EdgeRight, EdgeLeft, EdgeTop};
const int32_t currentEdges[4] = {EdgeTop, EdgeLeft, EdgeRight, EdgeBottom};
const float lookAheads[4][2] = {{0, -probeLookAhead}, {-probeLookAhead, 0}, {probeLookAhead, 0}, {0, probeLookAhead}};

bool isWaterTile(const CellLayer& layer)
{
  return layer.tileset == 1 && (layer.tile == 41 || layer.tile == 85 || layer.tile == 86 || layer.tile == 87);
}

// An absent layer neither blocks nor closes an edge, so callers check this before reading its
// tile.
bool layerPresent(const CellLayer& layer)
{
  return layer.tileset != -1;
}

// Edges matter only when the step crosses a cell border, but a blocked tile stops the mover even
// inside its own cell. Water walking lifts the block of water tiles, not their closed edges.
bool frontBlocks(const CellLayer& layer, bool waterWalker, bool leavesOwnCell, int32_t frontEdge)
{
  if (passKindOf(layer) == PassBlocked && !(waterWalker && isWaterTile(layer))) return true;
  return leavesOwnCell && !edgeOpen(layer, frontEdge);
}

} // namespace

bool probeMove(int32_t direction, bool waterWalker, float x, float y, float dx, float dy)
{
  if (direction < MoveUp || direction > MoveDown) return false;
  int32_t cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
  float fx = x + dx + lookAheads[direction][0];
  float fy = y + dy + lookAheads[direction][1];
  int32_t frontX = static_cast<int32_t>(fx), frontY = static_cast<int32_t>(fy);

  int32_t sideX = frontX, sideY = frontY;
  if (direction == MoveLeft || direction == MoveRight) {
    float f = fy - static_cast<float>(frontY);
    if (f < sideCellLow) sideY = frontY - 1;
    else if (f > sideCellHigh) sideY = frontY + 1;
  } else {
    float f = fx - static_cast<float>(frontX);
    if (f < sideCellLow) sideX = frontX - 1;
    else if (f > sideCellHigh) sideX = frontX + 1;
  }

  if (!cellInMap(frontX, frontY)) return false;
  // Only a bad position puts a mover's own cell off the map; nothing there can be crossed.
  if (!cellInMap(cx, cy)) return false;
  bool leavesOwnCell = frontX != cx || frontY != cy;
  bool sideSeparate = sideX != frontX || sideY != frontY;
  // A side cell beyond the map edge is no wall: movers slide along the edge like any other.
  bool sideTested = sideSeparate && cellInMap(sideX, sideY);
  int32_t frontEdge = frontEdges[direction];
  int32_t currentEdge = currentEdges[direction];

  // A single layer that refuses is enough to stop the move.
  for (int32_t k = 0; k < 3; k++) {
    const CellLayer& front = mapCells[frontX][frontY].layers[k];
    if (layerPresent(front) && frontBlocks(front, waterWalker, leavesOwnCell, frontEdge)) return false;
    const CellLayer& own = mapCells[cx][cy].layers[k];
    if (leavesOwnCell && layerPresent(own) && !edgeOpen(own, currentEdge)) return false;
    if (sideTested) {
      const CellLayer& side = mapCells[sideX][sideY].layers[k];
      if (layerPresent(side) && (isTileBlocked(side, waterWalker) || !edgeOpen(side, frontEdge))) return false;
    }
  }
  return true;
}

// Ties go to the vertical: (0.1, -0.1) faces up, and no velocity at all faces down.
int32_t facingFromVelocity(float vx, float vy)
{
  if (std::fabs(vx * 100.0f) > std::fabs(vy * 100.0f)) return vx < 0 ? FacingLeft : FacingRight;
  return vy < 0 ? FacingUp : FacingDown;
}

// The angle is in radians and y grows downward, so a quarter turn of pi/2 heads down the map.
void startActorMotion(Actor& actor, int32_t frames, float angle, float speed, bool keepFacing)
{
  actor.motionFrames = frames;
  actor.vx = std::cos(angle) * speed;
  actor.vy = std::sin(angle) * speed;
  actor.keepFacing = keepFacing ? 1 : 0;
  actor.motionKind = MotionNormal;
  actor.moving = 1;
}

static void startQueuedWalk(Actor& actor)
{
  float dx = actor.gotoX - actor.x;
  float dy = actor.gotoY - actor.y;
  float angle = std::atan2(dy, dx);
  actor.vx = std::cos(angle) * actor.gotoSpeed;
  actor.vy = std::sin(angle) * actor.gotoSpeed;
  actor.keepFacing = 0;
  actor.motionKind = MotionNormal;
  actor.moving = 1;
  // Rounded down, so the walk may end just short: 1 tile at speed 0.3 gives 3 steps and covers
  // 0.9. The speed is a divisor and must not be zero.
  actor.motionFrames = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy) / actor.gotoSpeed);
  if (actor.gotoScripted) actor.scriptMove = 1;
  actor.gotoPending = 0;
  actor.gotoScripted = 0;
}

static void endActorMotion(Actor& actor)
{
  // Has to run before motionKind is reset below, which is what identifies the tackle.
  if (actor.motionKind == MotionTackle && tackleEffectSlot >= 0) stopEffectEmission(tackleEffectSlot, "タックル");
  actor.action = ActionNone;
  actor.motionKind = MotionNormal;
  // Comes last because it sets moving and motionKind afresh, so the queued walk follows without an
  // idle step.
  if (actor.gotoPending) startQueuedWalk(actor);
}

void stepActorMotion(Actor& actor)
{
  // Hit stun leaves motionFrames untouched, so it delays a motion rather than shortening it.
  if (actor.hitStun >= 1) {
    actor.hitStun -= 1;
    return;
  }
  actor.motionFrames -= 1;
  float stepX = actor.vx, stepY = actor.vy;
  if (!actor.ghost) {
    bool ww = actor.waterWalker != 0;
    // Each axis is probed alone from the old position, so a diagonal move blocked on one axis
    // slides along the wall on the other.
    if (actor.vx != 0 && !probeMove(actor.vx < 0 ? MoveLeft : MoveRight, ww, actor.x, actor.y, actor.vx, 0)) stepX = 0;
    if (actor.vy != 0 && !probeMove(actor.vy < 0 ? MoveUp : MoveDown, ww, actor.x, actor.y, 0, actor.vy)) stepY = 0;
  }
  if (stepX == 0 && stepY == 0) {
    actor.moving = 0;
    actor.scriptMove = 0;
  } else {
    actor.x += stepX;
    actor.y += stepY;
    // Uses the intended velocity, not the step taken, so an actor sliding along a wall still faces
    // where it was heading.
    if (!actor.keepFacing && actor.motionKind != MotionKeepFacing) actor.facing = facingFromVelocity(actor.vx, actor.vy);
    if (actor.category == CategoryHero) recordHeroTrail();
  }
  if (actor.motionFrames <= 0) {
    actor.motionFrames = 0;
    actor.moving = 0;
    actor.scriptMove = 0;
  }
  if (!actor.moving) endActorMotion(actor);
}

int32_t spawnProjectile(const std::string& kind, int32_t attack, float x, float y, sf::Sprite* sprite,
                        float vx, float vy, int32_t bounce)
{
  for (int32_t i = 0; i < projectileCapacity; i++) {
    Actor& shot = projectileActors[i];
    if (shot.active) continue;
    shot.active = 1;
    shot.category = CategoryProjectile;
    shot.kind = kind;
    shot.x = x;
    shot.y = y;
    shot.sprite = sprite;
    shot.vx = vx;
    shot.vy = vy;
    shot.attack = attack;
    // For a shot, hp holds the wall hits it has left, which moveProjectiles counts down.
    shot.hp = bounce;
    return i;
  }
  return -1;
}

void moveProjectiles()
{
  for (Actor& shot : projectileActors) {
    if (!shot.active) continue;
    bool ww = shot.waterWalker != 0;
    bool hit = false;
    if (shot.vx != 0 && !probeMove(shot.vx < 0 ? MoveLeft : MoveRight, ww, shot.x, shot.y, shot.vx, 0)) {
      hit = true;
      if (shot.hp >= 1) shot.vx = -shot.vx;
    }
    if (shot.vy != 0 && !probeMove(shot.vy < 0 ? MoveUp : MoveDown, ww, shot.x, shot.y, 0, shot.vy)) {
      hit = true;
      if (shot.hp >= 1) shot.vy = -shot.vy;
    }
    // A shot that hits stays in place for this call; a corner turns both axes but costs one hp.
    if (!hit) {
      shot.x += shot.vx;
      shot.y += shot.vy;
      continue;
    }
    if (shot.hp < 1) {
      shot.active = 0;
    } else {
      // With a bounce of 2 the first hit turns the shot back and the second removes it; 0 and 1
      // both end at the first hit.
      shot.hp -= 1;
      if (shot.hp == 0) shot.active = 0;
    }
  }
}

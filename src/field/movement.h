// Movement on the field: the wall probe, timed motions with their go-to queue, and shots.
#pragma once
#include <cstdint>
#include <string>

struct Actor;
namespace sf { class Sprite; }

// The probe's direction argument; not the order of Facing.
enum MoveDirection : int32_t { MoveUp = 0, MoveLeft = 1, MoveRight = 2, MoveDown = 3 };

const float probeLookAhead = 0.5f;      // how far beyond the step the probe looks, in tiles
const float sideCellLow = 0.3f;         // closer than this to a cell border also tests the neighbour
const float sideCellHigh = 0.7f;

// True when the step from (x, y) by (dx, dy), all in tiles, is free of walls.
bool probeMove(int32_t direction, bool waterWalker, float x, float y, float dx, float dy);
int32_t facingFromVelocity(float vx, float vy);
void startActorMotion(Actor& actor, int32_t frames, float angle, float speed, bool keepFacing);
void stepActorMotion(Actor& actor);
// The shot slot used, or -1 when all are flying.
int32_t spawnProjectile(const std::string& kind, int32_t attack, float x, float y, sf::Sprite* sprite,
                        float vx, float vy, int32_t bounce);
void moveProjectiles();

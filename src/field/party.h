// The party: the hero's trail the companions walk along, and the companions' spells.
#pragma once
#include <cstdint>

const int32_t trailLength = 40;

struct TrailPoint {
  float x, y;                     // tiles
};

struct HeroTrail {
  TrailPoint trailPoints[trailLength]; // a ring; the newest is at trailCursor mod trailLength
  int32_t trailCursor;                 // points laid since the last reset
  int32_t followerTrailIndex[3];       // the point each companion walks to next; below 0 a warm-up
};

extern HeroTrail heroTrail;       // the hero's footsteps since map entry or the last party change

void placeFollowerOnHero(int32_t n); // the companion stands on the hero, ready and unhurried
void followTrail(int32_t n);         // the companion sets off toward its next trail point

/*
 * Defines the fixed-size actor tables, their counts and the name lookups shared by the field code;
 * releaseEntityNames empties only the lookups and leaves the actors and counts untouched.
 */
#include "field/actors.h"

Actor heroActor = {};
Actor partyActors[partyCapacity] = {};
Actor enemyActors[enemyCapacity] = {};
Actor projectileActors[projectileCapacity] = {};
Actor itemActors[itemCapacity] = {};
Actor npcActors[npcCapacity] = {};
Actor mapObjectActors[mapObjectCapacity] = {};
int32_t npcCount = 0;
int32_t mapObjectCount = 0;
std::map<std::string, int32_t> npcIndexByName;
std::map<std::string, int32_t> enemyIndexByName;

const int32_t oppositeFacing[4] = {3, 2, 1, 0};
const float facingVectors[4][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};

void releaseEntityNames()
{
  npcIndexByName.clear();
  enemyIndexByName.clear();
}

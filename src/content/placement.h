// What stands on each map in each story state, placed by area.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct BehaviourStep;

void placeSettlementContents(bool fullReset); // Town, FieldS, FieldN, FieldE
void placeCaveContents(bool fullReset);       // Cave1_1 .. Cave3_2
void placeForestContents(bool fullReset);     // Forest1_1 .. Forest3_2
void placeRuinContents(bool fullReset);       // Ruin1 .. Ruin11, Ruin4_b, Ruin10_b

// The forms every area's block is made of.
void placeHealPoint(bool withEffect);         // the invisible healer at "heal", and its glow
// The warp pad at "warp_object" with its glow and the area "warp_rect"; some maps add the area first.
void placeWarp(const std::string& eventName, bool areaBeforeEffect);
void placeMpMaxItem(bool fullReset, int32_t flag); // at "item" until its flag is set

// One ordinary enemy of a map; its hit points and attack are its kind's (content/kinds.h).
struct EnemyPlacement {
  const char* kind;
  const char* point;
  int32_t facing;
  const BehaviourStep* pattern;
};
void placeEnemy(const EnemyPlacement& row);   // the enemy of the row, at full strength
// A map's ordinary enemies. They come back only when the map is entered again (a full reset),
// never on a scene's rebuild.
template <size_t Rows> void placeEnemies(bool fullReset, const EnemyPlacement (&rows)[Rows])
{
  if (!fullReset) return;
  for (const EnemyPlacement& row : rows) placeEnemy(row);
}
// One boss of a fight: an enemy with the boss marks its kind calls for; its slot, or -1.
int32_t placeBoss(const std::string& kind, const std::string& point, int32_t facing,
                  const BehaviourStep* pattern, int32_t hp, int32_t attack);
// The fight that the bosses just placed make up, with its shared pool shown at once.
void startBossFight(int32_t killsNeeded, int32_t pool, const std::string& eventAfter);

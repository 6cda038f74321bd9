// What the cold barrier freezes: one row per water tile, with the ice it turns into. The game's
// freezing reads this table, and the tile painter names the water and ice tiles after it and
// marks them in the tile catalogue, so a renumbered tile cannot leave the two apart.
#pragma once
#include <cstdint>
#include <iterator>
#include "field/autotile.h"

// The channel water of the ruins (tileset 1) and its ice: whole tiles, no quarters.
const int32_t channelWater = 41;
const int32_t channelWaterRipples = 85;
const int32_t channelWaterCurrent = 86;
const int32_t channelWaterSparkles = 87;
const int32_t channelIce = 43;

struct FreezeRule {
  int32_t tileset;        // the ground layer's tileset
  int32_t tile;           // the water tile
  int32_t frozenTile;     // the ice tile it becomes
  int32_t quarterShift;   // added to each of the four autotile quarters (0 for whole tiles)
};

constexpr FreezeRule freezeRules[] = {
  {0, autotileRiverWater, autotileRiverIce, riverFreezeShift},
  {0, autotilePondWater, autotilePondIce, pondFreezeShift},
  {1, channelWater, channelIce, 0},
  {1, channelWaterRipples, channelIce, 0},
  {1, channelWaterCurrent, channelIce, 0},
  {1, channelWaterSparkles, channelIce, 0},
};
constexpr int32_t freezeRuleCount = static_cast<int32_t>(std::size(freezeRules));

// The rule for tile of tileset, or null when that tile does not freeze.
constexpr const FreezeRule* freezeRuleFor(int32_t tileset, int32_t tile)
{
  for (const FreezeRule& rule : freezeRules)
    if (rule.tileset == tileset && rule.tile == tile) return &rule;
  return nullptr;
}

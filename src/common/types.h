// Types shared by every subsystem.
#pragma once
#include <cstdint>

// The frame loop's state; any other value runs no state routine.
enum GameState : int32_t { Loading = 0, Title = 1, Field = 2, Menu = 3, Ending = 4 };

enum Difficulty : int32_t { Easy = 0, Normal = 1, Hard = 2 };

// Map numbers in their fixed order; scripts, placements, saves and area names use them.
enum MapId : int32_t {
  Town = 0, FieldS, FieldN, FieldE, Cave1_1, Cave1_2, Cave2_1, Cave2_2, Cave2_3, Cave2_4,
  Cave2_5, Cave3_1, Cave3_2, Forest1_1, Forest1_2, Forest2_1, Forest2_2, Forest2_3, Forest2_4,
  Forest3_1, Forest3_2, Ruin1, Ruin2, Ruin3, Ruin4, Ruin5, Ruin6, Ruin7, Ruin8, Ruin9, Ruin10,
  Ruin11, Ruin4_b, Ruin10_b, MapCount
};

// Map file names by MapId.
extern const char* const mapNames[MapCount];

// The story flags: entry n of saveBlock.storyFlags records one step of the story.
#pragma once
#include <cstdint>

// Most flags go from 0 to 1; the comments give the other values a few of them take.
enum StoryFlag : int32_t {
  FlagOpeningDone = 0,           // the opening scene has run
  FlagCaveWarpExplained = 1,     // the cave warp has been explained
  FlagStopFightBegun = 2,        // the first boss fight has begun
  FlagStopBeaten = 3,            // the first boss is beaten, the cold barrier learned
  FlagTownMpItemTaken = 4,       // the magic-maximum item of Town is taken
  FlagRemarkSlightlyCool = 5,    // the remark on the cool breeze of FieldS is made
  FlagRemarkCaveFound = 6,       // the remark on finding the cave is made
  FlagFieldNMpItemTaken = 7,     // the magic-maximum item of FieldN is taken
  FlagRiverRemarkA = 8,          // the first river remark is made
  FlagRiverRemarkB = 9,          // the second river remark is made
  FlagCaveEntered = 10,          // the cave's first scene has run
  FlagCave2_5MpItemTaken = 11,   // the magic-maximum item of Cave2_5 is taken
  FlagCave3_1MpItemTaken = 12,   // the magic-maximum item of Cave3_1 is taken
  FlagForest1_2MpItemTaken = 13, // the magic-maximum item of Forest1_2 is taken
  FlagForest2_3MpItemTaken = 14, // the magic-maximum item of Forest2_3 is taken
  FlagForestEntered = 15,        // the forest's first scene has run
  FlagAngelEyeJoined = 16,       // エンゼルアイ has joined in the forest
  FlagTreeWallRemark = 17,       // the first tree-wall remark is made
  FlagTreeWallBurnt = 18,        // the tree wall is burnt away
  FlagGolemFightBegun = 19,      // the golem fight has begun
  FlagGolemsBeaten = 20,         // the golems are beaten
  FlagGolemsHaveIce = 21,        // the golems have their ice block
  FlagGolemsRevisited = 22,      // the party came back to the golems after the fight
  FlagForestWarpOpen = 23,       // the forest warp works from the entrance side
  FlagRuin6MpItemTaken = 24,     // the magic-maximum item of Ruin6 is taken
  FlagEyeReportedMissing = 25,   // エンゼルアイ has reported アイ missing
  FlagRuinsToldOf = 26,          // ビアード has told where the ruins are
  FlagAngelEyeLeft = 27,         // エンゼルアイ has left the party after the forest
  FlagCaveWarpOpen = 28,         // the cave warp works from the entrance side
  FlagRuinsWayFound = 29,        // the way into the ruins is found
  FlagAngelEyeRejoined = 30,     // エンゼルアイ has rejoined in the ruins
  FlagJellyJoined = 31,          // 魔道ゼリー has joined
  FlagFirstChannelFilled = 32,   // the first channel holds water: Ruin4_b replaces Ruin4
  FlagRuin6TalkHeld = 33,        // the rest talk of Ruin6 has been held
  FlagSecondChannelBridged = 34, // the second channel is bridged: Ruin10_b replaces Ruin10
  FlagRuinsWarpOpen = 35,        // the ruins warp works from the entrance side
  FlagRuin3MpItemTaken = 36,     // the magic-maximum item of Ruin3 is taken
  FlagFlareFightBegun = 37,      // the last boss fight has begun
  FlagFlareBeaten = 38,          // the last boss is beaten
  FlagNightWalk = 39,            // ゴーストフレア has joined; the night walk home
  FlagLessonsOffered = 40,       // ワイズ's lessons on offer: 0 two, 1 three, 2 four
  FlagEndingWatched = 41,        // the ending has been watched
  FlagAfterEnding = 42,          // the after-ending stage: every boss can be fought again
  FlagDetourTalked = 43,         // the night-walk detour has been talked about once
  FlagAngelEyeBackAfterEnd = 44, // エンゼルアイ has rejoined after the ending
  FlagStopRematchBegun = 45,     // the ストップ rematch has begun
  FlagStopRematchWon = 46,       // the ストップ rematch is won
  FlagStopRematchSeen = 47,      // the first ストップ rematch scene has run
  FlagGolemRematchBegun = 48,    // the golem rematch has begun
  FlagGolemRematchWon = 49,      // the golem rematch is won
  FlagGolemRematchSeen = 50,     // the first golem rematch scene has run
  FlagGolemRematchTalk = 51,     // the golems' talk after a won rematch is up
  FlagJellyBackAfterEnd = 52,    // 魔道ゼリー has rejoined after the ending
  FlagFlareRematchBegun = 53,    // the ゴーストフレア rematch has begun
  FlagFlareRematchWon = 54,      // the ゴーストフレア rematch is won
  FlagFlareRematchOffered = 55,  // the ゴーストフレア rematch has been offered before
  FlagFlareRematchStrength = 56, // rematch strength: 1 full, 0 as the first fight, -1 not chosen
  FlagJellyFarewell = 57,        // 魔道ゼリー's farewell at the ruins' exit: 1 due, 2 given
  FlagIceBlockItem = 99,         // carried by the golems' ice block, which is never taken
};

const int32_t storyFlagCount = 100;

// The flag's value; a number outside the table reads as 0.
int32_t storyFlag(int32_t flag);
// Sets the flag; a number outside the table is ignored.
void setStoryFlag(int32_t flag, int32_t value);

// The catalogue of character kinds: one row per kind says how it is drawn and, for the kinds
// that fight, how strong it is and what it can do. A new kind is a row here; where it stands
// is the placements' business.
#pragma once
#include <cstdint>
#include <string_view>

// A shot as it flies and hits, whoever threw it; the shot actor carries its name as its kind.
struct ShotKind {
  const char* name;          // the shot actor's kind
  int32_t sprite;            // SpriteRole of its picture
  uint8_t burns;             // hits as fire (the burn, "炎") rather than as a blow (the splash)
  uint8_t turnsWithFlight;   // its picture is turned to the direction it flies
};

// What one throwing command of a kind sends off.
struct EnemyThrow {
  const ShotKind* shot;      // null: the kind throws nothing on this command
  int32_t bounce;            // into the shot's hp: how it bounces off walls, -1 not at all
};

// Where the kind's frames lie in its sheet, in pixels; frame counts and ticks in game frames.
struct KindGraphics {
  int32_t sheet;                                        // SpriteRole of the sheet
  int32_t loopX, loopY, loopFrames, loopTick;           // the looping walk, facing Down
  int32_t actionX, actionY, actionFrames, actionTick;   // the one-shot action; 0 frames: none
  int32_t flashX, flashY;                               // the damage flash, laid out like the loop
  int32_t faceCells[3];                                 // portrait cells; all 0: no portrait
};

// Every field has a default of nothing, so a row names only what the kind has.
struct KindRow {
  const char* name = "";              // the kind name: the actor's kind, the scripts' reference
  KindGraphics graphics = {};
  int32_t hp = 0, attack = 0;         // every ordinary placement of it; bosses bring their own
  int32_t expReward = 0;              // experience for killing it outside a boss fight
  uint8_t walksOnWater = 0;           // crosses water from its spawn on
  uint8_t immuneToKnockback = 0;      // not pushed by hits from its spawn on
  uint8_t bossWalksOnWater = 0;       // crosses water once placed as a boss
  uint8_t bossImmuneToKnockback = 0;  // not pushed once placed as a boss
  uint8_t neverFreezes = 0;           // the cold barrier cannot freeze it
  uint8_t summonedSpirit = 0;         // leaves with its summoner's fall; no experience, rare drops
  EnemyThrow forwardThrow = {};       // "正面投げ"
  EnemyThrow aimedThrow = {};         // "自機投げ" and "自機＋角度投げ"
  int32_t castLabel = 0;              // "詠唱" with any argument; 0: by castLabelByArg, or none
  int32_t castLabelByArg[3] = {};     // "詠唱" with exactly 0, 1 or 2; 0 leaves the label alone
  uint8_t castsFirePillar = 0;        // "魔法" raises a fire pillar; other kinds do nothing
  int32_t turnsFewest = 0, turnsMost = 0; // quarter turns of one "ランダム回転"; 0: never turns
  const char* pointSet = nullptr;     // "地点移動" point names, formatted with the number
};

extern const KindRow kindRows[];        // every kind, in the order the graphics are defined
extern const int32_t kindRowCount;      // rows in kindRows
extern const ShotKind shotKinds[];      // every shot an enemy throws
extern const int32_t shotKindCount;     // rows in shotKinds

// The kind's row; a name with no row (a map object, the invisible characters) gets a row of
// zeros: not drawn, no stats, freezable, no shots, labels, turns or points.
const KindRow& kindRow(std::string_view name);
// The shot's row, or null for a name that is no shot.
const ShotKind* shotKindNamed(std::string_view name);

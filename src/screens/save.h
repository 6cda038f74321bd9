// The save record, its nine files and the start of a game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The raw 3000-byte image of a save file; the in-memory record has the file's layout.
struct SaveBlock {
  uint8_t inUse;
  uint8_t pad0[3];
  int32_t mapId;
  float x, y;
  int32_t facing;
  int32_t storyFlags[100];
  int32_t reserved420;
  int32_t playSeconds;
  int32_t playFrames;
  uint8_t spareFlag;
  uint8_t pad1[3];
  int32_t hp;
  int32_t hpMax;
  int32_t mp[3];
  int32_t mpMax[3];
  int32_t attack;
  int32_t level;
  int32_t exp;
  uint8_t memberPresent[3];
  uint8_t pad2;
  int32_t difficulty;
  uint8_t magicLearned;
  uint8_t pad3[3];
  int32_t dropCursor;
  uint8_t frozenTilesPresent;
  uint8_t frozenTiles[2500];
  uint8_t pad4[3];
};
static_assert(sizeof(SaveBlock) == 3000);
static_assert(offsetof(SaveBlock, mapId) == 4);
static_assert(offsetof(SaveBlock, storyFlags) == 20);
static_assert(offsetof(SaveBlock, reserved420) == 420);
static_assert(offsetof(SaveBlock, playSeconds) == 424);
static_assert(offsetof(SaveBlock, playFrames) == 428);
static_assert(offsetof(SaveBlock, spareFlag) == 432);
static_assert(offsetof(SaveBlock, hp) == 436);
static_assert(offsetof(SaveBlock, hpMax) == 440);
static_assert(offsetof(SaveBlock, mp) == 444);
static_assert(offsetof(SaveBlock, mpMax) == 456);
static_assert(offsetof(SaveBlock, attack) == 468);
static_assert(offsetof(SaveBlock, level) == 472);
static_assert(offsetof(SaveBlock, exp) == 476);
static_assert(offsetof(SaveBlock, memberPresent) == 480);
static_assert(offsetof(SaveBlock, difficulty) == 484);
static_assert(offsetof(SaveBlock, magicLearned) == 488);
static_assert(offsetof(SaveBlock, dropCursor) == 492);
static_assert(offsetof(SaveBlock, frozenTilesPresent) == 496);
static_assert(offsetof(SaveBlock, frozenTiles) == 497);

extern SaveBlock saveBlock;       // the game in play
extern SaveBlock lastSaveCopy;    // the record as last saved or loaded
extern int32_t currentSaveFile;   // page * 3 + slot the game was started from

const int32_t saveBlockBytes = 3000;
const int32_t saveFileCount = 9;

void startNewGame();
void resetEventState();
void storeResumePoint();
bool writeSaveSlot(int32_t fileIndex, const SaveBlock& record); // false when not written
std::string saveFileName(int32_t fileIndex);                    // "Save/file%d.sav"

// Reads save file fileIndex into record. A missing file marks the record empty and keeps the
// rest; a short file is an empty slot too (its bytes are never merged with another file's).
// False when the file holds no whole record.
bool readSaveSlot(int32_t fileIndex, SaveBlock& record);
// Brings every number of a record into the range a game can reach (level, experience, attack,
// hit and magic points and their maxima, play time, difficulty, facing, drop cursor); the map and
// the position are left to repairLoadedRecord. Returns the names of the fields it changed.
std::string bringRecordIntoRange(SaveBlock& record);
// Makes the live record of a continued game safe to play: every number is brought into range,
// and a map out of range or a position that is not a number or lies off the resume map takes
// the new game's map, with one line on stderr. True when the resume map or
// position was replaced, so the game must start at the new game's entry point instead.
bool repairLoadedRecord(SaveBlock& record);
// Continues the game of a used slot: the live record, the resume map and the hero's place.
void continueSavedGame(const SaveBlock& record);

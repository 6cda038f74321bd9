#include "screens/save.h"
#include "screens/options.h"
#include "field/actors.h"
#include "field/field.h"
#include "field/map.h"
#include "events/events.h"
#include "common/helpers.h"
#include "common/types.h"

#include <cmath>
#include <cstdio>
#include <cstring>

SaveBlock saveBlock = {};
SaveBlock lastSaveCopy = {};
int32_t currentSaveFile = 0;

namespace {

const int32_t newGameHp = 400;
const int32_t newGameMp[3] = {300, 100, 400};
const int32_t newGameAttack = 20;
const int32_t levelCap = 50;
const int32_t dropTableSize = 100;
const int32_t continueHpFloor = 50;   // a game saved at 0 hit points continues with these

void takeResumePoint(const MapPosition& point)
{
  saveBlock.mapId = point.map;
  saveBlock.x = point.x;
  saveBlock.y = point.y;
  saveBlock.facing = point.facing;
  saveBlock.frozenTilesPresent = 0;
}

} // namespace

std::string saveFileName(int32_t fileIndex)
{
  char name[32];
  std::snprintf(name, sizeof name, "Save/file%d.sav", fileIndex + 1);
  return name;
}

void startNewGame()
{
  // The resume point, the reserved word and the padding stay: the resume point is always taken
  // again before anything reads it.
  saveBlock.inUse = 1;
  saveBlock.mapId = Town;
  std::memset(saveBlock.storyFlags, 0, sizeof saveBlock.storyFlags);
  saveBlock.playSeconds = 0;
  saveBlock.playFrames = 0;
  saveBlock.spareFlag = 0;
  saveBlock.hp = newGameHp;
  saveBlock.hpMax = newGameHp;
  for (int i = 0; i < 3; i++) {
    saveBlock.mp[i] = newGameMp[i];
    saveBlock.mpMax[i] = newGameMp[i];
  }
  saveBlock.attack = newGameAttack;
  saveBlock.level = 1;
  saveBlock.exp = 0;
  std::memset(saveBlock.memberPresent, 0, sizeof saveBlock.memberPresent);
  saveBlock.difficulty = Normal;
  saveBlock.magicLearned = 0;
  saveBlock.dropCursor = nextRandom() % dropTableSize;
  saveBlock.frozenTilesPresent = 0;
  std::memset(saveBlock.frozenTiles, 0, sizeof saveBlock.frozenTiles);

  currentMapId = Town;
  entryPointName = "op_1";
  heroActor.facing = FacingLeft;
}

void resetEventState()
{
  currentEventLabel = -1;
  pendingEventLabel = -1;
  gameOverTimer = -1;
  resetScriptTints();
}

void storeResumePoint()
{
  if (gameOverTimer >= 0) {
    takeResumePoint(respawnPoint);
    currentMapId = respawnPoint.map;
    return;
  }
  if (bossReturnPoint.map >= 0) {
    takeResumePoint(bossReturnPoint);
    return;
  }
  saveBlock.mapId = currentMapId;
  saveBlock.x = heroActor.x;
  saveBlock.y = heroActor.y;
  saveBlock.facing = heroActor.facing;
}

bool writeSaveSlot(int32_t fileIndex, const SaveBlock& record)
{
  if (fileIndex < 0 || fileIndex >= saveFileCount) {
    std::fprintf(stderr, "save file index %d is not one of the nine files\n", fileIndex);
    return false;
  }
  return writeFileSafely(saveFileName(fileIndex), &record, sizeof record);
}

bool readSaveSlot(int32_t fileIndex, SaveBlock& record)
{
  std::string name = saveFileName(fileIndex);
  FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) {
    record.inUse = 0;
    return false;
  }
  unsigned char bytes[sizeof(SaveBlock)];
  size_t got = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  if (got < sizeof bytes) {
    // The rest of the record belongs to whatever file was shown here before: never mix the two.
    std::fprintf(stderr, "%s: only %zu of %d bytes, shown as an empty slot\n", name.c_str(), got,
                 saveBlockBytes);
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, bytes, got);
    record.inUse = 0;
    return false;
  }
  std::memcpy(&record, bytes, sizeof bytes);
  return true;
}

bool repairLoadedRecord(SaveBlock& record)
{
  bool placeLost = false;
  bool repaired = false;
  if (record.mapId < 0 || record.mapId >= MapCount || !std::isfinite(record.x) ||
      !std::isfinite(record.y)) {
    record.mapId = Town;
    if (!std::isfinite(record.x)) record.x = 0;
    if (!std::isfinite(record.y)) record.y = 0;
    placeLost = true;
  }
  if (record.difficulty < Easy || record.difficulty > Hard) {
    record.difficulty = Normal;
    repaired = true;
  }
  if (record.level < 1 || record.level > levelCap) {
    record.level = record.level < 1 ? 1 : levelCap;
    repaired = true;
  }
  if (record.facing < FacingDown || record.facing > FacingUp) {
    record.facing = FacingDown;
    repaired = true;
  }
  if (record.dropCursor < 0 || record.dropCursor >= dropTableSize) {
    record.dropCursor = ((record.dropCursor % dropTableSize) + dropTableSize) % dropTableSize;
    repaired = true;
  }
  if (placeLost || repaired)
    std::fprintf(stderr, "save file %d holds values no game writes; they were reset%s\n",
                 currentSaveFile + 1, placeLost ? " (the game starts in the settlement)" : "");
  return placeLost;
}

void continueSavedGame(const SaveBlock& record)
{
  saveBlock = record;
  bool placeLost = repairLoadedRecord(saveBlock);
  currentMapId = saveBlock.mapId;
  heroActor.facing = saveBlock.facing;
  heroActor.x = saveBlock.x;
  heroActor.y = saveBlock.y;
  if (saveBlock.hp <= 0) saveBlock.hp = continueHpFloor;
  lastSaveCopy = saveBlock;
  // An empty entry point keeps the hero where the record put it.
  entryPointName = placeLost ? "op_1" : "";
}

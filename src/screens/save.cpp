#include "screens/save.h"
#include "screens/options.h"
#include "field/actors.h"
#include "field/field.h"
#include "field/map.h"
#include "field/combat.h"
#include "events/events.h"
#include "common/helpers.h"
#include "common/types.h"

#include <climits>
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
const int32_t dropTableSize = 100;
const int32_t continueHpFloor = 50;   // a game saved at 0 hit points continues with these
const int32_t hpPerLevelUp = 50;      // what a hit-point level-up adds to the maximum
const int32_t attackPerLevelUp = 5;   // what an attack level-up adds
const int32_t mpPerItem = 50;         // what each "MP増加" item adds to all three maxima
const int32_t mpItemCount = 8;        // the "MP増加" items the maps hold, each taken once
const int32_t playSecondsLimit = 3596400; // the play clock stops at 999:00:00

// The resume position must stand on the resume map. Before the map is entered only its size is
// read; without the data pack the widest map any file may hold is the bound.
bool positionOnMap(int32_t mapId, float x, float y)
{
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  int32_t width = mapSizeLimit, height = mapSizeLimit;
  readMapSize((std::string(mapNames[mapId]) + ".map").c_str(), width, height);
  return x >= 0 && y >= 0 && x < static_cast<float>(width) && y < static_cast<float>(height);
}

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
  FILE* f = openForReading(name.c_str());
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

int32_t greatestHpMax()
{
  int32_t ups = 0;
  for (int32_t level = 1; level < topLevel; level++) ups += levelRewardTable[level] == RewardHpUp ? 1 : 0;
  return newGameHp + hpPerLevelUp * ups;
}

int32_t greatestAttack()
{
  int32_t ups = 0;
  for (int32_t level = 1; level < topLevel; level++) ups += levelRewardTable[level] == RewardAttackUp ? 1 : 0;
  return newGameAttack + attackPerLevelUp * ups;
}

std::string bringRecordIntoRange(SaveBlock& record)
{
  std::string fields;
  auto keep = [&fields](int32_t& value, int32_t lo, int32_t hi, const char* field) {
    if (value >= lo && value <= hi) return;
    value = value < lo ? lo : hi;
    fields += fields.empty() ? field : std::string(", ") + field;
  };
  auto replace = [&fields](int32_t& value, int32_t lo, int32_t hi, int32_t fallback, const char* field) {
    if (value >= lo && value <= hi) return;
    value = fallback;
    fields += fields.empty() ? field : std::string(", ") + field;
  };
  replace(record.difficulty, Easy, Hard, Normal, "difficulty");
  replace(record.facing, FacingDown, FacingUp, FacingDown, "facing");
  if (record.dropCursor < 0 || record.dropCursor >= dropTableSize) {
    record.dropCursor = ((record.dropCursor % dropTableSize) + dropTableSize) % dropTableSize;
    fields += fields.empty() ? "drop cursor" : ", drop cursor";
  }
  keep(record.level, 1, topLevel, "level");
  // Experience never reaches what the level needs: reaching it is the level-up.
  keep(record.exp, 0, record.level >= topLevel ? 0 : levelNeed(record.level) - 1, "exp");
  keep(record.attack, newGameAttack, greatestAttack(), "attack");
  keep(record.hpMax, newGameHp, greatestHpMax(), "hpMax");
  // Hit points of 0 or less are left to the continue, which gives such a game 50.
  keep(record.hp, INT32_MIN, record.hpMax, "hp");
  static const char* const mpNames[3] = {"mp[0]", "mp[1]", "mp[2]"};
  static const char* const mpMaxNames[3] = {"mpMax[0]", "mpMax[1]", "mpMax[2]"};
  for (int32_t n = 0; n < 3; n++) {
    keep(record.mpMax[n], newGameMp[n], newGameMp[n] + mpPerItem * mpItemCount, mpMaxNames[n]);
    keep(record.mp[n], 0, record.mpMax[n], mpNames[n]);
  }
  keep(record.playSeconds, 0, playSecondsLimit, "play time");
  keep(record.playFrames, 0, 59, "play frames");
  return fields;
}

bool repairLoadedRecord(SaveBlock& record)
{
  std::string fields = bringRecordIntoRange(record);
  bool placeLost = false;
  if (record.mapId < 0 || record.mapId >= MapCount) {
    placeLost = true;
    fields += fields.empty() ? "map" : ", map";
  } else if (!positionOnMap(record.mapId, record.x, record.y)) {
    placeLost = true;
    fields += fields.empty() ? "position" : ", position";
  }
  if (placeLost) {
    record.mapId = Town;
    // The entry point places the hero; the record only has to hold a number inside any map.
    if (!(record.x >= 0 && record.x < mapSizeLimit)) record.x = 0;
    if (!(record.y >= 0 && record.y < mapSizeLimit)) record.y = 0;
  }
  if (!fields.empty())
    std::fprintf(stderr, "save file %d holds values no game writes (%s); they were brought into range%s\n",
                 currentSaveFile + 1, fields.c_str(), placeLost ? " (the game starts in the settlement)" : "");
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

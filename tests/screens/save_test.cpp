#include "screens/save.h"
#include "content/names.h"
#include "field/actors.h"
#include "field/field.h"
#include "field/map.h"
#include "events/events.h"
#include "common/helpers.h"
#include "common/types.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A record as a game in progress writes it, with every byte set so that losses show.
SaveBlock playedRecord(uint8_t fill)
{
  SaveBlock r;
  std::memset(&r, fill, sizeof r);
  r.inUse = 1;
  r.mapId = Forest1_2;
  r.x = 12.5f;
  r.y = 7.5f;
  r.facing = FacingUp;
  r.difficulty = Hard;
  r.level = 17;
  r.dropCursor = 63;
  r.hp = 321;
  r.hpMax = 650;
  r.mpMax[0] = 450;
  return r;
}

std::vector<char> imageOf(const SaveBlock& r)
{
  const char* p = reinterpret_cast<const char*>(&r);
  return std::vector<char>(p, p + sizeof r);
}

} // namespace

TEST(SaveRecord, NewGameHasTheStartValues)
{
  SaveBlock before = playedRecord(0x5C);
  before.reserved420 = 0x01020304;
  saveBlock = before;
  heroActor.facing = FacingDown;
  currentMapId = Ruin3;
  entryPointName = "";
  randomState = 1;

  startNewGame();

  EXPECT_EQ(saveBlock.inUse, 1);
  EXPECT_EQ(saveBlock.mapId, Town);
  for (int32_t flag : saveBlock.storyFlags) EXPECT_EQ(flag, 0);
  EXPECT_EQ(saveBlock.playSeconds, 0);
  EXPECT_EQ(saveBlock.playFrames, 0);
  EXPECT_EQ(saveBlock.spareFlag, 0);
  EXPECT_EQ(saveBlock.hp, 400);
  EXPECT_EQ(saveBlock.hpMax, 400);
  EXPECT_EQ(saveBlock.mp[0], 300);
  EXPECT_EQ(saveBlock.mp[1], 100);
  EXPECT_EQ(saveBlock.mp[2], 400);
  EXPECT_EQ(saveBlock.mpMax[0], 300);
  EXPECT_EQ(saveBlock.mpMax[1], 100);
  EXPECT_EQ(saveBlock.mpMax[2], 400);
  EXPECT_EQ(saveBlock.attack, 20);
  EXPECT_EQ(saveBlock.level, 1);
  EXPECT_EQ(saveBlock.exp, 0);
  EXPECT_EQ(saveBlock.memberPresent[0] | saveBlock.memberPresent[1] | saveBlock.memberPresent[2], 0);
  EXPECT_EQ(saveBlock.difficulty, Normal);
  EXPECT_EQ(saveBlock.magicLearned, 0);
  EXPECT_EQ(saveBlock.dropCursor, 41);   // the generator's first value from state 1 is 41
  EXPECT_EQ(saveBlock.frozenTilesPresent, 0);
  for (uint8_t tile : saveBlock.frozenTiles) EXPECT_EQ(tile, 0);
  // What a new game leaves alone.
  EXPECT_EQ(saveBlock.x, before.x);
  EXPECT_EQ(saveBlock.y, before.y);
  EXPECT_EQ(saveBlock.facing, before.facing);
  EXPECT_EQ(saveBlock.reserved420, 0x01020304);

  EXPECT_EQ(currentMapId, Town);
  EXPECT_EQ(entryPointName, "op_1");
  EXPECT_EQ(heroActor.facing, FacingLeft);
}

TEST(SaveRecord, ResetEventStateStopsEventsAndGameOver)
{
  currentEventLabel = 4;
  pendingEventLabel = 2;
  gameOverTimer = 100;
  resetEventState();
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(pendingEventLabel, -1);
  EXPECT_EQ(gameOverTimer, -1);
}

TEST(SaveRecord, ResumePointInItsThreeCases)
{
  const struct {
    const char* what;
    int32_t gameOver;
    MapPosition bossReturn;
    int32_t expectMap, expectCurrentMap;
    float expectX, expectY;
    int32_t expectFacing;
    uint8_t expectFrozen;
  } cases[] = {
    {"game over", 50, {Cave3_1, 2.0f, 24.0f, FacingRight}, FieldS, FieldS, 7.5f, 23.5f, FacingRight, 0},
    {"boss room", -1, {Cave3_1, 2.0f, 24.0f, FacingRight}, Cave3_1, Cave3_2, 2.0f, 24.0f, FacingRight, 0},
    {"anywhere else", -1, {-1, 0, 0, 0}, Cave3_2, Cave3_2, 9.25f, 4.75f, FacingLeft, 1},
  };
  for (const auto& c : cases) {
    saveBlock = playedRecord(0);
    saveBlock.frozenTilesPresent = 1;
    gameOverTimer = c.gameOver;
    respawnPoint = {FieldS, 7.5f, 23.5f, FacingRight};
    bossReturnPoint = c.bossReturn;
    currentMapId = Cave3_2;
    heroActor.x = 9.25f;
    heroActor.y = 4.75f;
    heroActor.facing = FacingLeft;

    storeResumePoint();

    EXPECT_EQ(saveBlock.mapId, c.expectMap) << c.what;
    EXPECT_EQ(currentMapId, c.expectCurrentMap) << c.what;
    EXPECT_EQ(saveBlock.x, c.expectX) << c.what;
    EXPECT_EQ(saveBlock.y, c.expectY) << c.what;
    EXPECT_EQ(saveBlock.facing, c.expectFacing) << c.what;
    EXPECT_EQ(saveBlock.frozenTilesPresent, c.expectFrozen) << c.what;
  }
}

TEST(SaveFiles, SaveReloadKeepsEveryByte)
{
  TempGameDir dir(false);
  SaveBlock record = playedRecord(0xA5);
  ASSERT_TRUE(writeSaveSlot(4, record));
  EXPECT_EQ(readFileBytes("Save/file5.sav"), imageOf(record));
  EXPECT_FALSE(fs::exists("Save/file5.sav.tmp"));

  SaveBlock back;
  std::memset(&back, 0, sizeof back);
  ASSERT_TRUE(readSaveSlot(4, back));
  EXPECT_EQ(imageOf(back), imageOf(record));
  EXPECT_EQ(saveFileName(0), "Save/file1.sav");
  EXPECT_EQ(saveFileName(8), "Save/file9.sav");
}

TEST(SaveFiles, FailedWriteKeepsTheOldFileAndSaysSo)
{
  TempGameDir dir(false);
  SaveBlock old = playedRecord(0x11);
  writeFileBytes("Save/file1.sav", &old, sizeof old);
  fs::create_directory("Save/file1.sav.tmp");   // root writes through permissions, not through this

  testing::internal::CaptureStderr();
  EXPECT_FALSE(writeSaveSlot(0, playedRecord(0x22)));
  std::string err = testing::internal::GetCapturedStderr();

  EXPECT_NE(err.find("Save/file1.sav"), std::string::npos);
  EXPECT_EQ(readFileBytes("Save/file1.sav"), imageOf(old));
}

TEST(SaveFiles, MissingShortAndLongFiles)
{
  TempGameDir dir(false);
  SaveBlock record = playedRecord(0x33);

  // Missing: the slot is empty, the rest of the record stays as it was.
  SaveBlock r = record;
  EXPECT_FALSE(readSaveSlot(2, r));
  EXPECT_EQ(r.inUse, 0);
  EXPECT_EQ(r.level, record.level);

  // Short: an empty slot, and nothing of the record shown here before survives.
  std::vector<char> shortFile(100, 0x01);
  writeFileBytes("Save/file3.sav", shortFile.data(), shortFile.size());
  r = record;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(readSaveSlot(2, r));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.inUse, 0);
  EXPECT_NE(r.level, record.level);
  EXPECT_EQ(r.frozenTiles[2000], 0);
  EXPECT_NE(err.find("Save/file3.sav"), std::string::npos);

  // Longer than a record: the first 3000 bytes are the record.
  std::vector<char> longFile = imageOf(record);
  longFile.resize(3100, 0x7F);
  writeFileBytes("Save/file3.sav", longFile.data(), longFile.size());
  EXPECT_TRUE(readSaveSlot(2, r));
  EXPECT_EQ(imageOf(r), imageOf(record));
}

TEST(SaveFiles, ContinueRepairsValuesNoGameWrites)
{
  const struct {
    const char* what;
    int32_t mapId, difficulty, level, dropCursor, facing;
    float x;
    int32_t expectMap, expectDifficulty, expectLevel, expectDrop, expectFacing;
    const char* expectEntry;
  } cases[] = {
    {"map 34", 34, 1, 5, 10, 2, 3.5f, 0, 1, 5, 10, 2, "op_1"},
    {"map -1", -1, 1, 5, 10, 2, 3.5f, 0, 1, 5, 10, 2, "op_1"},
    {"map 99", 99, 1, 5, 10, 2, 3.5f, 0, 1, 5, 10, 2, "op_1"},
    {"x NaN", 13, 1, 5, 10, 2, NAN, 0, 1, 5, 10, 2, "op_1"},
    {"difficulty 3", 13, 3, 5, 10, 2, 3.5f, 13, 1, 5, 10, 2, ""},
    {"difficulty -1", 13, -1, 5, 10, 2, 3.5f, 13, 1, 5, 10, 2, ""},
    {"level 0", 13, 2, 0, 10, 2, 3.5f, 13, 2, 1, 10, 2, ""},
    {"level 51", 13, 2, 51, 10, 2, 3.5f, 13, 2, 50, 10, 2, ""},
    {"level 1000", 13, 2, 1000, 10, 2, 3.5f, 13, 2, 50, 10, 2, ""},
    {"drop -5", 13, 2, 5, -5, 2, 3.5f, 13, 2, 5, 95, 2, ""},
    {"drop 100", 13, 2, 5, 100, 2, 3.5f, 13, 2, 5, 0, 2, ""},
    {"facing 7", 13, 2, 5, 10, 7, 3.5f, 13, 2, 5, 10, 0, ""},
  };
  for (const auto& c : cases) {
    SaveBlock record = playedRecord(0);
    record.mapId = c.mapId;
    record.difficulty = c.difficulty;
    record.level = c.level;
    record.dropCursor = c.dropCursor;
    record.facing = c.facing;
    record.x = c.x;
    testing::internal::CaptureStderr();
    continueSavedGame(record);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_EQ(saveBlock.mapId, c.expectMap) << c.what;
    EXPECT_EQ(currentMapId, c.expectMap) << c.what;
    EXPECT_EQ(saveBlock.difficulty, c.expectDifficulty) << c.what;
    EXPECT_EQ(saveBlock.level, c.expectLevel) << c.what;
    EXPECT_EQ(saveBlock.dropCursor, c.expectDrop) << c.what;
    EXPECT_EQ(saveBlock.facing, c.expectFacing) << c.what;
    EXPECT_EQ(heroActor.facing, c.expectFacing) << c.what;
    EXPECT_TRUE(std::isfinite(heroActor.x)) << c.what;
    EXPECT_EQ(entryPointName, c.expectEntry) << c.what;
    EXPECT_EQ(imageOf(lastSaveCopy), imageOf(saveBlock)) << c.what;
  }
  EXPECT_EQ(areaNameOf(34), "");
  EXPECT_EQ(areaNameOf(-1), "");
  EXPECT_EQ(areaNameOf(99), "");
  EXPECT_EQ(difficultyNameOf(3), "");
  EXPECT_EQ(difficultyNameOf(-1), "");
}

TEST(SaveFiles, ContinueTakesAValidRecordAsItIs)
{
  SaveBlock record = playedRecord(0x44);
  testing::internal::CaptureStderr();
  continueSavedGame(record);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(imageOf(saveBlock), imageOf(record));
  EXPECT_EQ(currentMapId, Forest1_2);
  EXPECT_EQ(heroActor.x, 12.5f);
  EXPECT_EQ(heroActor.y, 7.5f);
  EXPECT_EQ(heroActor.facing, FacingUp);
  EXPECT_EQ(entryPointName, "");

  // Saved at 0 hit points: the game goes on with 50, and the last-save copy shows that.
  record.hp = 0;
  continueSavedGame(record);
  EXPECT_EQ(saveBlock.hp, 50);
  EXPECT_EQ(lastSaveCopy.hp, 50);
  record.hp = -7;
  continueSavedGame(record);
  EXPECT_EQ(saveBlock.hp, 50);
}

TEST(NameTables, AreasDifficultiesAndTabs)
{
  const struct { int32_t id; const char* name; } areas[] = {
    {Town, "集落"}, {FieldS, "集落周辺"}, {FieldN, "集落周辺"}, {FieldE, "池"},
    {Cave1_1, "洞窟"}, {Cave3_2, "洞窟"}, {Forest1_1, "森"}, {Forest3_2, "森"},
    {Ruin1, "遺跡"}, {Ruin11, "遺跡"}, {Ruin4_b, "遺跡"}, {Ruin10_b, "遺跡"}, {34, ""}, {49, ""},
  };
  for (const auto& a : areas) EXPECT_EQ(areaNames[a.id], a.name) << a.id;
  int32_t named = 0;
  for (const std::string& name : areaNames) named += name.empty() ? 0 : 1;
  EXPECT_EQ(named, 34);
  EXPECT_EQ(difficultyNames[Easy], "イージー");
  EXPECT_EQ(difficultyNames[Normal], "ノーマル");
  EXPECT_EQ(difficultyNames[Hard], "ハード");
  const char* tabs[5] = {"状態", "仲間", "難易度変更", "プレイ中断", "セーブ"};
  for (int i = 0; i < 5; i++) EXPECT_EQ(menuTabNames[i], tabs[i]);
}

/*
 * Follows the save record through its life: the start values of a new game, the place where a game
 * resumes, the trip to a slot file and back, and the repair when a saved game is continued. The
 * record in play is the global saveBlock; continueSavedGame puts a record there, brings bad values
 * into range, and sets currentMapId, heroActor, entryPointName and lastSaveCopy to match. Whole
 * records are compared as bytes, so a change to a field no test names still shows. The tests share
 * these globals and set up the ones they depend on, because an earlier test may have changed them.
 */
#include "screens/save.h"
#include "screens/options.h"
#include "content/names.h"
#include "field/actors.h"
#include "field/field.h"
#include "field/map.h"
#include "events/events.h"
#include "common/helpers.h"
#include "common/types.h"
#include "support/harness.h"
#include "field/fieldscene.h"
#include "field/combat.h"

#include <gtest/gtest.h>
#include <cmath>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A record as a game in progress writes it, with every byte set so that losses show.
SaveBlock playedRecord(uint8_t fill)
{
  SaveBlock r;
  // The fill has to come first. The fields assigned below replace it, and those not listed, such
  // as frozenTiles, keep the fill byte, which makes a lost or shifted byte visible.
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
  r.mp[0] = 200;
  r.mp[1] = 80;
  r.mp[2] = 300;
  r.mpMax[0] = 450;
  r.mpMax[1] = 150;
  r.mpMax[2] = 450;
  r.attack = 100;
  r.exp = 40;
  r.playSeconds = 7200;
  r.playFrames = 30;
  return r;
}

// Copies the object's raw bytes, giving the same layout that a slot file has on disk, so one
// vector comparison covers records and files alike.
std::vector<char> imageOf(const SaveBlock& r)
{
  const char* p = reinterpret_cast<const char*>(&r);
  return std::vector<char>(p, p + sizeof r);
}

} // namespace

// Starts from the record of a game far along and from globals unlike the expected ones, so that a
// start value left unwritten, such as the level, shows up as the old 17.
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
  // All three begin active, since -1 is the idle value and a test starting there would prove
  // nothing.
  currentEventLabel = 4;
  pendingEventLabel = 2;
  gameOverTimer = 100;
  resetEventState();
  EXPECT_EQ(currentEventLabel, -1);
  EXPECT_EQ(pendingEventLabel, -1);
  EXPECT_EQ(gameOverTimer, -1);
}

// The first matching source wins. A running game over uses respawnPoint even though a boss return
// point is also set, and moves currentMapId there. Otherwise a boss return point with a map other
// than -1 gives the saved place, but currentMapId stays on the boss map. Both of these drop the
// frozen tiles. With neither, the hero's own place is saved and the frozen tiles are kept.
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
  // Slots count from 0 and file names from 1, so slot 4 is file5.sav.
  ASSERT_TRUE(writeSaveSlot(4, record));
  EXPECT_EQ(readFileBytes("Save/file5.sav"), imageOf(record));
  EXPECT_FALSE(fs::exists(temporaryFileName("Save/file5.sav")));

  SaveBlock back;
  std::memset(&back, 0, sizeof back);
  ASSERT_TRUE(readSaveSlot(4, back));
  EXPECT_EQ(imageOf(back), imageOf(record));
  EXPECT_EQ(saveFileName(0), "Save/file1.sav");
  EXPECT_EQ(saveFileName(8), "Save/file9.sav");
}

// Old and new record differ in their fill, 0x11 against 0x22, so even a partly replaced file would
// fail the last comparison.
TEST(SaveFiles, FailedWriteKeepsTheOldFileAndSaysSo)
{
  TempGameDir dir(false);
  SaveBlock old = playedRecord(0x11);
  writeFileBytes("Save/file1.sav", &old, sizeof old);
  fs::create_directory(temporaryFileName("Save/file1.sav"));   // root writes through permissions, not through this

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
  // The file's own bytes are 0x01, so the slot counts as empty because of the length, not because
  // of a flag in it.
  EXPECT_EQ(r.inUse, 0);
  EXPECT_NE(r.level, record.level);
  // Index 2000 lies beyond the 100 bytes in the file, so a 0x33 here would be left over from the
  // record passed in.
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
  // There are two kinds of repair. An unusable map or position sends the game to map 0 with entry
  // point op_1. The other values are mended where they stand and the entry point stays empty:
  // level is clamped to 1..50, a bad difficulty becomes 1, a bad facing 0, and dropCursor wraps by
  // hundreds, so -5 becomes 95 and 100 becomes 0.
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
    // The copy must be taken after the repairs, or the two would differ by the mended field.
    EXPECT_EQ(imageOf(lastSaveCopy), imageOf(saveBlock)) << c.what;
  }
  // The lookup functions give an empty name for ids without one, including -1, which would be out
  // of bounds as a direct index.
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
  // The list above samples twelve named ids; the total catches an entry missing or added elsewhere
  // in the table.
  for (const std::string& name : areaNames) named += name.empty() ? 0 : 1;
  EXPECT_EQ(named, 34);
  EXPECT_EQ(difficultyNames[Easy], "イージー");
  EXPECT_EQ(difficultyNames[Normal], "ノーマル");
  EXPECT_EQ(difficultyNames[Hard], "ハード");
  const char* tabs[5] = {"状態", "仲間", "難易度変更", "プレイ中断", "セーブ"};
  for (int i = 0; i < 5; i++) EXPECT_EQ(menuTabNames[i], tabs[i]);
}

namespace {

// A game in progress on Cave2_1 as the game writes it: every number where play can put it.
SaveBlock caveRecord()
{
  // Starts from zeros, not a fill byte, because here the values have to be playable: the test
  // below continues this record undamaged and expects no message. Each maximum is one step of 50
  // above its start, for example 450 hit points against 400.
  SaveBlock r = {};
  r.inUse = 1;
  r.mapId = Cave2_1;
  r.x = 5.5f;
  r.y = 6.5f;
  r.facing = FacingRight;
  r.storyFlags[0] = 1;
  r.playSeconds = 3723;
  r.playFrames = 12;
  r.hp = 250;
  r.hpMax = 450;
  r.mp[0] = 200, r.mp[1] = 80, r.mp[2] = 300;
  r.mpMax[0] = 350, r.mpMax[1] = 150, r.mpMax[2] = 450;
  r.attack = 60;
  r.level = 9;
  r.exp = 10;
  r.difficulty = Hard;
  r.dropCursor = 7;
  return r;
}

// Everything a continued game's record may hold, written out from the rules of play rather than
// from the repair: levels 1 to 50, experience short of the next level, twelve hit-point and
// thirty-seven attack level-ups, eight magic-point items, the 999-hour clock.
void expectPlayable(const SaveBlock& s, const std::string& what)
{
  EXPECT_TRUE(s.level >= 1 && s.level <= 50) << what << " level " << s.level;
  // Level 50 has no next level to collect for, so its experience must be exactly 0; below that,
  // reaching levelNeed would already mean the next level.
  EXPECT_TRUE(s.exp >= 0 && (s.level == 50 ? s.exp == 0 : s.exp < levelNeed(s.level))) << what << " exp " << s.exp;
  // The limits here and below follow from the start values plus all gains: 400 + 12 * 50 = 1000
  // hit points, 20 + 37 * 5 = 205 attack, 8 * 50 = 400 above each magic-point base, and 999 * 3600
  // = 3596400 seconds. The twelve and thirty-seven level-ups together are the 49 steps from level
  // 1 to 50.
  EXPECT_TRUE(s.hpMax >= 400 && s.hpMax <= 1000) << what << " hpMax " << s.hpMax;
  EXPECT_TRUE(s.hp >= 1 && s.hp <= s.hpMax) << what << " hp " << s.hp;
  const int32_t base[3] = {300, 100, 400};
  for (int n = 0; n < 3; n++) {
    EXPECT_TRUE(s.mpMax[n] >= base[n] && s.mpMax[n] <= base[n] + 400) << what << " mpMax " << n << " " << s.mpMax[n];
    EXPECT_TRUE(s.mp[n] >= 0 && s.mp[n] <= s.mpMax[n]) << what << " mp " << n << " " << s.mp[n];
  }
  EXPECT_TRUE(s.attack >= 20 && s.attack <= 205) << what << " attack " << s.attack;
  EXPECT_TRUE(s.playSeconds >= 0 && s.playSeconds <= 3596400) << what << " play time " << s.playSeconds;
  EXPECT_TRUE(s.playFrames >= 0 && s.playFrames <= 59) << what << " play frames " << s.playFrames;
  EXPECT_TRUE(s.difficulty >= Easy && s.difficulty <= Hard) << what;
  EXPECT_TRUE(s.facing >= FacingDown && s.facing <= FacingUp) << what;
  EXPECT_TRUE(s.dropCursor >= 0 && s.dropCursor < 100) << what;
  EXPECT_TRUE(s.mapId >= 0 && s.mapId < MapCount) << what;
}

} // namespace

TEST(DamagedSaves, ContinueBringsEveryNumberIntoRangeAndTheFieldPlays)
{
  TempGameDir dir;
  ASSERT_TRUE(bootToTitle());
  // The real size of the cave map is needed to build positions just outside it. Rows run from 0 to
  // caveHeight - 1, so y equal to caveHeight is already off the map.
  int32_t caveWidth = 0, caveHeight = 0;
  ASSERT_TRUE(readMapSize("Cave2_1.map", caveWidth, caveHeight));
  // Each damage is applied to a fresh caveRecord, and map tells the kind of repair: a bad position
  // or map id leads to Town, while another bad number is mended and the game stays on Cave2_1. The
  // 0xFF case gives a map id of -1 and puts inUse back to 1, so the file still counts as a used
  // slot.
  const struct {
    const char* what;
    std::function<void(SaveBlock&)> damage;
    int32_t map;                       // where the continued game stands
  } cases[] = {
    {"hpMax 20 million", [](SaveBlock& r) { r.hpMax = 20000000; r.hp = 19000000; }, Cave2_1},
    {"hpMax 2 billion", [](SaveBlock& r) { r.hpMax = INT32_MAX; }, Cave2_1},
    {"hpMax negative", [](SaveBlock& r) { r.hpMax = INT32_MIN; }, Cave2_1},
    {"mpMax huge and negative", [](SaveBlock& r) { r.mpMax[0] = 0x7F000000; r.mp[0] = 0x7F000000; r.mpMax[2] = -5; }, Cave2_1},
    {"mp above its maximum", [](SaveBlock& r) { r.mp[1] = 5000; r.mp[2] = -40; }, Cave2_1},
    {"exp huge", [](SaveBlock& r) { r.exp = INT32_MAX; }, Cave2_1},
    {"exp negative", [](SaveBlock& r) { r.exp = -100; }, Cave2_1},
    {"exp at level 50", [](SaveBlock& r) { r.level = 50; r.exp = 7; }, Cave2_1},
    {"attack huge", [](SaveBlock& r) { r.attack = INT32_MAX; }, Cave2_1},
    {"play time negative", [](SaveBlock& r) { r.playSeconds = -5; r.playFrames = -1; }, Cave2_1},
    {"play time huge", [](SaveBlock& r) { r.playSeconds = INT32_MAX; r.playFrames = 600; }, Cave2_1},
    {"x 1e10", [](SaveBlock& r) { r.x = 1e10f; }, Town},
    {"y -3", [](SaveBlock& r) { r.y = -3.0f; }, Town},
    {"x just past the map", [caveWidth](SaveBlock& r) { r.x = static_cast<float>(caveWidth) + 0.5f; }, Town},
    {"y just past the map", [caveHeight](SaveBlock& r) { r.y = static_cast<float>(caveHeight); }, Town},
    {"x NaN", [](SaveBlock& r) { r.x = NAN; }, Town},
    {"map 34", [](SaveBlock& r) { r.mapId = 34; }, Town},
    {"map -1", [](SaveBlock& r) { r.mapId = -1; }, Town},
    {"difficulty 3", [](SaveBlock& r) { r.difficulty = 3; }, Cave2_1},
    {"level 1000", [](SaveBlock& r) { r.level = 1000; }, Cave2_1},
    {"level 0", [](SaveBlock& r) { r.level = 0; }, Cave2_1},
    {"drop cursor -5", [](SaveBlock& r) { r.dropCursor = -5; }, Cave2_1},
    {"facing 7", [](SaveBlock& r) { r.facing = 7; }, Cave2_1},
    {"every byte 0xFF", [](SaveBlock& r) { std::memset(&r, 0xFF, sizeof r); r.inUse = 1; }, Town},
  };
  for (const auto& c : cases) {
    SaveBlock damaged = caveRecord();
    c.damage(damaged);
    writeFileBytes("Save/file1.sav", &damaged, sizeof damaged);
    // Kept to show at the end of the case that continuing mends the record in memory only.
    const std::vector<char> onDisk = readFileBytes("Save/file1.sav");
    SaveBlock read;
    ASSERT_TRUE(readSaveSlot(0, read)) << c.what;
    // Set before continuing, because the message names the file by this index plus one: 0 gives
    // "save file 1".
    currentSaveFile = 0;
    testing::internal::CaptureStderr();
    continueSavedGame(read);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(imageOf(lastSaveCopy), imageOf(saveBlock)) << c.what;
    // Clears events or a game over left by the case before, which would otherwise carry into this
    // one.
    resetEventState();
    enterMap();
    // -1 means no fade is running, so the five frames below are plain play on the field.
    gameStartFade = -1;
    screenFadeCounter = -1;
    EXPECT_NE(err.find("save file 1 holds values no game writes"), std::string::npos) << c.what << ": " << err;
    expectPlayable(saveBlock, c.what);
    EXPECT_EQ(currentMapId, c.map) << c.what;
    EXPECT_EQ(runFrames(5), 5) << c.what;
    EXPECT_EQ(gameState, Field) << c.what;
    EXPECT_TRUE(heroActor.x >= 0 && heroActor.x < mapWidth && heroActor.y >= 0 && heroActor.y < mapHeight)
        << c.what << " hero at " << heroActor.x << ", " << heroActor.y;
    EXPECT_EQ(readFileBytes("Save/file1.sav"), onDisk) << c.what << ": the file is left as it was";
  }

  // The same record undamaged continues as it is, without a word.
  SaveBlock sound = caveRecord();
  testing::internal::CaptureStderr();
  continueSavedGame(sound);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(imageOf(saveBlock), imageOf(sound));
  shutdownGame();
}

// The bounds are those of play itself: a game taken to the top level with every magic-point
// item and the clock stopped passes through the repair unchanged.
TEST(DamagedSaves, AGameAtTheTopOfEverythingIsNotTouched)
{
  startNewGame();
  // startNewGame leaves x and y as they were, so a position on the cave map has to be given here.
  saveBlock.mapId = Cave2_1;
  saveBlock.x = 5.5f;
  saveBlock.y = 6.5f;
  while (saveBlock.level < topLevel) addExperience(500);
  // Eight items of 50 raise the maxima from 300, 100 and 400 to 700, 500 and 800, the upper bounds
  // in expectPlayable.
  for (int n = 0; n < 3; n++) saveBlock.mpMax[n] += 8 * 50, saveBlock.mp[n] = saveBlock.mpMax[n];
  saveBlock.playSeconds = 3596400;
  saveBlock.playFrames = 59;
  EXPECT_EQ(saveBlock.hpMax, 1000);
  EXPECT_EQ(saveBlock.attack, 205);
  SaveBlock record = saveBlock;
  // An empty text means nothing was changed; the byte comparison confirms it without relying on
  // that text.
  EXPECT_EQ(bringRecordIntoRange(record), "");
  EXPECT_EQ(imageOf(record), imageOf(saveBlock));
}

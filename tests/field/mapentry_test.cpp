/*
 * Runs enterMap and checks what it does to the shared game state: the loaded map, hero and party,
 * camera, music, overlay, respawn and boss return points, story flags and frozen water. enterMap
 * takes its input from globals, so a test first installs a data pack, then resets the state with
 * freshGame, adjusts what matters and enters. Values that entry should change are first set to
 * something else, and values it should keep get a recognisable number. Most tests use a small pack
 * made here; two work in a directory with the real game data, one of them with the game running
 * headless.
 */
#include "field/mapfixture.h"
#include "field/map.h"
#include "field/actors.h"
#include "field/field.h"
#include "shell/shell.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "assets/sound.h"
#include "screens/save.h"
#include "screens/menu.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

// A small data pack: Town with its opening point and water at (2, 1), FieldE with water at the
// same cell, and the other maps the tests enter.
FixtureMap townMap()
{
  // Tile 17 with these four quarters is water that can freeze. The frozen-tile test expects it to
  // become tile 19 with its first quarter going from 388 to 396.
  FixtureMap map(6, 5);
  map.at(2, 1).layers[0] = autoLayer(17, 388, 389, 420, 421);
  return map;
}

FixtureMap fieldEMap()
{
  // Water sits at the same cell as in Town but is a plain tile of tileset 1, so ice carried over
  // from Town would be visible here.
  FixtureMap map(8, 8);
  map.at(2, 1).layers[0] = tileLayer(1, 41);
  return map;
}

void installFixtureData()
{
  // FieldE has no "start_n". The rule table enters it by that name all the same, which lands the
  // hero on the zero point and does not matter there, as those checks ignore the hero's place.
  std::vector<std::pair<std::string, std::vector<char>>> entries = {
    {"MapPass.dat", FixturePass().bytes},
    {"Town.map", mapBytes(townMap())},
    {"Town.ev", pointBytes({{"op_1", {4, 3, 0, 0}}, {"start_n", {1, 0, 0, 0}}})},
    {"FieldE.map", mapBytes(fieldEMap())},
    {"FieldE.ev", pointBytes({{"start_w", {0, 4, 0, 0}}})},
  };
  // These maps differ in name only. Their shared entry point (1, 1) puts the hero at (1.5, 1.5), a
  // value the Ruin1 test uses.
  for (const char* name : {"FieldS", "FieldN", "Cave1_1", "Cave2_3", "Cave3_2", "Forest1_2", "Forest3_2",
                           "Ruin1", "Ruin5", "Ruin11", "Ruin4_b", "Ruin10_b"}) {
    entries.push_back({std::string(name) + ".map", mapBytes(FixtureMap(3, 3))});
    entries.push_back({std::string(name) + ".ev", pointBytes({{"start_n", {1, 1, 0, 0}}})});
  }
  ASSERT_TRUE(installDataPack(entries));
  // The pass table comes out of the pack, so this has to follow the installation.
  ASSERT_TRUE(loadMapPass());
}

void freshGame()
{
  saveBlock = SaveBlock{};
  // Member n of the party is partyActors[n]. Only member 0 is present at the start, so actor 1
  // should stay untouched until something lets it join.
  saveBlock.memberPresent[0] = 1;
  heroActor = Actor{};
  heroActor.kind = "dovov";
  heroActor.category = CategoryHero;
  for (Actor& a : partyActors) a = Actor{};
  for (Actor& s : projectileActors) s = Actor{};
  respawnPoint = MapPosition{0, 0, 0, FacingDown};
  bossReturnPoint = MapPosition{0, 0, 0, FacingDown};
  currentBgmName.clear();
  // Starting from Title makes the switch to Field visible.
  gameState = Title;
}

void enter(int32_t id, const char* point)
{
  // enterMap has no parameters; both globals must be set before the call.
  currentMapId = id;
  entryPointName = point;
  enterMap();
}

} // namespace

TEST(MapEntry, TownPutsTheHeroOnItsOpeningPoint)
{
  TempGameDir dir(false);
  installFixtureData();
  freshGame();
  // From here to the call, nearly every value is the opposite of what entry should leave. Facing
  // and hp are the exceptions: they must come through unchanged.
  menuTab = 2;
  partyPaused = 1;
  heroActor.moving = heroActor.scriptMove = heroActor.gotoPending = heroActor.gotoScripted = 1;
  heroActor.alpha = 9;
  heroActor.action = ActionTackle;
  heroActor.waterWalker = heroActor.ghost = 1;
  heroActor.spinFrames = 5;
  heroActor.facing = FacingLeft;
  heroActor.hp = 33;
  barrierActive = true;
  tackleEffectSlot = barrierEffectSlot = 4;
  projectileActors[3].active = 1;
  partyActors[1].x = 77;
  enter(Town, "op_1");

  EXPECT_EQ(gameState, Field);
  EXPECT_EQ(menuTab, -1);
  EXPECT_EQ(partyPaused, 0);
  EXPECT_EQ(mapWidth, 6);
  // A point names a cell and the hero stands at its centre, so (4, 3) becomes (4.5, 3.5).
  EXPECT_EQ(heroActor.x, 4.5f);
  EXPECT_EQ(heroActor.y, 3.5f);
  EXPECT_EQ(heroActor.facing, FacingLeft);
  EXPECT_EQ(heroActor.hp, 33);
  EXPECT_FALSE(heroActor.moving || heroActor.scriptMove || heroActor.gotoPending || heroActor.gotoScripted);
  EXPECT_EQ(heroActor.alpha, 255);
  EXPECT_EQ(heroActor.action, ActionNone);
  EXPECT_EQ(heroActor.deathTimer, -1);
  EXPECT_FALSE(heroActor.waterWalker || heroActor.ghost);
  // Minus one means that no spin is running; 0 would be a different state. The effect slots below
  // use -1 in the same way, since 0 is a valid slot.
  EXPECT_EQ(heroActor.spinFrames, -1);
  EXPECT_FALSE(barrierActive);
  EXPECT_EQ(tackleEffectSlot, -1);
  EXPECT_EQ(barrierEffectSlot, -1);
  EXPECT_FALSE(projectileActors[3].active);
  EXPECT_EQ(cameraFocusActor, &heroActor);

  EXPECT_EQ(partyActors[0].x, 4.5f);
  // Each companion stands slightly above the hero, member 0 by 0.01 and member 1 by 0.02, so their
  // y values differ. The expected value is written as the same float expression to allow an exact
  // comparison.
  EXPECT_EQ(partyActors[0].y, 3.5f - 0.01f);
  EXPECT_EQ(partyActors[0].facing, FacingLeft);
  EXPECT_EQ(partyActors[0].castFrames, -1);
  EXPECT_EQ(partyActors[0].alpha, 255);
  EXPECT_EQ(partyActors[1].x, 77);         // not in the party: left alone

  EXPECT_EQ(currentBgmName, "楽しい");
  EXPECT_EQ(overlayKind, OverlayNone);
  // The reset value was map 0, a real map, so -1 shows that entry actively marks Town as having no
  // boss return.
  EXPECT_EQ(bossReturnPoint.map, -1);
  EXPECT_EQ(respawnPoint.map, 0);
  EXPECT_EQ(respawnPoint.x, 0);
}

TEST(MapEntry, EntryPointNamesDecideWhereTheHeroStands)
{
  TempGameDir dir(false);
  installFixtureData();
  freshGame();
  heroActor.x = 2.25f;
  heroActor.y = 1.75f;
  // An empty name means that the hero keeps the position he already has, and the party is set down
  // around it.
  enter(Town, "");
  EXPECT_EQ(heroActor.x, 2.25f);
  EXPECT_EQ(heroActor.y, 1.75f);
  EXPECT_EQ(partyActors[0].x, 2.25f);
  enter(Town, "no_such_point");
  // An unknown name yields a point of zeros, and adding half a cell gives the centre of cell (0,
  // 0).
  EXPECT_EQ(heroActor.x, 0.5f);
  EXPECT_EQ(heroActor.y, 0.5f);
}

TEST(MapEntry, RealTownHoldsItsOpeningPoint)
{
  TempGameDir dir(true);
  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  ASSERT_TRUE(packHasEntry(dataPack, "Town.ev"));
  freshGame();
  loadMapPass();
  enter(Town, "op_1");
  ASSERT_EQ(namedPoints.count("op_1"), 1u);
  // The expected place is taken from the loaded table, so the test does not depend on where the
  // real map has its opening point.
  EXPECT_EQ(heroActor.x, namedPoints["op_1"].x + 0.5f);
  EXPECT_EQ(heroActor.y, namedPoints["op_1"].y + 0.5f);
  EXPECT_GE(mapWidth, 20);
  EXPECT_GE(mapHeight, 15);
}

// One row describes a single entry: the story flags beforehand and the music, overlay and two
// stored positions afterwards.
struct MapRuleCase {
  const char* what;
  int32_t map;
  // Pairs of flag number and value. Flags not listed are zero, because each case starts from a
  // fresh save.
  std::vector<std::pair<int32_t, int32_t>> flags;
  const char* music;                // null: the music stops and the last name stays
  int32_t overlay;
  MapPosition respawn;              // map -1: unchanged
  MapPosition bossReturn;           // map -1: not a boss room
};

std::ostream& operator<<(std::ostream& out, const MapRuleCase& c) { return out << c.what; }

class MapRules : public ::testing::TestWithParam<MapRuleCase> {};

TEST_P(MapRules, PickMusicOverlayAndPoints)
{
  const MapRuleCase& c = GetParam();
  TempGameDir dir(false);
  installFixtureData();
  freshGame();
  // No rule produces this position, so finding it afterwards proves that the respawn point was
  // left alone.
  respawnPoint = MapPosition{9, 9, 9, FacingUp};
  currentBgmName = "before";
  // The flags go in after freshGame, which would otherwise wipe them with the rest of the save.
  for (auto [n, v] : c.flags) saveBlock.storyFlags[n] = v;
  enter(c.map, "start_n");
  // Stopping the music does not clear the stored name, so silent rows expect "before" here and ask
  // the player itself whether anything is running.
  EXPECT_EQ(currentBgmName, c.music ? c.music : "before") << c.what;
  if (!c.music) {
    EXPECT_FALSE(musicPlaying());
  }
  EXPECT_EQ(overlayKind, c.overlay) << c.what;
  MapPosition respawn = c.respawn.map < 0 ? MapPosition{9, 9, 9, FacingUp} : c.respawn;
  EXPECT_EQ(respawnPoint.map, respawn.map) << c.what;
  EXPECT_EQ(respawnPoint.x, respawn.x);
  EXPECT_EQ(respawnPoint.y, respawn.y);
  EXPECT_EQ(respawnPoint.facing, respawn.facing);
  // Rows without a boss room carry map -1, which is also what entry must store, so one comparison
  // serves both kinds. The coordinates mean something only when the map is valid.
  EXPECT_EQ(bossReturnPoint.map, c.bossReturn.map) << c.what;
  if (c.bossReturn.map >= 0) {
    EXPECT_EQ(bossReturnPoint.x, c.bossReturn.x);
    EXPECT_EQ(bossReturnPoint.y, c.bossReturn.y);
    EXPECT_EQ(bossReturnPoint.facing, c.bossReturn.facing);
  }
}

// Used in both position columns with different effect: as respawn it means the old point stays, as
// boss return it means that map -1 is stored.
const MapPosition unchanged = {-1, 0, 0, 0};
// All maps of one region share a respawn point on a field map: the caves on FieldS, the forest on
// FieldN, the ruins on FieldE.
const MapPosition caveRespawn = {FieldS, 7.5f, 23.5f, FacingRight};
const MapPosition forestRespawn = {FieldN, 27.5f, 2.5f, FacingDown};
const MapPosition ruinsRespawn = {FieldE, 35.5f, 22.5f, FacingRight};
// A boss room returns to a different map than itself, for instance Cave3_2 to Cave3_1.
const MapPosition caveBossReturn = {Cave3_1, 2.0f, 24.0f, FacingRight};
const MapPosition forestBossReturn = {Forest3_1, 37.0f, 29.5f, FacingLeft};
const MapPosition ruinsBossReturn = {Ruin10_b, 30.5f, 37.0f, FacingUp};

// Flag 39 brings the cave overlay to FieldS and FieldE but not to FieldN, and flag 42 removes it
// again on FieldS. In Cave3_2, flags 2 and 3 lead from silence through the fight music to the cave
// music. Once 42 is set they no longer count: with 3 and 42 the room is silent again, and 45
// starts the rematch music.
INSTANTIATE_TEST_SUITE_P(MapEntry, MapRules, ::testing::Values(
  MapRuleCase{"Town after the opening", Town, {{0, 1}}, "村", OverlayNone, unchanged, unchanged},
  MapRuleCase{"FieldS", FieldS, {}, "村", OverlayNone, unchanged, unchanged},
  MapRuleCase{"FieldS on the night walk", FieldS, {{39, 1}}, "村", OverlayCave, unchanged, unchanged},
  MapRuleCase{"FieldS after the ending", FieldS, {{39, 1}, {42, 1}}, "村", OverlayNone, unchanged, unchanged},
  MapRuleCase{"FieldN", FieldN, {{39, 1}}, "村", OverlayNone, unchanged, unchanged},
  MapRuleCase{"FieldE on the night walk", FieldE, {{39, 1}}, "村", OverlayCave, unchanged, unchanged},
  MapRuleCase{"Cave2_3", Cave2_3, {}, "洞窟", OverlayCave, caveRespawn, unchanged},
  MapRuleCase{"Cave3_2 before the fight", Cave3_2, {}, nullptr, OverlayNone, caveRespawn, caveBossReturn},
  MapRuleCase{"Cave3_2 in the fight", Cave3_2, {{2, 1}}, "ボス戦", OverlayNone, caveRespawn, caveBossReturn},
  MapRuleCase{"Cave3_2 beaten", Cave3_2, {{2, 1}, {3, 1}}, "洞窟", OverlayNone, caveRespawn, caveBossReturn},
  MapRuleCase{"Cave3_2 after the ending, old flags", Cave3_2, {{3, 1}, {42, 1}}, nullptr, OverlayNone, caveRespawn, caveBossReturn},
  MapRuleCase{"Cave3_2 rematch", Cave3_2, {{42, 1}, {45, 1}}, "ボス戦", OverlayNone, caveRespawn, caveBossReturn},
  MapRuleCase{"Forest1_2", Forest1_2, {}, "森", OverlayForest, forestRespawn, unchanged},
  MapRuleCase{"Forest3_2 beaten", Forest3_2, {{20, 1}}, "森", OverlayNone, forestRespawn, forestBossReturn},
  MapRuleCase{"Forest3_2 rematch", Forest3_2, {{42, 1}, {48, 1}}, "ボス戦", OverlayNone, forestRespawn, forestBossReturn},
  MapRuleCase{"Ruin5", Ruin5, {}, "神秘", OverlayRuins, ruinsRespawn, unchanged},
  MapRuleCase{"Ruin11 in the fight", Ruin11, {{37, 1}}, "ラスボス戦", OverlayRuins, ruinsRespawn, ruinsBossReturn},
  MapRuleCase{"Ruin11 rematch beaten", Ruin11, {{42, 1}, {54, 1}}, "神秘", OverlayRuins, ruinsRespawn, ruinsBossReturn},
  MapRuleCase{"Ruin4_b", Ruin4_b, {}, "神秘", OverlayRuins, ruinsRespawn, unchanged},
  MapRuleCase{"Ruin10_b", Ruin10_b, {}, "神秘", OverlayRuins, ruinsRespawn, unchanged}
));

TEST(MapEntry, MapsWriteTheirStoryFlagsAndParty)
{
  TempGameDir dir(false);
  installFixtureData();
  freshGame();
  // All of them start at 1, so each entry can be seen to clear its own group while the next group
  // is still set.
  for (int n : {45, 46, 48, 49, 51, 53, 54, 56}) saveBlock.storyFlags[n] = 1;
  saveBlock.memberPresent[1] = 1;
  enter(FieldS, "start_n");
  EXPECT_EQ(saveBlock.storyFlags[45], 0);
  EXPECT_EQ(saveBlock.storyFlags[46], 0);
  EXPECT_EQ(saveBlock.storyFlags[48], 1);
  enter(FieldN, "start_n");
  EXPECT_EQ(saveBlock.storyFlags[48], 0);
  EXPECT_EQ(saveBlock.storyFlags[49], 0);
  EXPECT_EQ(saveBlock.storyFlags[51], 0);
  EXPECT_EQ(saveBlock.storyFlags[53], 1);
  enter(FieldE, "start_w");
  EXPECT_EQ(saveBlock.memberPresent[1], 0);
  EXPECT_EQ(saveBlock.storyFlags[53], 0);
  EXPECT_EQ(saveBlock.storyFlags[54], 0);
  // This flag ends at -1, not 0, so code that tests it for being nonzero sees it as set.
  EXPECT_EQ(saveBlock.storyFlags[56], -1);

  // Entering Cave1_1 raises flag 1 only when flag 2 is set; the first entry shows that it is not
  // raised unconditionally.
  saveBlock.storyFlags[2] = 0;
  enter(Cave1_1, "start_n");
  EXPECT_EQ(saveBlock.storyFlags[1], 0);
  saveBlock.storyFlags[2] = 1;
  enter(Cave1_1, "start_n");
  EXPECT_EQ(saveBlock.storyFlags[1], 1);
}

TEST(MapEntry, Ruin1BringsCompanionOneBackBeforeThePartyIsSetDown)
{
  struct Case { int32_t f42, f31, f52; bool joins; };
  // Flag 42 selects which of the other two decides: 31 while it is clear, 52 once it is set. The
  // second and third rows set the wrong one of the two and expect nobody to join.
  const Case cases[] = {{0, 1, 0, true}, {0, 0, 1, false}, {1, 1, 0, false}, {1, 0, 1, true}, {0, 0, 0, false}};
  TempGameDir dir(false);
  installFixtureData();
  for (const Case& c : cases) {
    freshGame();
    saveBlock.storyFlags[42] = c.f42;
    saveBlock.storyFlags[31] = c.f31;
    saveBlock.storyFlags[52] = c.f52;
    // An x far outside the 3 x 3 map, so it is obvious whether the actor was placed.
    partyActors[1].x = 40;
    enter(Ruin1, "start_n");
    EXPECT_EQ(saveBlock.memberPresent[1], c.joins ? 1 : 0) << c.f42 << c.f31 << c.f52;
    // Joining has to come before the party is set down. In the other order the companion would be
    // a member but still stand at 40 after this entry.
    EXPECT_EQ(partyActors[1].x, c.joins ? 1.5f : 40.0f);
    if (c.joins) {
      EXPECT_EQ(partyActors[1].y, 1.5f - 0.02f);
    }
  }
}

TEST(MapEntry, MapNumbersOutsideTheGameLoadNothing)
{
  TempGameDir dir(false);
  installFixtureData();
  freshGame();
  enter(Town, "op_1");
  // These leftovers must be cleared even though no map loads, while the respawn point set below
  // them must survive.
  bossReturnPoint.map = 5;
  overlayKind = OverlayRuins;
  respawnPoint = MapPosition{2, 1, 1, FacingUp};
  for (int32_t id : {34, -1, 1000}) {
    currentBgmName = "before";
    enter(id, "start_n");
    // Town stays loaded with its 6 columns and its points, and the hero is placed by looking up
    // the name in that old table.
    EXPECT_EQ(mapWidth, 6) << id;
    EXPECT_EQ(namedPoints.count("op_1"), 1u);
    EXPECT_EQ(currentBgmName, "before");
    EXPECT_EQ(overlayKind, OverlayNone);
    EXPECT_EQ(bossReturnPoint.map, -1);
    EXPECT_EQ(respawnPoint.map, 2);
    EXPECT_EQ(heroActor.x, 1.5f);         // the old map's start_n
  }
}

TEST(MapEntry, FrozenSaveIsAppliedOnceAndTheLiveFlagStaysClear)
{
  TempGameDir dir(false);
  installFixtureData();
  freshGame();
  enter(Town, "op_1");
  ASSERT_EQ(mapCells[2][1].layers[0].tile, 17);
  // The cold barrier freezes Town's water; the menu then saves.
  ASSERT_TRUE(freezeTile(2, 1));
  // The test calls freezeTile directly and so raises the flag itself; the save image is then
  // expected to carry the ice.
  mapHasFrozenTiles = 1;
  SaveBlock written = menuSaveImage();
  EXPECT_EQ(written.frozenTilesPresent, 1);
  // The grid is indexed as x * 50 + y whatever the width of the map, so cell (2, 1) is entry 101.
  EXPECT_EQ(written.frozenTiles[2 * 50 + 1], 1);
  // Looking at the raw byte ties the save block to a fixed layout: a member added or moved ahead
  // of it would show up here.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&written)[496], 1);
  // The flag is set in the returned copy alone. If the live block had it too, the next map entered
  // would apply Town's marks.
  EXPECT_EQ(saveBlock.frozenTilesPresent, 0);

  // Walking on to FieldE must not lay Town's ice over FieldE's water at the same cell.
  enter(FieldE, "start_w");
  EXPECT_EQ(mapCells[2][1].layers[0].tile, 41);
  EXPECT_EQ(mapHasFrozenTiles, 0);
  EXPECT_EQ(saveBlock.frozenTiles[2 * 50 + 1], 0);

  // Loading the save re-applies the ice on Town, once.
  saveBlock = written;
  enter(Town, "");
  EXPECT_EQ(mapCells[2][1].layers[0].tile, 19);
  EXPECT_EQ(mapCells[2][1].layers[0].quarter[0], 396);
  EXPECT_EQ(mapHasFrozenTiles, 1);
  // The flag is used up by this entry while the mark stays for as long as the hero is on the map.
  EXPECT_EQ(saveBlock.frozenTilesPresent, 0);
  EXPECT_EQ(saveBlock.frozenTiles[2 * 50 + 1], 1);
  // With the flag clear, entering again gives the water as stored in the map file and drops the
  // old mark.
  enter(Town, "op_1");
  EXPECT_EQ(mapCells[2][1].layers[0].tile, 17);
  EXPECT_EQ(mapHasFrozenTiles, 0);
  EXPECT_EQ(saveBlock.frozenTiles[2 * 50 + 1], 0);
}

TEST(MapEntry, FrozenGridMarksOutsideTheMapAreIgnored)
{
  TempGameDir dir(false);
  installFixtureData();
  freshGame();
  saveBlock.frozenTilesPresent = 1;
  saveBlock.frozenTiles[40 * 50 + 40] = 1;   // beyond Town's 6 x 5 cells
  enter(Town, "op_1");
  EXPECT_EQ(mapHasFrozenTiles, 0);
  EXPECT_EQ(saveBlock.frozenTilesPresent, 0);
  // Cell (40, 40) does not exist in Town. Its mark is removed, so it cannot reappear on a larger
  // map later.
  EXPECT_EQ(saveBlock.frozenTiles[40 * 50 + 40], 0);

  freshGame();
  saveBlock.frozenTilesPresent = 1;
  saveBlock.frozenTiles[0 * 50 + 0] = 1;     // a mark on ground that is no water
  enter(Town, "op_1");
  EXPECT_EQ(mapHasFrozenTiles, 1);           // marked cells count, changed or not
  EXPECT_EQ(saveBlock.frozenTiles[0], 1);
}

// Not a check of behaviour but of cost: entering the largest map with every layer filled,
// pre-rendering included, must stay well inside a few frames.
TEST(MapEntry, EnteringAFullSizeMapTakesLittleTime)
{
  TempGameDir dir(false);
  FixtureMap big(50, 50);
  // Every one of the 2500 cells gets three layers, 7500 in all, and each ground layer is an auto
  // tile made of four quarters.
  for (int32_t x = 0; x < 50; x++)
    for (int32_t y = 0; y < 50; y++)
      big.at(x, y) = MapCell{{autoLayer(5, 1, 2, 3, 4), tileLayer(2, static_cast<int8_t>(x % 8)), tileLayer(4, static_cast<int8_t>(y % 8))}};
  FixturePass pass;
  // Marking the even tiles overhead spreads the top layer over both kinds, as y % 8 runs through
  // odd and even numbers.
  for (int t = 0; t < 8; t += 2) pass.kind(4, t, PassOverhead);
  ASSERT_TRUE(installDataPack({{"MapPass.dat", pass.bytes}, {"Town.map", mapBytes(big)},
                               {"Town.ev", pointBytes({{"op_1", {25, 25, 0, 0}}})}}));
  ASSERT_TRUE(loadMapPass());

  sf::Texture sheet;
  ASSERT_TRUE(sheet.create(768, 1024));
  spriteBank[SpriteTileSet].setTexture(sheet, true);
  std::unique_ptr<sf::RenderTexture> targets[4];
  for (int i = 0; i < 4; i++) {
    targets[i] = std::make_unique<sf::RenderTexture>();
    // 50 cells of 32 pixels give 1600, the size of the largest map.
    ASSERT_TRUE(targets[i]->create(1600, 1600, sf::ContextSettings()));
    // The game's table holds plain pointers and the array here owns the targets, which is why the
    // entries are set to null before the test ends.
    renderTargets[MapUpper + i] = targets[i].get();
  }
  // Reading back one pixel drawn from the ground layer waits until the pre-rendering is done.
  sf::RenderTexture probe;
  ASSERT_TRUE(probe.create(1, 1, sf::ContextSettings()));
  auto finishDrawing = [&] {
    probe.clear();
    probe.draw(spriteBank[SpriteMapGround]);
    probe.display();
    return probe.getTexture().copyToImage().getPixel(0, 0);
  };
  freshGame();
  enter(Town, "op_1");     // the first pass pays for the media library's start-up
  finishDrawing();
  const int runs = 5;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; i++) {
    enter(Town, "op_1");
    finishDrawing();
  }
  // This is the average of the five runs, each including the wait for the drawing, so one slow run
  // alone need not break the limit.
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
  std::printf("enterMap of a 50 x 50 map with pre-rendering: %.1f ms\n", ms);
  RecordProperty("enterMapMilliseconds", static_cast<int>(ms));
  EXPECT_LT(ms, 500.0);
  for (int i = 0; i < 4; i++) renderTargets[MapUpper + i] = nullptr;
}

TEST(MapEntry, TownEnteredInTheRunningGameShowsItsLayers)
{
  TempGameDir dir(true);
  ASSERT_TRUE(startHeadlessGame());
  // The wait also ends when loading fails, so that the assertion after it reports the problem
  // without using up the whole allowance.
  runUntil([] { return gameState == Title || loadingFailed(); }, 100);
  ASSERT_EQ(gameState, Title);
  saveBlock = SaveBlock{};
  currentMapId = Town;
  entryPointName = "op_1";
  enterMap();
  EXPECT_EQ(gameState, Field);
  runFrames(2);
  ASSERT_EQ(namedPoints.count("op_1"), 1u);
  EXPECT_EQ(heroActor.x, namedPoints["op_1"].x + 0.5f);
  EXPECT_EQ(spriteBank[SpriteMapGround].getTexture(), &renderTargets[MapGround]->getTexture());
  // The ground target shows the sheet's pixel for the cell under the hero, blended over the
  // transparent clear colour, and nothing beyond the map.
  sf::Image ground = renderTargets[MapGround]->getTexture().copyToImage();
  sf::Image sheet = spriteBank[SpriteTileSet].getTexture()->copyToImage();
  int32_t cx = static_cast<int32_t>(heroActor.x), cy = static_cast<int32_t>(heroActor.y);
  const CellLayer& layer = mapCells[cx][cy].layers[0];
  // The tileset number is used as an index below, so an empty layer, -1, has to stop the test
  // here.
  ASSERT_NE(layer.tileset, -1);
  if (passKindOf(layer) != PassOverhead) {
    int32_t sx = tilesetOrigins[layer.tileset][0], sy = tilesetOrigins[layer.tileset][1];
    if (layer.tileset == 0) {
      // Quarters are 16 pixels wide and 32 to a row: number 388 is column 4 of row 12, 64 pixels
      // right of and 192 below the tileset's origin.
      sx += (layer.quarter[0] % 32) * 16;
      sy += (layer.quarter[0] / 32) * 16;
    } else {
      // Whole tiles are 32 pixels wide and 8 to a row: tile 41 is column 1 of row 5, at an offset
      // of (32, 160).
      sx += (layer.tile % 8) * 32;
      sy += (layer.tile / 8) * 32;
    }
    // Eight pixels in is the middle of the cell's upper left quarter, which is why quarter 0 is
    // the one to compare.
    sf::Color src = sheet.getPixel(static_cast<unsigned>(sx + 8), static_cast<unsigned>(sy + 8));
    sf::Color got = ground.getPixel(static_cast<unsigned>(cx * 32 + 8), static_cast<unsigned>(cy * 32 + 8));
    float a = src.a / 255.0f;
    EXPECT_EQ(got.a, src.a);
    if (src.a > 0) {
      // The clear colour is (255, 254, 255) with alpha 0, so a half-transparent pixel is mixed
      // with it: red 100 at alpha 128 gives about 50 + 127 = 177. The tolerance of 2 covers
      // rounding.
      EXPECT_NEAR(got.r, src.r * a + 255 * (1 - a), 2);
      EXPECT_NEAR(got.g, src.g * a + 254 * (1 - a), 2);
    }
  }
  if (mapWidth < 50) {
    // On a map narrower than 50 cells the last column of the target is not drawn, so its pixels
    // keep the clear colour.
    EXPECT_EQ(ground.getPixel(1599, 0), sf::Color(255, 254, 255, 0));
  }
  shutdownGame();
}

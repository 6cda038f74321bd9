#include "field/map.h"
#include "field/party.h"
#include "field/actors.h"
#include "field/field.h"
#include "shell/shell.h"
#include "assets/sound.h"
#include "screens/save.h"
#include "screens/menu.h"
#include "events/events.h"
#include "content/content.h"
#include "content/flags.h"
#include "common/types.h"

#include <cstring>
#include <string>

int32_t currentMapId = Town;
std::string entryPointName;
int32_t overlayKind = OverlayNone;
MapPosition respawnPoint = {0, 0, 0, FacingDown};
MapPosition bossReturnPoint = {0, 0, 0, FacingDown};
uint8_t mapHasFrozenTiles = 0;

namespace {

// Which entrance a game over in this area leads back to.
enum AreaKind : int32_t { AreaSettlement, AreaCave, AreaForest, AreaRuins };

// Overlay rules beyond a fixed kind: the surroundings go dark on the night walk before the ending.
const int32_t OverlayNightWalk = -2;

struct MapRow {
  const char* music;          // null: the map picks its track by story flags
  int32_t overlay;            // OverlayKind, or OverlayNightWalk
  int32_t area;               // AreaKind
};

const MapRow mapRows[MapCount] = {
  {nullptr, OverlayNone, AreaSettlement},       // Town
  {"村", OverlayNightWalk, AreaSettlement},     // FieldS
  {"村", OverlayNone, AreaSettlement},          // FieldN
  {"村", OverlayNightWalk, AreaSettlement},     // FieldE
  {"洞窟", OverlayCave, AreaCave},              // Cave1_1
  {"洞窟", OverlayCave, AreaCave},              // Cave1_2
  {"洞窟", OverlayCave, AreaCave},              // Cave2_1
  {"洞窟", OverlayCave, AreaCave},              // Cave2_2
  {"洞窟", OverlayCave, AreaCave},              // Cave2_3
  {"洞窟", OverlayCave, AreaCave},              // Cave2_4
  {"洞窟", OverlayCave, AreaCave},              // Cave2_5
  {"洞窟", OverlayCave, AreaCave},              // Cave3_1
  {nullptr, OverlayNone, AreaCave},             // Cave3_2, boss room
  {"森", OverlayForest, AreaForest},            // Forest1_1
  {"森", OverlayForest, AreaForest},            // Forest1_2
  {"森", OverlayForest, AreaForest},            // Forest2_1
  {"森", OverlayForest, AreaForest},            // Forest2_2
  {"森", OverlayForest, AreaForest},            // Forest2_3
  {"森", OverlayForest, AreaForest},            // Forest2_4
  {"森", OverlayForest, AreaForest},            // Forest3_1
  {nullptr, OverlayNone, AreaForest},           // Forest3_2, boss room
  {"神秘", OverlayRuins, AreaRuins},            // Ruin1
  {"神秘", OverlayRuins, AreaRuins},            // Ruin2
  {"神秘", OverlayRuins, AreaRuins},            // Ruin3
  {"神秘", OverlayRuins, AreaRuins},            // Ruin4
  {"神秘", OverlayRuins, AreaRuins},            // Ruin5
  {"神秘", OverlayRuins, AreaRuins},            // Ruin6
  {"神秘", OverlayRuins, AreaRuins},            // Ruin7
  {"神秘", OverlayRuins, AreaRuins},            // Ruin8
  {"神秘", OverlayRuins, AreaRuins},            // Ruin9
  {"神秘", OverlayRuins, AreaRuins},            // Ruin10
  {nullptr, OverlayRuins, AreaRuins},           // Ruin11, boss room
  {"神秘", OverlayRuins, AreaRuins},            // Ruin4_b
  {"神秘", OverlayRuins, AreaRuins},            // Ruin10_b
};

// Where each area restarts after a game over: just outside its entrance.
const MapPosition areaRespawns[4] = {
  {0, 0, 0, FacingDown},                        // the settlement keeps the last one
  {FieldS, 7.5f, 23.5f, FacingRight},
  {FieldN, 27.5f, 2.5f, FacingDown},
  {FieldE, 35.5f, 22.5f, FacingRight},
};

// A boss room plays its area track once the boss is beaten, the fight track while the fight is
// on, and nothing before; after the ending the rematch flags decide instead.
struct BossRoom {
  int32_t map;
  const char* areaTrack;
  const char* fightTrack;
  int32_t beatenFlag, fightFlag;
  int32_t beatenFlagAfterEnding, fightFlagAfterEnding;
  MapPosition returnPoint;
};

const BossRoom bossRooms[3] = {
  {Cave3_2, "洞窟", "ボス戦", FlagStopBeaten, FlagStopFightBegun, FlagStopRematchWon, FlagStopRematchBegun,
   {Cave3_1, 2.0f, 24.0f, FacingRight}},
  {Forest3_2, "森", "ボス戦", FlagGolemsBeaten, FlagGolemFightBegun, FlagGolemRematchWon,
   FlagGolemRematchBegun, {Forest3_1, 37.0f, 29.5f, FacingLeft}},
  {Ruin11, "神秘", "ラスボス戦", FlagFlareBeaten, FlagFlareFightBegun, FlagFlareRematchWon,
   FlagFlareRematchBegun, {Ruin10_b, 30.5f, 37.0f, FacingUp}},
};

int32_t& flag(int32_t n)
{
  return saveBlock.storyFlags[n];
}

void startBossRoomMusic(const BossRoom& room)
{
  bool afterEnding = flag(FlagAfterEnding) != 0;
  int32_t beaten = afterEnding ? room.beatenFlagAfterEnding : room.beatenFlag;
  int32_t fight = afterEnding ? room.fightFlagAfterEnding : room.fightFlag;
  if (flag(beaten) == 1) playMusic(room.areaTrack);
  else if (flag(fight) == 1) playMusic(room.fightTrack);
  else stopMusic();
}

const BossRoom* bossRoomOf(int32_t id)
{
  for (const BossRoom& room : bossRooms)
    if (room.map == id) return &room;
  return nullptr;
}

void startMapMusic(int32_t id)
{
  if (mapRows[id].music) playMusic(mapRows[id].music);
  else if (id == Town) playMusic(flag(FlagOpeningDone) == 0 ? "楽しい" : "村");
  else if (const BossRoom* room = bossRoomOf(id)) startBossRoomMusic(*room);
}

int32_t overlayOf(int32_t id)
{
  if (mapRows[id].overlay != OverlayNightWalk) return mapRows[id].overlay;
  return flag(FlagNightWalk) == 1 && flag(FlagAfterEnding) == 0 ? OverlayCave : OverlayNone;
}

void writeEntryFlags(int32_t id)
{
  switch (id) {
  case FieldS:
    flag(FlagStopRematchBegun) = 0;
    flag(FlagStopRematchWon) = 0;
    break;
  case FieldN:
    flag(FlagGolemRematchBegun) = 0;
    flag(FlagGolemRematchWon) = 0;
    flag(FlagGolemRematchTalk) = 0;
    break;
  case FieldE:
    saveBlock.memberPresent[1] = 0;
    flag(FlagFlareRematchBegun) = 0;
    flag(FlagFlareRematchWon) = 0;
    flag(FlagFlareRematchStrength) = -1;
    break;
  case Cave1_1:
    if (flag(FlagStopFightBegun) == 1) flag(FlagCaveWarpExplained) = 1;
    break;
  case Ruin1:
    if ((flag(FlagAfterEnding) == 0 && flag(FlagJellyJoined) == 1) ||
        (flag(FlagAfterEnding) == 1 && flag(FlagJellyBackAfterEnd) == 1))
      saveBlock.memberPresent[1] = 1;
    break;
  }
}

void resetHeroForEntry()
{
  heroActor.moving = 0;
  heroActor.scriptMove = 0;
  heroActor.gotoPending = 0;
  heroActor.gotoScripted = 0;
  heroActor.alpha = 255;
  heroActor.action = ActionNone;
  heroActor.deathTimer = -1;
  heroActor.spellLabel = 0;
  heroActor.waterWalker = 0;
  heroActor.ghost = 0;
  heroActor.spinFrames = -1;
  // A time stop belongs to the map it was cast on: a respawn, or a game left through the menu
  // while it held the hero, must not keep the hero standing on the next map.
  heroActor.stopFrames = 0;
  tackleEffectSlot = -1;
  barrierEffectSlot = -1;
  barrierActive = false;
}

void setCompanionsDown()
{
  for (int32_t n = 0; n < partyCapacity; n++)
    if (saveBlock.memberPresent[n]) placeFollowerOnHero(n);
}

} // namespace

void loadMap()
{
  bossReturnPoint.map = -1;
  overlayKind = OverlayNone;
  int32_t id = currentMapId;
  if (id < 0 || id >= MapCount) return;

  startMapMusic(id);
  overlayKind = overlayOf(id);
  if (const BossRoom* room = bossRoomOf(id)) bossReturnPoint = room->returnPoint;
  writeEntryFlags(id);

  std::string name = mapNames[id];
  readMapFile((name + ".map").c_str());
  loadMapScript(name.c_str());
  readMapPoints((name + ".ev").c_str());

  if (mapRows[id].area != AreaSettlement) respawnPoint = areaRespawns[mapRows[id].area];
}

void reapplyFrozenTiles()
{
  if (saveBlock.frozenTilesPresent) {
    LayerDrawing drawing;
    for (int32_t x = 0; x < mapWidth; x++) {
      for (int32_t y = 0; y < mapHeight; y++) {
        if (!saveBlock.frozenTiles[x * mapSizeLimit + y]) continue;
        freezeTile(x, y);
        mapHasFrozenTiles = 1;
      }
    }
  }
  saveBlock.frozenTilesPresent = 0;
}

void enterMap()
{
  gameState = Field;
  menuTab = -1;
  partyPaused = 0;
  mapHasFrozenTiles = 0;
  overlayAnimCounter = 0;
  cameraFocusActor = &heroActor;

  clearEffectSlots();
  hideLevelUpPopup();
  for (Actor& shot : projectileActors) shot.active = 0;

  resetHeroForEntry();
  loadMap();
  placeMapContents(true);
  reapplyFrozenTiles();
  if (!mapHasFrozenTiles) std::memset(saveBlock.frozenTiles, 0, sizeof saveBlock.frozenTiles);

  if (!entryPointName.empty()) {
    const NamedPoint& point = namedPoint(entryPointName);
    heroActor.x = point.x + 0.5f;
    heroActor.y = point.y + 0.5f;
  }
  startMapEntryEvent();
  prerenderMap();
  resetHeroTrail();
  setCompanionsDown();
}

SaveBlock menuSaveImage()
{
  SaveBlock image = saveBlock;
  if (mapHasFrozenTiles) image.frozenTilesPresent = 1;
  return image;
}

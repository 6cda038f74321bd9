// Script commands on characters and the party: who a script means, turning, moving, placing,
// changing how a character is drawn, and the SYSTEM sub-commands.
#include "events/dialogue.h"
#include "events/scriptline.h"
#include "field/actors.h"
#include "field/field.h"
#include "field/map.h"
#include "field/movement.h"
#include "field/party.h"
#include "screens/save.h"

#include <cassert>
#include <cmath>

namespace {

// turnCharacter and changeCharacter compare with this name before they look up a single actor.
// resolveCharacterRef does not know it, so a MOVE or POS line for the whole party moves nobody.
const char* const wholeParty = "仲間全員";
const int32_t scriptFlashFrames = 16;

struct CharacterRefRow {
  const char* name;
  Actor* actor;
};
// The rows point straight at the actors, so 隊列A gives partyActors[0] whether or not that member is
// present. Callers that care must look at saveBlock.memberPresent themselves.
const CharacterRefRow characterRefRows[] = {
  {"主人公", &heroActor},
  {"隊列A", &partyActors[0]},
  {"隊列B", &partyActors[1]},
  {"隊列C", &partyActors[2]},
};

// The table entry the name map gives; a name the map lacks is entered as entry 0.
Actor* namedTableEntry(const std::string& who, const char* prefix, std::map<std::string, int32_t>& index,
                       Actor* table, int32_t capacity)
{
  ScannedLine scan = scanLine(who, prefix, 0, "s");
  int32_t entry = index[scan.text[0]];
  // The entry is held against the table's capacity, not against the number of actors in use, so a
  // result other than nullptr does not prove that the name was ever placed.
  if (entry < 0 || entry >= capacity) return nullptr;
  return &table[entry];
}

// Tile centre of the named point; an unknown name is entered at (0, 0).
sf::Vector2f pointCentre(const std::string& name)
{
  // Points are whole cells and actors stand at cell centres: a point at (4, 7) gives (4.5, 7.5).
  const NamedPoint& point = namedPoint(name);
  return sf::Vector2f(point.x + 0.5f, point.y + 0.5f);
}

int32_t facingOfDirection(const std::string& direction)
{
  // Only the first byte counts, and an empty text is read as '\0', so it ends in the default like
  // any unknown letter. The -1 tells turnCharacter to leave the facing alone.
  switch (direction.empty() ? '\0' : direction[0]) {
  case 'U': return FacingUp;
  case 'D': return FacingDown;
  case 'L': return FacingLeft;
  case 'R': return FacingRight;
  default: return -1;
  }
}

bool companionNumberValid(int32_t n)
{
  // Member numbers are literals of the built-in scripts, checked by the content tests.
  assert(n >= 0 && n < partyCapacity);
  // Where assert is compiled out, this test still keeps a bad number from indexing memberPresent.
  return n >= 0 && n < partyCapacity;
}

} // namespace

Actor* resolveCharacterRef(const std::string& who)
{
  for (const CharacterRefRow& row : characterRefRows) {
    if (who == row.name) return row.actor;
  }
  if (who == "自分") return talkingActor;
  // The prefixes NPC/ and MOB/ are told apart by their third byte, C or B, so a shorter text has
  // to be turned away before who[2] is read.
  if (who.size() < 3) return nullptr;
  if (who[2] == 'C') return namedTableEntry(who, "NPC/", npcIndexByName, npcActors, npcCapacity);
  if (who[2] == 'B') return namedTableEntry(who, "MOB/", enemyIndexByName, enemyActors, enemyCapacity);
  return nullptr;
}

void turnCharacter(const std::string& who, const std::string& direction)
{
  int32_t facing = facingOfDirection(direction);
  if (facing < 0) return;
  if (who == wholeParty) {
    heroActor.facing = facing;
    for (int32_t n = 0; n < partyCapacity; n++) {
      if (saveBlock.memberPresent[n]) partyActors[n].facing = facing;
    }
    return;
  }
  Actor* actor = resolveCharacterRef(who);
  if (actor) actor->facing = facing;
}

void moveCharacter(const std::string& who, const std::string& point, float speed, bool queued)
{
  Actor* actor = resolveCharacterRef(who);
  if (!actor) return;
  sf::Vector2f target = pointCentre(point);
  // MOVEPLUS on an actor under way only notes the goal, and there is room for one: a second
  // MOVEPLUS before the first is taken up replaces it. On a standing actor it starts at once like
  // MOVE.
  if (queued && actor->moving) {
    actor->gotoX = target.x;
    actor->gotoY = target.y;
    actor->gotoSpeed = speed;
    actor->gotoPending = 1;
    actor->gotoScripted = 1;
    return;
  }
  float dx = target.x - actor->x;
  float dy = target.y - actor->y;
  // The speed must be above zero. The fraction is cut off: 3 tiles across and 4 down are 5 tiles,
  // and at 0.12 that is 41.67, so 41 frames.
  int32_t frames = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy) / speed);
  float angle = std::atan2(dy, dx);
  startActorMotion(*actor, frames, angle, speed, false);
  // Without this mark stepScriptedMovers passes the actor over.
  actor->scriptMove = 1;
}

void placeCharacter(const std::string& who, const std::string& point)
{
  Actor* actor = resolveCharacterRef(who);
  if (!actor) return;
  sf::Vector2f target = pointCentre(point);
  // Only the position changes; facing, a motion under way and the hero's trail stay as they were.
  actor->x = target.x;
  actor->y = target.y;
}

void changeCharacter(const std::string& who, const std::string& option)
{
  if (who == wholeParty) {
    // For the whole party only the flash is known; the other options work on a single character.
    if (option != "フラッシュ") return;
    heroActor.flashFrames = scriptFlashFrames;
    for (int32_t n = 0; n < partyCapacity; n++) {
      if (saveBlock.memberPresent[n]) partyActors[n].flashFrames = scriptFlashFrames;
    }
    return;
  }
  Actor* actor = resolveCharacterRef(who);
  if (!actor) return;
  // These options only switch something on. A ghost set here is cleared again when
  // resetPlacedActor runs for a newly placed actor.
  if (option == "不透明") actor->alpha = 255;
  else if (option == "フラッシュ") actor->flashFrames = scriptFlashFrames;
  else if (option == "すり抜け") actor->ghost = 1;
  else if (option == "視点キャラ") cameraFocusActor = actor;
}

void runSystemCommand(const std::string& word, int32_t number)
{
  // The word is noted before it is compared, so even one that no branch knows is recorded.
  mainScript.commandWord = word;
  if (word == "全回復") {
    saveBlock.hp = saveBlock.hpMax;
    for (int32_t n = 0; n < 3; n++) saveBlock.mp[n] = saveBlock.mpMax[n];
  } else if (word == "仲間加入") {
    if (!companionNumberValid(number)) return;
    saveBlock.memberPresent[number] = 1;
    // The follower is moved onto the hero before the trail is reset, the same order as in 隊列位置初期化.
    placeFollowerOnHero(number);
    resetHeroTrail();
  } else if (word == "仲間離脱") {
    if (!companionNumberValid(number)) return;
    saveBlock.memberPresent[number] = 0;
  } else if (word == "マップ再描画") {
    prerenderMap();
  } else if (word == "移動ルート初期化") {
    resetHeroTrail();
  } else if (word == "冷気バリア習得") {
    saveBlock.magicLearned = 1;
  } else if (word == "隊列位置初期化") {
    for (int32_t n = 0; n < partyCapacity; n++) {
      if (saveBlock.memberPresent[n]) placeFollowerOnHero(n);
    }
    resetHeroTrail();
  } else if (word == "隊列一時停止") {
    partyPaused = 1;
  } else if (word == "隊列一時停止解除") {
    partyPaused = 0;
  }
}

bool stepScriptedMovers()
{
  // Becomes true when any actor was stepped in this call, even if that was its last step, so the
  // end of all motion shows only on the following call.
  bool stepped = false;
  if (heroActor.scriptMove) {
    stepActorMotion(heroActor);
    stepped = true;
  }
  for (Actor& member : partyActors) {
    if (!member.scriptMove) continue;
    stepActorMotion(member);
    stepped = true;
  }
  for (int32_t i = 0; i < npcCount && i < npcCapacity; i++) {
    if (!npcActors[i].scriptMove) continue;
    stepActorMotion(npcActors[i]);
    stepped = true;
  }
  // Characters fill their table from the front, so the count bounds that loop. Enemy slots can
  // have gaps, so the whole table is walked and active is tested.
  for (Actor& enemy : enemyActors) {
    if (!enemy.active || !enemy.scriptMove) continue;
    stepActorMotion(enemy);
    stepped = true;
  }
  return stepped;
}

void runDirLine(const std::string& line)
{
  ScannedLine scan = scanLine(line, "DIR", ':', "ss");
  turnCharacter(scan.text[0], scan.text[1]);
}

void runMoveLine(const std::string& line)
{
  // The line's kind is settled first because MOVE is also the beginning of MOVEPLUS, and the scan
  // needs the full word.
  bool queued = classifyScriptLine(line) == LineMovePlus;
  ScannedLine scan = scanLine(line, queued ? "MOVEPLUS" : "MOVE", ':', "ssf");
  moveCharacter(scan.text[0], scan.text[1], scan.real[2], queued);
}

void runPosLine(const std::string& line)
{
  ScannedLine scan = scanLine(line, "POS", ':', "ss");
  placeCharacter(scan.text[0], scan.text[1]);
}

void runCharaLine(const std::string& line)
{
  ScannedLine scan = scanLine(line, "CHARA", ':', "ss");
  changeCharacter(scan.text[0], scan.text[1]);
}

void runSystemLine(const std::string& line)
{
  ScannedLine scan = scanLine(line, "SYSTEM", ':', "sdd");
  // Results are indexed by their place in the line, so the number after the word is number[1].
  // Words that need no number ignore it.
  runSystemCommand(scan.text[0], scan.number[1]);
}

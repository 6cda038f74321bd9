#include "story/player.h"

#include "assets/sound.h"
#include "common/types.h"
#include "events/dialogue.h"
#include "events/entities.h"
#include "events/events.h"
#include "field/actors.h"
#include "field/field.h"
#include "field/map.h"
#include "field/movement.h"
#include "screens/ending.h"
#include "screens/menu.h"
#include "screens/save.h"
#include "screens/title.h"
#include "shell/input.h"
#include "shell/shell.h"
#include "support/harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <sstream>

std::vector<std::string> scenesSeen;
std::vector<std::string> choiceAnswers;
bool refillHeroHp = false;
std::string playerTrouble;
bool waterFrozenOnTheWay = false;

using K = sf::Keyboard;

namespace {

// The hero's own walking step along one axis; the planner asks the probe about steps this long,
// so a path it finds is one the hero's control can follow.
const float heroStep = 0.12f;
const int nodesPerTile = 8;
const float nodeStep = 1.0f / nodesPerTile;
const int quietFramesNeeded = 3;

std::string lastLabelSeen;

bool fail(const std::string& why)
{
  playerTrouble = why;
  return false;
}

std::string runningLabelName()
{
  if (currentEventLabel < 0) return "";
  for (const auto& [name, number] : mainScript.labelIndex)
    if (number == currentEventLabel) return name;
  return "#" + std::to_string(currentEventLabel);
}

// Label numbers belong to a map's script, so a scene is told from the one before by its name.
void noteScene()
{
  std::string name = runningLabelName();
  if (name != lastLabelSeen && !name.empty()) {
    scenesSeen.push_back(name);
    if (std::getenv("STORY_TRACE")) std::fprintf(stderr, "  scene %s on %s\n", name.c_str(), mapNames[currentMapId]);
  }
  lastLabelSeen = name;
}

bool fieldQuiet()
{
  return gameState == Field && currentEventLabel == -1 && pendingEventLabel == -1 && screenFadeCounter == -1 &&
         gameOverTimer == -1 && gameStartFade == -1 && titleReturnFade == -1 && !levelUpPopupShown();
}

// ---- Paths -------------------------------------------------------------------------------------

// The ground layer as the cold barrier would leave it: every freezable water cell turned to ice.
void freezeAllWaterIn(MapCell (&cells)[mapGridSize][mapGridSize])
{
  for (int x = 0; x < mapWidth; x++)
    for (int y = 0; y < mapHeight; y++) {
      CellLayer& g = cells[x][y].layers[0];
      if (g.tileset == 0 && g.tile == 17) {
        g.tile = 19;
        for (int16_t& q : g.quarter) q = static_cast<int16_t>(q + 8);
      } else if (g.tileset == 0 && g.tile == 18) {
        g.tile = 27;
        for (int16_t& q : g.quarter) q = static_cast<int16_t>(q + 196);
      } else if (g.tileset == 1 && (g.tile == 41 || g.tile == 85 || g.tile == 86 || g.tile == 87)) {
        g.tile = 43;
      }
    }
}

struct Plan {
  int cols = 0, rows = 0;
  std::vector<uint8_t> moves; // per node: bit d set when the hero's step in MoveDirection d is free
};

float nodeCoord(int i) { return static_cast<float>(i) * nodeStep; }

Plan probeTheMap(bool frozen)
{
  // Planning over frozen water asks the probe about a copy of the map with the water iced; the
  // real map is put back before a single frame runs.
  static MapCell saved[mapGridSize][mapGridSize];
  if (frozen) {
    std::copy(&mapCells[0][0], &mapCells[0][0] + mapGridSize * mapGridSize, &saved[0][0]);
    freezeAllWaterIn(mapCells);
  }
  Plan p;
  p.cols = mapWidth * nodesPerTile + 1;
  p.rows = mapHeight * nodesPerTile + 1;
  p.moves.assign(size_t(p.cols) * p.rows, 0);
  for (int j = 0; j < p.rows; j++)
    for (int i = 0; i < p.cols; i++) {
      float x = nodeCoord(i), y = nodeCoord(j);
      uint8_t bits = 0;
      if (probeMove(MoveUp, false, x, y, 0, -heroStep)) bits |= 1 << MoveUp;
      if (probeMove(MoveLeft, false, x, y, -heroStep, 0)) bits |= 1 << MoveLeft;
      if (probeMove(MoveRight, false, x, y, heroStep, 0)) bits |= 1 << MoveRight;
      if (probeMove(MoveDown, false, x, y, 0, heroStep)) bits |= 1 << MoveDown;
      p.moves[size_t(j) * p.cols + i] = bits;
    }
  if (frozen) std::copy(&saved[0][0], &saved[0][0] + mapGridSize * mapGridSize, &mapCells[0][0]);
  return p;
}

using Goal = std::function<bool(float, float)>;

// What the walk heads for, so that its own area or character is not walked round.
const NamedPoint* ownArea = nullptr;
const Actor* ownCharacter = nullptr;

// Whether a place starts something other than the goal: another trigger area, or a character
// with an event. A player walks round them.
bool startsSomethingElse(float x, float y, const Goal& goal)
{
  if (goal(x, y)) return false;
  for (int32_t n = 0; n < rectEventCount && n < rectEventCapacity; n++) {
    const RectEvent& r = rectEvents[n];
    if (ownArea && r.x0 == ownArea->x && r.x1 == ownArea->x2 && r.y0 == ownArea->y && r.y1 == ownArea->y2) continue;
    // With room to spare: the hero does not keep exactly to the planned nodes.
    const float m = 0.3f;
    if (r.x0 - m <= x && x <= r.x1 + 1 + m && r.y0 - m <= y && y <= r.y1 + 1 + m) return true;
  }
  for (int32_t n = 0; n < npcCount && n < npcCapacity; n++) {
    const Actor& c = npcActors[n];
    if (&c == ownCharacter) continue;
    if (!c.eventName.empty() && std::hypot(x - c.x, y - c.y) < 1.3f) return true;
  }
  return false;
}

// The shortest chain of nodes from the hero to one where the goal holds, nearest first; empty
// when none can be reached. Other triggers are walked round while that is possible.
std::vector<sf::Vector2f> findPath(const Plan& p, const Goal& goal, bool roundOthers = true)
{
  int si = std::clamp(static_cast<int>(std::lround(heroActor.x * nodesPerTile)), 0, p.cols - 1);
  int sj = std::clamp(static_cast<int>(std::lround(heroActor.y * nodesPerTile)), 0, p.rows - 1);
  std::vector<int> from(p.moves.size(), -2);
  std::deque<int> queue;
  int start = sj * p.cols + si;
  from[start] = -1;
  queue.push_back(start);
  int found = -1;
  while (!queue.empty()) {
    int n = queue.front();
    queue.pop_front();
    int i = n % p.cols, j = n / p.cols;
    if (goal(nodeCoord(i), nodeCoord(j))) {
      found = n;
      break;
    }
    uint8_t bits = p.moves[n];
    for (int sy = -1; sy <= 1; sy++)
      for (int sx = -1; sx <= 1; sx++) {
        // As the hero's control: each axis probed from the same place, and here both must be free.
        bool mx = sx == 0 || (bits & (1 << (sx < 0 ? MoveLeft : MoveRight)));
        bool my = sy == 0 || (bits & (1 << (sy < 0 ? MoveUp : MoveDown)));
        if ((sx == 0 && sy == 0) || !mx || !my) continue;
        int ni = i + sx, nj = j + sy;
        if (ni < 0 || nj < 0 || ni >= p.cols || nj >= p.rows) continue;
        int next = nj * p.cols + ni;
        if (from[next] != -2) continue;
        if (roundOthers && startsSomethingElse(nodeCoord(ni), nodeCoord(nj), goal)) continue;
        from[next] = n;
        queue.push_back(next);
      }
  }
  if (found < 0 && roundOthers) {
    if (std::getenv("STORY_TRACE")) std::fprintf(stderr, "  no way round the other triggers from (%.2f, %.2f)\n", heroActor.x, heroActor.y);
    return findPath(p, goal, false);
  }
  std::vector<sf::Vector2f> path;
  for (int n = found; n >= 0; n = from[n]) path.push_back({nodeCoord(n % p.cols), nodeCoord(n / p.cols)});
  std::reverse(path.begin(), path.end());
  return path;
}

// Whether the hero's step along one axis toward d is shut by a wall.
bool axisShut(float d, bool alongX)
{
  if (alongX) return !probeMove(d < 0 ? MoveLeft : MoveRight, false, heroActor.x, heroActor.y, d < 0 ? -heroStep : heroStep, 0);
  return !probeMove(d < 0 ? MoveUp : MoveDown, false, heroActor.x, heroActor.y, 0, d < 0 ? -heroStep : heroStep);
}

// An axis needs no key when the hero is on the spot along it, or a hair off it against a wall:
// the planner's nodes do not fall on the hero's steps, so he may stop a little short of one.
bool axisDone(float d, bool alongX, float dead)
{
  return std::fabs(d) <= dead || (std::fabs(d) < 0.25f && axisShut(d, alongX));
}

bool nodeReached(sf::Vector2f node)
{
  return axisDone(node.x - heroActor.x, true, 0.07f) && axisDone(node.y - heroActor.y, false, 0.07f);
}

void holdToward(float tx, float ty, float dead = 0.05f)
{
  float dx = tx - heroActor.x, dy = ty - heroActor.y;
  scriptedDevices.keys.reset();
  if (!axisDone(dx, true, dead)) scriptedDevices.keys.set(dx < 0 ? K::Left : K::Right);
  if (!axisDone(dy, false, dead)) scriptedDevices.keys.set(dy < 0 ? K::Up : K::Down);
}

// Raises or lowers the cold barrier with the cancel key, as the player does.
void setBarrier(bool up)
{
  if (barrierActive == up || !saveBlock.magicLearned) return;
  tapKey(K::X);
}

bool isWater(const CellLayer& g)
{
  return (g.tileset == 0 && (g.tile == 17 || g.tile == 18)) ||
         (g.tileset == 1 && (g.tile == 41 || g.tile == 85 || g.tile == 86 || g.tile == 87));
}

// Whether water still unfrozen lies within reach of a place.
bool waterNear(float x, float y)
{
  for (int cx = static_cast<int>(x) - 2; cx <= static_cast<int>(x) + 2; cx++)
    for (int cy = static_cast<int>(y) - 2; cy <= static_cast<int>(y) + 2; cy++)
      if (cellInMap(cx, cy) && isWater(mapCells[cx][cy].layers[0])) return true;
  return false;
}

// The barrier costs a magic point a frame, so it is up only while water lies along the next
// stretch of the way, as a player would hold it.
bool barrierWanted(const std::vector<sf::Vector2f>& path, size_t at)
{
  for (size_t i = at; i < path.size() && i < at + 16; i++)
    if (waterNear(path[i].x, path[i].y)) return true;
  return false;
}

// Follows paths to the goal, planning again when the hero is held up. A scene that starts on the
// way (a remark, a character touched) is run to its end; the walk then goes on, unless the scene
// took the party to another map. `done` says when the walk has done what it set out to do.
bool walkUntil(const Goal& goal, const std::function<bool()>& done, bool frozen, const std::string& what,
               const std::function<sf::Vector2f()>& moving = nullptr)
{
  int32_t startMap = currentMapId;
  int replans = 0;
  waterFrozenOnTheWay = false;
  for (int attempt = 0; attempt < 40 && replans < 30; attempt++) {
    Plan plan = probeTheMap(frozen);
    std::vector<sf::Vector2f> path = findPath(plan, goal);
    if (path.empty()) {
      holdKeys({});
      return fail("no path to " + what);
    }
    size_t at = 0;
    float lastX = heroActor.x, lastY = heroActor.y;
    int still = 0;
    for (int frame = 0; frame < 3000; frame++) {
      if (done()) {
        holdKeys({});
        if (frozen) setBarrier(false);
        return true;
      }
      if (!fieldQuiet()) {
        holdKeys({});
        if (!settle()) return false;
        if (done()) {
          if (frozen) setBarrier(false);
          return true;
        }
        if (currentMapId != startMap) return fail("a scene took the party away before reaching " + what);
        break; // plan again from where the scene left the hero
      }
      if (frozen && saveBlock.magicLearned && barrierActive != barrierWanted(path, at) &&
          (barrierActive || saveBlock.mp[0] > 0)) {
        tapKey(K::X);
        continue;
      }
      while (at + 1 < path.size() && nodeReached(path[at])) at++;
      sf::Vector2f target = path[at];
      bool last = at + 1 == path.size();
      if (last && moving) target = moving();
      // The last node is pressed on until the goal holds: it may lie a hair inside the goal.
      holdToward(target.x, target.y, last ? 0.0f : 0.05f);
      playFrame();
      if (currentMapId == startMap && mapHasFrozenTiles) waterFrozenOnTheWay = true;
      if (std::fabs(heroActor.x - lastX) + std::fabs(heroActor.y - lastY) > 0.01f) {
        still = 0;
        lastX = heroActor.x;
        lastY = heroActor.y;
      } else if (++still > 12) {
        replans++;
        if (std::getenv("STORY_TRACE"))
          std::fprintf(stderr, "held up at (%.3f, %.3f) aiming (%.3f, %.3f), node %zu of %zu, facing %d action %d stop %d mp %d barrier %d\n",
                       heroActor.x, heroActor.y, target.x, target.y, at, path.size(), heroActor.facing,
                       heroActor.action, heroActor.stopFrames, saveBlock.mp[0], barrierActive ? 1 : 0);
        break;
      }
      // A moving goal is followed by planning again now and then.
      if (moving && frame > 40) break;
    }
  }
  holdKeys({});
  return fail("held up on the way to " + what);
}

const NamedPoint* pointNamed(const std::string& name)
{
  auto it = namedPoints.find(name);
  return it == namedPoints.end() ? nullptr : &it->second;
}

Actor* characterOfKind(const std::string& kind)
{
  for (int32_t n = 0; n < npcCount && n < npcCapacity; n++)
    if (npcActors[n].kind == kind) return &npcActors[n];
  // An invisible character, such as the cave mouth, is known by its event.
  for (int32_t n = 0; n < npcCount && n < npcCapacity; n++)
    if (npcActors[n].kind.empty() && npcActors[n].eventName == kind) return &npcActors[n];
  return nullptr;
}

Actor* nearestBoss()
{
  Actor* best = nullptr;
  float bestD = 1e9f;
  for (Actor& e : enemyActors) {
    if (!e.active || !e.isBoss || e.deathTimer >= 0) continue;
    float d = std::hypot(e.x - heroActor.x, e.y - heroActor.y);
    if (d < bestD) {
      bestD = d;
      best = &e;
    }
  }
  return best;
}

} // namespace

void playFrame()
{
  if (refillHeroHp && gameState == Field) saveBlock.hp = saveBlock.hpMax;
  runFrames(1);
  noteScene();
}

void tapKey(int key)
{
  scriptedDevices.keys.reset();
  scriptedDevices.keys.set(static_cast<K::Key>(key));
  playFrame();
  scriptedDevices.keys.reset();
  playFrame();
}

bool settle(int limit)
{
  int quiet = 0;
  for (int i = 0; i < limit; i++) {
    if (fieldQuiet()) {
      if (++quiet >= quietFramesNeeded) return true;
      playFrame();
      continue;
    }
    quiet = 0;
    if (gameOverTimer >= 0) return fail("game over");
    if (gameState == Ending) {
      // Pages cannot be hurried; the resting logo is passed on with confirm, as a player would.
      if (endingPhase == EndingLogoHold && endingFrame > 60) tapKey(K::Enter);
      else playFrame();
      continue;
    }
    if (gameState != Field) return fail("left the field while a scene ran");
    bool choosing = mainScript.commandKind == LineSelect || mainScript.commandKind == LineSelectC;
    if (currentEventLabel >= 0 && choosing && mainScript.choiceCount > 0 &&
        choicePanels[0].state == PanelShown) {
      int wanted = 0;
      if (!choiceAnswers.empty()) {
        for (int c = 0; c < mainScript.choiceCount; c++)
          if (mainScript.choiceTexts[c] == choiceAnswers.front()) wanted = c;
      }
      if (mainScript.choiceCursor != wanted) {
        tapKey(K::Down);
      } else {
        if (!choiceAnswers.empty()) choiceAnswers.erase(choiceAnswers.begin());
        tapKey(K::Enter);
      }
      continue;
    }
    if (currentEventLabel >= 0 && mainScript.commandKind == LineMessage &&
        mainScript.messagePhase == MessageWaitConfirm) {
      tapKey(K::Enter);
      continue;
    }
    playFrame();
  }
  return fail("the scene did not end");
}

bool startFromTitle(int slot)
{
  for (int i = 0; i < 600 && gameState != Title; i++) playFrame();
  if (gameState != Title) return fail("no title screen");
  for (int i = 0; i < 600 && titleMode == PressStart; i++) {
    if (i % 30 == 10) tapKey(K::Enter);
    else playFrame();
  }
  if (titleMode != StartSelect) return fail("the file select did not open");
  for (int i = 0; i < 600 && titleSlotCursor != slot; i++) {
    if (i % 20 == 10) tapKey(K::Down);
    else playFrame();
  }
  for (int i = 0; i < 600 && gameStartFade == -1; i++) {
    if (i % 30 == 10) tapKey(K::Enter);
    else playFrame();
  }
  for (int i = 0; i < 600 && gameState == Title; i++) playFrame();
  if (gameState != Field) return fail("the game did not start");
  return settle();
}

// Before a crossing that costs magic, a player tops it up at the map's heal point when he can
// get there on this side of the water.
bool restBeforeCrossing()
{
  if (saveBlock.mp[0] * 3 >= saveBlock.mpMax[0] * 2) return true;
  Actor* heal = characterOfKind("回復ポイント");
  if (!heal) return true;
  float hx = heal->x, hy = heal->y;
  std::vector<sf::Vector2f> way =
      findPath(probeTheMap(false), [hx, hy](float x, float y) { return std::hypot(x - hx, y - hy) < 0.7f; });
  if (way.empty()) return true;
  return touchCharacter("回復ポイント");
}

bool walkIntoArea(const std::string& area, bool frozen)
{
  if (frozen && !restBeforeCrossing()) return false;
  const NamedPoint* r = pointNamed(area);
  if (!r) return fail("the map has no area " + area);
  NamedPoint a = *r;
  // The events the area starts, as placed now.
  std::vector<std::string> events;
  for (int32_t n = 0; n < rectEventCount && n < rectEventCapacity; n++)
    if (rectEvents[n].x0 == a.x && rectEvents[n].x1 == a.x2 && rectEvents[n].y0 == a.y && rectEvents[n].y1 == a.y2)
      events.push_back(rectEvents[n].eventName);
  if (events.empty()) return fail("no event is placed on area " + area);
  int32_t map = currentMapId;
  size_t scenes = scenesSeen.size();
  // The field's own test: the corner cells count whole. The planner aims a little inside it, so
  // that the hero's own steps, which do not fall on the planner's nodes, land inside too.
  Goal inside = [a](float x, float y) { return a.x <= x && x <= a.x2 + 1 && a.y <= y && y <= a.y2 + 1; };
  const float m = 0.2f;
  Goal wellInside = [a, m](float x, float y) {
    return a.x + m <= x && x <= a.x2 + 1 - m && a.y + m <= y && y <= a.y2 + 1 - m;
  };
  auto done = [map, scenes, events] {
    if (!fieldQuiet()) return false;
    if (currentMapId != map) return true;
    for (size_t i = scenes; i < scenesSeen.size(); i++)
      if (std::find(events.begin(), events.end(), scenesSeen[i]) != events.end()) return true;
    return false;
  };
  ownArea = &a;
  bool walked = walkUntil(wellInside, done, frozen, "area " + area);
  ownArea = nullptr;
  return walked;
}

bool touchCharacter(const std::string& kind, bool frozen)
{
  Actor* c = characterOfKind(kind);
  if (!c) return fail("no character " + kind + " on the map");
  std::ptrdiff_t scenes = static_cast<std::ptrdiff_t>(scenesSeen.size());
  int32_t map = currentMapId;
  // The contact test of the field with radius 0: nearer than one tile.
  Goal touching = [c](float x, float y) { return std::hypot(x - c->x, y - c->y) < 0.7f; };
  std::string event = c->eventName;
  auto done = [scenes, map, event] {
    if (!fieldQuiet()) return false;
    if (currentMapId != map) return true;
    return std::find(scenesSeen.begin() + scenes, scenesSeen.end(), event) != scenesSeen.end();
  };
  ownCharacter = c;
  bool walked = walkUntil(touching, done, frozen, "character " + kind, [c] { return sf::Vector2f(c->x, c->y); });
  ownCharacter = nullptr;
  return walked;
}

bool winBossFight()
{
  if (!bossFightActive) return fail("no boss fight on this map");
  const std::string after = afterBossEvent;
  size_t scenes = scenesSeen.size();
  auto won = [&] {
    return std::find(scenesSeen.begin() + static_cast<std::ptrdiff_t>(scenes), scenesSeen.end(), after) !=
           scenesSeen.end();
  };
  int frames = 0;
  while (!won()) {
    if (++frames > 60 * 60 * 6) return fail("the boss fight went on for six minutes");
    if (!fieldQuiet()) {
      holdKeys({});
      if (!settle()) return false;
      continue;
    }
    Actor* boss = nearestBoss();
    if (!boss) {
      playFrame();
      continue;
    }
    float dx = boss->x - heroActor.x, dy = boss->y - heroActor.y;
    bool alongX = std::fabs(dx) >= std::fabs(dy);
    int32_t toward = alongX ? (dx < 0 ? FacingLeft : FacingRight) : (dy < 0 ? FacingUp : FacingDown);
    float apart = alongX ? std::fabs(dx) : std::fabs(dy), across = alongX ? std::fabs(dy) : std::fabs(dx);
    // One tile in front of the hero is where his hits land; they reach a quarter tile and the
    // boss's own size beyond it.
    if (apart < 1.9f && across < 0.8f) {
      if (heroActor.facing != toward && heroActor.action == ActionNone) {
        holdToward(heroActor.x + (alongX ? (dx < 0 ? -1 : 1) : 0), heroActor.y + (alongX ? 0 : (dy < 0 ? -1 : 1)));
        playFrame();
        continue;
      }
      holdKeys({K::Enter});
      playFrame();
      continue;
    }
    // Step next to the boss on the side the hero is on, planning the way with the probe.
    float bx = boss->x, by = boss->y;
    Plan plan = probeTheMap(false);
    std::vector<sf::Vector2f> path =
        findPath(plan, [bx, by](float x, float y) {
          float ax = std::fabs(x - bx), ay = std::fabs(y - by);
          return (ax < 1.4f && ay < 0.4f) || (ay < 1.4f && ax < 0.4f);
        });
    holdKeys({});
    if (path.size() < 2) {
      // Nowhere to stand by it now (over water, inside a wall): wait for it to come out.
      playFrame();
      continue;
    }
    for (size_t at = 1; at < path.size() && at < 12; at++) {
      holdToward(path[at].x, path[at].y);
      playFrame();
      if (!fieldQuiet() || won()) break;
    }
  }
  holdKeys({});
  return settle();
}

bool saveAndQuitToTitle()
{
  if (!fieldQuiet()) return fail("the field is busy");
  tapKey(K::C);
  for (int i = 0; i < 120 && gameState != Menu; i++) playFrame();
  if (gameState != Menu) return fail("the menu did not open");
  runFrames(30);
  // Up from the status tab wraps round to the save tab.
  tapKey(K::Up);
  runFrames(20);
  if (menuTab != TabSave) return fail("the save tab is not selected");
  tapKey(K::Left);
  runFrames(5);
  tapKey(K::Enter);
  runFrames(20);
  tapKey(K::Right);
  tapKey(K::Up);
  runFrames(20);
  if (menuTab != TabQuitToTitle) return fail("the quit tab is not selected");
  tapKey(K::Left);
  runFrames(5);
  tapKey(K::Enter);
  for (int i = 0; i < 600 && gameState != Title; i++) playFrame();
  if (gameState != Title) return fail("did not return to the title");
  return true;
}

std::string whereThePlayerIs()
{
  char text[300];
  std::snprintf(text, sizeof text, "map %s (%d), hero at (%.2f, %.2f), state %d, event %s, trouble: %s",
                currentMapId >= 0 && currentMapId < MapCount ? mapNames[currentMapId] : "?", currentMapId,
                heroActor.x, heroActor.y, static_cast<int>(gameState),
                currentEventLabel >= 0 ? runningLabelName().c_str() : "none", playerTrouble.c_str());
  return text;
}

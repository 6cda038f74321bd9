// The world graph: the ways between maps (world.txt), each checked against the maps at both
// ends, and every map reachable from Town; then the walk over each authored map (reach.cpp).
#include "validate.h"

#include "common/types.h"
#include "field/map.h"

#include <fstream>
#include <sstream>

namespace {

const char* const wayNames[] = {"exit", "touch", "warp", "scene"};

struct FacingStep {
  const char* letter;
  int32_t dx, dy;
};

const FacingStep facingSteps[] = {{"U", 0, -1}, {"D", 0, 1}, {"L", -1, 0}, {"R", 1, 0}};

bool knownMap(const std::string& name)
{
  for (const char* m : mapNames)
    if (name == m) return true;
  return false;
}

const FacingStep* facingStep(const std::string& letter)
{
  for (const FacingStep& f : facingSteps)
    if (letter == f.letter) return &f;
  return nullptr;
}

std::vector<WorldExit> readWorld(const std::string& path)
{
  std::vector<WorldExit> list;
  std::ifstream in(path);
  if (!in) {
    problem(path + ": cannot read the world graph");
    return list;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); number++) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    WorldExit e;
    e.line = number;
    std::string extra;
    words >> e.from >> e.trigger >> e.way >> e.to >> e.arrival >> e.facing >> e.when;
    bool wayKnown = false;
    for (const char* w : wayNames) wayKnown = wayKnown || e.way == w;
    if (e.when.empty() || (words >> extra) || !wayKnown || !facingStep(e.facing) || !knownMap(e.from) ||
        !knownMap(e.to)) {
      problem(path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"");
      continue;
    }
    list.push_back(e);
  }
  return list;
}

std::string wayText(const WorldExit& e)
{
  return "world.txt:" + std::to_string(e.line) + ", " + e.from + " " + e.trigger + " -> " + e.to + " " + e.arrival;
}

// Every map from Town through the ways, whatever story state each needs.
void checkGraph(const std::vector<WorldExit>& exits)
{
  bool reached[MapCount] = {};
  reached[Town] = true;
  for (bool grew = true; grew;) {
    grew = false;
    for (const WorldExit& e : exits) {
      int32_t from = 0, to = 0;
      for (int32_t id = 0; id < MapCount; id++) {
        if (e.from == mapNames[id]) from = id;
        if (e.to == mapNames[id]) to = id;
      }
      if (reached[from] && !reached[to]) reached[to] = grew = true;
    }
  }
  for (int32_t id = 0; id < MapCount; id++)
    if (!reached[id]) problem(std::string(mapNames[id]) + ": no way of the world graph leads there from Town");
}

// The loaded map is the source of these ways: their triggers must be on it.
void checkTriggers(const std::string& map, const std::vector<WorldExit>& exits)
{
  std::vector<std::string> told;
  for (const WorldExit& e : exits) {
    if (e.from != map || namedPoints.count(e.trigger)) continue;
    bool again = false;
    for (const std::string& t : told) again = again || t == e.trigger;
    if (again) continue;
    told.push_back(e.trigger);
    problem(map + ": the trigger \"" + e.trigger + "\" of the way to " + e.to + " is missing (" + wayText(e) + ")");
  }
}

// The loaded map is the target of these ways: each arrival point on it, walkable, outside
// every trigger that would send the party straight on, and (but for scenes) facing open floor.
void checkArrivals(const std::string& map, const std::vector<WorldExit>& exits, const std::vector<Requirement>& requirements)
{
  std::vector<std::string> rects, touches;
  for (const Requirement& r : requirements)
    if (r.map == map && r.kind == "rect") rects.push_back(r.name);
  for (const WorldExit& e : exits)
    if (e.from == map) (e.way == "touch" ? touches : rects).push_back(e.trigger);

  for (const WorldExit& e : exits) {
    if (e.to != map) continue;
    std::string label = map + ": arrival \"" + e.arrival + "\" (" + wayText(e) + ")";
    auto it = namedPoints.find(e.arrival);
    if (it == namedPoints.end()) {
      problem(label + " is missing from " + map);
      continue;
    }
    int32_t cx = static_cast<int32_t>(it->second.x), cy = static_cast<int32_t>(it->second.y);
    float x = it->second.x + 0.5f, y = it->second.y + 0.5f;
    label += " at cell " + cellText(cx, cy);
    std::string why = whyNotWalkable(x, y);
    if (!why.empty()) problem(label + " is not walkable: " + why);
    std::vector<std::string> told;
    for (const std::string& name : rects) {
      auto r = namedPoints.find(name);
      bool again = false;
      for (const std::string& t : told) again = again || t == name;
      if (r == namedPoints.end() || again || !insideRect(r->second, x, y)) continue;
      told.push_back(name);
      problem(label + " lies inside the trigger area \"" + name + "\"");
    }
    for (const std::string& name : touches) {
      auto p = namedPoints.find(name);
      if (p == namedPoints.end()) continue;
      float dx = x - (p->second.x + 0.5f), dy = y - (p->second.y + 0.5f);
      if (1.0f > dx * dx + dy * dy) problem(label + " touches \"" + name + "\", which would start its event at once");
    }
    // A scene turns the party to what it shows (the channel); only a way in must face the floor.
    if (e.way == "scene") continue;
    const FacingStep* f = facingStep(e.facing);
    int32_t fx = cx + f->dx, fy = cy + f->dy;
    if (!cellInMap(fx, fy) || cellBlocked(fx, fy))
      problem(label + " faces " + e.facing + " onto cell " + cellText(fx, fy) + ", which is " +
              (cellInMap(fx, fy) ? "blocked" : "outside the map") + ": it must face into the map");
  }
}

} // namespace

void checkWorld(const ValidateSettings& settings)
{
  std::vector<Requirement> requirements = readRequirements(settings.pointsFile);
  std::vector<WorldExit> exits = readWorld(settings.worldFile);
  checkGraph(exits);
  readGates(settings.gatesFile, exits, requirements);
  if (!openDataPack()) return;
  for (int32_t id = 0; id < MapCount; id++) {
    std::string map = mapNames[id];
    if (!mapAuthored(settings, map)) {
      noteUnauthored(map);
      continue;
    }
    if (!loadMapForCheck(map)) continue;
    checkTriggers(map, exits);
    checkArrivals(map, exits, requirements);
    checkReach(map, exits, requirements);
  }
}

// Walking each map the way the hero walks it: a flood fill over positions a sixteenth of a tile
// apart, each step tested with the game's own wall probe on each axis as the hero's control does
// (straight and diagonal, sliding along walls), so the half-tile margin and the side cells are
// the game's. From every arrival point every exit, trigger area, heal point and touched point
// must be reachable, except across a story gate (gates.txt), which must hold while it is shut
// and give way once it is opened.
#include "validate.h"

#include "common/types.h"
#include "field/map.h"
#include "field/movement.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>

namespace {

const int32_t nodesPerTile = 16;            // fill positions per tile along each axis
const float nodeStep = 1.0f / nodesPerTile; // finer than the hero's 0.12 step, so no gap is missed
// Probes truncate toward zero, so the hero can stand up to half a tile beyond the left and top
// edges; the fill has a tile of room around the map.
const int32_t marginNodes = nodesPerTile;

struct Gate {
  std::string map;
  std::string opening;                      // freeze, clear or other
  std::string argument;                     // the rectangle cleared, or the map that opens it
  std::vector<std::string> sides[3];         // the two sides, then what lies behind the gate from both
  int line;
};

std::vector<Gate> gates;                    // as read from the gates file

// A place the hero is put on the map, or a place he must get to.
struct Spot {
  std::string name;
  bool rect;                                // a trigger area; otherwise a point touched
  NamedPoint area;                          // rect: the area's cells
  float x, y;                               // point: its centre
  bool terminal;                            // entering it leaves the map: the walk ends there
  std::vector<int32_t> nodes;               // target: the fill positions that reach it
};

struct Walk {
  int32_t cols, rows;
  std::vector<uint8_t> moves;               // per position: bit d set when probeMove(d) is free
  std::vector<uint8_t> terminal;            // per position: inside an exit
};

float nodeX(int32_t i) { return static_cast<float>(i - marginNodes) * nodeStep; }

bool contains(const std::vector<std::string>& list, const std::string& name)
{
  return std::find(list.begin(), list.end(), name) != list.end();
}

void addName(std::vector<std::string>& list, const std::string& name)
{
  if (!contains(list, name)) list.push_back(name);
}

// The names the hero is put on, whether or not the map holds them yet.
std::vector<std::string> arrivalNames(const std::string& map, const std::vector<WorldExit>& exits,
                                      const std::vector<Requirement>& requirements)
{
  std::vector<std::string> names;
  for (const Requirement& r : requirements)
    if (r.map == map && r.check == "arrival") addName(names, r.name);
  for (const WorldExit& e : exits)
    if (e.to == map) addName(names, e.arrival);
  return names;
}

std::vector<std::string> targetNames(const std::string& map, const std::vector<WorldExit>& exits,
                                     const std::vector<Requirement>& requirements)
{
  std::vector<std::string> names;
  for (const WorldExit& e : exits)
    if (e.from == map) addName(names, e.trigger);
  for (const Requirement& r : requirements)
    if (r.map == map && (r.kind == "rect" || r.check == "touch")) addName(names, r.name);
  return names;
}

const Requirement* fixedPosition(const std::string& map, const std::string& name, const std::vector<Requirement>& requirements)
{
  for (const Requirement& r : requirements)
    if (r.map == map && r.name == name && r.kind == "fixed") return &r;
  return nullptr;
}

// The spots of the loaded map; names it lacks are left out (the map check tells of them).
std::vector<Spot> resolveSpots(const std::string& map, const std::vector<std::string>& names, bool targets,
                               const std::vector<WorldExit>& exits, const std::vector<Requirement>& requirements)
{
  std::vector<Spot> spots;
  for (const std::string& name : names) {
    Spot s{name, false, {}, 0, 0, false, {}};
    if (const Requirement* fixed = fixedPosition(map, name, requirements)) {
      s.x = fixed->x;
      s.y = fixed->y;
    } else {
      auto it = namedPoints.find(name);
      if (it == namedPoints.end()) continue;
      s.area = it->second;
      s.x = it->second.x + 0.5f;
      s.y = it->second.y + 0.5f;
      if (targets) {
        s.rect = true;
        for (const Requirement& r : requirements)
          if (r.map == map && r.name == name && r.kind == "point") s.rect = false;
        for (const WorldExit& e : exits)
          if (e.from == map && e.trigger == name) {
            s.rect = e.way != "touch";
            s.terminal = s.terminal || e.way == "exit" || e.way == "touch";
          }
      }
    }
    spots.push_back(s);
  }
  return spots;
}

// The trigger test of the field for areas; for touched points the contact test with radius 0.
bool spotReached(const Spot& s, float x, float y)
{
  if (s.rect) return insideRect(s.area, x, y);
  float dx = x - s.x, dy = y - s.y;
  return 1.0f > dx * dx + dy * dy;
}

void findSpotNodes(Spot& s, const Walk& w)
{
  s.nodes.clear();
  for (int32_t j = 0; j < w.rows; j++)
    for (int32_t i = 0; i < w.cols; i++)
      if (spotReached(s, nodeX(i), nodeX(j))) s.nodes.push_back(j * w.cols + i);
}

Walk makeWalk(const std::vector<Spot>& targets)
{
  Walk w;
  w.cols = mapWidth * nodesPerTile + 2 * marginNodes;
  w.rows = mapHeight * nodesPerTile + 2 * marginNodes;
  w.moves.assign(size_t(w.cols) * w.rows, 0);
  w.terminal.assign(size_t(w.cols) * w.rows, 0);
  for (int32_t j = 0; j < w.rows; j++)
    for (int32_t i = 0; i < w.cols; i++) {
      float x = nodeX(i), y = nodeX(j);
      uint8_t bits = 0;
      if (probeMove(MoveUp, false, x, y, 0, -nodeStep)) bits |= 1 << MoveUp;
      if (probeMove(MoveLeft, false, x, y, -nodeStep, 0)) bits |= 1 << MoveLeft;
      if (probeMove(MoveRight, false, x, y, nodeStep, 0)) bits |= 1 << MoveRight;
      if (probeMove(MoveDown, false, x, y, 0, nodeStep)) bits |= 1 << MoveDown;
      w.moves[size_t(j) * w.cols + i] = bits;
    }
  for (const Spot& t : targets)
    if (t.terminal)
      for (int32_t n : t.nodes) w.terminal[n] = 1;
  return w;
}

// Every position reachable from the start, in the order the fill met them (nearest first).
struct Fill {
  std::vector<int32_t> from;                // the position each was first reached from; -1 start, -2 never
  std::vector<int32_t> order;               // when each was reached
};

Fill fill(const Walk& w, float x, float y)
{
  Fill f{std::vector<int32_t>(w.moves.size(), -2), std::vector<int32_t>(w.moves.size(), 0)};
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1000 || std::fabs(y) > 1000) return f;
  int32_t si = static_cast<int32_t>(std::lround(x * nodesPerTile)) + marginNodes;
  int32_t sj = static_cast<int32_t>(std::lround(y * nodesPerTile)) + marginNodes;
  if (si < 0 || sj < 0 || si >= w.cols || sj >= w.rows) return f;
  std::deque<int32_t> queue;
  int32_t start = sj * w.cols + si, count = 0;
  f.from[start] = -1;
  queue.push_back(start);
  while (!queue.empty()) {
    int32_t n = queue.front();
    queue.pop_front();
    f.order[n] = count++;
    if (w.terminal[n] && n != start) continue;   // the party has left the map
    int32_t i = n % w.cols, j = n / w.cols;
    uint8_t bits = w.moves[n];
    for (int32_t sy = -1; sy <= 1; sy++)
      for (int32_t sx = -1; sx <= 1; sx++) {
        // As the hero's control: each axis probed from the same position, a blocked one dropped.
        bool mx = sx != 0 && (bits & (1 << (sx < 0 ? MoveLeft : MoveRight)));
        bool my = sy != 0 && (bits & (1 << (sy < 0 ? MoveUp : MoveDown)));
        if (!mx && !my) continue;
        int32_t ni = i + (mx ? sx : 0), nj = j + (my ? sy : 0);
        if (ni < 0 || nj < 0 || ni >= w.cols || nj >= w.rows) continue;
        int32_t next = nj * w.cols + ni;
        if (f.from[next] != -2) continue;
        f.from[next] = n;
        queue.push_back(next);
      }
  }
  return f;
}

// The position of the target the fill met first, or -1.
int32_t firstReached(const Spot& target, const Fill& f)
{
  int32_t best = -1;
  for (int32_t n : target.nodes)
    if (f.from[n] != -2 && (best < 0 || f.order[n] < f.order[best])) best = n;
  return best;
}

std::string nodeCell(const Walk& w, int32_t n)
{
  return cellText(static_cast<int32_t>(nodeX(n % w.cols)), static_cast<int32_t>(nodeX(n / w.cols)));
}

// The way from the start to node n as the cells where it turns.
std::string wayTo(const Walk& w, const Fill& f, int32_t n)
{
  std::vector<int32_t> path;
  for (; n >= 0; n = f.from[n]) path.push_back(n);
  std::reverse(path.begin(), path.end());
  std::vector<std::pair<int32_t, int32_t>> corners;
  for (size_t k = 0; k < path.size(); k++) {
    if (k > 0 && k + 1 < path.size() && path[k] - path[k - 1] == path[k + 1] - path[k]) continue;
    std::pair<int32_t, int32_t> c(static_cast<int32_t>(nodeX(path[k] % w.cols)), static_cast<int32_t>(nodeX(path[k] / w.cols)));
    if (corners.empty() || corners.back() != c) corners.push_back(c);
  }
  std::string text;
  const size_t shown = 16;
  for (size_t k = 0; k < corners.size(); k++) {
    if (k == shown && corners.size() > shown + 1) {
      text += " -> ... -> " + cellText(corners.back().first, corners.back().second);
      break;
    }
    text += (k ? " -> " : "") + cellText(corners[k].first, corners[k].second);
  }
  return text;
}

// Where the walk came closest to an unreached target: the hint an author needs.
std::string nearestTo(const Walk& w, const Fill& f, const Spot& target)
{
  float best = -1;
  int32_t bestNode = -1;
  for (int32_t n = 0; n < static_cast<int32_t>(f.from.size()); n++) {
    if (f.from[n] == -2) continue;
    float x = nodeX(n % w.cols), y = nodeX(n / w.cols), dx, dy;
    if (target.rect) {
      dx = x < target.area.x ? target.area.x - x : x > target.area.x2 + 1 ? x - target.area.x2 - 1 : 0;
      dy = y < target.area.y ? target.area.y - y : y > target.area.y2 + 1 ? y - target.area.y2 - 1 : 0;
    } else {
      dx = x - target.x;
      dy = y - target.y;
    }
    float d = dx * dx + dy * dy;
    if (bestNode < 0 || d < best) best = d, bestNode = n;
  }
  if (bestNode < 0) return "the walk cannot start there";
  return "the nearest the hero gets is " + positionText(nodeX(bestNode % w.cols), nodeX(bestNode / w.cols)) +
         " in cell " + nodeCell(w, bestNode);
}

struct MapWalk {
  Walk walk;
  std::vector<Fill> fills;                  // one per arrival
};

MapWalk walkMap(const std::vector<Spot>& arrivals, const std::vector<Spot>& targets)
{
  MapWalk m{makeWalk(targets), {}};
  for (const Spot& a : arrivals) m.fills.push_back(fill(m.walk, a.x, a.y));
  return m;
}

void freezeAllWater()
{
  for (int32_t x = 0; x < mapWidth; x++)
    for (int32_t y = 0; y < mapHeight; y++) freezeTile(x, y);
}

bool clearLayerOne(const std::string& map, const Gate& g)
{
  auto it = namedPoints.find(g.argument);
  if (it == namedPoints.end()) {
    problem(map + ": the gate clears \"" + g.argument + "\", which the map lacks (gates.txt:" + std::to_string(g.line) + ")");
    return false;
  }
  const NamedPoint& r = it->second;
  int32_t x0 = std::max<int32_t>(0, static_cast<int32_t>(r.x)), x1 = std::min<int32_t>(mapWidth - 1, static_cast<int32_t>(r.x2));
  int32_t y0 = std::max<int32_t>(0, static_cast<int32_t>(r.y)), y1 = std::min<int32_t>(mapHeight - 1, static_cast<int32_t>(r.y2));
  for (int32_t x = x0; x <= x1; x++)
    for (int32_t y = y0; y <= y1; y++) mapCells[x][y].layers[1].tileset = -1;
  return true;
}

std::string gateText(const Gate& g)
{
  return "the gate (" + g.opening + (g.argument.empty() ? "" : " " + g.argument) + ", gates.txt:" + std::to_string(g.line) + ")";
}

// Without a gate: everything from everywhere.
void checkOpenMap(const std::string& map, const std::vector<Spot>& arrivals, const std::vector<Spot>& targets,
                  const MapWalk& m, const std::string& state)
{
  for (size_t a = 0; a < arrivals.size(); a++)
    for (const Spot& t : targets)
      if (firstReached(t, m.fills[a]) < 0)
        problem(map + ": " + state + "\"" + t.name + "\" cannot be reached from \"" + arrivals[a].name + "\"; " +
                nearestTo(m.walk, m.fills[a], t));
}

int sideOf(const Gate& g, const std::string& name)
{
  for (int s = 0; s < 3; s++)
    if (contains(g.sides[s], name)) return s;
  return -1;
}

void checkShutGate(const std::string& map, const Gate& g, const std::vector<Spot>& arrivals,
                   const std::vector<Spot>& targets, const MapWalk& m)
{
  for (size_t a = 0; a < arrivals.size(); a++) {
    int side = sideOf(g, arrivals[a].name);
    if (side < 0 || side == 2) continue;
    for (const Spot& t : targets) {
      int targetSide = sideOf(g, t.name);
      if (targetSide < 0 || targetSide == 2) continue;
      int32_t hit = firstReached(t, m.fills[a]);
      if (targetSide == side && hit < 0)
        problem(map + ": with " + gateText(g) + " shut, \"" + t.name + "\" cannot be reached from \"" +
                arrivals[a].name + "\" on its own side; " + nearestTo(m.walk, m.fills[a], t));
      if (targetSide != side && hit >= 0)
        problem(map + ": " + gateText(g) + " leaks: \"" + t.name + "\" can be reached from \"" + arrivals[a].name +
                "\" while it is shut, by way of " + wayTo(m.walk, m.fills[a], hit));
    }
  }
  for (const Spot& t : targets) {
    if (sideOf(g, t.name) != 2) continue;
    for (size_t a = 0; a < arrivals.size(); a++) {
      int32_t hit = firstReached(t, m.fills[a]);
      if (hit >= 0)
        problem(map + ": " + gateText(g) + " leaks: \"" + t.name + "\" can be reached from \"" + arrivals[a].name +
                "\" while it is shut, by way of " + wayTo(m.walk, m.fills[a], hit));
    }
  }
  for (const Spot& t : targets) {
    if (sideOf(g, t.name) >= 0) continue;
    bool any = false;
    for (size_t a = 0; a < arrivals.size() && !any; a++) any = firstReached(t, m.fills[a]) >= 0;
    if (!any) problem(map + ": with " + gateText(g) + " shut, \"" + t.name + "\" cannot be reached from any arrival");
  }
}

} // namespace

void readGates(const std::string& path, const std::vector<WorldExit>& exits, const std::vector<Requirement>& requirements)
{
  gates.clear();
  std::ifstream in(path);
  if (!in) {
    problem(path + ": cannot read the story gates");
    return;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); number++) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Gate g;
    g.line = number;
    words >> g.map >> g.opening;
    if (g.opening == "clear" || g.opening == "other") words >> g.argument;
    int side = 0, bars = 0;
    for (std::string word; words >> word;) {
      if (word == "|") side = ++bars < 3 ? bars : 2;
      else g.sides[side].push_back(word);
    }
    std::string where = path + ":" + std::to_string(number);
    bool mapKnown = false, argumentKnown = g.opening != "other";
    for (const char* m : mapNames) {
      mapKnown = mapKnown || g.map == m;
      argumentKnown = argumentKnown || g.argument == m;
    }
    bool openingKnown = g.opening == "freeze" || ((g.opening == "clear" || g.opening == "other") && !g.argument.empty());
    if (!mapKnown || !openingKnown || !argumentKnown || bars < 1 || bars > 2 ||
        g.sides[0].size() + g.sides[1].size() + g.sides[2].size() == 0) {
      problem(where + ": cannot read \"" + line + "\"");
      continue;
    }
    std::vector<std::string> known = arrivalNames(g.map, exits, requirements);
    for (const std::string& t : targetNames(g.map, exits, requirements)) addName(known, t);
    // A points list that says nothing of the map (a test's small one) cannot judge its names.
    bool listed = false;
    for (const Requirement& r : requirements) listed = listed || r.map == g.map;
    bool ok = true;
    for (const auto& list : g.sides)
      for (const std::string& name : list)
        if ((listed && !contains(known, name)) || sideOf(g, name) != int(&list - g.sides) ||
            std::count(list.begin(), list.end(), name) > 1) {
          problem(where + ": " + g.map + ": \"" + name + "\" is no arrival or target of the map, or is named twice");
          ok = false;
        }
    if (ok) gates.push_back(g);
  }
}

void checkReach(const std::string& map, const std::vector<WorldExit>& exits, const std::vector<Requirement>& requirements)
{
  std::vector<Spot> arrivals = resolveSpots(map, arrivalNames(map, exits, requirements), false, exits, requirements);
  std::vector<Spot> targets = resolveSpots(map, targetNames(map, exits, requirements), true, exits, requirements);
  if (arrivals.empty() || targets.empty()) return;
  {
    Walk shape;
    shape.cols = mapWidth * nodesPerTile + 2 * marginNodes;
    shape.rows = mapHeight * nodesPerTile + 2 * marginNodes;
    for (Spot& t : targets) findSpotNodes(t, shape);
  }
  std::vector<MapCell> loaded;
  for (int32_t x = 0; x < mapWidth; x++)
    for (int32_t y = 0; y < mapHeight; y++) loaded.push_back(mapCells[x][y]);
  auto restore = [&]() {
    size_t k = 0;
    for (int32_t x = 0; x < mapWidth; x++)
      for (int32_t y = 0; y < mapHeight; y++) mapCells[x][y] = loaded[k++];
  };

  bool gated = false;
  for (const Gate& g : gates) {
    if (g.map != map) continue;
    gated = true;
    // A gate met after the barrier is learned must hold against it too.
    if (g.opening != "freeze") freezeAllWater();
    checkShutGate(map, g, arrivals, targets, walkMap(arrivals, targets));
    if (g.opening != "other") {
      if (g.opening == "freeze") freezeAllWater();
      if (g.opening != "clear" || clearLayerOne(map, g))
        checkOpenMap(map, arrivals, targets, walkMap(arrivals, targets), "with " + gateText(g) + " opened, ");
    }
    restore();
  }
  if (!gated) checkOpenMap(map, arrivals, targets, walkMap(arrivals, targets), "");
}

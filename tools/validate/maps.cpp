// The maps: cells in range, a passability entry for every tile, the named points each map must
// hold, entry points and fixed positions on walkable cells outside every trigger area.
#include "validate.h"

#include "assets/pack.h"
#include "common/types.h"
#include "field/map.h"
#include "field/movement.h"

#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

static const float probeStep = 0.12f;   // the hero's walking speed, tiles per frame

static std::vector<Requirement> parseRequirements(const std::string& path)
{
  std::vector<Requirement> list;
  std::ifstream in(path);
  if (!in) {
    problem(path + ": cannot read the list of required points");
    return list;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); number++) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Requirement r{};
    r.line = number;
    words >> r.map >> r.name >> r.kind >> r.check;
    bool ok = !r.check.empty() && (r.kind == "point" || r.kind == "rect" || r.kind == "area" || r.kind == "fixed") &&
              (r.check == "arrival" || r.check == "touch" || r.check == "-");
    if (r.kind == "fixed") ok = ok && static_cast<bool>(words >> r.x >> r.y);
    bool known = false;
    for (const char* name : mapNames) known = known || r.map == name;
    if (!ok || !known) {
      problem(path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"");
      continue;
    }
    list.push_back(r);
  }
  return list;
}

// Read once: both the map and the world checks use the list, and its faults are told once.
std::vector<Requirement> readRequirements(const std::string& path)
{
  static std::string readPath;
  static std::vector<Requirement> list;
  if (readPath != path) {
    list = parseRequirements(path);
    readPath = path;
  }
  return list;
}

std::string cellText(int32_t x, int32_t y)
{
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d)", x, y);
  return text;
}

std::string positionText(float x, float y)
{
  std::ostringstream s;
  s << "(" << x << ", " << y << ")";
  return s.str();
}

bool cellBlocked(int32_t x, int32_t y)
{
  if (!cellInMap(x, y)) return true;
  for (const CellLayer& layer : mapCells[x][y].layers)
    if (layer.tileset != -1 && isTileBlocked(layer, false)) return true;
  return false;
}

// The hero can take a step from here in at least one direction, as the wall probe sees it.
static bool canStepAway(float x, float y)
{
  return probeMove(MoveUp, false, x, y, 0, -probeStep) || probeMove(MoveDown, false, x, y, 0, probeStep) ||
         probeMove(MoveLeft, false, x, y, -probeStep, 0) || probeMove(MoveRight, false, x, y, probeStep, 0);
}

// Walkable: no blocking tile under the hero's centre (on a cell border, on either side of it)
// and a free step away.
std::string whyNotWalkable(float x, float y)
{
  int32_t cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
  if (x < 0 || y < 0 || !cellInMap(cx, cy)) return "outside the map";
  for (int32_t dx = (x == float(cx) ? -1 : 0); dx <= 0; dx++)
    for (int32_t dy = (y == float(cy) ? -1 : 0); dy <= 0; dy++)
      if (cellBlocked(cx + dx, cy + dy)) return "on a blocking tile at cell " + cellText(cx + dx, cy + dy);
  if (!canStepAway(x, y)) return "walled in: no step away is free";
  return std::string();
}

// The trigger test of the field: the hero's centre on the rectangle's cells, borders included.
bool insideRect(const NamedPoint& r, float x, float y)
{
  return r.x <= x && x <= r.x2 + 1 && r.y <= y && y <= r.y2 + 1;
}

namespace {

void checkCells(const std::string& map)
{
  int reported = 0;
  auto report = [&](const std::string& what) {
    if (reported++ < 5) problem(map + ": " + what);
  };
  for (int32_t x = 0; x < mapWidth; x++)
    for (int32_t y = 0; y < mapHeight; y++)
      for (int li = 0; li < 3; li++) {
        const CellLayer& layer = mapCells[x][y].layers[li];
        std::string where = "cell " + cellText(x, y) + " layer " + std::to_string(li);
        if (layer.tileset == -1) continue;
        if (layer.tileset < 0 || layer.tileset > 4 || layer.tile < 0) {
          report(where + ": tileset " + std::to_string(layer.tileset) + " tile " + std::to_string(layer.tile));
          continue;
        }
        if (layer.tileset == 0) {
          // Frozen water shifts its quarters; they must stay inside tileset 0 too.
          int shift = layer.tile == 17 ? 8 : layer.tile == 18 ? 196 : 0;
          for (int16_t q : layer.quarter)
            if (q < 0 || q + shift >= 1024) report(where + ": quarter " + std::to_string(q) + " outside tileset 0");
        }
        int32_t tile = layer.tileset * 128 + layer.tile;
        uint8_t pass = mapPass[tile];
        bool anyEdge = false;
        for (int e = 0; e < 4; e++) anyEdge = anyEdge || mapPass[passEdgeOffset + tile * 4 + e] != 0;
        if (pass > PassOverhead || (pass == PassFree && !anyEdge))
          report(where + ": tile " + std::to_string(layer.tileset) + "/" + std::to_string(layer.tile) +
                 " has no passability entry in MapPass.dat");
      }
  if (reported > 5) problem(map + ": " + std::to_string(reported - 5) + " more cell problems");
}

void checkPointsInside(const std::string& map)
{
  for (const auto& [name, p] : namedPoints)
    if (p.x < 0 || p.y < 0 || p.x2 < p.x || p.y2 < p.y || p.x2 >= mapWidth || p.y2 >= mapHeight)
      problem(map + ": \"" + name + "\" " + positionText(p.x, p.y) + ".." + positionText(p.x2, p.y2) +
              " lies outside the map");
}

void checkRequirements(const std::string& map, const std::vector<Requirement>& all)
{
  std::vector<std::pair<std::string, NamedPoint>> rects;
  for (const Requirement& r : all) {
    if (r.map != map || r.kind != "rect") continue;
    auto it = namedPoints.find(r.name);
    if (it != namedPoints.end()) rects.emplace_back(r.name, it->second);
  }
  for (const Requirement& r : all) {
    if (r.map != map) continue;
    float x = r.x, y = r.y;
    std::string label = map + ": \"" + r.name + "\"";
    if (r.kind != "fixed") {
      auto it = namedPoints.find(r.name);
      if (it == namedPoints.end()) {
        problem(label + " is missing (a " + r.kind + " the game names)");
        continue;
      }
      x = it->second.x + 0.5f;
      y = it->second.y + 0.5f;
      label += " at cell " + cellText(int32_t(it->second.x), int32_t(it->second.y));
    } else {
      label = map + ": the fixed " + r.name + " position " + positionText(x, y);
    }
    if (r.check == "-") continue;
    std::string why = whyNotWalkable(x, y);
    if (!why.empty()) problem(label + " is not walkable: " + why);
    if (r.check != "arrival") continue;
    for (const auto& [name, rect] : rects)
      if (insideRect(rect, x, y)) problem(label + " lies inside the trigger area \"" + name + "\"");
  }
}

} // namespace

// Told once per map, whichever check finds it first.
void noteUnauthored(const std::string& map)
{
  static std::vector<std::string> told;
  for (const std::string& m : told)
    if (m == map) return;
  told.push_back(map);
  note(map + ": not authored yet (stand-in map)");
}

bool mapAuthored(const ValidateSettings& settings, const std::string& map)
{
  return std::filesystem::exists(settings.mapsDir + "/" + map + ".tmj");
}

// The data pack's index and the passability table, read once for every map check.
bool openDataPack()
{
  static int state = 0;        // 0 not tried, 1 open, -1 unusable
  if (state != 0) return state > 0;
  state = -1;
  if (!readPackIndex(dataPack, "Data.dat") || dataPack.count <= 0) {
    problem("Data.dat: missing or rejected; no map checked");
    return false;
  }
  if (!loadMapPass()) problem("Data.dat: \"MapPass.dat\" cannot be read");
  state = 1;
  return true;
}

bool loadMapForCheck(const std::string& map)
{
  if (!readMapFile((map + ".map").c_str()) || !readMapPoints((map + ".ev").c_str())) {
    problem(map + ": the game's readers reject its .map or .ev entry");
    return false;
  }
  return true;
}

void checkMaps(const ValidateSettings& settings)
{
  std::vector<Requirement> requirements = readRequirements(settings.pointsFile);
  if (!openDataPack()) return;
  for (int32_t id = 0; id < MapCount; id++) {
    std::string map = mapNames[id];
    if (!mapAuthored(settings, map)) {
      noteUnauthored(map);
      continue;
    }
    if (!loadMapForCheck(map)) continue;
    checkCells(map);
    checkPointsInside(map);
    checkRequirements(map, requirements);
  }
}

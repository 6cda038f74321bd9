// The world graph and the walk over each map: the built data set holds together, and small maps
// with one fault each fail with that fault named.
//
// The small maps are pictures (tests/fixtures/tools/reach/<case>/<Map>.txt): a "//" comment
// line, one line per row of cells, a blank line, then "point NAME X Y" and "rect NAME X Y X2 Y2"
// lines (cells, corners included). Cells: "." floor, "#" wall, "~" water of tileset 1, "="
// autotile water, "W" floor under a wall tile on the middle layer. A case's maps replace those
// of the sound case; only the maps of a case count as authored, and the game's own world.txt
// and gates.txt are used unless the case brings its own.
#include "tooltest.h"

#include "support/harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const soundMaps[] = {"Town", "FieldS", "FieldN"};

std::string reachFixture(const std::string& name) { return fixture("reach/" + name); }

struct Picture {
  std::vector<std::string> rows;
  std::vector<std::vector<std::string>> objects;   // the words of each object line
};

Picture readPicture(const fs::path& path)
{
  Picture p;
  std::ifstream in(path);
  std::string line;
  bool inRows = true;
  while (std::getline(in, line)) {
    if (line.rfind("//", 0) == 0) continue;
    if (line.empty()) {
      inRows = false;
      continue;
    }
    if (inRows) {
      p.rows.push_back(line);
      continue;
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    p.objects.push_back(w);
  }
  return p;
}

// Tileset 0 from gid 1 (40 tiles), tileset 1 from gid 41: floor is its tile 0, wall tile 1,
// water tile 41.
json pictureMap(const Picture& p)
{
  int width = static_cast<int>(p.rows.at(0).size()), height = static_cast<int>(p.rows.size());
  std::vector<int> ground, middle;
  for (const std::string& row : p.rows)
    for (char c : row) {
      ground.push_back(c == '#' ? 42 : c == '~' ? 82 : c == '=' ? 18 : 41);
      middle.push_back(c == 'W' ? 42 : 0);
    }
  json objects = json::array();
  int id = 1;
  for (const auto& w : p.objects) {
    int x = std::stoi(w.at(2)), y = std::stoi(w.at(3));
    json o = {{"id", id++}, {"name", w.at(1)}, {"rotation", 0}};
    if (w.at(0) == "point") {
      o["point"] = true, o["x"] = x * 32 + 16, o["y"] = y * 32 + 16;
    } else {
      int x2 = std::stoi(w.at(4)), y2 = std::stoi(w.at(5));
      o["x"] = x * 32, o["y"] = y * 32, o["width"] = (x2 - x + 1) * 32, o["height"] = (y2 - y + 1) * 32;
    }
    objects.push_back(o);
  }
  json layer = {{"type", "tilelayer"}, {"width", width}, {"height", height}};
  json g = layer, m = layer, u = layer;
  g["name"] = "ground", g["data"] = ground;
  m["name"] = "middle", m["data"] = middle;
  u["name"] = "upper", u["data"] = std::vector<int>(ground.size(), 0);
  json doc = {{"orientation", "orthogonal"}, {"infinite", false}, {"width", width}, {"height", height},
              {"tilewidth", 32}, {"tileheight", 32}};
  doc["tilesets"] = json::array({{{"firstgid", 1}, {"source", fixture("tiles/ts0.tsj")}},
                                 {{"firstgid", 41}, {"source", fixture("tiles/ts1.tsj")}}});
  doc["layers"] = json::array({g, m, u, {{"name", "points"}, {"type", "objectgroup"}, {"objects", objects}}});
  return doc;
}

// A data set whose authored maps are the case's pictures over the sound ones, the rest the
// build's stand-ins; then the world check on it.
ToolRun validateWorld(const std::string& caseName, const fs::path& dir, const std::string& extra = "")
{
  fs::create_directories(dir / "maps");
  fs::create_directories(dir / "stage");
  fs::create_directories(dir / "game");
  for (const auto& entry : fs::directory_iterator(fs::path(YK_STAGE) / "data"))
    fs::copy_file(entry.path(), dir / "stage" / entry.path().filename());
  std::map<std::string, fs::path> pictures;
  for (const char* map : soundMaps) pictures[map] = reachFixture("sound/" + std::string(map) + ".txt");
  if (!caseName.empty())
    for (const auto& entry : fs::directory_iterator(reachFixture(caseName)))
      pictures[entry.path().stem().string()] = entry.path();
  for (const auto& [map, picture] : pictures) {
    std::string tmj = (dir / "maps" / (map + ".tmj")).string();
    writeText(tmj, pictureMap(readPicture(picture)).dump());
    ToolRun conv = runTool(std::string(YK_MAPCONV) + " " + shellQuoted(tmj) + " " +
                           shellQuoted((dir / "stage" / (map + ".map")).string()) + " " +
                           shellQuoted((dir / "stage" / (map + ".ev")).string()));
    if (conv.status != 0) return conv;
  }
  std::string pass = std::string(YK_MAPPASS) + " " + shellQuoted((dir / "stage" / "MapPass.dat").string());
  for (int k = 0; k < 5; k++) pass += " " + shellQuoted(fixture("tiles/ts" + std::to_string(k) + ".tsj"));
  ToolRun passRun = runTool(pass);
  if (passRun.status != 0) return passRun;
  ToolRun pack = runTool(std::string(YK_PACK) + " " + shellQuoted((dir / "game" / "Data.dat").string()) + " " +
                         shellQuoted(std::string(YK_SOURCE_DIR) + "/data/packs/Data.txt") + " " +
                         shellQuoted((dir / "stage").string()));
  if (pack.status != 0) return pack;
  return runTool(std::string(YK_VALIDATE) + " " + shellQuoted((dir / "game").string()) + " --only world --maps " +
                 shellQuoted((dir / "maps").string()) + " --points " + shellQuoted(reachFixture("points.txt")) + extra);
}

std::string gatesOption(const std::string& name) { return " --gates " + shellQuoted(reachFixture(name)); }

} // namespace

TEST(WorldCheck, HoldsOnTheBuiltDataSet)
{
  ToolRun run = runTool(std::string(YK_VALIDATE) + " " + shellQuoted(YK_GAME_DIR) + " --only world");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("yk_validate: 0 problem(s)"), std::string::npos) << run.output;
}

struct Way {
  std::string from, trigger, way, to, arrival;
};

std::vector<Way> gameWays()
{
  std::vector<Way> ways;
  std::ifstream in(std::string(YK_SOURCE_DIR) + "/data/maps/world.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Way w;
    words >> w.from >> w.trigger >> w.way >> w.to >> w.arrival;
    ways.push_back(w);
  }
  return ways;
}

TEST(WorldCheck, GraphHoldsEveryWayOfTheGame)
{
  std::vector<Way> ways = gameWays();
  // 83 ways, four of them leading into either version of a map.
  EXPECT_EQ(ways.size(), 87u);
  // Every way out named gate_X (or warp_rect) arriving at start_Y has its way back: gate_Y of
  // the other map arriving at start_X. Only these four lead one way.
  const std::vector<std::string> oneWay = {"Ruin1 gate_out FieldE", "Ruin10 gate_s Ruin11", "FieldE warp_rect Ruin1",
                                           "Ruin10_b warp_rect FieldE"};
  for (const Way& w : ways) {
    if (w.way == "scene" || std::find(oneWay.begin(), oneWay.end(), w.from + " " + w.trigger + " " + w.to) != oneWay.end())
      continue;
    std::string back = w.arrival == "start_warp" ? "warp_rect" : "gate_" + w.arrival.substr(w.arrival.find('_') + 1);
    std::string home = w.trigger == "warp_rect" ? "start_warp" : "start_" + w.trigger.substr(w.trigger.find('_') + 1);
    bool found = false;
    for (const Way& v : ways) found = found || (v.from == w.to && v.trigger == back && v.to == w.from && v.arrival == home);
    EXPECT_TRUE(found) << w.from << " " << w.trigger << " -> " << w.to << " " << w.arrival << " has no way back";
  }
  // Both tables agree: each trigger is a named place of its map, each arrival an arrival point.
  std::ifstream in(std::string(YK_SOURCE_DIR) + "/data/maps/required_points.txt");
  std::vector<std::string> places, arrivals;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string map, name, kind, check;
    if (line.empty() || line[0] == '#' || !(words >> map >> name >> kind >> check)) continue;
    places.push_back(map + " " + name + " " + kind);
    if (check == "arrival") arrivals.push_back(map + " " + name);
  }
  for (const Way& w : ways) {
    std::string kind = w.way == "touch" ? "point" : "rect";
    EXPECT_NE(std::find(places.begin(), places.end(), w.from + " " + w.trigger + " " + kind), places.end())
        << w.from << " " << w.trigger << " is no " << kind << " of required_points.txt";
    EXPECT_NE(std::find(arrivals.begin(), arrivals.end(), w.to + " " + w.arrival), arrivals.end())
        << w.to << " " << w.arrival << " is no arrival of required_points.txt";
  }
}

TEST(WorldCheck, FindsAMapNoWayLeadsTo)
{
  TempGameDir dir(false);
  std::ifstream in(std::string(YK_SOURCE_DIR) + "/data/maps/world.txt");
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string from, trigger, way, to;
    words >> from >> trigger >> way >> to;
    if (to != "Ruin11") kept += line + "\n";
  }
  writeText(dir.path / "world.txt", kept);
  ToolRun run = validateWorld("", dir.path / "set", " --world " + shellQuoted((dir.path / "world.txt").string()));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("FAIL: Ruin11: no way of the world graph leads there from Town"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("FAIL: Ruin10:"), std::string::npos) << run.output;
}

TEST(WorldCheck, FindsTheFaultOfEachSmallMap)
{
  struct Case {
    const char* name;
    std::string extra;
    std::vector<const char*> messages;   // none: the maps must pass
  };
  const Case cases[] = {
    {"", "", {}},
    {"missing_point", "", {"FAIL: FieldS: arrival \"start_n\" (world.txt:", "Town gate_s -> FieldS start_n) is missing from FieldS"}},
    {"arrival_in_trigger", "", {"FAIL: FieldS: arrival \"start_n\" (world.txt:", "at cell (4, 0) lies inside the trigger area \"gate_n\""}},
    {"facing_wall", "", {"FieldE gate_w -> FieldS start_e) at cell (8, 3) faces L onto cell (7, 3), which is blocked"}},
    {"walled_exit", "", {"FAIL: Town: \"gate_n\" cannot be reached from \"start_s\"; the nearest the hero gets is",
                         "FAIL: Town: \"heal\" cannot be reached from \"start_n\""}},
    {"leaking_gate", "", {"FAIL: FieldN: the gate (freeze, gates.txt:", "leaks: \"gate_in\" can be reached from \"start_s\" while it is shut, by way of (14, 10) -> ",
                          "leaks: \"gate_s\" can be reached from \"respawn\" while it is shut"}},
    {"corner_river", "", {}},
    // A reward across the water: behind the gate from both sides, open once the water freezes.
    {"island_reward", gatesOption("island_gates.txt"), {}},
    {"island_reward", "", {"FAIL: FieldN: with the gate (freeze, gates.txt:", ") shut, \"heal\" cannot be reached from any arrival"}},
    {"", gatesOption("island_gates.txt"), {") leaks: \"heal\" can be reached from \"start_in\" while it is shut"}},
    {"shut_after_opening", "", {"FAIL: FieldN: with the gate (freeze, gates.txt:", ") opened, \"gate_in\" cannot be reached from \"start_s\""}},
    // A gate of the same form on Town: the burning wall holds while it stands and opens when it burns.
    {"clear_gate", gatesOption("clear_gates.txt"), {}},
    {"clear_gate_misplaced", gatesOption("clear_gates.txt"), {"FAIL: Town: with the gate (clear wall, gates.txt:2) opened, \"gate_n\" cannot be reached from \"start_s\""}},
    {"clear_gate", gatesOption("other_gates.txt"), {}},
    {"", gatesOption("other_gates.txt"), {"FAIL: Town: the gate (other FieldS, gates.txt:2) leaks: \"gate_n\" can be reached from \"start_s\""}},
  };
  for (const Case& c : cases) {
    std::string what = std::string(c.name[0] ? c.name : "sound") + c.extra;
    TempGameDir dir(false);
    ToolRun run = validateWorld(c.name, dir.path, c.extra);
    if (c.messages.empty()) {
      EXPECT_EQ(run.status, 0) << what << ": " << run.output;
      EXPECT_NE(run.output.find("yk_validate: 0 problem(s)"), std::string::npos) << what << ": " << run.output;
    } else {
      EXPECT_EQ(run.status, 1) << what << ": " << run.output;
      for (const char* m : c.messages) EXPECT_NE(run.output.find(m), std::string::npos) << what << ": " << m << "\n" << run.output;
    }
    // Maps without a .tmj are stand-ins: noted, never failed.
    EXPECT_NE(run.output.find("note: FieldE: not authored yet"), std::string::npos) << what << ": " << run.output;
  }
}

TEST(WorldCheck, RefusesLinesItCannotRead)
{
  struct Case {
    const char* option;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
    {"--world", "Town gate_s exit FieldS start_n\n", "world.txt:1: cannot read \"Town gate_s exit FieldS start_n\""},
    {"--world", "Town gate_s leap FieldS start_n D -\n", "world.txt:1: cannot read"},
    {"--world", "Town gate_s exit Nowhere start_n D -\n", "world.txt:1: cannot read"},
    {"--world", "Town gate_s exit FieldS start_n X -\n", "world.txt:1: cannot read"},
    {"--gates", "FieldN thaw start_s | gate_in\n", "gates.txt:1: cannot read"},
    {"--gates", "FieldN freeze start_s gate_in\n", "gates.txt:1: cannot read"},
    {"--gates", "FieldN clear\n", "gates.txt:1: cannot read"},
    {"--gates", "FieldN other Nowhere start_s | gate_in\n", "gates.txt:1: cannot read"},
    {"--gates", "FieldN freeze start_s gate_s | start_in gate_inn\n", "gates.txt:1: FieldN: \"gate_inn\" is no arrival or target"},
    {"--gates", "FieldN freeze start_s gate_s | start_s gate_in\n", "gates.txt:1: FieldN: \"start_s\" is no arrival or target of the map, or is named twice"},
  };
  for (const Case& c : cases) {
    TempGameDir dir(false);
    fs::path file = dir.path / (std::string(c.option) == "--world" ? "world.txt" : "gates.txt");
    writeText(file, c.text);
    // No map counts as authored: only the tables are read.
    ToolRun run = runTool(std::string(YK_VALIDATE) + " " + shellQuoted(YK_GAME_DIR) + " --only world --maps " +
                          shellQuoted(dir.path.string()) + " " + c.option + " " + shellQuoted(file.string()));
    EXPECT_EQ(run.status, 1) << c.text << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.text << run.output;
  }
}

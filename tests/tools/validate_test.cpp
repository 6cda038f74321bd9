// The data-set validator: the real data set passes, and small maps with one fault each fail
// with that fault named.
#include "tooltest.h"

#include "support/harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const int townWidth = 20, townHeight = 15;

struct Place {
  const char* name;
  int x, y, w, h;            // cells; w = 0 for a point object
};

struct TownCase {
  const char* what;
  std::vector<Place> places;
  std::vector<std::pair<int, int>> walls;   // cells of blocking tiles
  const char* message;                      // empty: the map must pass
};

json townMap(const TownCase& c)
{
  std::vector<int> ground(townWidth * townHeight, 41);   // tileset 1 tile 0: open floor
  for (auto [x, y] : c.walls) ground[y * townWidth + x] = 42;   // tileset 1 tile 1: blocked
  json layer = {{"type", "tilelayer"}, {"width", townWidth}, {"height", townHeight}};
  json objects = json::array();
  int id = 1;
  for (const Place& p : c.places) {
    json o = {{"id", id++}, {"name", p.name}, {"x", p.x * 32}, {"y", p.y * 32}, {"rotation", 0}};
    if (p.w == 0) o["point"] = true, o["x"] = p.x * 32 + 16, o["y"] = p.y * 32 + 16;
    else o["width"] = p.w * 32, o["height"] = p.h * 32;
    objects.push_back(o);
  }
  json doc = {{"orientation", "orthogonal"}, {"infinite", false}, {"width", townWidth}, {"height", townHeight},
              {"tilewidth", 32}, {"tileheight", 32}};
  doc["tilesets"] = json::array({{{"firstgid", 1}, {"source", fixture("tiles/ts0.tsj")}},
                                 {{"firstgid", 41}, {"source", fixture("tiles/ts1.tsj")}}});
  json g = layer, m = layer, u = layer;
  g["name"] = "ground", g["data"] = ground;
  m["name"] = "middle", m["data"] = std::vector<int>(townWidth * townHeight, 0);
  u["name"] = "upper", u["data"] = std::vector<int>(townWidth * townHeight, 0);
  doc["layers"] = json::array({g, m, u, {{"name", "points"}, {"type", "objectgroup"}, {"objects", objects}}});
  return doc;
}

// A data set whose Town is the case's map and whose other maps are the build's; the case's
// maps folder holds only Town.tmj, so only Town counts as authored.
ToolRun validateTown(const TownCase& c, const fs::path& dir)
{
  fs::create_directories(dir / "maps");
  fs::create_directories(dir / "stage");
  fs::create_directories(dir / "game");
  for (const auto& entry : fs::directory_iterator(fs::path(YK_STAGE) / "data"))
    fs::copy_file(entry.path(), dir / "stage" / entry.path().filename());
  std::string tmj = (dir / "maps" / "Town.tmj").string();
  writeText(tmj, townMap(c).dump());
  ToolRun conv = runTool(std::string(YK_MAPCONV) + " " + shellQuoted(tmj) + " " + shellQuoted((dir / "stage" / "Town.map").string()) +
                         " " + shellQuoted((dir / "stage" / "Town.ev").string()));
  if (conv.status != 0) return conv;
  std::string pass = std::string(YK_MAPPASS) + " " + shellQuoted((dir / "stage" / "MapPass.dat").string());
  for (int k = 0; k < 5; k++) pass += " " + shellQuoted(fixture("tiles/ts" + std::to_string(k) + ".tsj"));
  ToolRun passRun = runTool(pass);
  if (passRun.status != 0) return passRun;
  ToolRun pack = runTool(std::string(YK_PACK) + " " + shellQuoted((dir / "game" / "Data.dat").string()) + " " +
                         shellQuoted(std::string(YK_SOURCE_DIR) + "/data/packs/Data.txt") + " " + shellQuoted((dir / "stage").string()));
  if (pack.status != 0) return pack;
  return runTool(std::string(YK_VALIDATE) + " " + shellQuoted((dir / "game").string()) + " --only maps --maps " +
                 shellQuoted((dir / "maps").string()) + " --points " + shellQuoted(fixture("town_points.txt")));
}

const std::vector<Place> goodPlaces = {
  {"start_n", 5, 5, 0, 0}, {"gate_n", 4, 0, 3, 1}, {"heal", 8, 8, 0, 0}, {"op_2", 2, 2, 0, 0},
};

std::vector<Place> without(const char* name)
{
  std::vector<Place> list;
  for (const Place& p : goodPlaces)
    if (std::string(p.name) != name) list.push_back(p);
  return list;
}

std::vector<Place> moved(const char* name, int x, int y)
{
  std::vector<Place> list = goodPlaces;
  for (Place& p : list)
    if (std::string(p.name) == name) p.x = x, p.y = y;
  return list;
}

} // namespace

TEST(Validator, PassesTheBuiltDataSet)
{
  ToolRun run = runTool(std::string(YK_VALIDATE) + " " + shellQuoted(YK_GAME_DIR));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("yk_validate: 0 problem(s)"), std::string::npos) << run.output;
}

// Without a display the world check, which draws, fails in one clear line instead of ending the
// process; the checks that draw nothing need none. No check plays a sound, so none opens an
// audio device (on a machine without one, that filled the output with the library's errors).
TEST(Validator, NeedsNoDisplayButForTheWorldAndNoAudioDevice)
{
  const std::string bare = "env -u DISPLAY -u ALSOFT_DRIVERS " + std::string(YK_VALIDATE) + " " + shellQuoted(YK_GAME_DIR);
  ToolRun all = runTool(bare);
  EXPECT_EQ(all.status, 1) << all.output;
  size_t fails = 0;
  for (size_t at = all.output.find("FAIL:"); at != std::string::npos; at = all.output.find("FAIL:", at + 1)) fails++;
  EXPECT_EQ(fails, 1u) << all.output;
  EXPECT_NE(all.output.find("FAIL: the world check needs an X display, and DISPLAY is not set"), std::string::npos) << all.output;
  for (const char* checks : {"packs", "maps", "glyphs"}) {
    ToolRun run = runTool(bare + " --only " + checks);
    EXPECT_EQ(run.status, 0) << checks << "\n" << run.output;
    for (const char* word : {"ALSA", "AL lib", "OpenAL", "audio device", "X11"})
      EXPECT_EQ(run.output.find(word), std::string::npos) << checks << ": " << word << "\n" << run.output.substr(0, 2000);
  }
}

TEST(Validator, FindsTheFaultOfEachSmallMap)
{
  const TownCase cases[] = {
    {"a sound map", goodPlaces, {}, ""},
    {"a missing point", without("heal"), {}, "Town: \"heal\" is missing"},
    {"a missing rectangle", without("gate_n"), {}, "Town: \"gate_n\" is missing"},
    {"an arrival inside a trigger area", moved("start_n", 5, 0), {},
     "\"start_n\" at cell (5, 0) lies inside the trigger area \"gate_n\""},
    {"an arrival on a wall", goodPlaces, {{5, 5}}, "\"start_n\" at cell (5, 5) is not walkable: on a blocking tile"},
    {"an arrival walled in", goodPlaces, {{4, 5}, {6, 5}, {5, 4}, {5, 6}},
     "\"start_n\" at cell (5, 5) is not walkable: walled in"},
    {"a touch point on a wall", goodPlaces, {{8, 8}}, "\"heal\" at cell (8, 8) is not walkable"},
    {"a fixed position on a wall", goodPlaces, {{10, 10}}, "the fixed fixed_spot position (10.5, 10.5) is not walkable"},
    {"a presence-only point may stand anywhere", goodPlaces, {{2, 2}}, ""},
  };
  for (const TownCase& c : cases) {
    TempGameDir dir(false);
    ToolRun run = validateTown(c, dir.path);
    if (c.message[0] == 0) {
      EXPECT_EQ(run.status, 0) << c.what << ": " << run.output;
    } else {
      EXPECT_EQ(run.status, 1) << c.what << ": " << run.output;
      EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
    }
    // Maps without a .tmj are stand-ins: noted, never failed.
    EXPECT_NE(run.output.find("note: FieldS: not authored yet"), std::string::npos) << c.what << ": " << run.output;
  }
}

TEST(Validator, FindsTextsTheFontCannotDrawOrDrawsBlank)
{
  struct { const char* source; int status; const char* message; } cases[] = {
    {"const char* t = \"読み込み中...\";  // ก in a comment is no text\n", 0, "0 problem(s)"},
    {"const char* t = \"にこにこก\";\n", 1, "ก (first in a.cpp:1)"},
    {"/* \"ก\" */\nconst char* u = R\"(雪\n灯りก)\";\n", 1, "ก (first in a.cpp:2)"},
    // A blank other than the ASCII space is refused even where the font has a glyph for it.
    {"const char* t = \"OK だ 火\";\n", 0, "0 problem(s)"},
    {"const char* t = \"だ\u3000火\";\n", 1, "U+3000 (first in a.cpp:1)"},
    {"\nconst char* t = \"ハード\u00a0\";\n", 1, "U+00A0 (first in a.cpp:2)"},
    {"const char* t = \"\u2003雪\";\n", 1, "U+2003 (first in a.cpp:1)"},
    // The game's own fixed texts written with a full-width blank pass, as whole texts only: the
    // same blank in a message line is refused, and reported where the message is.
    {"const char* t = \"ハード\u3000\";\n", 0, "0 problem(s)"},
    {"const char* t = \"ハード\u3000です\";\n", 1, "U+3000 (first in a.cpp:1)"},
    {"const char* t = \"ハード\u3000\";\nconst char* m = \">dovov >さあ\u3000行こう\";\n", 1,
     "U+3000 (first in a.cpp:2)"},
  };
  for (const auto& c : cases) {
    TempGameDir dir(false);
    fs::create_directory(dir.path / "src");
    writeText(dir.path / "src" / "a.cpp", c.source);
    ToolRun run = runTool(std::string(YK_VALIDATE) + " " + shellQuoted(YK_GAME_DIR) + " --only glyphs --source " +
                          shellQuoted((dir.path / "src").string()));
    EXPECT_EQ(run.status, c.status) << c.source << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.source << run.output;
  }
}

// The dressing of the forest and ruin maps (tools/mapdress): the committed maps are what it
// writes, the canopy pieces meet along matching edges, and every ruin wall shows its rim.
#include "tooltest.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path mapsDir = fs::path(YK_SOURCE_DIR) / "data" / "maps";

struct Grid {
  std::string name;
  int w = 0, h = 0;
  std::vector<int> ground, middle, upper;   // Tiled gids, 0 empty
};

Grid loadGrid(const fs::path& path)
{
  std::ifstream in(path);
  json doc = json::parse(in);
  Grid g;
  g.name = path.stem().string();
  g.w = doc["width"];
  g.h = doc["height"];
  for (const json& layer : doc["layers"]) {
    if (layer["name"] == "ground") g.ground = layer["data"].get<std::vector<int>>();
    if (layer["name"] == "middle") g.middle = layer["data"].get<std::vector<int>>();
    if (layer["name"] == "upper") g.upper = layer["data"].get<std::vector<int>>();
  }
  return g;
}

std::vector<fs::path> mapsStartingWith(const std::string& prefix)
{
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(mapsDir))
    if (e.path().extension() == ".tmj" && e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Tile of tileset ts at a gid, or -1.
int tileOf(int gid, int ts) { return gid > 0 && (gid - 1) / 128 == ts ? (gid - 1) % 128 : -1; }

// Canopy pieces: the edge bits they carry (north, east, south, west), or nothing.
struct Piece {
  bool canopy = false, foot = false;
  int n = 0, e = 0, s = 0, w = 0;
};

Piece canopyPiece(int tile)
{
  Piece p;
  int k = -1;
  if (tile == 12) k = 0;
  if (tile >= 33 && tile <= 47) k = tile - 32;
  if (k >= 0) return {true, false, k & 1, (k >> 1) & 1, (k >> 2) & 1, (k >> 3) & 1};
  if (tile == 13) k = 0;
  if (tile >= 49 && tile <= 55) k = tile - 48;
  if (k >= 0) return {true, true, k & 1, (k >> 1) & 1, 0, (k >> 2) & 1};
  return p;
}

bool ruinWall(int tile) { return tile == 8 || (tile >= 9 && tile <= 12) || (tile >= 44 && tile <= 80); }
bool ruinFace(int tile) { return (tile >= 9 && tile <= 12) || (tile >= 77 && tile <= 80); }

} // namespace

TEST(MapDressing, CommittedMapsAreWhatTheDressingWrites)
{
  if (runTool("python3 --version").status != 0) GTEST_SKIP() << "python3 is needed to run the dressing";
  // A folder of this run's own: a second run at the same time dresses its own copies.
  TempGameDir work(false);
  const fs::path dir = work.path;
  std::vector<fs::path> maps = mapsStartingWith("Forest"), ruins = mapsStartingWith("Ruin");
  maps.insert(maps.end(), ruins.begin(), ruins.end());
  ASSERT_EQ(maps.size(), 21u);
  for (const fs::path& m : maps) fs::copy_file(m, dir / m.filename());
  ToolRun run = runTool("python3 " + shellQuoted((fs::path(YK_SOURCE_DIR) / "tools" / "mapdress" / "dress.py").string()) + " " +
                        shellQuoted(dir.string()));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "") << "run tools/mapdress/dress.py and commit the maps it changes";
  for (const fs::path& m : maps) EXPECT_EQ(readBytes(dir / m.filename()), readBytes(m)) << m.filename() << " is not dressed";
}

TEST(MapDressing, CanopyPiecesMeetAlongMatchingEdgesWithoutOneRepeatedPiece)
{
  for (const fs::path& path : mapsStartingWith("Forest")) {
    Grid g = loadGrid(path);
    auto at = [&](int x, int y) { return canopyPiece(tileOf(g.middle[y * g.w + x], 4)); };
    std::set<int> wholePieces;
    int cells = 0;
    for (int y = 0; y < g.h; y++)
      for (int x = 0; x < g.w; x++) {
        Piece p = at(x, y);
        if (!p.canopy) continue;
        cells++;
        if (!p.foot) wholePieces.insert(p.n + 2 * p.e + 4 * p.s + 8 * p.w);
        if (x + 1 < g.w && at(x + 1, y).canopy) {
          EXPECT_EQ(p.e, at(x + 1, y).w) << g.name << " seam east of " << x << "," << y;
        }
        if (y + 1 < g.h) {
          Piece below = at(x, y + 1);
          EXPECT_EQ(p.foot, !below.canopy) << g.name << " " << x << "," << y << ": the foot is where the canopy ends";
          if (below.canopy) {
            EXPECT_EQ(p.s, below.n) << g.name << " seam south of " << x << "," << y;
          }
        }
      }
    EXPECT_GT(cells, 100) << g.name;
    EXPECT_GE(wholePieces.size(), 14u) << g.name << " repeats too few canopy pieces";
  }
}

TEST(MapDressing, EveryRuinWallThatMeetsTheFloorShowsAFaceOrARim)
{
  for (const fs::path& path : mapsStartingWith("Ruin")) {
    Grid g = loadGrid(path);
    auto wall = [&](int x, int y) {
      return x < 0 || y < 0 || x >= g.w || y >= g.h || ruinWall(tileOf(g.ground[y * g.w + x], 1));
    };
    int rims = 0;
    for (int y = 0; y < g.h; y++)
      for (int x = 0; x < g.w; x++) {
        if (!wall(x, y)) continue;
        int tile = tileOf(g.ground[y * g.w + x], 1);
        if (!wall(x, y + 1)) {
          EXPECT_TRUE(ruinFace(tile)) << g.name << " " << x << "," << y << ": floor to the south needs the face";
        } else if (!wall(x, y - 1) || !wall(x + 1, y) || !wall(x - 1, y)) {
          EXPECT_NE(tile, 8) << g.name << " " << x << "," << y << ": a wall beside the floor needs its rim";
          EXPECT_FALSE(ruinFace(tile)) << g.name << " " << x << "," << y;
          rims++;
        }
      }
    EXPECT_GT(rims, 20) << g.name << " has walls on its north edges only";
  }
}

TEST(CaveDressing, CommittedCavesAreWhatTheirPlansWrite)
{
  if (runTool("python3 --version").status != 0) GTEST_SKIP() << "python3 is needed to run the cave plans";
  fs::path dir = fs::temp_directory_path() / "yk_caves_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(mapsDir / "caves.py", dir / "caves.py");
  ToolRun run = runTool("python3 " + shellQuoted((dir / "caves.py").string()));
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<fs::path> caves = mapsStartingWith("Cave");
  ASSERT_EQ(caves.size(), 9u);
  for (const fs::path& m : caves) EXPECT_EQ(readBytes(dir / m.filename()), readBytes(m)) << m.filename() << ": run data/maps/caves.py";
  fs::remove_all(dir);
}

// In a cave the upper layer holds only the tops of tall things (columns, crystals) and the ore
// cart over its rails. A top must stand on its own base with nothing else in its cell and no
// standing thing on its head, or the render shows a cone on a column, a column on a column, or
// a cart beside its rails.
TEST(CaveDressing, NoThingStandsOnAnother)
{
  const int rails[] = {17, 18}, cart = 19;
  const std::set<int> standing = {7, 8, 9, 13, 14, 15, 16, 19, 20, 21, 22, 32, 40, 60, 61, 68, 69};
  int tops = 0, carts = 0;
  for (const fs::path& path : mapsStartingWith("Cave")) {
    Grid g = loadGrid(path);
    auto mid = [&](int x, int y) { return x < 0 || y < 0 || x >= g.w || y >= g.h ? -1 : tileOf(g.middle[y * g.w + x], 3); };
    auto up = [&](int x, int y) { return x < 0 || y < 0 || x >= g.w || y >= g.h ? -1 : tileOf(g.upper[y * g.w + x], 3); };
    for (int y = 0; y < g.h; y++)
      for (int x = 0; x < g.w; x++) {
        int t = up(x, y);
        if (t < 0) {
          EXPECT_EQ(g.upper[y * g.w + x], 0) << g.name << " " << x << "," << y << ": only cave things go above";
          continue;
        }
        if (t == cart) {
          carts++;
          EXPECT_TRUE(mid(x, y) == rails[0] || mid(x, y) == rails[1]) << g.name << " " << x << "," << y << ": a cart off its rails";
          continue;
        }
        tops++;
        EXPECT_EQ(mid(x, y), -1) << g.name << " " << x << "," << y << ": a top over another thing";
        EXPECT_NE(mid(x, y + 1), -1) << g.name << " " << x << "," << y << ": a top without its base";
        EXPECT_EQ(standing.count(mid(x, y - 1)), 0u) << g.name << " " << x << "," << y - 1 << ": something on a tall thing's head";
        EXPECT_EQ(up(x, y - 1), -1) << g.name << " " << x << "," << y - 1 << ": a tall thing on a tall thing";
      }
  }
  EXPECT_GT(tops, 30);
  EXPECT_EQ(carts, 1);
}

// The tops of the things that stand in the wood and the halls (standing stones, pillars, statues,
// shelves) hang over the cell north of their foot: only the floor, a carpet or moss, or the
// edge of the wood may lie there, never another thing that would show through the top.
TEST(MapDressing, NoTopHangsOverAnotherThing)
{
  const std::set<std::pair<int, int>> tops = {{4, 100}, {1, 16}, {1, 18}, {1, 88}, {1, 89}};
  const std::set<std::pair<int, int>> floors = {{0, 12}, {0, 13}};
  int checked = 0;
  std::vector<fs::path> maps = mapsStartingWith("Forest"), ruins = mapsStartingWith("Ruin");
  maps.insert(maps.end(), ruins.begin(), ruins.end());
  for (const fs::path& path : maps) {
    Grid g = loadGrid(path);
    for (int i = 0; i < g.w * g.h; i++) {
      int up = g.upper[i], mid = g.middle[i];
      if (up == 0 || !tops.count({(up - 1) / 128, (up - 1) % 128})) continue;
      checked++;
      if (mid == 0) continue;
      std::pair<int, int> under = {(mid - 1) / 128, (mid - 1) % 128};
      bool wood = canopyPiece(tileOf(mid, 4)).canopy;
      EXPECT_TRUE(wood || floors.count(under)) << g.name << " " << i % g.w << "," << i / g.w << ": tile " << under.second
                                                 << " of tileset " << under.first << " under a top";
    }
  }
  EXPECT_GT(checked, 50);
}

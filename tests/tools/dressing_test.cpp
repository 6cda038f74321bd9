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
  // Both layers are stored row by row, so cell (x, y) is at y * w + x; the tests index them
  // without a size check and need w * h entries in each.
  std::vector<int> ground, middle;   // Tiled gids, 0 empty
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
  }
  return g;
}

// The order of a directory listing is unspecified; sorting keeps the maps, and so the failure
// messages, in the same order on every run.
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

// The piece number k is a set of edge bits. Tile 38 gives k = 6, binary 0110: east and south set,
// north and west clear. Tiles 12 and 13 stand in for k = 0 of the two ranges, which start at 33
// and 49.
Piece canopyPiece(int tile)
{
  Piece p;
  int k = -1;
  if (tile == 12) k = 0;
  if (tile >= 33 && tile <= 47) k = tile - 32;
  if (k >= 0) return {true, false, k & 1, (k >> 1) & 1, (k >> 2) & 1, (k >> 3) & 1};
  if (tile == 13) k = 0;
  if (tile >= 49 && tile <= 55) k = tile - 48;
  // A foot has no south bit, so west moves down to bit 2: tile 53 gives k = 5, north and west.
  if (k >= 0) return {true, true, k & 1, (k >> 1) & 1, 0, (k >> 2) & 1};
  return p;
}

bool ruinWall(int tile) { return tile == 8 || (tile >= 9 && tile <= 12) || (tile >= 44 && tile <= 80); }
// Every face is also a ruinWall tile; the rim test relies on that to tell faces from the other
// walls.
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
  // Adding or removing a Forest or Ruin map means changing this count.
  ASSERT_EQ(maps.size(), 21u);
  // The script is pointed at copies, so the committed maps stay untouched and can be compared byte
  // for byte afterwards.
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
    // Canopy is looked up in tileset 4 of the middle layer: gid 551 is (551 - 1) / 128 = 4, tile
    // 38. There is no bounds check, so callers test x + 1 and y + 1 first.
    auto at = [&](int x, int y) { return canopyPiece(tileOf(g.middle[y * g.w + x], 4)); };
    std::set<int> wholePieces;
    int cells = 0;
    for (int y = 0; y < g.h; y++)
      for (int x = 0; x < g.w; x++) {
        Piece p = at(x, y);
        if (!p.canopy) continue;
        cells++;
        // This rebuilds k, 0 to 15, so 14 distinct values leave room for two missing shapes. Feet
        // are left out because their clear south bit would count them as whole pieces.
        if (!p.foot) wholePieces.insert(p.n + 2 * p.e + 4 * p.s + 8 * p.w);
        // Looking only east and south visits each seam once.
        if (x + 1 < g.w && at(x + 1, y).canopy) {
          EXPECT_EQ(p.e, at(x + 1, y).w) << g.name << " seam east of " << x << "," << y;
        }
        // The last row has nothing below it, so either kind of piece may stand there.
        if (y + 1 < g.h) {
          Piece below = at(x, y + 1);
          // The equality works both ways: a foot above more canopy fails, and so does a whole
          // piece above open ground.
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
    // Cells outside the map count as wall, so the border asks for no face or rim; the range checks
    // come first and keep the index valid.
    auto wall = [&](int x, int y) {
      return x < 0 || y < 0 || x >= g.w || y >= g.h || ruinWall(tileOf(g.ground[y * g.w + x], 1));
    };
    int rims = 0;
    for (int y = 0; y < g.h; y++)
      for (int x = 0; x < g.w; x++) {
        if (!wall(x, y)) continue;
        int tile = tileOf(g.ground[y * g.w + x], 1);
        // South is decided first: a wall with floor both south and east needs a face, not a rim.
        // Floor that touches only diagonally asks for nothing.
        if (!wall(x, y + 1)) {
          EXPECT_TRUE(ruinFace(tile)) << g.name << " " << x << "," << y << ": floor to the south needs the face";
        } else if (!wall(x, y - 1) || !wall(x + 1, y) || !wall(x - 1, y)) {
          // With 8 and the faces ruled out, a wall tile here can only be one of 44 to 76.
          EXPECT_NE(tile, 8) << g.name << " " << x << "," << y << ": a wall beside the floor needs its rim";
          EXPECT_FALSE(ruinFace(tile)) << g.name << " " << x << "," << y;
          rims++;
        }
      }
    EXPECT_GT(rims, 20) << g.name << " has walls on its north edges only";
  }
}

// The map converter and the passability generator, run as the build runs them.
#include "tooltest.h"

#include "assets/pack.h"
#include "field/map.h"
#include "support/harness.h"

#include <cstring>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One layer of a cell as the map file stores it: two single bytes and four 16-bit quarters, 10
// bytes in all.
struct Layer { int8_t tileset, tile; int16_t q[4]; };
// Tileset -1 marks a layer with nothing in it; the other fields are then zero.
const Layer empty = {-1, 0, {0, 0, 0, 0}};
const Layer grass = {1, 5, {0, 0, 0, 0}};

// The fixture map, cell by cell, as the game must see it ([y][x]).
// Terrain 17's block starts at quarter 388; (0, 0) and (1, 0) are a strip of it along the top edge.
const Layer expectedGround[3][4] = {
  {{0, 17, {485, 486, 549, 550}}, {0, 17, {485, 487, 549, 551}}, grass, grass},
  {grass, grass, grass, grass},
  {grass, grass, grass, grass},
};

// Layers 0, 1 and 2 are ground, middle and upper. Apart from the ground the fixture has just two
// filled cells, and the upper one uses tile 127, the highest id allowed.
Layer expectedLayer(int layer, int x, int y)
{
  // Quarter 485 is 388 + 3 * 32 + 1, the inner piece, although (0, 0) lies in the map's corner:
  // beyond the edge the terrain counts as going on. 549 is 388 + 5 * 32 + 1, the lower rim towards
  // the grass.
  if (layer == 0) return expectedGround[y][x];
  if (layer == 1 && x == 2 && y == 1) return {2, 3, {0, 0, 0, 0}};
  if (layer == 2 && x == 1 && y == 2) return {1, 127, {0, 0, 0, 0}};
  return empty;
}

// Appends the lowest bytes of v, low byte first, whatever the byte order of the machine: 485 in
// two bytes is E5 01. bytes may be at most 4, the width of v.
void putLe(std::vector<unsigned char>& out, uint32_t v, int bytes)
{
  for (int i = 0; i < bytes; i++) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Appends one record of 36 bytes: four floats, then a name field of fixed length.
void putRecord(std::vector<unsigned char>& out, float x, float y, float x2, float y2, const std::string& name)
{
  for (float f : {x, y, x2, y2}) {
    // memcpy takes over the float's bit pattern; a cast would turn the number into an integer
    // instead.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    putLe(out, bits, 4);
  }
  // The zeros that fill up a short name are combined with the key as well, so the padding in the
  // file is the key byte and not 0.
  for (int i = 0; i < 20; i++) out.push_back(static_cast<unsigned char>((i < int(name.size()) ? name[i] : 0) ^ pointNameKey));
}

// The result of one run and where its two files were asked for. After a refused map the paths are
// set but the files need not exist.
struct Converted {
  ToolRun run;
  fs::path map, ev;
};

Converted convert(const std::string& tmj, const fs::path& dir)
{
  Converted c;
  c.map = dir / "out.map";
  c.ev = dir / "out.ev";
  c.run = runTool(std::string(YK_MAPCONV) + " " + shellQuoted(tmj) + " " + shellQuoted(c.map.string()) + " " + shellQuoted(c.ev.string()));
  return c;
}

// Gives back a document of its own, so a test can change it without touching the fixture on disk.
json loadFixture(const std::string& name)
{
  std::ifstream in(fixture(name));
  json doc = json::parse(in);
  // Written elsewhere, the variant must still find the fixture's tilesets.
  for (json& ts : doc["tilesets"]) ts["source"] = fixture(ts["source"].get<std::string>());
  return doc;
}

// Returns a reference into doc, so edits through it change the document. It throws when the name
// is not there, so that a case cannot go on with its edit left undone.
json& layerNamed(json& doc, const std::string& name)
{
  for (json& layer : doc["layers"])
    if (layer["name"] == name) return layer;
  throw std::runtime_error("no layer " + name);
}

} // namespace

TEST(MapConverter, WritesCellsColumnByColumnWithAutotileQuarters)
{
  TempGameDir dir(false);
  Converted c = convert(fixture("tiny.tmj"), dir.path);
  ASSERT_EQ(c.run.status, 0) << c.run.output;

  std::vector<unsigned char> expected;
  putLe(expected, 4, 4);
  putLe(expected, 3, 4);
  // The header is 58 bytes: width and height in four bytes each, the remainder zero.
  expected.resize(58, 0);
  // x is the outer loop because the file goes down each column before moving to the next; within a
  // cell the three layers follow each other.
  for (int x = 0; x < 4; x++)
    for (int y = 0; y < 3; y++)
      for (int layer = 0; layer < 3; layer++) {
        Layer l = expectedLayer(layer, x, y);
        // The cast turns an empty layer's -1 into the byte 255.
        expected.push_back(static_cast<unsigned char>(l.tileset));
        expected.push_back(static_cast<unsigned char>(l.tile));
        for (int16_t q : l.q) putLe(expected, static_cast<uint16_t>(q), 2);
      }
  std::vector<unsigned char> written = readBytes(c.map);
  // 12 cells of three 10-byte layers after the header, 418 bytes. Checking the size first gives a
  // clear message when whole cells are missing.
  ASSERT_EQ(written.size(), size_t(58 + 30 * 12));
  EXPECT_EQ(written, expected);
}

TEST(MapConverter, WritesPointsAndRectanglesWithScrambledNames)
{
  TempGameDir dir(false);
  Converted c = convert(fixture("tiny.tmj"), dir.path);
  ASSERT_EQ(c.run.status, 0) << c.run.output;

  std::vector<unsigned char> expected;
  // The file starts with the number of records in two bytes. Positions are in cells, and the
  // second corner names the last cell covered, not the one after it.
  putLe(expected, 4, 2);
  putRecord(expected, 1, 2, 1, 2, "start");                 // a point marks the cell it lies in
  putRecord(expected, 2, 0, 3, 0, "gate");                  // a 64 x 32 rectangle: two cells
  putRecord(expected, 0, 2, 0, 2, "one");                   // a 32 x 32 rectangle: one cell
  putRecord(expected, 3, 1, 3, 1, "abcdefghijklmnopqrst");  // 20 bytes: no terminator
  EXPECT_EQ(readBytes(c.ev), expected);
}

TEST(MapConverter, PackedMapReadsBackThroughTheGameReaders)
{
  TempGameDir dir(false);
  // The packer takes its files from this folder, under the names given in list.txt.
  fs::create_directory(dir.path / "stage");
  Converted c = convert(fixture("tiny.tmj"), dir.path);
  ASSERT_EQ(c.run.status, 0) << c.run.output;
  fs::rename(c.map, dir.path / "stage" / "tiny.map");
  fs::rename(c.ev, dir.path / "stage" / "tiny.ev");
  std::string tiles = fixture("tiles/");
  // The tilesets are handed over out of order on purpose: the generator must tell them apart by
  // themselves and not by their position on the command line.
  ToolRun pass = runTool(std::string(YK_MAPPASS) + " " + shellQuoted((dir.path / "stage" / "MapPass.dat").string()) + " " +
                         shellQuoted(tiles + "ts3.tsj") + " " + shellQuoted(tiles + "ts1.tsj") + " " + shellQuoted(tiles + "ts0.tsj") +
                         " " + shellQuoted(tiles + "ts4.tsj") + " " + shellQuoted(tiles + "ts2.tsj"));
  ASSERT_EQ(pass.status, 0) << pass.output;
  writeText(dir.path / "list.txt", "# test\nMapPass.dat\ntiny.map\ntiny.ev\n");
  // The names are relative, which works because TempGameDir has made its folder the working
  // folder.
  ToolRun pack = runTool(std::string(YK_PACK) + " Data.dat list.txt stage");
  ASSERT_EQ(pack.status, 0) << pack.output;

  ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
  // Three entries, so the # line in the list was not taken for a file.
  ASSERT_EQ(dataPack.count, 3);
  // The passability is loaded along with the map because the checks at the end of the test look
  // tiles up in it.
  ASSERT_TRUE(loadMapPass());
  ASSERT_TRUE(readMapFile("tiny.map"));
  ASSERT_TRUE(readMapPoints("tiny.ev"));
  EXPECT_EQ(mapWidth, 4);
  EXPECT_EQ(mapHeight, 3);
  for (int x = 0; x < 4; x++)
    for (int y = 0; y < 3; y++)
      for (int layer = 0; layer < 3; layer++) {
        Layer l = expectedLayer(layer, x, y);
        const CellLayer& got = mapCells[x][y].layers[layer];
        EXPECT_EQ(got.tileset, l.tileset) << x << "," << y << " layer " << layer;
        EXPECT_EQ(got.tile, l.tile) << x << "," << y << " layer " << layer;
        // Quarters are compared only for tileset 0, the one that is built from them.
        if (l.tileset == 0) {
          for (int i = 0; i < 4; i++) EXPECT_EQ(got.quarter[i], l.q[i]) << x << "," << y << " quarter " << i;
        }
      }
  ASSERT_EQ(namedPoints.size(), 4u);
  // at throws when the name is unknown, so a name that was unscrambled wrongly ends the test here.
  NamedPoint gate = namedPoints.at("gate");
  EXPECT_EQ(gate.x, 2.0f);
  EXPECT_EQ(gate.y, 0.0f);
  EXPECT_EQ(gate.x2, 3.0f);
  EXPECT_EQ(gate.y2, 0.0f);
  EXPECT_EQ(namedPoints.at("start").x, 1.0f);
  EXPECT_EQ(namedPoints.at("start").y, 2.0f);
  // This name fills all 20 bytes, so the reader must stop at the field's length without waiting
  // for a zero.
  EXPECT_EQ(namedPoints.count("abcdefghijklmnopqrst"), 1u);
  // The autotile water blocks, grass does not, and the upper tile lets actors through.
  EXPECT_TRUE(isTileBlocked(mapCells[0][0].layers[0], false));
  // Grass is tile 5 of tileset 1, which the fixture gives no blocking.
  EXPECT_FALSE(isTileBlocked(mapCells[2][0].layers[0], false));
  EXPECT_EQ(passKindOf(mapCells[1][2].layers[2]), PassFree);
}

// One way to break the fixture and the error it must cause. edit is a plain function pointer, so
// the lambdas in the table cannot capture anything.
struct Reject {
  const char* what;
  void (*edit)(json& doc);
  const char* message;    // what the error must say besides the file name
};

// Each edit leaves a single fault, so the expected message is the one reported. The map is 4 cells
// wide, so data[6] is cell (2, 1) and data[11] is (3, 2). Objects are counted from 1 in the
// messages: objects[2] is object 3. The top bit in 0x80000000 is Tiled's mark for a flipped tile.
const Reject rejects[] = {
  {"a map over 50 x 50",
   [](json& doc) {
     // The width is changed in the document and in each tile layer, with data to match (51 * 3
     // values), so that the size limit is what fails and not a mismatch between them. 46 is 41 +
     // 5, the grass tile.
     doc["width"] = 51;
     for (json& layer : doc["layers"])
       if (layer["type"] == "tilelayer") {
         layer["width"] = 51;
         layer["data"] = std::vector<int>(51 * 3, 46);
       }
   },
   "51 x 3 cells, larger than 50 x 50 (cell (50, 2)"},
  {"an unknown tile", [](json& doc) { layerNamed(doc, "ground")["data"][5] = 177; },
   "layer \"ground\", cell (1, 1): unknown tile 8 of"},
  {"a tile id outside 0..127",
   [](json& doc) {
     // With the second tileset gone, number 241 falls to the one that starts at 41, where it would
     // be tile 200.
     doc["tilesets"].erase(1);
     layerNamed(doc, "middle")["data"][6] = 41 + 200;
   },
   "layer \"middle\", cell (2, 1): tile id 200 outside 0..127"},
  {"a tile of no tileset",
   [](json& doc) {
     // Moving the first tileset up to 3 leaves number 2 below the start of every tileset.
     doc["tilesets"][0]["firstgid"] = 3;
     layerNamed(doc, "upper")["data"][11] = 2;
   },
   "layer \"upper\", cell (3, 2): tile 2 of an unknown tileset"},
  {"a flipped tile", [](json& doc) { layerNamed(doc, "ground")["data"][3] = 0x80000000u + 46; },
   "layer \"ground\", cell (3, 0): flipped or rotated tile"},
  {"a missing layer",
   [](json& doc) {
     // The layer is left out by building a new list from the others.
     json layers = json::array();
     for (json& layer : doc["layers"])
       if (layer["name"] != "upper") layers.push_back(layer);
     doc["layers"] = layers;
   },
   "missing tile layer \"upper\""},
  {"no points layer",
   [](json& doc) {
     json layers = json::array();
     for (json& layer : doc["layers"])
       if (layer["name"] != "points") layers.push_back(layer);
     doc["layers"] = layers;
   },
   "missing object layer \"points\""},
  {"an unnamed object", [](json& doc) { layerNamed(doc, "points")["objects"][2]["name"] = ""; },
   "object 3 has no name"},
  {"a name over 20 bytes", [](json& doc) { layerNamed(doc, "points")["objects"][3]["name"] = "abcdefghijklmnopqrstu"; },
   "object 4 \"abcdefghijklmnopqrstu\": name longer than 20 bytes"},
  {"two objects of one name", [](json& doc) { layerNamed(doc, "points")["objects"][1]["name"] = "start"; },
   "two objects named \"start\""},
  {"a point outside the map", [](json& doc) { layerNamed(doc, "points")["objects"][0]["x"] = 130; },
   "object 1 \"start\": lies outside the map"},
  {"an unknown tileset file", [](json& doc) { doc["tilesets"][1]["source"] = "/nonexistent/ts9.tsj"; },
   "/nonexistent/ts9.tsj: cannot open"},
};

TEST(MapConverter, RefusesBrokenMapsNamingFileAndCell)
{
  for (const Reject& r : rejects) {
    // A fresh folder for each case, so that an output file found below can only come from this
    // run.
    TempGameDir dir(false);
    json doc = loadFixture("tiny.tmj");
    r.edit(doc);
    std::string tmj = (dir.path / "broken.tmj").string();
    writeText(tmj, doc.dump());
    Converted c = convert(tmj, dir.path);
    // Exactly 1, the converter's own refusal; a crash or a command that cannot be started gives
    // another status and fails.
    EXPECT_EQ(c.run.status, 1) << r.what;
    EXPECT_NE(c.run.output.find(tmj), std::string::npos) << r.what << ": " << c.run.output;
    EXPECT_NE(c.run.output.find(r.message), std::string::npos) << r.what << ": " << c.run.output;
    // A refused map must leave no output, or a later step could pick up a partial one.
    EXPECT_FALSE(fs::exists(c.map)) << r.what << ": nothing may be written";
  }
}

namespace {

// Runs the generator on the tilesets in the order given and leaves it to the caller to judge the
// result.
ToolRun generatePass(const fs::path& out, const std::vector<std::string>& tilesets)
{
  std::string command = std::string(YK_MAPPASS) + " " + shellQuoted(out.string());
  for (const std::string& t : tilesets) command += " " + shellQuoted(t);
  return runTool(command);
}

// Copies the five tilesets so that a test can rewrite one of them. dir must not hold them yet,
// since copy_file throws when the target exists. Entry k of the list is tileset k, which the
// callers rely on when they pick a file.
std::vector<std::string> fixtureTilesets(const fs::path& dir)
{
  std::vector<std::string> list;
  for (int k = 0; k < 5; k++) {
    fs::copy_file(fixture("tiles/ts" + std::to_string(k) + ".tsj"), dir / ("ts" + std::to_string(k) + ".tsj"));
    list.push_back((dir / ("ts" + std::to_string(k) + ".tsj")).string());
  }
  return list;
}

} // namespace

TEST(MapPassGenerator, TakesEveryTileFromItsProperties)
{
  TempGameDir dir(false);
  ToolRun run = generatePass(dir.path / "MapPass.dat", fixtureTilesets(dir.path));
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<unsigned char> pass = readBytes(dir.path / "MapPass.dat");
  // Ten tilesets of 128 tiles: 1280 bytes of kinds, then four edge bytes for each tile, 5120 more.
  ASSERT_EQ(pass.size(), 6400u);
  auto kind = [&](int set, int tile) { return int(pass[set * 128 + tile]); };
  // Shows the four edges as text, so a mismatch prints in the same form as the property in the
  // tileset. Tile 3 of tileset 1 has its edges at 1280 + 131 * 4 = 1804.
  auto edges = [&](int set, int tile) {
    std::string s;
    for (int e = 0; e < 4; e++) s += pass[1280 + (set * 128 + tile) * 4 + e] ? '1' : '0';
    return s;
  };
  struct { int set, tile, kind; const char* edges; } cases[] = {
    {1, 0, PassFree, "1111"},      // no properties: free, every edge open
    {1, 1, PassBlocked, "1111"},
    {1, 2, PassOverhead, "1111"},
    {1, 3, PassFree, "0110"},      // bottom, top, left, right as written
    {1, 41, PassBlocked, "1111"},  // water: blocked, edges open for water walkers
    {1, 43, PassFree, "1111"},
    {0, 17, PassBlocked, "1111"},
    {0, 19, PassFree, "1111"},
    {2, 7, PassBlocked, "1111"},
    {4, 0, PassFree, "1111"},
    {5, 0, PassFree, "0000"},      // tilesets 5..9 do not exist
    {9, 127, PassFree, "0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kind(c.set, c.tile), c.kind) << "tileset " << c.set << " tile " << c.tile;
    EXPECT_EQ(edges(c.set, c.tile), c.edges) << "tileset " << c.set << " tile " << c.tile;
  }
}

TEST(MapPassGenerator, RefusesTilesetsThatBreakTheWaterRules)
{
  // A tile left out of the list is free with open edges, so leaving one out can be the fault: the
  // first list lacks 41, which is then not blocked. Tile 86 in the second list is blocked but has
  // one edge closed, and water needs both. The last three break the form of a property, not a
  // water rule.
  struct Case {
    int tileset;
    const char* tiles;     // the "tiles" list replacing the fixture's
    const char* message;
  } cases[] = {
    {1, R"([{"id":85,"properties":[{"name":"pass","type":"string","value":"blocked"}]},
            {"id":86,"properties":[{"name":"pass","type":"string","value":"blocked"}]},
            {"id":87,"properties":[{"name":"pass","type":"string","value":"blocked"}]}])",
     "ts1.tsj: tile 41 must be water"},
    {1, R"([{"id":41,"properties":[{"name":"pass","type":"string","value":"blocked"}]},
            {"id":85,"properties":[{"name":"pass","type":"string","value":"blocked"}]},
            {"id":86,"properties":[{"name":"pass","type":"string","value":"blocked"},{"name":"edges","type":"string","value":"1101"}]},
            {"id":87,"properties":[{"name":"pass","type":"string","value":"blocked"}]}])",
     "ts1.tsj: tile 86 must be water"},
    {1, R"([{"id":41,"properties":[{"name":"pass","type":"string","value":"blocked"}]},
            {"id":43,"properties":[{"name":"pass","type":"string","value":"overhead"}]},
            {"id":85,"properties":[{"name":"pass","type":"string","value":"blocked"}]},
            {"id":86,"properties":[{"name":"pass","type":"string","value":"blocked"}]},
            {"id":87,"properties":[{"name":"pass","type":"string","value":"blocked"}]}])",
     "ts1.tsj: tile 43 must be ice"},
    {0, R"([{"id":17,"properties":[{"name":"pass","type":"string","value":"blocked"}]}])",
     "ts0.tsj: tile 18 must be autotile water"},
    {0, R"([{"id":17,"properties":[{"name":"pass","type":"string","value":"blocked"}]},
            {"id":18,"properties":[{"name":"pass","type":"string","value":"blocked"}]},
            {"id":27,"properties":[{"name":"pass","type":"string","value":"blocked"}]}])",
     "ts0.tsj: tile 27 must be autotile ice"},
    {2, R"([{"id":3,"properties":[{"name":"pass","type":"string","value":"wall"}]}])",
     "ts2.tsj: tile 3: pass \"wall\" is not free, blocked or overhead"},
    {2, R"([{"id":3,"properties":[{"name":"edges","type":"string","value":"111"}]}])",
     "ts2.tsj: tile 3: edges \"111\" must be four 0/1"},
    {2, R"([{"id":3,"properties":[{"name":"Pass","type":"string","value":"blocked"}]}])",
     "ts2.tsj: tile 3: unknown tile property \"Pass\""},
  };
  for (const Case& c : cases) {
    TempGameDir dir(false);
    std::vector<std::string> sets = fixtureTilesets(dir.path);
    std::ifstream in(sets[c.tileset]);
    json doc = json::parse(in);
    // Closed before the same file is written again below.
    in.close();
    // Replaces the whole list, so nothing of the fixture's own properties remains to hide the
    // fault.
    doc["tiles"] = json::parse(c.tiles);
    writeText(sets[c.tileset], doc.dump());
    ToolRun run = generatePass(dir.path / "MapPass.dat", sets);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    // The table must not be written when any tileset is refused.
    EXPECT_FALSE(fs::exists(dir.path / "MapPass.dat"));
  }
}

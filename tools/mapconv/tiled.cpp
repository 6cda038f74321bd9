#include "tiled.h"

#include "field/autotile.h"
#include "field/freezing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The tile layers in the game's layer order, then the layer of named points.
const char* const tileLayerNames[3] = {"ground", "middle", "upper"};
const char* const pointLayerName = "points";

// Tiled keeps flips and rotations in the top bits of a tile's gid.
const uint32_t gidFlipBits = 0xF0000000u;

// Always returns false, so a caller can record the message and leave in a single return statement.
bool fail(std::string& error, const std::string& message)
{
  error = message;
  return false;
}

// Parse errors arrive as exceptions and are turned into the usual false and message here. The
// object check at the end rejects a valid document such as a bare list, in which the later lookups
// by key would find nothing.
bool loadJson(const std::string& path, json& doc, std::string& error)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, path + ": cannot open");
  try {
    doc = json::parse(in);
  } catch (const json::exception& e) {
    return fail(error, path + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) return fail(error, path + ": not a Tiled JSON object");
  return true;
}

// An integer member, or false when it is absent or of another type.
bool intMember(const json& object, const char* key, int64_t& value)
{
  // On failure value keeps what the caller put there; readPointObject counts on this, since its id
  // stays 0 when the object has none.
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return false;
  value = it->get<int64_t>();
  return true;
}

// Absent, wrongly typed and empty strings all come back as an empty string, so callers treat the
// three alike.
std::string stringMember(const json& object, const char* key)
{
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool boolMember(const json& object, const char* key)
{
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Returns a pointer into the given document, valid only while that document lives and is not
// changed. With duplicate names the first one wins.
const json* findProperty(const json& object, const char* name)
{
  auto props = object.find("properties");
  if (props == object.end() || !props->is_array()) return nullptr;
  for (const json& p : *props)
    if (p.is_object() && stringMember(p, "name") == name) return &p;
  return nullptr;
}

// Overwrites only the fields whose properties are present, so props must already hold its
// defaults. The where text names the file and tile and starts each error message.
bool readTileProperties(const json& tile, const std::string& where, TileProps& props, std::string& error)
{
  auto list = tile.find("properties");
  if (list == tile.end()) return true;
  if (!list->is_array()) return fail(error, where + ": properties are not a list");
  for (const json& p : *list) {
    std::string name = p.is_object() ? stringMember(p, "name") : std::string();
    // For an entry that is not an object the iterator is set to the end, so the one test below
    // refuses both a malformed entry and a missing value.
    auto value = p.is_object() ? p.find("value") : p.end();
    if (value == p.end() || !value->is_string())
      return fail(error, where + ": property \"" + name + "\" must be a string");
    std::string text = value->get<std::string>();
    if (name == "pass") {
      if (text == "free") props.pass = PassFree;
      else if (text == "blocked") props.pass = PassBlocked;
      else if (text == "overhead") props.pass = PassOverhead;
      else return fail(error, where + ": pass \"" + text + "\" is not free, blocked or overhead");
    } else if (name == "edges") {
      // The length and digit checks come first because the loop below reads exactly four
      // characters. For example "1011" gives open bottom, closed top, open left and open right.
      if (text.size() != 4 || text.find_first_not_of("01") != std::string::npos)
        return fail(error, where + ": edges \"" + text + "\" must be four 0/1 (bottom, top, left, right)");
      for (int e = 0; e < 4; e++) props.edges[e] = text[e] == '1' ? 1 : 0;
    } else {
      // A misspelt property would silently leave the tile at its default.
      return fail(error, where + ": unknown tile property \"" + name + "\" (only pass and edges)");
    }
  }
  return true;
}

// Shared by tileset files, external tilesets of a map and embedded ones; path is only used for
// messages and kept in the tileset for later ones.
bool parseTileset(const json& doc, const std::string& path, TiledTileset& tileset, std::string& error)
{
  tileset.path = path;
  // Defaults go in before anything is read, because tiles without an entry in the "tiles" list, or
  // without properties, are never touched again.
  for (TileProps& t : tileset.tiles) t = TileProps{PassFree, {1, 1, 1, 1}};

  const json* index = findProperty(doc, "index");
  // contains must be tested before the subscript: on a const json object, operator[] with a
  // missing key is undefined behaviour.
  if (!index || !index->contains("value") || !(*index)["value"].is_number_integer())
    return fail(error, path + ": no int property \"index\" (the game's tileset number 0..4)");
  int64_t k = (*index)["value"].get<int64_t>();
  if (k < 0 || k >= tilesetCount) return fail(error, path + ": index " + std::to_string(k) + " is not 0..4");
  tileset.index = static_cast<int32_t>(k);

  int64_t count = 0, w = 0, h = 0;
  // This upper limit also protects the array of tiles: an id below count is then a valid index
  // into it.
  if (!intMember(doc, "tilecount", count) || count < 1 || count > tilesPerTileset)
    return fail(error, path + ": tilecount must be 1..128");
  if (!intMember(doc, "tilewidth", w) || !intMember(doc, "tileheight", h) || w != tiledTileSize || h != tiledTileSize)
    return fail(error, path + ": tiles must be 32 x 32");
  tileset.tileCount = static_cast<int32_t>(count);

  auto tiles = doc.find("tiles");
  // A tileset in which no tile has data of its own may lack the list altogether, so its absence
  // leaves all the defaults in place and is no error.
  if (tiles == doc.end()) return true;
  if (!tiles->is_array()) return fail(error, path + ": \"tiles\" is not a list");
  for (const json& tile : *tiles) {
    int64_t id = -1;
    if (!tile.is_object() || !intMember(tile, "id", id) || id < 0 || id >= count)
      return fail(error, path + ": a tile entry has no id within the tileset");
    if (!readTileProperties(tile, path + ": tile " + std::to_string(id), tileset.tiles[id], error)) return false;
  }
  return true;
}

// One tileset as a map refers to it. firstGid is the gid that stands for its tile 0, so a tile's
// own number is its gid minus firstGid.
struct MapTileset {
  int64_t firstGid;
  TiledTileset tileset;
};

// Fills sets in ascending order of firstGid, which decodeGid needs. A map need not name all the
// tilesets, but no index may occur twice.
bool readMapTilesets(const json& doc, const std::string& path, std::vector<MapTileset>& sets, std::string& error)
{
  auto list = doc.find("tilesets");
  if (list == doc.end() || !list->is_array()) return fail(error, path + ": no tilesets");
  // A tileset's source is resolved against the folder of the map, not the working directory, so
  // the tool can be started from anywhere.
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  bool used[tilesetCount] = {};
  for (const json& ref : *list) {
    MapTileset set{};
    if (!ref.is_object() || !intMember(ref, "firstgid", set.firstGid) || set.firstGid < 1)
      return fail(error, path + ": a tileset without firstgid");
    std::string source = stringMember(ref, "source");
    if (!source.empty()) {
      std::string file = (dir / source).lexically_normal().string();
      json sub;
      // The message from the inner call is joined with the map's path before fail assigns it back
      // to error, so the user sees both the map and the tileset at fault.
      if (!loadJson(file, sub, error)) return fail(error, path + ": tileset " + error);
      if (!parseTileset(sub, file, set.tileset, error)) return fail(error, path + ": tileset " + error);
    } else if (!parseTileset(ref, path + " (embedded tileset)", set.tileset, error)) {
      return false;
    }
    if (used[set.tileset.index])
      return fail(error, path + ": two tilesets with index " + std::to_string(set.tileset.index));
    used[set.tileset.index] = true;
    sets.push_back(std::move(set));
  }
  // The list in the file is not relied on to be in order: decodeGid takes the last set that starts
  // at or below a gid, which is the right one only in ascending order.
  std::sort(sets.begin(), sets.end(), [](const MapTileset& a, const MapTileset& b) { return a.firstGid < b.firstGid; });
  return true;
}

std::string cellName(const std::string& path, const char* layer, int64_t x, int64_t y)
{
  return path + ": layer \"" + layer + "\", cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Turns one gid of a Tiled layer into a cell layer (quarters of autotiles come later).
bool decodeGid(uint32_t gid, const std::vector<MapTileset>& sets, const std::string& where,
               CellLayer& layer, std::string& error)
{
  // Tileset -1 marks an empty layer. The result is reset first, so gid 0 leaves an empty layer and
  // other tiles start with zero quarters.
  layer = CellLayer{-1, 0, {0, 0, 0, 0}};
  if (gid == 0) return true;
  // The game draws every tile upright from the sheet; a flipped one would show unflipped.
  if (gid & gidFlipBits) return fail(error, where + ": flipped or rotated tile (the game cannot draw those)");
  const MapTileset* set = nullptr;
  // The loop runs on to keep the last match. With sets starting at 1 and 129, gid 130 matches both
  // and ends on the second, giving tile id 1.
  for (const MapTileset& s : sets)
    if (s.firstGid <= gid) set = &s;
  if (!set) return fail(error, where + ": tile " + std::to_string(gid) + " of an unknown tileset");
  int64_t id = gid - set->firstGid;
  // The limit of 127 is also what lets the id fit the int8_t tile field below.
  if (id >= tilesPerTileset)
    return fail(error, where + ": tile id " + std::to_string(id) + " outside 0..127 in " + set->tileset.path);
  // A gid in a gap between two tilesets, or past the last one, is attributed to the set before it
  // and is caught here by that set's tile count.
  if (id >= set->tileset.tileCount)
    return fail(error, where + ": unknown tile " + std::to_string(id) + " of " + set->tileset.path);
  // In tileset 0 a tile number is a terrain, so it has this tighter limit as well; expandAutotiles
  // later passes it on to autotileQuarters.
  if (set->tileset.index == 0 && id >= autotileTerrainCount)
    return fail(error, where + ": autotile terrain " + std::to_string(id) + " has no block (0..39)");
  layer.tileset = static_cast<int8_t>(set->tileset.index);
  layer.tile = static_cast<int8_t>(id);
  return true;
}

// Fills layer li of every cell and leaves the other two alone. The cells must already be sized to
// width times height.
bool readTileLayer(const json& layer, const std::string& path, const char* name, int32_t width, int32_t height,
                   const std::vector<MapTileset>& sets, int li, std::vector<MapCell>& cells, std::string& error)
{
  std::string where = path + ": layer \"" + name + "\"";
  int64_t w = 0, h = 0;
  if (!intMember(layer, "width", w) || !intMember(layer, "height", h) || w != width || h != height)
    return fail(error, where + ": not the size of the map");
  if (layer.contains("encoding") && stringMember(layer, "encoding") != "csv")
    return fail(error, where + ": stored as " + stringMember(layer, "encoding") + "; save tile layers as CSV");
  auto data = layer.find("data");
  // The exact length is checked before the loops, which then index the data without further tests.
  if (data == layer.end() || !data->is_array() || data->size() != size_t(width) * size_t(height))
    return fail(error, where + ": tile data missing or of the wrong length");
  for (int32_t y = 0; y < height; y++)
    for (int32_t x = 0; x < width; x++) {
      const json& v = (*data)[size_t(y) * size_t(width) + size_t(x)];
      if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
        return fail(error, cellName(path, name, x, y) + ": not a tile number");
      int64_t gid = v.get<int64_t>();
      if (gid > 0xFFFFFFFFll) return fail(error, cellName(path, name, x, y) + ": not a tile number");
      // Tiled stores rows, the game stores columns, so the index is transposed. In a map 3 wide
      // and 2 high, cell (2, 0) is read from data entry 2 and written to cells[4].
      CellLayer& out = cells[size_t(x) * size_t(height) + size_t(y)].layers[li];
      if (!decodeGid(static_cast<uint32_t>(gid), sets, cellName(path, name, x, y), out, error)) return false;
    }
  return true;
}

// Picks the four quarters of every autotile from its neighbours on the same layer; a neighbour
// outside the map counts as the same terrain, so terrain runs on to the map's edge.
void expandAutotiles(ConvertedMap& map)
{
  auto at = [&](int32_t x, int32_t y) -> MapCell& { return map.cells[size_t(x) * size_t(map.height) + size_t(y)]; };
  static const struct { int dx, dy; uint8_t bit; } around[8] = {
    {0, -1, NeighbourN}, {0, 1, NeighbourS}, {-1, 0, NeighbourW}, {1, 0, NeighbourE},
    {-1, -1, NeighbourNW}, {1, -1, NeighbourNE}, {-1, 1, NeighbourSW}, {1, 1, NeighbourSE},
  };
  for (int li = 0; li < 3; li++)
    for (int32_t x = 0; x < map.width; x++)
      for (int32_t y = 0; y < map.height; y++) {
        CellLayer& layer = at(x, y).layers[li];
        // Skips ordinary tiles and, because their tileset is -1, empty layers; both keep the zero
        // quarters decodeGid gave them.
        if (layer.tileset != 0) continue;
        uint8_t mask = 0;
        for (const auto& n : around) {
          int32_t nx = x + n.dx, ny = y + n.dy;
          // The bounds test must come before the lookup, since at does not check its arguments.
          // For cell (0, 0) the neighbours N, W, NW, NE and SW are outside and set their bits;
          // only E, S and SE are looked up.
          bool same = nx < 0 || ny < 0 || nx >= map.width || ny >= map.height;
          if (!same) {
            const CellLayer& other = at(nx, ny).layers[li];
            same = other.tileset == 0 && other.tile == layer.tile;
          }
          if (same) mask |= n.bit;
        }
        // Only the quarters are written, while the comparison above reads tileset and tile, so the
        // order in which cells are visited does not affect the result.
        autotileQuarters(layer.tile, mask, layer.quarter);
      }
}

// Turns one object of the "points" layer into a record: a point (or a one-cell rectangle) marks
// the cell it lies in, a rectangle the cells it covers, corners snapped to the nearest grid line.
bool readPointObject(const json& object, const std::string& path, const ConvertedMap& map,
                     std::pair<std::string, NamedPoint>& record, std::string& error)
{
  int64_t id = 0;
  // The result is ignored on purpose: the id only serves the messages, and an object without one
  // is reported as object 0.
  intMember(object, "id", id);
  std::string name = stringMember(object, "name");
  std::string where = path + ": object " + std::to_string(id);
  if (name.empty()) return fail(error, where + " has no name");
  where += " \"" + name + "\"";
  // pointFileImage copies the name into a field of pointNameBytes without checking again, so this
  // limit must hold for every record. A name that fills the field exactly is allowed and has no
  // terminating zero.
  if (name.size() > size_t(pointNameBytes))
    return fail(error, where + ": name longer than 20 bytes");
  // A zero marks the end of a shorter name in the file, so one inside the name would cut it off
  // when read back.
  if (name.find('\0') != std::string::npos) return fail(error, where + ": name holds a zero byte");
  if (object.contains("gid") || boolMember(object, "ellipse") || object.contains("polygon") ||
      object.contains("polyline") || object.contains("text"))
    return fail(error, where + ": only points and rectangles mark map places");
  // A missing or non-numeric member counts as 0, so an object without width and height is taken as
  // a point.
  auto number = [&](const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  if (number("rotation") != 0.0) return fail(error, where + ": rotated");
  double px = number("x") / tiledTileSize, py = number("y") / tiledTileSize;
  double pw = number("width") / tiledTileSize, ph = number("height") / tiledTileSize;
  int64_t x0, y0, x1, y1;
  if (boolMember(object, "point") || (pw == 0.0 && ph == 0.0)) {
    // floor, not a plain cast, keeps points just left of or above the map outside it: x = -16
    // gives -0.5 and then cell -1, which is refused, where a cast would give cell 0.
    x0 = x1 = static_cast<int64_t>(std::floor(px));
    y0 = y1 = static_cast<int64_t>(std::floor(py));
  } else {
    x0 = std::llround(px);
    y0 = std::llround(py);
    x1 = std::llround(px + pw) - 1;
    y1 = std::llround(py + ph) - 1;
    // Happens when both edges snap to the same line: x = 0 and width 10 give x0 = 0 and x1 = -1. A
    // rectangle with just one side of zero length ends here too.
    if (x1 < x0 || y1 < y0) return fail(error, where + ": rectangle covers no whole cell");
  }
  // Since x1 >= x0 and y1 >= y0 by now, testing the low side of the first corner and the high side
  // of the last one covers the whole rectangle.
  if (x0 < 0 || y0 < 0 || x1 >= map.width || y1 >= map.height)
    return fail(error, where + ": lies outside the map");
  record.first = name;
  // Both corners are inclusive cell numbers, so a point and a one-cell rectangle give the same
  // record, with the two corners equal.
  record.second = NamedPoint{float(x0), float(y0), float(x1), float(y1)};
  return true;
}

// Appends to map.points, which readTiledMap has cleared, and needs the map's size to be set. A
// layer without an object list gives no points and is not an error.
bool readPointLayer(const json& layer, const std::string& path, ConvertedMap& map, std::string& error)
{
  auto objects = layer.find("objects");
  if (objects == layer.end() || !objects->is_array()) return true;
  for (const json& object : *objects) {
    std::pair<std::string, NamedPoint> record;
    if (!object.is_object() || !readPointObject(object, path, map, record, error)) return false;
    for (const auto& earlier : map.points)
      if (earlier.first == record.first)
        return fail(error, path + ": two objects named \"" + record.first + "\"");
    map.points.push_back(std::move(record));
  }
  // The count is stored in two bytes and read back as a signed number, hence 32767 and not 65535.
  if (map.points.size() > 32767) return fail(error, path + ": more points than a .ev file holds");
  return true;
}

// Writes the low byte first by shifting, so the files come out the same on any host byte order.
// For example 258 in four bytes becomes 2, 1, 0, 0.
void putInt(std::vector<char>& out, uint32_t v, int bytes)
{
  for (int i = 0; i < bytes; i++) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Copies the float's bit pattern unchanged; converting the value to an integer would drop its
// fraction.
void putFloat(std::vector<char>& out, float f)
{
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  putInt(out, bits, 4);
}

} // namespace

bool readTiledTileset(const std::string& path, TiledTileset& tileset, std::string& error)
{
  json doc;
  return loadJson(path, doc, error) && parseTileset(doc, path, tileset, error);
}

// A false return can leave map partly filled, because its size and cells are set before the layers
// are read; callers must not use it then.
bool readTiledMap(const std::string& path, ConvertedMap& map, std::string& error)
{
  json doc;
  if (!loadJson(path, doc, error)) return false;
  if (stringMember(doc, "orientation") != "orthogonal") return fail(error, path + ": not an orthogonal map");
  if (boolMember(doc, "infinite")) return fail(error, path + ": infinite maps are not supported");
  int64_t w = 0, h = 0, tw = 0, th = 0;
  if (!intMember(doc, "width", w) || !intMember(doc, "height", h) || w < 1 || h < 1)
    return fail(error, path + ": no map size");
  // Checked before the sizes are narrowed to int32_t and multiplied for the allocation, so neither
  // can overflow.
  if (w > mapSizeLimit || h > mapSizeLimit)
    return fail(error, path + ": map is " + std::to_string(w) + " x " + std::to_string(h) +
                       " cells, larger than 50 x 50 (cell (" + std::to_string(w - 1) + ", " +
                       std::to_string(h - 1) + ") is outside the layer targets)");
  if (!intMember(doc, "tilewidth", tw) || !intMember(doc, "tileheight", th) || tw != tiledTileSize || th != tiledTileSize)
    return fail(error, path + ": map cells must be 32 x 32");
  map.width = static_cast<int32_t>(w);
  map.height = static_cast<int32_t>(h);
  map.cells.assign(size_t(w) * size_t(h), MapCell{});
  map.points.clear();

  std::vector<MapTileset> sets;
  if (!readMapTilesets(doc, path, sets, error)) return false;

  auto layers = doc.find("layers");
  if (layers == doc.end() || !layers->is_array()) return fail(error, path + ": no layers");
  // These point into doc, which must stay alive and unchanged until the layers are read.
  // Collecting them first lets the layers stand in any order in the file.
  const json* tileLayers[3] = {};
  const json* pointLayer = nullptr;
  for (const json& layer : *layers) {
    std::string name = layer.is_object() ? stringMember(layer, "name") : std::string();
    std::string type = layer.is_object() ? stringMember(layer, "type") : std::string();
    bool known = false;
    for (int li = 0; li < 3; li++)
      if (name == tileLayerNames[li] && type == "tilelayer") {
        if (tileLayers[li]) return fail(error, path + ": two layers named \"" + name + "\"");
        tileLayers[li] = &layer;
        known = true;
      }
    if (name == pointLayerName && type == "objectgroup") {
      if (pointLayer) return fail(error, path + ": two layers named \"points\"");
      pointLayer = &layer;
      known = true;
    }
    // The game has exactly these layers; anything else drawn in Tiled would be lost unseen.
    if (!known) return fail(error, path + ": unexpected " + type + " \"" + name + "\" (layers are ground, middle, upper, points)");
  }
  for (int li = 0; li < 3; li++) {
    if (!tileLayers[li]) return fail(error, path + ": missing tile layer \"" + tileLayerNames[li] + "\"");
    if (!readTileLayer(*tileLayers[li], path, tileLayerNames[li], map.width, map.height, sets, li, map.cells, error))
      return false;
  }
  if (!pointLayer) return fail(error, path + ": missing object layer \"points\"");
  // Has to follow the loop above, since a quarter depends on neighbours in all directions and
  // these must be decoded already.
  expandAutotiles(map);
  return readPointLayer(*pointLayer, path, map, error);
}

// Writes cells in their stored column order. Each takes 30 bytes: three layers of one tileset
// byte, one tile byte and four two-byte quarters. yk_maprender copies these bytes straight into
// MapCell, so the order here must match that struct.
std::vector<char> mapFileImage(const ConvertedMap& map)
{
  std::vector<char> out;
  putInt(out, static_cast<uint32_t>(map.width), 4);
  putInt(out, static_cast<uint32_t>(map.height), 4);
  out.resize(out.size() + mapHeaderBytes, 0);
  for (const MapCell& cell : map.cells)
    for (const CellLayer& layer : cell.layers) {
      out.push_back(static_cast<char>(layer.tileset));
      out.push_back(static_cast<char>(layer.tile));
      for (int16_t q : layer.quarter) putInt(out, static_cast<uint16_t>(q), 2);
    }
  return out;
}

// After the two-byte count each record takes 36 bytes: four floats, then the 20-byte name field.
std::vector<char> pointFileImage(const ConvertedMap& map)
{
  std::vector<char> out;
  putInt(out, static_cast<uint16_t>(map.points.size()), 2);
  for (const auto& [name, p] : map.points) {
    putFloat(out, p.x);
    putFloat(out, p.y);
    putFloat(out, p.x2);
    putFloat(out, p.y2);
    char field[pointNameBytes] = {};
    std::memcpy(field, name.data(), name.size());
    // The key is applied to the whole field, padding included, so a reader that applies it again
    // gets back the zeros that end a short name.
    for (char c : field) out.push_back(static_cast<char>(c ^ pointNameKey));
  }
  return out;
}

// Places each tileset by its index member, not its position in the array, so the five must carry
// different indexes; a repeated one would overwrite the earlier.
std::vector<char> mapPassImage(const TiledTileset (&tilesets)[tilesetCount])
{
  std::vector<char> out(mapPassBytes, 0);
  for (const TiledTileset& set : tilesets)
    for (int32_t t = 0; t < tilesPerTileset; t++) {
      // Tile numbers run on across the tilesets: tile 41 of tileset 1 is 1 * 128 + 41 = 169, with
      // its four edge bytes starting at passEdgeOffset + 676.
      int32_t tile = set.index * tilesPerTileset + t;
      out[size_t(tile)] = static_cast<char>(set.tiles[t].pass);
      for (int e = 0; e < 4; e++) out[size_t(passEdgeOffset + tile * 4 + e)] = static_cast<char>(set.tiles[t].edges[e]);
    }
  return out;
}

std::string checkFixedTiles(const TiledTileset& set)
{
  struct Rule { int32_t tileset, tile; uint8_t pass; bool edgesOpen; const char* why; };
  static const Rule rules[] = {
    {1, channelWater, PassBlocked, true, "water: blocked, with open edges for water walkers"},
    {1, channelWaterRipples, PassBlocked, true, "water: blocked, with open edges for water walkers"},
    {1, channelWaterCurrent, PassBlocked, true, "water: blocked, with open edges for water walkers"},
    {1, channelWaterSparkles, PassBlocked, true, "water: blocked, with open edges for water walkers"},
    {1, channelIce, PassFree, true, "ice of the water: free, edges open"},
    {0, autotileRiverWater, PassBlocked, false, "autotile water: blocked"},
    {0, autotilePondWater, PassBlocked, false, "autotile water: blocked"},
    {0, autotileRiverIce, PassFree, true, "autotile ice: free, edges open"},
    {0, autotilePondIce, PassFree, true, "autotile ice: free, edges open"},
  };
  for (const Rule& r : rules) {
    if (r.tileset != set.index) continue;
    std::string name = set.path + ": tile " + std::to_string(r.tile);
    if (r.tile >= set.tileCount) return name + " is missing (" + r.why + ")";
    const TileProps& t = set.tiles[r.tile];
    bool open = t.edges[0] && t.edges[1] && t.edges[2] && t.edges[3];
    if (t.pass != r.pass || (r.edgesOpen && !open)) return name + " must be " + r.why;
  }
  return std::string();
}

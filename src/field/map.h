// Map files and passability, the map in play, map entry, and the pre-rendered tile layers.
#pragma once
#include <cstdint>
#include <map>
#include <string>

struct SaveBlock;
namespace sf { class RenderTexture; class Sprite; }

const int32_t mapGridSize = 70;         // columns and rows mapCells has room for
const int32_t mapSizeLimit = 50;        // widest and tallest map: layer targets and frozen grid
const int32_t mapHeaderBytes = 50;      // header bytes between the size and the cells
const int32_t mapCellBytes = 30;        // one cell in a .map file
const int32_t pointRecordBytes = 36;    // one record in a .ev file
const int32_t pointNameBytes = 20;      // the scrambled name field of a .ev record
const uint8_t pointNameKey = 0xA7;      // every .ev name byte is stored XORed with this
const int32_t mapPassBytes = 6400;      // the whole of "MapPass.dat"
const int32_t passEdgeOffset = 1280;    // where the edge bytes of "MapPass.dat" begin

// One tile layer of a cell, laid out as in the file.
struct CellLayer {
  int8_t tileset;                       // -1 empty, 0 autotile sheet, 1..4 whole-tile sets
  int8_t tile;                          // 0..127 within the tileset
  int16_t quarter[4];                   // autotile quarters: top-left, top-right, bottom-left, bottom-right
};
static_assert(sizeof(CellLayer) == 10);

struct MapCell {
  CellLayer layers[3];                  // 0 ground, then two upper layers
};
static_assert(sizeof(MapCell) == 30);

// A point or a rectangle of a map's point table, in tiles.
struct NamedPoint {
  float x, y, x2, y2;
};

enum PassKind : uint8_t { PassFree = 0, PassBlocked = 1, PassOverhead = 2 };
enum TileEdge : int32_t { EdgeBottom = 0, EdgeTop = 1, EdgeLeft = 2, EdgeRight = 3 };
enum OverlayKind : int32_t { OverlayNone = -1, OverlayForest = 0, OverlayCave = 1, OverlayRuins = 2 };

struct MapPosition {
  int32_t map;
  float x, y;
  int32_t facing;                       // Facing
};

extern int32_t mapWidth;                // cell columns of the loaded map
extern int32_t mapHeight;               // cell rows of the loaded map
extern uint8_t mapHeader[mapHeaderBytes]; // kept as read, never interpreted
extern MapCell mapCells[mapGridSize][mapGridSize]; // [x][y], column by column as in the file
extern std::map<std::string, NamedPoint> namedPoints; // the loaded map's point table
extern uint8_t mapPass[mapPassBytes];   // pass kind per tile, then four edge bytes per tile

extern int32_t currentMapId;            // the map to enter, or being played
extern std::string entryPointName;      // where enterMap puts the hero; empty keeps the hero's place
extern int32_t overlayKind;             // OverlayKind drawn over the field
extern MapPosition respawnPoint;        // where a game over restarts the party
extern MapPosition bossReturnPoint;     // where a save made in a boss room resumes; map -1 elsewhere
extern uint8_t mapHasFrozenTiles;       // water of this map has been frozen since entry

// Map files (all read from the data pack). The readers return false and leave the previous
// map in place when the entry is missing or broken, with the reason on stderr.
bool loadMapPass();
bool readMapFile(const char* name);
bool readMapPoints(const char* name);
// The size a .map entry declares, read quietly; false (sizes untouched) when there is none.
bool readMapSize(const char* name, int32_t& width, int32_t& height);
bool isTileBlocked(const CellLayer& layer, bool waterWalker);
bool cellInMap(int32_t x, int32_t y);
PassKind passKindOf(const CellLayer& layer);
bool edgeOpen(const CellLayer& layer, int32_t edge);
// The named point; a name the map lacks is added as all zeros, as every user expects.
NamedPoint& namedPoint(const std::string& name);
void releaseMapPoints();

// Map entry.
void loadMap();
void enterMap();
void reapplyFrozenTiles();
// The record a menu save writes: the live record with the frozen-tiles flag raised when this
// map has frozen water. The live record keeps its own flag, so the next map entry does not
// lay this map's ice over another map.
SaveBlock menuSaveImage();

// Tile layers.
void drawCellLayer(const CellLayer& layer, float x, float y, bool overheadPass,
                   sf::RenderTexture* target, sf::Sprite& sprite);
void prerenderMap();
void forgetLayerExtents();              // the layer targets are new: the next pre-rendering clears them whole
// The pre-rendering goes in block by block from the field frame after the map change: the
// blocks the view rectangle (map pixels) meets and a few more each frame, or all that are left.
void renderLayerBlocksForFrame(int32_t left, int32_t top, int32_t width, int32_t height);
void finishLayerPictures();
bool freezeTile(int32_t x, int32_t y);

// The GL context the layer pictures are drawn in (layercontext.cpp says why it is one of their own).
extern bool layerContextWanted;         // false: the pictures are drawn in the window's context
void makeLayerContext();                // before the first frame: it takes most of a frame's time
void releaseLayerContext();             // the game is shutting down
// Before anything is drawn into the picture of that slot, inside a LayerDrawing.
void selectLayerContext(int32_t slot);
// Drawing into the pictures while one lives is finished and handed over once, when the outermost ends.
struct LayerDrawing {
  LayerDrawing();
  ~LayerDrawing();
  LayerDrawing(const LayerDrawing&) = delete;
  LayerDrawing& operator=(const LayerDrawing&) = delete;
};

// The field picture: camera, layer windows, the depth-sorted actors with their markers, overlays.
#pragma once
#include <cstdint>
#include <SFML/Graphics.hpp>

struct Actor;

// Every actor the tables can hold: hero, party, characters, enemies, shots, map objects, items.
const int32_t drawListCapacity = 1 + 3 + 15 + 15 + 20 + 15 + 10;
const int32_t flashAlphaCount = 17;
const int32_t layerPictureCount = 4;    // upper, ground, overhead, frozen tiles: slot - MapUpper
const int32_t layerCellGrid = 50;       // cells of a layer picture across and down
const int32_t ruinsCycle = 90;          // frames of the ruins overlay's drift-and-fade cycle

// The camera of one frame: its clamped centre in tiles and the view it shows.
struct FieldView {
  float cx, cy;              // camera centre in tiles, clamped to the map
  float halfWidth, halfHeight; // tiles from the centre cell to the view's edge
  int32_t viewWidth, viewHeight; // pixels
  int32_t viewLeft, viewTop; // map pixel of the view's corner, before clipping to the picture
};

extern sf::Vector2f cameraOffset;       // map pixel to screen pixel offset of the last drawn frame
extern const int32_t flashAlphas[flashAlphaCount]; // flash pass alpha by flashFrames
extern Actor* drawList[drawListCapacity]; // this frame's actors in drawing order
extern int32_t drawKeys[drawListCapacity]; // their depth keys, ascending after the sort
extern int32_t drawListCount;           // entries in drawList this frame
// [slot - MapUpper][x][y]: a piece was drawn into that cell of the layer picture since its last
// pre-rendering; every other cell is the clear colour and changes nothing when drawn.
extern uint8_t layerCellFilled[layerPictureCount][layerCellGrid][layerCellGrid];
extern bool fieldDrawnWhole;            // every layer and overlay drawn whole, the plain way, as a reference

// One of the two copies of the ruins overlay: its alpha and its place before the camera offset.
struct OverlayCopy {
  int32_t alpha;
  float x, y;
};

FieldView cameraView();                 // where cameraFocusActor puts the camera now
OverlayCopy ruinsOverlayCopy(int32_t counter, int32_t copy); // copy 0 or 1 at overlayAnimCounter counter
int32_t depthKeyOf(const Actor& actor); // sort key: lower rows first, map objects ten tiles early
int32_t buildDrawList();                // fills drawList for this frame; returns its count

void setActorAnimation(Actor& actor, int32_t state);
void stepActorAnimation(Actor& actor);
void drawActorSprite(Actor& actor, sf::RenderTexture* target, float x, float y, bool flash);
void drawProjectile(Actor& shot, float x, float y);

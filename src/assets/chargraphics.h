// The graphics record of every character kind, and the origins of the five tilesets.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <SFML/Graphics/Sprite.hpp>

struct CharGraphics {
  sf::Sprite* sheet;          // sprite-bank sprite of the kind's sheet; null for an unknown kind
  int32_t loopX, loopY;       // first loop frame facing Down (32x32 frames, one row per facing)
  int32_t actionX, actionY;   // first action frame facing Down (40x32 frames)
  int32_t loopFrames;
  int32_t actionFrames;
  int32_t loopTick;           // game frames per loop frame
  int32_t actionTick;         // game frames per action frame
  int32_t flashX, flashY;     // first damage-flash frame facing Down, laid out like the loop
  int32_t faceCells[3];       // portrait cell of expressions 0, 1 and 2
};

extern std::map<std::string, CharGraphics> charGraphicsMap; // every kind by name
extern int32_t tilesetOrigins[5][2];                        // pixel origin of each tileset in "tile_set"

// The kind's record; a name never defined gets (and keeps) a record of zeros.
CharGraphics& charGraphicsOf(std::string_view kind);

void defineCharGraphics(int32_t loopX, int32_t loopY, sf::Sprite* sheet, int32_t loopFrames,
                        int32_t loopTick, int32_t flashX, int32_t flashY, const char* kind);
void defineCharAction(int32_t actionX, int32_t actionY, int32_t actionFrames, int32_t actionTick,
                      const char* kind);
void defineCharFaces(int32_t cell0, int32_t cell1, int32_t cell2, const char* kind);
// Every kind of the catalogue (content/kinds.h) defined in its row order, and the tileset origins.
void defineCharGraphicsTable();
// The kind's first Down-facing loop frame at (x, y), without the draw origin; nothing for an
// unknown kind.
void drawCharacterFrame(std::string_view kind, int32_t alpha, float x, float y);
void releaseCharGraphics();

/*
 * Keeps one drawing record per kind name in a shared map. defineCharGraphicsTable fills it from
 * the catalogue through three setters that each write their own part of the same record. Until it
 * has run, drawCharacterFrame finds only zero records and draws nothing. The sheets are pointers
 * into spriteBank and are not owned here.
 */
#include "assets/chargraphics.h"
#include "assets/assets.h"
#include "content/kinds.h"
#include "shell/shell.h"

std::map<std::string, CharGraphics> charGraphicsMap;
int32_t tilesetOrigins[5][2] = {};

namespace {

const int32_t tilesetOriginRows[5][2] = {{0, 0}, {512, 0}, {0, 512}, {256, 512}, {512, 512}};

} // namespace

// The reference stays valid while other kinds are added, because map nodes do not move;
// releaseCharGraphics ends it.
CharGraphics& charGraphicsOf(std::string_view kind)
{
  // Absent names get a record of zeros, which every user must read as "nothing to draw".
  return charGraphicsMap.try_emplace(std::string(kind)).first->second;
}

void defineCharGraphics(int32_t loopX, int32_t loopY, sf::Sprite* sheet, int32_t loopFrames,
                        int32_t loopTick, int32_t flashX, int32_t flashY, const char* kind)
{
  CharGraphics& g = charGraphicsOf(kind);
  g.sheet = sheet;
  g.loopX = loopX;
  g.loopY = loopY;
  g.loopFrames = loopFrames;
  g.loopTick = loopTick;
  g.flashX = flashX;
  g.flashY = flashY;
}

void defineCharAction(int32_t actionX, int32_t actionY, int32_t actionFrames, int32_t actionTick,
                      const char* kind)
{
  CharGraphics& g = charGraphicsOf(kind);
  g.actionX = actionX;
  g.actionY = actionY;
  g.actionFrames = actionFrames;
  g.actionTick = actionTick;
}

void defineCharFaces(int32_t cell0, int32_t cell1, int32_t cell2, const char* kind)
{
  CharGraphics& g = charGraphicsOf(kind);
  g.faceCells[0] = cell0;
  g.faceCells[1] = cell1;
  g.faceCells[2] = cell2;
}

void defineCharGraphicsTable()
{
  for (int i = 0; i < 5; i++) {
    tilesetOrigins[i][0] = tilesetOriginRows[i][0];
    tilesetOrigins[i][1] = tilesetOriginRows[i][1];
  }
  for (int32_t i = 0; i < kindRowCount; i++) {
    const char* kind = kindRows[i].name;
    const KindGraphics& g = kindRows[i].graphics;
    defineCharGraphics(g.loopX, g.loopY, &spriteBank[g.sheet], g.loopFrames, g.loopTick, g.flashX, g.flashY,
                       kind);
    // The spirit has no action frames and the faceless kinds no portrait: their fields stay 0.
    if (g.actionFrames > 0) defineCharAction(g.actionX, g.actionY, g.actionFrames, g.actionTick, kind);
    // Cell 0 counts as a portrait only beside a nonzero one: {0, 1, 2} is stored, {0, 0, 0} means
    // faceless.
    if (g.faceCells[0] || g.faceCells[1] || g.faceCells[2])
      defineCharFaces(g.faceCells[0], g.faceCells[1], g.faceCells[2], kind);
  }
}

void drawCharacterFrame(std::string_view kind, int32_t alpha, float x, float y)
{
  CharGraphics& g = charGraphicsOf(kind);
  if (!g.sheet) return;
  sf::Sprite& sheet = *g.sheet;
  // The sprite is shared, so this rectangle, colour and position stay on it for whoever draws with
  // it next.
  sheet.setTextureRect(sf::IntRect(g.loopX, g.loopY, 32, 32));
  // Alpha wraps instead of clamping: 256 becomes 0 and 300 becomes 44, so callers keep it within 0
  // to 255.
  sheet.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha & 0xff)));
  sheet.setPosition(x, y);
  currentTarget->draw(sheet);
}

void releaseCharGraphics()
{
  charGraphicsMap.clear();
}

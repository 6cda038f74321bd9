/*
 * Keeps, for each character kind, where its frames lie on the sprite sheets, and draws a kind's
 * standing frame from that. defineCharGraphicsTable copies the constant rows into charGraphicsMap
 * through the three define functions, each of which fills its own part of the record found by kind
 * name. A record only points at a sprite of spriteBank, so kinds on the same sheet share one
 * sprite, and a draw changes that sprite's rect, colour and position. Lookups add the names they
 * don't find, so the map can still grow after the table is built.
 */
#include "assets/chargraphics.h"
#include "assets/assets.h"
#include "shell/shell.h"

std::map<std::string, CharGraphics> charGraphicsMap;
int32_t tilesetOrigins[5][2] = {};

namespace {

struct CharGraphicsRow {
  const char* kind;
  int32_t sheet;                  // sprite-bank index of the sheet
  int32_t loopX, loopY, loopFrames, loopTick;
  int32_t actionX, actionY, actionFrames, actionTick;
  int32_t flashX, flashY;
  int32_t face0, face1, face2;
};

// Frames of kinds on one sheet lie side by side. The first row loops through 4 frames of 32 pixels
// from x 128, which ends at 256, where the second row's loop begins. Its 5 action frames of 40
// pixels take 200, hence the second row's actionX of 200; rows after a 7-frame action start at 280
// in the same way.
const CharGraphicsRow charGraphicsRows[] = {
  {"スライム",       SpriteSheetSlime,  128,   0, 4,  8,    0, 256, 5, 6,  0,   0,  0, 0, 0},
  {"弾力マグマ",     SpriteSheetSlime,  256,   0, 4,  8,  200, 256, 5, 6,  0,   0,  2, 2, 0},
  {"dovov",          SpriteSheetSlime,  384,   0, 4,  8,  400, 256, 5, 6,  0,   0, 12, 4, 0},
  {"魔道ゼリー",     SpriteSheetSlime,   64, 128, 2, 10,    0, 384, 7, 6,  0, 128, 17, 0, 0},
  {"結晶魔族",       SpriteSheetSlime,  128, 128, 2, 10,  280, 384, 7, 6,  0, 128,  8, 0, 0},
  {"アイ",           SpriteSheetEye,    256,   0, 8,  8,    0, 256, 5, 3,  0,   0,  3, 0, 0},
  {"エンゼルアイ",   SpriteSheetEye,    192, 128, 6,  8,    0, 384, 5, 3,  0, 128,  9, 0, 0},
  {"石の瞳",         SpriteSheetEye,    512,   0, 8,  8,  200, 256, 5, 3,  0,   0,  0, 0, 0},
  {"台風の目",       SpriteSheetEye,    384, 128, 6,  8,  200, 384, 5, 3,  0, 128,  0, 0, 0},
  {"リーフ",         SpriteSheetLeaf,   128,   0, 4,  8,    0, 256, 5, 6,  0,   0,  1, 0, 0},
  {"メープル",       SpriteSheetLeaf,   256,   0, 4,  8,  200, 256, 5, 6,  0,   0, 11, 0, 0},
  {"ウィザード",     SpriteSheetLeaf,     0, 128, 4,  8,    0, 384, 5, 6,  0,   0,  0, 0, 0},
  {"精霊樹の葉",     SpriteSheetLeaf,   128, 128, 4,  8,  200, 384, 5, 6,  0,   0,  0, 0, 0},
  {"フレイム",       SpriteSheetFlame,   64,   0, 2,  8,    0, 128, 5, 6,  0,   0,  6, 6, 0},
  {"ゴーストフレア", SpriteSheetFlame,  128,   0, 2,  8,  200, 128, 5, 6,  0,   0, 13, 7, 0},
  {"ミスト",         SpriteSheetFlame,  192,   0, 2,  8,    0, 256, 5, 6,  0,   0,  0, 0, 0},
  {"ブラックホール", SpriteSheetFlame,  256,   0, 2,  8,  200, 256, 5, 6,  0,   0,  0, 0, 0},
  {"泥像",           SpriteSheetGolem,  160,   0, 5,  8,    0, 256, 7, 6,  0,   0,  4, 0, 0},
  {"苔ゴーレム",     SpriteSheetGolem,  320,   0, 5,  8,  280, 256, 7, 6,  0,   0, 10, 0, 0},
  {"石魔像",         SpriteSheetGolem,    0, 128, 5,  8,    0, 384, 7, 6,  0,   0,  0, 0, 0},
  {"輝塊",           SpriteSheetGolem,  160, 128, 5,  8,  280, 384, 7, 6,  0,   0,  0, 0, 0},
  {"ビアード",       SpriteSheetWise,   192,   0, 6,  8,    0, 256, 7, 4,  0,   0,  5, 8, 0},
  {"ワイズ",         SpriteSheetWise,     0, 128, 6,  8,    0, 384, 7, 6,  0,   0, 14, 0, 0},
  {"ヘブンリー",     SpriteSheetWise,   192, 128, 6,  8,  280, 384, 7, 6,  0,   0,  0, 0, 0},
  {"ストップ",       SpriteSheetTime,   128,   0, 4,  8,    0, 256, 7, 6,  0,   0, 16, 0, 0},
  {"タイム",         SpriteSheetTime,   256,   0, 4,  8,  280, 256, 7, 6,  0,   0,  7, 0, 0},
  {"パラレル",       SpriteSheetTime,     0, 128, 4,  8,    0, 384, 7, 6,  0,   0,  0, 0, 0},
  {"エイジ",         SpriteSheetTime,   128, 128, 4,  8,  280, 384, 7, 6,  0,   0, 15, 0, 0},
  {"人魂",           SpriteSheetSpirit,   0,   0, 4,  9,    0,   0, 0, 0,  0,   0,  0, 0, 0},
};

const int32_t tilesetOriginRows[5][2] = {{0, 0}, {512, 0}, {0, 512}, {256, 512}, {512, 512}};

} // namespace

CharGraphics& charGraphicsOf(std::string_view kind)
{
  // Absent names get a record of zeros, which every user must read as "nothing to draw".
  return charGraphicsMap.try_emplace(std::string(kind)).first->second;
}

void defineCharGraphics(int32_t loopX, int32_t loopY, sf::Sprite* sheet, int32_t loopFrames,
                        int32_t loopTick, int32_t flashX, int32_t flashY, const char* kind)
{
  // Only the loop, flash and sheet fields are written, so action and face data survive and the
  // define functions can run in any order for a kind. A repeated call overwrites.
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
  // Running this again writes the same values into the same records, so references handed out by
  // charGraphicsOf stay good.
  for (const CharGraphicsRow& r : charGraphicsRows) {
    defineCharGraphics(r.loopX, r.loopY, &spriteBank[r.sheet], r.loopFrames, r.loopTick,
                       r.flashX, r.flashY, r.kind);
    // The spirit has no action frames and the faceless kinds no portrait: their fields stay 0.
    if (r.actionFrames > 0) defineCharAction(r.actionX, r.actionY, r.actionFrames, r.actionTick, r.kind);
    // Skipping an all-zero row equals storing it, because a new record already holds zeros.
    if (r.face0 || r.face1 || r.face2) defineCharFaces(r.face0, r.face1, r.face2, r.kind);
  }
}

void drawCharacterFrame(std::string_view kind, int32_t alpha, float x, float y)
{
  // An unknown kind leaves a zero record behind in the map; its null sheet ends the draw on the
  // next line.
  CharGraphics& g = charGraphicsOf(kind);
  if (!g.sheet) return;
  sf::Sprite& sheet = *g.sheet;
  // The sprite is shared, so rect, colour and position are all set again here; otherwise those of
  // an earlier draw would show.
  sheet.setTextureRect(sf::IntRect(g.loopX, g.loopY, 32, 32));
  // Only the low 8 bits of alpha count, so it wraps instead of clamping: 255 is opaque, 256 gives
  // 0.
  sheet.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha & 0xff)));
  sheet.setPosition(x, y);
  currentTarget->draw(sheet);
}

void releaseCharGraphics()
{
  // Ends every reference obtained from charGraphicsOf. The sheets belong to spriteBank and stay.
  charGraphicsMap.clear();
}

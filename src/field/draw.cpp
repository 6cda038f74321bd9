#include "field/draw.h"
#include "field/field.h"
#include "field/actors.h"
#include "field/map.h"
#include "shell/shell.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "assets/sound.h"
#include "content/kinds.h"
#include "screens/draw.h"
#include "screens/save.h"
#include "common/helpers.h"

#include <algorithm>
#include <cmath>

sf::Vector2f cameraOffset = {0, 0};
int32_t overlayAnimCounter = 0;
Actor* cameraFocusActor = &heroActor;
Actor* drawList[drawListCapacity] = {};
int32_t drawKeys[drawListCapacity] = {};
int32_t drawListCount = 0;
bool fieldDrawnWhole = false;

const int32_t flashAlphas[flashAlphaCount] = {
  16, 32, 48, 64, 96, 128, 160, 192, 255, 192, 160, 128, 64, 48, 32, 16, 0,
};

namespace {

// The ruins overlay drifts by tenths of its cycle and fades by sixths.
const int32_t ruinsOffsetX[10] = {0, 1, 1, 0, 1, 2, 3, 2, 2, 1};
const int32_t ruinsOffsetY[10] = {0, 1, 2, 1, 0, 1, 0, 1, 0, 1};
const int32_t ruinsAlphas[15] = {255, 255, 255, 255, 255, 255, 180, 100, 0, 0, 100, 180, 255, 255, 255};

// Name plates over casters, by SpellLabel; 2 and 11 are the same spell seen from two casters.
const char* const spellLabelTexts[14] = {
  "", "ヒーリク", "フレアン", "ウィドン", "火球投げ", "時間停止", "泥玉投げ", "苔玉投げ",
  "連続投げ", "レーザー", "回転攻撃", "フレアン", "シフレアン", "人魂召喚",
};

const int32_t tilePixels = 32;

// Alphas live in 32-bit integers; only their low byte is drawn.
sf::Uint8 lowByte(int32_t value)
{
  return static_cast<sf::Uint8>(value & 0xff);
}

sf::Color whiteWithAlpha(int32_t alpha)
{
  return sf::Color(255, 255, 255, lowByte(alpha));
}

bool inActionState(const Actor& actor)
{
  return actor.animState == AnimOneShot || actor.animState == AnimTripleCycle;
}

const char* spellLabelText(int32_t label)
{
  return label >= 0 && label < 14 ? spellLabelTexts[label] : "";
}

void appendToDrawList(Actor& actor, int32_t key)
{
  if (drawListCount >= drawListCapacity) return;
  drawList[drawListCount] = &actor;
  drawKeys[drawListCount] = key;
  drawListCount += 1;
}

sf::Vector2f screenPosition(const FieldView& view, float x, float y)
{
  return sf::Vector2f((view.halfWidth + x - view.cx) * tilePixels, (view.halfHeight + y - view.cy) * tilePixels);
}

// The layer picture's cells the view meets that hold a piece, as quads in runs along each row
// of cells. Every other cell is the clear colour, whose alpha of 0 leaves the screen as it is;
// the pixels drawn are sampled one to one, as the whole picture would sample them.
void appendFilledRuns(sf::VertexArray& quads, int32_t slot, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
  const uint8_t (*filled)[layerCellGrid] = layerCellFilled[slot - MapUpper];
  int32_t lastColumn = std::min((right - 1) / tilePixels, layerCellGrid - 1);
  int32_t lastRow = std::min((bottom - 1) / tilePixels, layerCellGrid - 1);
  for (int32_t row = top / tilePixels; row <= lastRow; row++) {
    float y0 = static_cast<float>(std::max(row * tilePixels, top));
    float y1 = static_cast<float>(std::min(row * tilePixels + tilePixels, bottom));
    for (int32_t column = left / tilePixels; column <= lastColumn; column++) {
      if (!filled[column][row]) continue;
      int32_t start = column;
      while (column + 1 <= lastColumn && filled[column + 1][row]) column++;
      float x0 = static_cast<float>(std::max(start * tilePixels, left));
      float x1 = static_cast<float>(std::min(column * tilePixels + tilePixels, right));
      float dx = static_cast<float>(left), dy = static_cast<float>(top);
      quads.append(sf::Vertex(sf::Vector2f(x0 - dx, y0 - dy), sf::Vector2f(x0, y0)));
      quads.append(sf::Vertex(sf::Vector2f(x0 - dx, y1 - dy), sf::Vector2f(x0, y1)));
      quads.append(sf::Vertex(sf::Vector2f(x1 - dx, y1 - dy), sf::Vector2f(x1, y1)));
      quads.append(sf::Vertex(sf::Vector2f(x1 - dx, y0 - dy), sf::Vector2f(x1, y0)));
    }
  }
}

void drawLayer(int32_t spriteIndex, int32_t slot, const FieldView& view)
{
  sf::Sprite& layer = spriteBank[spriteIndex];
  if (!layer.getTexture()) return;
  int32_t left = view.viewLeft > 0 ? view.viewLeft : 0;
  int32_t top = view.viewTop > 0 ? view.viewTop : 0;
  layer.setPosition(0, 0);
  layer.setTextureRect(sf::IntRect(left, top, view.viewWidth, view.viewHeight));
  // Only what is in the picture's cell grid can be told apart from the clear colour.
  sf::Vector2u size = layer.getTexture()->getSize();
  bool gridCovers = size.x == static_cast<unsigned>(layerCellGrid * tilePixels) &&
                    size.y == static_cast<unsigned>(layerCellGrid * tilePixels);
  if (fieldDrawnWhole || !gridCovers) {
    currentTarget->draw(layer);
    return;
  }
  static sf::VertexArray quads(sf::Quads);
  quads.clear();
  appendFilledRuns(quads, slot, left, top, left + view.viewWidth, top + view.viewHeight);
  if (quads.getVertexCount() == 0) return;
  sf::RenderStates states;
  states.texture = layer.getTexture();
  currentTarget->draw(quads, states);
}

// The frame rectangle of the kind's sheet: the action frame while an action plays, else the
// loop frame or, for the flash pass, the flash frame.
sf::IntRect frameRect(const Actor& actor, const CharGraphics& g, bool flashFrame)
{
  if (inActionState(actor))
    return sf::IntRect(g.actionX + actor.animFrame * 40, g.actionY + actor.facing * 32, 40, 32);
  if (flashFrame)
    return sf::IntRect(g.flashX + actor.animFrame * 32, g.flashY + actor.facing * 32, 32, 32);
  return sf::IntRect(g.loopX + actor.animFrame * 32, g.loopY + actor.facing * 32, 32, 32);
}

void drawEnemyMarker(const Actor& enemy, float px, float py)
{
  sf::Sprite& cursor = spriteBank[SpriteMobCursor];
  cursor.setColor(whiteWithAlpha(enemy.alpha));
  cursor.setPosition(px + 16, py - 16);
  currentTarget->draw(cursor);
  if (enemy.freezeFrames >= 1) {
    sf::Sprite& ice = spriteBank[SpriteIceBox];
    ice.setPosition(px - 9, py - 16);
    currentTarget->draw(ice);
  }
}

void drawSpellPlate(const Actor& caster, float px, float py)
{
  sf::Sprite& plate = spriteBank[SpriteWindowMagic];
  plate.setPosition(px - 44, py - 32);
  currentTarget->draw(plate);
  drawOrigin = sf::Vector2i(0, 0);
  drawAlpha = 255;
  drawText(uiColours[ColourText], spellLabelText(caster.spellLabel), 16, AlignCentre, px + 16, py - 27);
}

void drawCharacterActor(Actor& actor, float px, float py)
{
  stepActorAnimation(actor);
  CharGraphics& g = charGraphicsOf(actor.kind);
  // A kind without graphics has no sheet to draw from; the actor stays invisible.
  if (!g.sheet) return;
  g.sheet->setTextureRect(frameRect(actor, g, false));
  drawActorSprite(actor, currentTarget, px, py, false);
  if (actor.flashFrames >= 1) {
    g.sheet->setTextureRect(frameRect(actor, g, true));
    drawActorSprite(actor, currentTarget, px, py, true);
  }
  if (actor.category == CategoryEnemy) drawEnemyMarker(actor, px, py);
  if (actor.spellLabel != 0) drawSpellPlate(actor, px, py);
}

void drawListedActor(Actor& actor, const FieldView& view)
{
  if (actor.kind.empty()) return;
  sf::Vector2f p = screenPosition(view, actor.x, actor.y);
  switch (actor.category) {
  case CategoryProjectile:
    drawProjectile(actor, p.x, p.y);
    return;
  case CategoryMapObject:
  case CategoryItem:
    if (!actor.sprite) return;
    actor.sprite->setPosition(p);
    currentTarget->draw(*actor.sprite);
    return;
  default:
    drawCharacterActor(actor, p.x, p.y);
  }
}

// A copy faded out to alpha 0 blends to exactly what is beneath it: nothing to draw.
void drawOverlayCopy(const sf::Sprite& copy)
{
  if (!fieldDrawnWhole && copy.getColor().a == 0) return;
  currentTarget->draw(copy);
}

void drawRuinsOverlay()
{
  overlayAnimCounter = (overlayAnimCounter + 1) % ruinsCycle;
  sf::Sprite& ruin = spriteBank[SpriteBgRuin];
  ruin.setScale(4, 4);
  for (int32_t copy = 0; copy < 2; copy++) {
    OverlayCopy place = ruinsOverlayCopy(overlayAnimCounter, copy);
    ruin.setColor(whiteWithAlpha(place.alpha));
    ruin.setPosition(place.x + cameraOffset.x, place.y + cameraOffset.y);
    drawOverlayCopy(ruin);
  }
}

void drawAreaOverlay(const FieldView& view)
{
  switch (overlayKind) {
  case OverlayForest: {
    sf::Sprite& forest = spriteBank[SpriteBgForest];
    forest.setColor(sf::Color(255, 255, 255, 255));
    forest.setScale(4, 4);
    forest.setPosition(cameraOffset);
    currentTarget->draw(forest);
    break;
  }
  case OverlayCave: {
    // The darkness follows the hero, not the camera, and without the lift of the character frame.
    sf::Sprite& cave = spriteBank[SpriteBgCave];
    cave.setOrigin(320, 240);
    cave.setScale(2, 2);
    cave.setPosition(screenPosition(view, heroActor.x, heroActor.y));
    currentTarget->draw(cave);
    break;
  }
  case OverlayRuins:
    drawRuinsOverlay();
    break;
  default:
    break;
  }
}

} // namespace

OverlayCopy ruinsOverlayCopy(int32_t counter, int32_t copy)
{
  int32_t c = counter;
  if (copy == 0)
    return {ruinsAlphas[c / 6], static_cast<float>(ruinsOffsetX[c / 9] - 4), static_cast<float>(ruinsOffsetY[c / 9] - 4)};
  return {ruinsAlphas[(c / 6 + 6) % 15], static_cast<float>(ruinsOffsetX[(c / 9 + 3) % 10] - 108),
          static_cast<float>(ruinsOffsetY[(c / 9 + 7) % 10] - 33)};
}

FieldView cameraView()
{
  FieldView view;
  const Actor* focus = cameraFocusActor ? cameraFocusActor : &heroActor;
  float cx = focus->x, cy = focus->y;
  float w = static_cast<float>(mapWidth), h = static_cast<float>(mapHeight);
  // The lower bound comes last, so a map smaller than the view sits at the screen's top-left.
  if (!portraitMode) {
    view.halfWidth = 10;
    view.halfHeight = 7;
    view.viewWidth = 640;
    view.viewHeight = 480;
    if (cy > h - 7.5f) cy = h - 7.5f;
    if (cy < 7.5f) cy = 7.5f;
    if (cx > w - 9.5f) cx = w - 9.5f;
    if (cx < 10.5f) cx = 10.5f;
  } else {
    view.halfWidth = 7;
    view.halfHeight = 10;
    view.viewWidth = 480;
    view.viewHeight = 640;
    if (cx > w - 7.5f) cx = w - 7.5f;
    if (cx < 7.5f) cx = 7.5f;
    if (cy > h - 9.5f) cy = h - 9.5f;
    if (cy < 10.5f) cy = 10.5f;
  }
  view.cx = cx;
  view.cy = cy;
  view.viewLeft = static_cast<int32_t>(cx * tilePixels - view.halfWidth * tilePixels) - 16;
  view.viewTop = static_cast<int32_t>(cy * tilePixels - view.halfHeight * tilePixels) - 16;
  return view;
}

int32_t depthKeyOf(const Actor& actor)
{
  // Kept in single precision: y 10.4 must give 1040 before the map object's lift is taken off.
  float scaled = actor.y * 100.0f;
  if (actor.category == CategoryMapObject) return static_cast<int32_t>(scaled - 1000.0f);
  return static_cast<int32_t>(scaled);
}

int32_t buildDrawList()
{
  drawListCount = 0;
  appendToDrawList(heroActor, depthKeyOf(heroActor));
  for (int32_t n = 0; n < partyCapacity; n++)
    if (saveBlock.memberPresent[n]) appendToDrawList(partyActors[n], depthKeyOf(partyActors[n]));
  for (int32_t i = 0; i < npcCount && i < npcCapacity; i++) appendToDrawList(npcActors[i], depthKeyOf(npcActors[i]));
  for (Actor& enemy : enemyActors)
    if (enemy.active) appendToDrawList(enemy, depthKeyOf(enemy));
  for (Actor& shot : projectileActors)
    if (shot.active) appendToDrawList(shot, depthKeyOf(shot));
  for (int32_t i = 0; i < mapObjectCount && i < mapObjectCapacity; i++) {
    // Sorted as if ten tiles higher, so a heal point or warp pad lies beneath whoever stands on it.
    float scaled = mapObjectActors[i].y * 100.0f;
    appendToDrawList(mapObjectActors[i], static_cast<int32_t>(scaled - 1000.0f));
  }
  for (Actor& item : itemActors)
    if (item.active) appendToDrawList(item, depthKeyOf(item));

  int32_t order[drawListCapacity];
  for (int32_t i = 0; i < drawListCount; i++) order[i] = i;
  sortByKey(order, drawKeys, drawListCount);
  Actor* unsorted[drawListCapacity];
  for (int32_t i = 0; i < drawListCount; i++) unsorted[i] = drawList[i];
  for (int32_t i = 0; i < drawListCount; i++) drawList[i] = unsorted[order[i]];
  return drawListCount;
}

void setActorAnimation(Actor& actor, int32_t state)
{
  actor.animState = state;
  actor.animFrame = 0;
  actor.animTick = 0;
  actor.animCycles = 0;
}

void stepActorAnimation(Actor& actor)
{
  // A frozen actor keeps its frame.
  if (actor.freezeFrames >= 1) return;
  const CharGraphics& g = charGraphicsOf(actor.kind);
  if (actor.animState == AnimOneShot) {
    actor.animTick += 1;
    if (actor.animTick < g.actionTick) return;
    actor.animTick = 0;
    actor.animFrame += 1;
    if (actor.animFrame >= g.actionFrames) {
      actor.animState = AnimLoop;
      actor.animFrame = 0;
    }
  } else if (actor.animState == AnimTripleCycle) {
    actor.animTick += 3;
    if (actor.animTick < g.actionTick) return;
    actor.animTick = 0;
    actor.animFrame += 1;
    if (actor.animFrame < g.actionFrames) return;
    actor.animFrame = 0;
    actor.animCycles += 1;
    if (actor.animCycles == 3) actor.animState = AnimLoop;
    else playSound("通常攻撃");
  } else {
    // A kind without a graphics record has no loop to wrap around.
    if (g.loopFrames <= 0) return;
    actor.animTick += 1;
    if (actor.animTick < g.loopTick) return;
    actor.animTick = 0;
    actor.animFrame = (actor.animFrame + 1) % g.loopFrames;
  }
}

void drawActorSprite(Actor& actor, sf::RenderTexture* target, float x, float y, bool flash)
{
  CharGraphics& g = charGraphicsOf(actor.kind);
  if (!g.sheet) return;
  sf::RenderTexture* into = target ? target : currentTarget;
  float left = inActionState(actor) ? x - 4 : x;
  int32_t alpha = actor.alpha;
  if (flash) {
    int32_t f = actor.flashFrames;
    alpha = flashAlphas[f < 0 ? 0 : (f >= flashAlphaCount ? flashAlphaCount - 1 : f)];
  }
  g.sheet->setColor(whiteWithAlpha(alpha));
  g.sheet->setPosition(left, y - 5);
  into->draw(*g.sheet);
}

void drawProjectile(Actor& shot, float x, float y)
{
  if (!shot.sprite) return;
  const ShotKind* kind = shotKindNamed(shot.kind);
  if (kind && kind->turnsWithFlight) {
    // The picture turns about its centre.
    shot.sprite->setRotation(std::atan2(shot.vy, shot.vx) * 180.0f / 3.1415f);
    shot.sprite->setPosition(x + 16, y + 16);
  } else {
    shot.sprite->setPosition(x, y);
  }
  currentTarget->draw(*shot.sprite);
}

void drawField()
{
  FieldView view = cameraView();
  // The layer pictures must be whole where the view shows them; the plain way shows them whole.
  if (fieldDrawnWhole) finishLayerPictures();
  renderLayerBlocksForFrame(view.viewLeft, view.viewTop, view.viewWidth, view.viewHeight);
  drawLayer(SpriteMapGround, MapGround, view);
  drawLayer(SpriteFrozenTiles, FrozenTiles, view);
  drawLayer(SpriteMapUpper, MapUpper, view);
  buildDrawList();
  for (int32_t i = 0; i < drawListCount; i++) drawListedActor(*drawList[i], view);
  drawLayer(SpriteMapOverhead, MapOverhead, view);
  cameraOffset = sf::Vector2f((view.halfWidth - view.cx) * tilePixels, (view.halfHeight - view.cy) * tilePixels);
  drawAreaOverlay(view);
}

#include "field/map.h"
#include "field/draw.h"
#include "shell/shell.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "screens/save.h"

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cstring>

uint8_t layerCellFilled[layerPictureCount][layerCellGrid][layerCellGrid] = {};
static_assert(layerCellGrid == mapSizeLimit);

namespace {

// How far from the top-left corner each layer picture may hold anything but the clear colour,
// in cells, and which target that was found for. A target not met before is cleared whole.
struct LayerExtent {
  const sf::RenderTexture* target;
  unsigned int texture;
  int32_t columns, rows;
};
LayerExtent layerExtents[layerPictureCount] = {};

int32_t layerIndex(int32_t slot)
{
  return slot - MapUpper;
}

void markCellFilled(int32_t slot, int32_t x, int32_t y)
{
  if (x < 0 || y < 0 || x >= mapSizeLimit || y >= mapSizeLimit) return;
  layerCellFilled[layerIndex(slot)][x][y] = 1;
  LayerExtent& extent = layerExtents[layerIndex(slot)];
  if (x + 1 > extent.columns) extent.columns = x + 1;
  if (y + 1 > extent.rows) extent.rows = y + 1;
}

// Back to the clear colour everywhere the picture may have been drawn on, and nowhere else:
// the software renderer pays for every pixel touched, and most maps are far smaller than the
// picture.
void clearLayerTarget(int32_t slot, sf::RenderTexture& target, const sf::Color& clear, int32_t columns, int32_t rows)
{
  LayerExtent& extent = layerExtents[layerIndex(slot)];
  bool known = extent.target == &target && extent.texture == target.getTexture().getNativeHandle();
  if (known) {
    columns = std::max(columns, extent.columns);
    rows = std::max(rows, extent.rows);
  }
  columns = std::min(columns, mapSizeLimit);
  rows = std::min(rows, mapSizeLimit);
  if (!known || (columns >= mapSizeLimit && rows >= mapSizeLimit)) {
    target.clear(clear);
  } else if (columns > 0 && rows > 0) {
    sf::RectangleShape area(sf::Vector2f(static_cast<float>(columns * 32), static_cast<float>(rows * 32)));
    area.setFillColor(clear);
    target.draw(area, sf::RenderStates(sf::BlendNone));
  }
  extent.target = &target;
  extent.texture = target.getTexture().getNativeHandle();
  extent.columns = 0;
  extent.rows = 0;
}

// Quads of one layer piece, appended in drawing order; one draw of the whole list gives the
// same pixels as drawing the pieces one by one, since blending runs in primitive order.
void appendPiece(sf::VertexArray& quads, float x, float y, int32_t sx, int32_t sy, int32_t size)
{
  float u = static_cast<float>(sx), v = static_cast<float>(sy), s = static_cast<float>(size);
  quads.append(sf::Vertex(sf::Vector2f(x, y), sf::Vector2f(u, v)));
  quads.append(sf::Vertex(sf::Vector2f(x, y + s), sf::Vector2f(u, v + s)));
  quads.append(sf::Vertex(sf::Vector2f(x + s, y + s), sf::Vector2f(u + s, v + s)));
  quads.append(sf::Vertex(sf::Vector2f(x + s, y), sf::Vector2f(u + s, v)));
}

void appendCellLayer(sf::VertexArray& quads, const CellLayer& layer, float x, float y, bool overheadPass)
{
  // Only the five tilesets of the sheet have an origin; map loading refuses any other.
  if (layer.tileset < 0 || layer.tileset > 4 || layer.tile < 0) return;
  bool overhead = passKindOf(layer) == PassOverhead;
  if (overhead != overheadPass) return;
  int32_t ox = tilesetOrigins[layer.tileset][0];
  int32_t oy = tilesetOrigins[layer.tileset][1];
  if (layer.tileset == 0) {
    for (int32_t i = 0; i < 4; i++) {
      int32_t q = layer.quarter[i];
      appendPiece(quads, x + static_cast<float>((i % 2) * 16), y + static_cast<float>((i / 2) * 16),
                  ox + (q % 32) * 16, oy + (q / 32) * 16, 16);
    }
    return;
  }
  int32_t t = layer.tile;
  appendPiece(quads, x, y, ox + (t % 8) * 32, oy + (t / 8) * 32, 32);
}

void drawQuads(sf::RenderTexture* target, const sf::VertexArray& quads, const sf::Sprite& sprite)
{
  if (!target || quads.getVertexCount() == 0) return;
  sf::RenderStates states;
  states.texture = sprite.getTexture();
  target->draw(quads, states);
}

sf::RenderTexture* layerTarget(int32_t slot)
{
  return renderTargets[slot];
}

} // namespace

void drawCellLayer(const CellLayer& layer, float x, float y, bool overheadPass,
                   sf::RenderTexture* target, sf::Sprite& sprite)
{
  sf::VertexArray quads(sf::Quads);
  appendCellLayer(quads, layer, x, y, overheadPass);
  drawQuads(target, quads, sprite);
}

void forgetLayerExtents()
{
  for (LayerExtent& extent : layerExtents) extent = LayerExtent{};
}

void prerenderMap()
{
  const sf::Color clear = uiColours[ColourLayerClear];
  std::memset(layerCellFilled, 0, sizeof layerCellFilled);
  // The frozen tiles start empty: only the cells frozen since the last pre-rendering are there.
  for (int32_t slot : {MapUpper, MapGround, MapOverhead, FrozenTiles})
    if (layerTarget(slot))
      clearLayerTarget(slot, *layerTarget(slot), clear, slot == FrozenTiles ? 0 : mapWidth,
                       slot == FrozenTiles ? 0 : mapHeight);

  sf::VertexArray ground(sf::Quads), upper(sf::Quads), overhead(sf::Quads);
  for (int32_t y = 0; y < mapHeight; y++) {
    for (int32_t x = 0; x < mapWidth; x++) {
      const MapCell& cell = mapCells[x][y];
      float px = static_cast<float>(x * 32), py = static_cast<float>(y * 32);
      size_t g = ground.getVertexCount(), u = upper.getVertexCount(), o = overhead.getVertexCount();
      appendCellLayer(ground, cell.layers[0], px, py, false);
      appendCellLayer(upper, cell.layers[1], px, py, false);
      appendCellLayer(upper, cell.layers[2], px, py, false);
      for (int32_t k = 0; k < 3; k++) appendCellLayer(overhead, cell.layers[k], px, py, true);
      if (ground.getVertexCount() > g) markCellFilled(MapGround, x, y);
      if (upper.getVertexCount() > u) markCellFilled(MapUpper, x, y);
      if (overhead.getVertexCount() > o) markCellFilled(MapOverhead, x, y);
    }
  }
  const sf::Sprite& sheet = spriteBank[SpriteTileSet];
  drawQuads(layerTarget(MapGround), ground, sheet);
  drawQuads(layerTarget(MapUpper), upper, sheet);
  drawQuads(layerTarget(MapOverhead), overhead, sheet);

  const int32_t slots[4] = {MapUpper, MapGround, MapOverhead, FrozenTiles};
  const int32_t sprites[4] = {SpriteMapUpper, SpriteMapGround, SpriteMapOverhead, SpriteFrozenTiles};
  for (int32_t i = 0; i < 4; i++) {
    sf::RenderTexture* target = layerTarget(slots[i]);
    if (!target) continue;
    target->display();
    spriteBank[sprites[i]].setTexture(target->getTexture(), false);
    if (i > 0) spriteBank[sprites[i]].setPosition(0, 0);
  }
}

bool freezeTile(int32_t x, int32_t y)
{
  // The barrier hands over the cells around the hero unchecked; beyond the map there is no water.
  if (!cellInMap(x, y)) return false;
  CellLayer& ground = mapCells[x][y].layers[0];
  if (ground.tileset == 0 && ground.tile == 17) {
    ground.tile = 19;
    for (int16_t& q : ground.quarter) q = static_cast<int16_t>(q + 8);
  } else if (ground.tileset == 0 && ground.tile == 18) {
    ground.tile = 27;
    for (int16_t& q : ground.quarter) q = static_cast<int16_t>(q + 196);
  } else if (ground.tileset == 1 && (ground.tile == 41 || ground.tile == 85 || ground.tile == 86 || ground.tile == 87)) {
    ground.tile = 43;
  } else {
    return false;
  }
  saveBlock.frozenTiles[x * mapSizeLimit + y] = 1;
  markCellFilled(FrozenTiles, x, y);
  drawCellLayer(ground, static_cast<float>(x * 32), static_cast<float>(y * 32), false,
                layerTarget(FrozenTiles), spriteBank[SpriteTileSet]);
  return true;
}

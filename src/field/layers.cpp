#include "field/map.h"
#include "shell/shell.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "screens/save.h"

#include <SFML/Graphics.hpp>

namespace {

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

void prerenderMap()
{
  const sf::Color clear = uiColours[ColourLayerClear];
  for (int32_t slot : {MapUpper, MapGround, MapOverhead, FrozenTiles})
    if (layerTarget(slot)) layerTarget(slot)->clear(clear);

  sf::VertexArray ground(sf::Quads), upper(sf::Quads), overhead(sf::Quads);
  for (int32_t y = 0; y < mapHeight; y++) {
    for (int32_t x = 0; x < mapWidth; x++) {
      const MapCell& cell = mapCells[x][y];
      float px = static_cast<float>(x * 32), py = static_cast<float>(y * 32);
      appendCellLayer(ground, cell.layers[0], px, py, false);
      appendCellLayer(upper, cell.layers[1], px, py, false);
      appendCellLayer(upper, cell.layers[2], px, py, false);
      for (int32_t k = 0; k < 3; k++) appendCellLayer(overhead, cell.layers[k], px, py, true);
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
  drawCellLayer(ground, static_cast<float>(x * 32), static_cast<float>(y * 32), false,
                layerTarget(FrozenTiles), spriteBank[SpriteTileSet]);
  return true;
}

// The four layer pictures of the map in play (ground, upper, overhead, frozen tiles), in four
// jobs: drawing one cell's layer from the tile sheet; keeping track of which cells of each
// picture hold a piece, so that a new map clears only what the old one drew and the field frame
// samples only filled cells; the pre-rendering, block by block over the first field frames of a
// map; and the freezing of water under the cold barrier. Which GL context draws the pictures is
// layercontext.cpp's business: every drawing here goes through its guard and names its picture first.
#include "field/map.h"
#include "field/draw.h"
#include "field/freezing.h"
#include "shell/shell.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "screens/save.h"

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cstring>
#include <initializer_list>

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

// Where the picture may have been drawn on: the cells to bring back to the clear colour before
// the next map goes in. Nothing else is touched: the software renderer pays for every pixel,
// and most maps are far smaller than the picture. A target not met before is cleared whole.
void takeClearRegion(int32_t slot, sf::RenderTexture& target, int32_t columns, int32_t rows, int32_t& outColumns,
                     int32_t& outRows)
{
  LayerExtent& extent = layerExtents[layerIndex(slot)];
  bool known = extent.target == &target && extent.texture == target.getTexture().getNativeHandle();
  outColumns = std::min(known ? std::max(columns, extent.columns) : mapSizeLimit, mapSizeLimit);
  outRows = std::min(known ? std::max(rows, extent.rows) : mapSizeLimit, mapSizeLimit);
  extent.target = &target;
  extent.texture = target.getTexture().getNativeHandle();
  extent.columns = 0;
  extent.rows = 0;
}

void clearCells(sf::RenderTexture& target, const sf::Color& clear, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
  if (x1 <= x0 || y1 <= y0) return;
  if (x0 == 0 && y0 == 0 && x1 >= mapSizeLimit && y1 >= mapSizeLimit) {
    target.clear(clear);
    return;
  }
  sf::RectangleShape area(sf::Vector2f(static_cast<float>((x1 - x0) * 32), static_cast<float>((y1 - y0) * 32)));
  area.setPosition(static_cast<float>(x0 * 32), static_cast<float>(y0 * 32));
  area.setFillColor(clear);
  target.draw(area, sf::RenderStates(sf::BlendNone));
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

namespace {

// The map layers are pre-rendered in blocks of cells: the blocks the camera shows at once, the
// rest a few a frame, and any block before the camera reaches it. Pieces never cross their
// cell, so blocks drawn in any order give the pictures that drawing all at once gives.
const int32_t blockCells = 4;
const int32_t blockGrid = (mapSizeLimit + blockCells - 1) / blockCells;
const int32_t blocksPerFrame = 8;
const int32_t mapLayerSlots[3] = {MapGround, MapUpper, MapOverhead};

uint8_t pendingBlocks[blockGrid][blockGrid] = {};
int32_t pendingBlockCount = 0;
int32_t clearColumns[3] = {}, clearRows[3] = {};  // by mapLayerSlots: the region each block clears

// The blocks of one batch, each layer target visited once: its blocks cleared, then their pieces.
struct BlockBatch {
  sf::VertexArray clears[3] = {sf::VertexArray(sf::Quads), sf::VertexArray(sf::Quads), sf::VertexArray(sf::Quads)};
  sf::VertexArray pieces[3] = {sf::VertexArray(sf::Quads), sf::VertexArray(sf::Quads), sf::VertexArray(sf::Quads)};
  bool any = false;
};

void appendClear(sf::VertexArray& quads, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
  if (x1 <= x0 || y1 <= y0) return;
  const sf::Color clear = uiColours[ColourLayerClear];
  float l = static_cast<float>(x0 * 32), t = static_cast<float>(y0 * 32);
  float r = static_cast<float>(x1 * 32), b = static_cast<float>(y1 * 32);
  quads.append(sf::Vertex(sf::Vector2f(l, t), clear));
  quads.append(sf::Vertex(sf::Vector2f(l, b), clear));
  quads.append(sf::Vertex(sf::Vector2f(r, b), clear));
  quads.append(sf::Vertex(sf::Vector2f(r, t), clear));
}

void addBlock(BlockBatch& batch, int32_t bx, int32_t by)
{
  if (bx < 0 || by < 0 || bx >= blockGrid || by >= blockGrid || !pendingBlocks[bx][by]) return;
  pendingBlocks[bx][by] = 0;
  pendingBlockCount -= 1;
  batch.any = true;
  int32_t x0 = bx * blockCells, y0 = by * blockCells;
  int32_t x1 = std::min(x0 + blockCells, mapSizeLimit), y1 = std::min(y0 + blockCells, mapSizeLimit);
  for (int32_t k = 0; k < 3; k++)
    appendClear(batch.clears[k], x0, y0, std::min(x1, clearColumns[k]), std::min(y1, clearRows[k]));
  for (int32_t y = y0; y < std::min(y1, mapHeight); y++) {
    for (int32_t x = x0; x < std::min(x1, mapWidth); x++) {
      const MapCell& cell = mapCells[x][y];
      float px = static_cast<float>(x * 32), py = static_cast<float>(y * 32);
      appendCellLayer(batch.pieces[0], cell.layers[0], px, py, false);
      appendCellLayer(batch.pieces[1], cell.layers[1], px, py, false);
      appendCellLayer(batch.pieces[1], cell.layers[2], px, py, false);
      for (int32_t k = 0; k < 3; k++) appendCellLayer(batch.pieces[2], cell.layers[k], px, py, true);
    }
  }
}

void drawBatch(BlockBatch& batch)
{
  if (!batch.any) return;
  LayerDrawing drawing;
  const sf::Sprite& sheet = spriteBank[SpriteTileSet];
  for (int32_t k = 0; k < 3; k++) {
    sf::RenderTexture* target = layerTarget(mapLayerSlots[k]);
    if (!target) continue;
    if (batch.clears[k].getVertexCount() == 0 && batch.pieces[k].getVertexCount() == 0) continue;
    selectLayerContext(mapLayerSlots[k]);
    if (batch.clears[k].getVertexCount() > 0) target->draw(batch.clears[k], sf::RenderStates(sf::BlendNone));
    drawQuads(target, batch.pieces[k], sheet);
    target->display();
  }
}

} // namespace

void forgetLayerExtents()
{
  for (LayerExtent& extent : layerExtents) extent = LayerExtent{};
}

namespace {

void addBlocksInView(BlockBatch& batch, int32_t left, int32_t top, int32_t width, int32_t height)
{
  // The view's rectangle as the layer windows clip it at the picture's corner.
  left = std::max(left, 0);
  top = std::max(top, 0);
  int32_t span = blockCells * 32;
  for (int32_t by = top / span; by <= (top + height - 1) / span && by < blockGrid; by++)
    for (int32_t bx = left / span; bx <= (left + width - 1) / span && bx < blockGrid; bx++) addBlock(batch, bx, by);
}

void addSomeBlocks(BlockBatch& batch)
{
  int32_t budget = blocksPerFrame;
  for (int32_t by = 0; by < blockGrid && budget > 0; by++)
    for (int32_t bx = 0; bx < blockGrid && budget > 0; bx++)
      if (pendingBlocks[bx][by]) {
        addBlock(batch, bx, by);
        budget -= 1;
      }
}

} // namespace

// One batch a frame: each picture is visited once, and every visit costs the renderer a wait.
void renderLayerBlocksForFrame(int32_t left, int32_t top, int32_t width, int32_t height)
{
  if (pendingBlockCount <= 0) return;
  BlockBatch batch;
  addBlocksInView(batch, left, top, width, height);
  addSomeBlocks(batch);
  drawBatch(batch);
}

void finishLayerPictures()
{
  if (pendingBlockCount <= 0) return;
  BlockBatch batch;
  for (int32_t by = 0; by < blockGrid; by++)
    for (int32_t bx = 0; bx < blockGrid; bx++) addBlock(batch, bx, by);
  drawBatch(batch);
}

void prerenderMap()
{
  const sf::Color clear = uiColours[ColourLayerClear];
  std::memset(layerCellFilled, 0, sizeof layerCellFilled);
  // The frozen tiles start empty: only the cells frozen since the last pre-rendering are there.
  LayerDrawing drawing;
  if (sf::RenderTexture* frozen = layerTarget(FrozenTiles)) {
    int32_t columns = 0, rows = 0;
    takeClearRegion(FrozenTiles, *frozen, 0, 0, columns, rows);
    // Most maps froze nothing: their frozen picture is not touched at all.
    if (columns > 0 && rows > 0) {
      selectLayerContext(FrozenTiles);
      clearCells(*frozen, clear, 0, 0, columns, rows);
    }
  }
  // Blocks the last pre-rendering had not reached yet still have to be cleared.
  bool unfinished = pendingBlockCount > 0;
  for (int32_t k = 0; k < 3; k++) {
    int32_t columns = 0, rows = 0;
    if (layerTarget(mapLayerSlots[k]))
      takeClearRegion(mapLayerSlots[k], *layerTarget(mapLayerSlots[k]), mapWidth, mapHeight, columns, rows);
    clearColumns[k] = unfinished ? std::max(columns, clearColumns[k]) : columns;
    clearRows[k] = unfinished ? std::max(rows, clearRows[k]) : rows;
  }
  // Which cells will hold a piece, known now although the pieces go in block by block.
  sf::VertexArray probe(sf::Quads);
  for (int32_t y = 0; y < mapHeight; y++) {
    for (int32_t x = 0; x < mapWidth; x++) {
      const MapCell& cell = mapCells[x][y];
      auto holds = [&](std::initializer_list<int32_t> layers, bool overheadPass) {
        probe.clear();
        for (int32_t k : layers) appendCellLayer(probe, cell.layers[k], 0, 0, overheadPass);
        return probe.getVertexCount() > 0;
      };
      if (holds({0}, false)) markCellFilled(MapGround, x, y);
      if (holds({1, 2}, false)) markCellFilled(MapUpper, x, y);
      if (holds({0, 1, 2}, true)) markCellFilled(MapOverhead, x, y);
    }
  }
  // Every block that the old map or the new one covers is drawn again.
  std::memset(pendingBlocks, 0, sizeof pendingBlocks);
  pendingBlockCount = 0;
  int32_t columns = std::max({clearColumns[0], clearColumns[1], clearColumns[2], std::min(mapWidth, mapSizeLimit)});
  int32_t rows = std::max({clearRows[0], clearRows[1], clearRows[2], std::min(mapHeight, mapSizeLimit)});
  for (int32_t bx = 0; bx * blockCells < columns; bx++)
    for (int32_t by = 0; by * blockCells < rows; by++) {
      pendingBlocks[bx][by] = 1;
      pendingBlockCount += 1;
    }

  const int32_t slots[4] = {MapUpper, MapGround, MapOverhead, FrozenTiles};
  const int32_t sprites[4] = {SpriteMapUpper, SpriteMapGround, SpriteMapOverhead, SpriteFrozenTiles};
  for (int32_t i = 0; i < 4; i++) {
    sf::RenderTexture* target = layerTarget(slots[i]);
    if (!target) continue;
    target->display();
    spriteBank[sprites[i]].setTexture(target->getTexture(), false);
    if (i > 0) spriteBank[sprites[i]].setPosition(0, 0);
  }
  // What the camera shows goes in first, in the next field frame before it draws: the frame
  // that changes the map has drawn the old one already and has no time to wait for the new.
}

bool freezeTile(int32_t x, int32_t y)
{
  LayerDrawing drawing;
  // The barrier hands over the cells around the hero unchecked; beyond the map there is no water.
  if (!cellInMap(x, y)) return false;
  // The ground picture keeps the water under the ice: its block goes in before the cell changes.
  if (x < mapSizeLimit && y < mapSizeLimit && pendingBlocks[x / blockCells][y / blockCells]) {
    BlockBatch batch;
    addBlock(batch, x / blockCells, y / blockCells);
    drawBatch(batch);
  }
  CellLayer& ground = mapCells[x][y].layers[0];
  const FreezeRule* rule = freezeRuleFor(ground.tileset, ground.tile);
  if (!rule) return false;
  ground.tile = static_cast<int8_t>(rule->frozenTile);
  for (int16_t& q : ground.quarter) q = static_cast<int16_t>(q + rule->quarterShift);
  saveBlock.frozenTiles[x * mapSizeLimit + y] = 1;
  markCellFilled(FrozenTiles, x, y);
  selectLayerContext(FrozenTiles);
  drawCellLayer(ground, static_cast<float>(x * 32), static_cast<float>(y * 32), false,
                layerTarget(FrozenTiles), spriteBank[SpriteTileSet]);
  return true;
}

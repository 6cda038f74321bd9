// Autotile terrains of tileset 0: where each terrain's quarters lie in the tile sheet and which
// quarter a map cell shows, chosen from its eight neighbours. The tile-sheet generator draws the
// blocks from this table and the map converter picks the quarters with it, so both agree.
//
// Tileset 0 is a grid of 32 x 32 quarters of 16 px (quarter q at column q mod 32, row q / 32).
// Terrain t owns a block of 4 x 6 quarters (64 x 96 px) at block column t mod 8, block row t / 8:
//
//   rows 0-1, columns 0-1   a lone cell (the preview; no neighbour picks it)
//   rows 0-1, columns 2-3   the four inner corners (top-left, top-right / bottom-left, bottom-right)
//   rows 2-5                a 2 x 2 cell patch: outer corners, edges and fill
//
// With that grid a whole block row is 6 quarter rows = 192 quarters, so block bases differ by 4
// per block column and 192 per block row. The frozen water reuses it: water 17 (block 1, 2) and
// its ice 19 (block 3, 2) are two block columns apart, +8; water 18 (block 2, 2) and its ice 27
// (block 3, 3) are one block column and one block row apart, +4 + 192 = +196. Freezing adds one
// constant to all four quarters, so each ice block repeats its water block shape for shape.
#pragma once
#include <cstdint>

const int32_t autotileQuartersPerRow = 32;   // quarters across tileset 0's 512 px
const int32_t autotileBlocksPerRow = 8;      // terrain blocks across
const int32_t autotileBlockWidth = 4;        // quarters across a block
const int32_t autotileBlockHeight = 6;       // quarters down a block
const int32_t autotileTerrainCount = 40;     // terrains with a whole block (5 block rows of 8)

// The water and ice terrains the cold barrier works on.
const int32_t autotileRiverWater = 17;
const int32_t autotilePondWater = 18;
const int32_t autotileRiverIce = 19;
const int32_t autotilePondIce = 27;

enum AutotileCorner : int32_t { CornerTopLeft = 0, CornerTopRight = 1, CornerBottomLeft = 2, CornerBottomRight = 3 };

// What a quarter shows, from how many of its three neighbours belong to the same terrain.
enum AutotilePiece : int32_t {
  PieceFill = 0,          // vertical, horizontal and diagonal neighbour all the same terrain
  PieceInnerCorner = 1,   // vertical and horizontal the same, diagonal not
  PieceSideEdge = 2,      // only the vertical neighbour the same: a left or right edge
  PieceTopBottomEdge = 3, // only the horizontal neighbour the same: a top or bottom edge
  PieceOuterCorner = 4,   // neither
  PieceLone = 5           // the preview cell; never chosen by the neighbour rule
};

// Neighbour bits of autotileQuarters' mask: set when that neighbour is the same terrain.
enum AutotileNeighbour : uint8_t {
  NeighbourN = 1, NeighbourS = 2, NeighbourW = 4, NeighbourE = 8,
  NeighbourNW = 16, NeighbourNE = 32, NeighbourSW = 64, NeighbourSE = 128
};

// The quarter number of column, row inside terrain t's block.
constexpr int32_t autotileQuarter(int32_t terrain, int32_t column, int32_t row)
{
  return (terrain / autotileBlocksPerRow) * autotileBlockHeight * autotileQuartersPerRow +
         (terrain % autotileBlocksPerRow) * autotileBlockWidth + row * autotileQuartersPerRow + column;
}

constexpr int32_t autotileBlockBase(int32_t terrain) { return autotileQuarter(terrain, 0, 0); }

// The quarter offsets the freezing rule adds: they follow from the block grid above.
const int32_t riverFreezeShift = autotileBlockBase(autotileRiverIce) - autotileBlockBase(autotileRiverWater);
const int32_t pondFreezeShift = autotileBlockBase(autotilePondIce) - autotileBlockBase(autotilePondWater);
static_assert(riverFreezeShift == 8, "river ice must lie 8 quarters right of the river water");
static_assert(pondFreezeShift == 196, "pond ice must lie 196 quarters on from the pond water");
static_assert(autotileBlockBase(autotileTerrainCount - 1) + 5 * autotileQuartersPerRow + 3 < 1024,
              "every terrain block must stay inside tileset 0's 32 x 32 quarters");

// Column and row inside a block of the piece a corner shows ([corner][piece][0 column, 1 row]).
extern const int8_t autotilePieceCells[4][6][2];

// The piece of a quarter from its vertical, horizontal and diagonal neighbour.
AutotilePiece pickAutotilePiece(bool vertical, bool horizontal, bool diagonal);

// The four quarter numbers (top-left, top-right, bottom-left, bottom-right) of a cell of terrain
// t whose same-terrain neighbours are the bits of sameMask.
void autotileQuarters(int32_t terrain, uint8_t sameMask, int16_t quarters[4]);

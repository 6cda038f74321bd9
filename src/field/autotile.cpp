#include "field/autotile.h"

// One row per corner, one column pair per piece, in AutotilePiece order:
//                                fill     inner    side     top/bot  outer    lone
const int8_t autotilePieceCells[4][6][2] = {
  /* top-left     */ {{1, 3}, {2, 0}, {0, 3}, {1, 2}, {0, 2}, {0, 0}},
  /* top-right    */ {{2, 3}, {3, 0}, {3, 3}, {2, 2}, {3, 2}, {1, 0}},
  /* bottom-left  */ {{1, 4}, {2, 1}, {0, 4}, {1, 5}, {0, 5}, {0, 1}},
  /* bottom-right */ {{2, 4}, {3, 1}, {3, 4}, {2, 5}, {3, 5}, {1, 1}},
};

namespace {

// The vertical, horizontal and diagonal neighbour of each corner.
const uint8_t cornerNeighbours[4][3] = {
  {NeighbourN, NeighbourW, NeighbourNW},
  {NeighbourN, NeighbourE, NeighbourNE},
  {NeighbourS, NeighbourW, NeighbourSW},
  {NeighbourS, NeighbourE, NeighbourSE},
};

} // namespace

AutotilePiece pickAutotilePiece(bool vertical, bool horizontal, bool diagonal)
{
  if (vertical && horizontal) return diagonal ? PieceFill : PieceInnerCorner;
  if (vertical) return PieceSideEdge;
  if (horizontal) return PieceTopBottomEdge;
  return PieceOuterCorner;
}

void autotileQuarters(int32_t terrain, uint8_t sameMask, int16_t quarters[4])
{
  for (int corner = 0; corner < 4; corner++) {
    const uint8_t* n = cornerNeighbours[corner];
    AutotilePiece piece = pickAutotilePiece(sameMask & n[0], sameMask & n[1], sameMask & n[2]);
    const int8_t* cell = autotilePieceCells[corner][piece];
    quarters[corner] = static_cast<int16_t>(autotileQuarter(terrain, cell[0], cell[1]));
  }
}

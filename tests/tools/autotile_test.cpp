#include "field/autotile.h"

#include <gtest/gtest.h>

// Quarter (column, row) of terrain 0's block is simply row * 32 + column.
struct Neighbourhood {
  const char* what;
  uint8_t mask;
  int16_t quarters[4];
};

const uint8_t all = 0xFF;
const Neighbourhood neighbourhoods[] = {
  {"surrounded", all, {3 * 32 + 1, 3 * 32 + 2, 4 * 32 + 1, 4 * 32 + 2}},
  {"alone", 0, {2 * 32 + 0, 2 * 32 + 3, 5 * 32 + 0, 5 * 32 + 3}},
  {"all but the north-west corner", uint8_t(all & ~NeighbourNW), {0 * 32 + 2, 3 * 32 + 2, 4 * 32 + 1, 4 * 32 + 2}},
  {"all but the south-east corner", uint8_t(all & ~NeighbourSE), {3 * 32 + 1, 3 * 32 + 2, 4 * 32 + 1, 1 * 32 + 3}},
  {"top edge of a patch", uint8_t(NeighbourS | NeighbourW | NeighbourE | NeighbourSW | NeighbourSE),
   {2 * 32 + 1, 2 * 32 + 2, 4 * 32 + 1, 4 * 32 + 2}},
  {"left edge of a patch", uint8_t(NeighbourN | NeighbourS | NeighbourE | NeighbourNE | NeighbourSE),
   {3 * 32 + 0, 3 * 32 + 2, 4 * 32 + 0, 4 * 32 + 2}},
  {"vertical strip", uint8_t(NeighbourN | NeighbourS), {3 * 32 + 0, 3 * 32 + 3, 4 * 32 + 0, 4 * 32 + 3}},
  {"horizontal strip", uint8_t(NeighbourW | NeighbourE), {2 * 32 + 1, 2 * 32 + 2, 5 * 32 + 1, 5 * 32 + 2}},
  {"diagonals alone count for nothing", uint8_t(NeighbourNW | NeighbourNE | NeighbourSW | NeighbourSE),
   {2 * 32 + 0, 2 * 32 + 3, 5 * 32 + 0, 5 * 32 + 3}},
  {"cross without corners", uint8_t(NeighbourN | NeighbourS | NeighbourW | NeighbourE),
   {0 * 32 + 2, 0 * 32 + 3, 1 * 32 + 2, 1 * 32 + 3}},
};

TEST(Autotile, QuartersFollowTheNeighbours)
{
  for (const Neighbourhood& n : neighbourhoods) {
    int16_t q[4];
    autotileQuarters(0, n.mask, q);
    for (int i = 0; i < 4; i++) EXPECT_EQ(q[i], n.quarters[i]) << n.what << ", quarter " << i;
  }
}

TEST(Autotile, BlocksSitOnTheirGrid)
{
  // Terrain t at block column t mod 8, block row t div 8; quarter q at (q mod 32, q div 32).
  EXPECT_EQ(autotileBlockBase(0), 0);
  EXPECT_EQ(autotileBlockBase(1), 4);
  EXPECT_EQ(autotileBlockBase(8), 192);
  EXPECT_EQ(autotileBlockBase(17), 388);  // pixel (64, 192)
  EXPECT_EQ(autotileBlockBase(18), 392);  // pixel (128, 192)
  EXPECT_EQ(autotileBlockBase(19), 396);  // pixel (192, 192)
  EXPECT_EQ(autotileBlockBase(27), 588);  // pixel (192, 288)
  EXPECT_EQ(autotileQuarter(39, 3, 5), 768 + 28 + 160 + 3);
  int16_t q[4];
  autotileQuarters(5, 0xFF, q);
  EXPECT_EQ(q[0], autotileBlockBase(5) + 3 * 32 + 1);
}

TEST(Autotile, FreezingShiftsWaterOntoItsIceForEveryShape)
{
  // The game freezes by adding 8 (river) or 196 (pond) to each quarter; with the block grid
  // that lands every water quarter on the same piece of the ice terrain.
  for (int mask = 0; mask < 256; mask++) {
    int16_t water[4], ice[4];
    autotileQuarters(autotileRiverWater, uint8_t(mask), water);
    autotileQuarters(autotileRiverIce, uint8_t(mask), ice);
    for (int i = 0; i < 4; i++) ASSERT_EQ(water[i] + 8, ice[i]) << "river, mask " << mask;
    autotileQuarters(autotilePondWater, uint8_t(mask), water);
    autotileQuarters(autotilePondIce, uint8_t(mask), ice);
    for (int i = 0; i < 4; i++) ASSERT_EQ(water[i] + 196, ice[i]) << "pond, mask " << mask;
  }
}

TEST(Autotile, EveryPieceOfEveryTerrainStaysInTilesetZero)
{
  for (int t = 0; t < autotileTerrainCount; t++)
    for (int corner = 0; corner < 4; corner++)
      for (int piece = 0; piece < 6; piece++) {
        const int8_t* cell = autotilePieceCells[corner][piece];
        int q = autotileQuarter(t, cell[0], cell[1]);
        ASSERT_GE(q, 0);
        ASSERT_LT(q, 1024);
        // Inside the terrain's own block, never a neighbour's.
        ASSERT_EQ((q % 32) / 4, t % 8) << "terrain " << t;
        ASSERT_EQ((q / 32) / 6, t / 8) << "terrain " << t;
      }
}

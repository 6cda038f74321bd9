// What stands on each map in each story state, placed by area.
#pragma once

void placeSettlementContents(bool fullReset); // Town, FieldS, FieldN, FieldE
void placeCaveContents(bool fullReset);       // Cave1_1 .. Cave3_2
void placeForestContents(bool fullReset);     // Forest1_1 .. Forest3_2
void placeRuinContents(bool fullReset);       // Ruin1 .. Ruin11, Ruin4_b, Ruin10_b

// The event script of every map: one builder per map adds the script's lines in order, one line
// per call, and each way out with one call of the exit helpers below.
#pragma once
#include "common/types.h"
#include "content/flags.h"

#include <initializer_list>

void buildScriptTown();
void buildScriptFieldS();
void buildScriptFieldN();
void buildScriptFieldE();
void buildScriptCave1_1();
void buildScriptCave1_2();
void buildScriptCave2_1();
void buildScriptCave2_2();
void buildScriptCave2_3();
void buildScriptCave2_4();
void buildScriptCave2_5();
void buildScriptCave3_1();
void buildScriptCave3_2();
void buildScriptForest1_1();
void buildScriptForest1_2();
void buildScriptForest2_1();
void buildScriptForest2_2();
void buildScriptForest2_3();
void buildScriptForest2_4();
void buildScriptForest3_1();
void buildScriptForest3_2();
void buildScriptRuin1();
void buildScriptRuin2();
void buildScriptRuin3();
void buildScriptRuin4();
void buildScriptRuin5();
void buildScriptRuin6();
void buildScriptRuin7();
void buildScriptRuin8();
void buildScriptRuin9();
void buildScriptRuin10();
void buildScriptRuin11();
void buildScriptRuin4_b();
void buildScriptRuin10_b();

// The ways out that every script writes alike. The map changes at the MAP line, so the facing
// ('U', 'D', 'L' or 'R') and the fade-in that follow it apply on the map arrived at.
void addMapLine(MapId map, const char* entryPoint);  // "MAP : map : entryPoint"
// The MAP line, then 仲間全員 turned to the facing and the fade-in.
void addMapChange(MapId map, const char* entryPoint, char facing);
// The event named label: fade out, change the map, face the way and fade in.
void addExit(const char* label, MapId map, const char* entryPoint, char facing);
// One way out of a map, as a row of a map's table of exits.
struct ExitRow {
  const char* label;       // the event's name
  MapId map;               // the map it leads to
  const char* entryPoint;  // where on that map the party arrives
  char facing;             // the way the party faces there
};
// The exits of a table in order, each an addExit, one event after another.
void addExits(std::initializer_list<ExitRow> exits);
// An exit into one of two versions of a map: whileClear while the flag is 0, otherwise whenSet.
void addBranchingExit(const char* label, StoryFlag flag, MapId whileClear, MapId whenSet,
                      const char* entryPoint, char facing);
// The event ワープ: its sound, then the exit. A warp that opens its far end sets that flag to 1
// in the dark, before the map changes.
void addWarp(MapId map, const char* entryPoint, char facing);
void addWarp(MapId map, const char* entryPoint, char facing, StoryFlag opensFarEnd);

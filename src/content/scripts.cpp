// Which builder makes a map's script: the map names in byte order, each with its builder.
#include "content/content.h"
#include "content/scripts.h"

#include <cstring>

namespace {

struct ScriptBuilderRow {
  const char* mapName;
  void (*build)();
};

// Sorted by the names' bytes, so "Ruin10" and "Ruin10_b" stand side by side and the full
// comparison is what tells them apart.
const ScriptBuilderRow scriptBuilders[] = {
  {"Cave1_1",   buildScriptCave1_1},
  {"Cave1_2",   buildScriptCave1_2},
  {"Cave2_1",   buildScriptCave2_1},
  {"Cave2_2",   buildScriptCave2_2},
  {"Cave2_3",   buildScriptCave2_3},
  {"Cave2_4",   buildScriptCave2_4},
  {"Cave2_5",   buildScriptCave2_5},
  {"Cave3_1",   buildScriptCave3_1},
  {"Cave3_2",   buildScriptCave3_2},
  {"FieldE",    buildScriptFieldE},
  {"FieldN",    buildScriptFieldN},
  {"FieldS",    buildScriptFieldS},
  {"Forest1_1", buildScriptForest1_1},
  {"Forest1_2", buildScriptForest1_2},
  {"Forest2_1", buildScriptForest2_1},
  {"Forest2_2", buildScriptForest2_2},
  {"Forest2_3", buildScriptForest2_3},
  {"Forest2_4", buildScriptForest2_4},
  {"Forest3_1", buildScriptForest3_1},
  {"Forest3_2", buildScriptForest3_2},
  {"Ruin1",     buildScriptRuin1},
  {"Ruin10",    buildScriptRuin10},
  {"Ruin10_b",  buildScriptRuin10_b},
  {"Ruin11",    buildScriptRuin11},
  {"Ruin2",     buildScriptRuin2},
  {"Ruin3",     buildScriptRuin3},
  {"Ruin4",     buildScriptRuin4},
  {"Ruin4_b",   buildScriptRuin4_b},
  {"Ruin5",     buildScriptRuin5},
  {"Ruin6",     buildScriptRuin6},
  {"Ruin7",     buildScriptRuin7},
  {"Ruin8",     buildScriptRuin8},
  {"Ruin9",     buildScriptRuin9},
  {"Town",      buildScriptTown},
};

} // namespace

void buildScriptByMapName(const char* mapName)
{
  // A map without a script of its own keeps the emptied context: no event can start there.
  if (!mapName) return;
  for (const ScriptBuilderRow& row : scriptBuilders)
    if (std::strcmp(mapName, row.mapName) == 0) row.build();
}

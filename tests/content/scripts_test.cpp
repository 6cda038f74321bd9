// Every map's script, built by name: what each builder stores, and how a name finds its builder.
#include "content/content.h"
#include "content/scripts.h"
#include "events/events.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct BuilderCounts {
  const char* mapName;
  void (*build)();
  int32_t labels;
  int32_t storedLines;     // label lines included, separators not
  int32_t messages;
};

// Failures name the map, not the bytes of the row.
void PrintTo(const BuilderCounts& row, std::ostream* out) { *out << row.mapName; }

// In map order.
const BuilderCounts builderCounts[] = {
  {"Town",      buildScriptTown,       26, 295, 115},
  {"FieldS",    buildScriptFieldS,      8,  86,  29},
  {"FieldN",    buildScriptFieldN,      7,  61,  16},
  {"FieldE",    buildScriptFieldE,      5,  46,   8},
  {"Cave1_1",   buildScriptCave1_1,     4,  29,   6},
  {"Cave1_2",   buildScriptCave1_2,     2,  10,   0},
  {"Cave2_1",   buildScriptCave2_1,     2,  10,   0},
  {"Cave2_2",   buildScriptCave2_2,     3,  15,   0},
  {"Cave2_3",   buildScriptCave2_3,     2,  10,   0},
  {"Cave2_4",   buildScriptCave2_4,     3,  15,   0},
  {"Cave2_5",   buildScriptCave2_5,     2,  10,   0},
  {"Cave3_1",   buildScriptCave3_1,     5,  28,   3},
  {"Cave3_2",   buildScriptCave3_2,     7,  75,  21},
  {"Forest1_1", buildScriptForest1_1,   5,  50,  11},
  {"Forest1_2", buildScriptForest1_2,   2,  10,   0},
  {"Forest2_1", buildScriptForest2_1,   2,  10,   0},
  {"Forest2_2", buildScriptForest2_2,   4,  20,   0},
  {"Forest2_3", buildScriptForest2_3,   2,  10,   0},
  {"Forest2_4", buildScriptForest2_4,   2,  29,  13},
  {"Forest3_1", buildScriptForest3_1,   6,  69,  17},
  {"Forest3_2", buildScriptForest3_2,  12, 188,  55},
  {"Ruin1",     buildScriptRuin1,       6,  93,  30},
  {"Ruin2",     buildScriptRuin2,       2,  10,   0},
  {"Ruin3",     buildScriptRuin3,       3,  48,  21},
  {"Ruin4",     buildScriptRuin4,       4,  71,  14},
  {"Ruin5",     buildScriptRuin5,       2,  14,   0},
  {"Ruin6",     buildScriptRuin6,       4,  57,  25},
  {"Ruin7",     buildScriptRuin7,       2,  10,   0},
  {"Ruin8",     buildScriptRuin8,       2,  10,   0},
  {"Ruin9",     buildScriptRuin9,       2,  14,   0},
  {"Ruin10",    buildScriptRuin10,      3,  70,  21},
  {"Ruin11",    buildScriptRuin11,      6, 213,  97},
  {"Ruin4_b",   buildScriptRuin4_b,     3,  15,   0},
  {"Ruin10_b",  buildScriptRuin10_b,    6,  43,   6},
};

// The lines a build left in mainScript, in order.
std::vector<std::string> storedLines()
{
  return std::vector<std::string>(mainScript.lines, mainScript.lines + loadingLineIndex);
}

// Builds through the dispatcher, as map entry does, outside any event.
void buildByName(const char* name)
{
  currentEventLabel = -1;
  loadMapScript(name);
}

void buildDirectly(void (*build)())
{
  currentEventLabel = -1;
  beginScriptLoad();
  build();
}

class ScriptBuilder : public ::testing::TestWithParam<BuilderCounts> {};

std::string rowName(const ::testing::TestParamInfo<BuilderCounts>& info)
{
  return info.param.mapName;
}

} // namespace

TEST_P(ScriptBuilder, StoresTheLabelsLinesAndMessagesOfItsMap)
{
  const BuilderCounts& row = GetParam();
  buildByName(row.mapName);
  int32_t messages = 0;
  for (const std::string& line : storedLines()) {
    EXPECT_FALSE(line.empty()) << row.mapName;
    EXPECT_NE(line[0], '-') << row.mapName << ": a separator was stored";
    if (!line.empty() && line[0] == '>') messages++;
  }
  EXPECT_EQ(mainScript.labelCount, row.labels) << row.mapName;
  EXPECT_EQ(loadingLineIndex, row.storedLines) << row.mapName;
  EXPECT_EQ(messages, row.messages) << row.mapName;
  // Every stored line belongs to a label: the lengths and the label lines add up to the whole.
  int32_t counted = mainScript.labelCount;
  for (int32_t i = 0; i < mainScript.labelCount; i++) counted += mainScript.labelLength[i];
  EXPECT_EQ(counted, loadingLineIndex) << row.mapName;
  ASSERT_GT(loadingLineIndex, 0);
  EXPECT_EQ(mainScript.lines[0][0], '*') << row.mapName << ": the script must open with a label";
}

TEST_P(ScriptBuilder, TheDispatcherRunsExactlyThisMapsBuilder)
{
  const BuilderCounts& row = GetParam();
  buildDirectly(row.build);
  std::vector<std::string> direct = storedLines();
  int32_t directLabels = mainScript.labelCount;
  buildByName(row.mapName);
  EXPECT_EQ(storedLines(), direct) << row.mapName;
  EXPECT_EQ(mainScript.labelCount, directLabels) << row.mapName;
}

INSTANTIATE_TEST_SUITE_P(AllMaps, ScriptBuilder, ::testing::ValuesIn(builderCounts), rowName);

TEST(ScriptDispatch, ANameOfNoMapLeavesTheContextEmpty)
{
  const char* const strangers[] = {"", "town", "TOWN", "Town ", "Tow", "Townx", "Ruin1_", "Ruin10_", "Ruin10_bb",
                                   "Cave2_6", "Field"};
  for (const char* name : strangers) {
    buildByName("Town");
    ASSERT_GT(mainScript.labelCount, 0);
    buildByName(name);
    EXPECT_EQ(mainScript.labelCount, 0) << "'" << name << "'";
    EXPECT_EQ(loadingLineIndex, 0) << "'" << name << "'";
    EXPECT_TRUE(mainScript.labelIndex.empty()) << "'" << name << "'";
    EXPECT_TRUE(mainScript.lines[0].empty()) << "'" << name << "'";
  }
  buildByName("Town");
  currentEventLabel = -1;
  beginScriptLoad();
  buildScriptByMapName(nullptr);
  EXPECT_EQ(mainScript.labelCount, 0);
}

// The two versions of a channel room share a prefix of their names; the longer name must not
// also build the shorter one's script, nor the other way round.
TEST(ScriptDispatch, NamesSharingAPrefixBuildOnlyTheirOwnScript)
{
  const std::pair<const char*, void (*)()> pairs[] = {
    {"Ruin10", buildScriptRuin10}, {"Ruin10_b", buildScriptRuin10_b}, {"Ruin1", buildScriptRuin1},
    {"Ruin4", buildScriptRuin4},   {"Ruin4_b", buildScriptRuin4_b},   {"Ruin11", buildScriptRuin11},
  };
  for (auto [name, build] : pairs) {
    buildDirectly(build);
    std::vector<std::string> direct = storedLines();
    buildByName(name);
    EXPECT_EQ(storedLines(), direct) << name;
  }
}

// The script goes where map entry puts it: during an event, into the second context, and the
// running one keeps its lines.
TEST(ScriptDispatch, AMapEnteredDuringAnEventBuildsIntoTheSecondContext)
{
  buildByName("Forest2_1");
  std::vector<std::string> running = storedLines();
  ASSERT_FALSE(running.empty());
  currentEventLabel = 0;
  loadMapScript("Town");
  EXPECT_TRUE(loadingIntoNested);
  EXPECT_EQ(nestedScript.labelCount, 26);
  EXPECT_EQ(nestedScript.lines[0], "*エンゼルアイA");
  EXPECT_EQ(std::vector<std::string>(mainScript.lines, mainScript.lines + running.size()), running);
  currentEventLabel = -1;
}

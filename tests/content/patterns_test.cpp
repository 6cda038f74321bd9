// The behaviour pattern tables: their lengths, their closing step and the words they use.
#include "content/patterns.h"

#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <string>

namespace {

// One expected row: the name, the address of the table itself and its length with the closing step
// counted in.
struct CountCase {
  const char* name;
  const BehaviourStep* steps;
  int32_t count;
};

// The rows must stand in the same order as patternCatalogue, because the first test walks both
// with one index. A new table needs its row at the matching place here.
const CountCase countCases[] = {
  {"slimePatternA", slimePatternA, 3},        {"slimePatternB", slimePatternB, 4},
  {"slimePatternC", slimePatternC, 13},       {"eyePatternA", eyePatternA, 4},
  {"eyePatternB", eyePatternB, 5},            {"stopPattern", stopPattern, 21},
  {"magmaPatternA", magmaPatternA, 12},       {"magmaPatternB", magmaPatternB, 9},
  {"leafPatternA", leafPatternA, 8},          {"leafPatternB", leafPatternB, 12},
  {"wizardPattern", wizardPattern, 12},       {"mudStatuePattern", mudStatuePattern, 43},
  {"mossGolemPattern", mossGolemPattern, 24}, {"stoneEyePatternA", stoneEyePatternA, 8},
  {"stoneEyePatternB", stoneEyePatternB, 8},  {"stoneStatuePatternA", stoneStatuePatternA, 11},
  {"stoneStatuePatternB", stoneStatuePatternB, 13}, {"beardPattern", beardPattern, 10},
  {"ghostFlarePattern", ghostFlarePattern, 61}, {"spiritPattern", spiritPattern, 3},
};

// "END" is left out on purpose: the closing step is checked by its position, so finding it among
// the ordinary steps has to fail. Words are matched byte for byte, so the full-width ＋ counts.
const std::set<std::string> commandWords = {
  "ランダム移動", "接近移動", "逃走移動", "中央方向移動", "角度移動", "地点移動", "停止", "接近待機",
  "角度加算", "接近角度", "ランダム角度", "ランダム回転", "正面投げ", "自機投げ", "自機＋角度投げ",
  "自機向き", "回転攻撃", "時間停止", "詠唱", "詠唱停止", "自機位置記憶", "魔法", "召喚",
};

// Compares the text, since two equal string literals need not share one address.
bool isEnd(const BehaviourStep& s) { return std::strcmp(s.command, "END") == 0; }

TEST(Patterns, EveryTableHasItsLengthAndEndsInOneClosingStep)
{
  // An assertion and not an expectation: the loop below runs to patternCount and would read past
  // countCases if it were shorter.
  ASSERT_EQ(sizeof countCases / sizeof countCases[0], size_t(patternCount));
  int32_t total = 0, ends = 0;
  for (int32_t i = 0; i < patternCount; i++) {
    const CountCase& c = countCases[i];
    const PatternEntry& entry = patternCatalogue[i];
    EXPECT_STREQ(entry.name, c.name);
    // Compares addresses, so an entry pointing at another table fails even if the contents were
    // equal.
    EXPECT_EQ(entry.steps, c.steps) << c.name;
    EXPECT_EQ(entry.stepCount, c.count) << c.name;
    for (int32_t k = 0; k < entry.stepCount; k++) {
      const BehaviourStep& s = entry.steps[k];
      bool last = k == entry.stepCount - 1;
      // Works both ways: an END before the last step fails, and so does a last step that is
      // anything else. With slimePatternA's 3 steps, only k = 2 may be END.
      EXPECT_EQ(isEnd(s), last) << c.name << " step " << k;
      if (last) {
        // The closing step must carry neutral arguments: both zero, and no difficulty condition.
        EXPECT_EQ(s.realArg, 0.0f) << c.name;
        EXPECT_EQ(s.intArg, 0) << c.name;
        EXPECT_EQ(s.mode, ModeAlways) << c.name;
      } else {
        EXPECT_TRUE(commandWords.count(s.command)) << c.name << " step " << k << " " << s.command;
        EXPECT_GE(s.mode, ModeAlways) << c.name;
        EXPECT_LE(s.mode, ModeNotOnHard) << c.name;
      }
      total += 1;
      ends += isEnd(s);
    }
  }
  // 284 is the sum of the counts in countCases, and 20 is one closing step per table. Both change
  // when a table grows or a new one is added.
  EXPECT_EQ(total, 284);
  EXPECT_EQ(ends, 20);
}

TEST(Patterns, ThePlacementFindsEachTableByItsName)
{
  // The lookup must hand back the table itself, not a copy, and null for a name that is not in the
  // catalogue, the empty one included.
  for (const CountCase& c : countCases) EXPECT_EQ(findBehaviourPattern(c.name), c.steps) << c.name;
  EXPECT_EQ(findBehaviourPattern("noSuchPattern"), nullptr);
  EXPECT_EQ(findBehaviourPattern(""), nullptr);
}

// Where the difficulty changes what the enemies do.
TEST(Patterns, TheDifficultyModesSitWhereTheCatalogueSays)
{
  // Multisets keep repeats, so ghostFlarePattern's three 停止 steps must appear three times.
  // scaledIn holds table names only and so tells which tables scale, not how many of their steps
  // do.
  std::multiset<std::string> notOnEasy, hardOnly, notOnHard;
  std::set<std::string> scaledIn;
  for (const PatternEntry& entry : patternCatalogue) {
    for (int32_t k = 0; k < entry.stepCount; k++) {
      const BehaviourStep& s = entry.steps[k];
      std::string where = std::string(entry.name) + ":" + s.command;
      if (s.mode == ModeNotOnEasy) notOnEasy.insert(where);
      if (s.mode == ModeHardOnly) hardOnly.insert(where);
      if (s.mode == ModeNotOnHard) notOnHard.insert(where);
      if (s.mode == ModeScaled) scaledIn.insert(entry.name);
    }
  }
  EXPECT_EQ(notOnEasy, (std::multiset<std::string>{
    "mudStatuePattern:自機＋角度投げ", "mossGolemPattern:自機＋角度投げ", "mossGolemPattern:自機投げ",
    "stoneStatuePatternA:自機＋角度投げ"}));
  EXPECT_EQ(hardOnly, (std::multiset<std::string>{"mudStatuePattern:自機投げ"}));
  EXPECT_EQ(notOnHard, (std::multiset<std::string>{
    "ghostFlarePattern:停止", "ghostFlarePattern:停止", "ghostFlarePattern:停止"}));
  EXPECT_EQ(scaledIn, (std::set<std::string>{
    "stopPattern", "magmaPatternA", "magmaPatternB", "wizardPattern", "mudStatuePattern",
    "mossGolemPattern", "stoneEyePatternA", "stoneEyePatternB", "stoneStatuePatternA",
    "stoneStatuePatternB", "ghostFlarePattern"}));
}

// A few rows read back, one per kind of argument.
TEST(Patterns, StepsCarryTheirArgumentsInOrder)
{
  // k counts from zero and is not checked against the table's length, so it has to stay below it:
  // 59 is the last ordinary step of ghostFlarePattern's 61, with END at 60.
  struct Row { const BehaviourStep* steps; int32_t k; const char* command; float r; int32_t n; int32_t mode; };
  const Row rows[] = {
    {slimePatternA, 0, "ランダム移動", 0.08f, 45, ModeAlways},
    {slimePatternC, 6, "角度加算", 180.0f, 0, ModeAlways},
    {eyePatternB, 0, "接近待機", 4.5f, 0, ModeAlways},
    {stopPattern, 17, "角度移動", 0.2f, 42, ModeScaled},
    {mudStatuePattern, 18, "自機＋角度投げ", 0.11f, -30, ModeNotOnEasy},
    {mudStatuePattern, 28, "地点移動", 0.1f, 7, ModeScaled},
    {mossGolemPattern, 13, "詠唱", 1.0f, 0, ModeAlways},
    {ghostFlarePattern, 30, "停止", 0.0f, 3, ModeNotOnHard},
    {ghostFlarePattern, 59, "停止", 0.0f, 35, ModeScaled},
    {spiritPattern, 1, "停止", 0.0f, 120, ModeAlways},
  };
  for (const Row& row : rows) {
    const BehaviourStep& s = row.steps[row.k];
    EXPECT_STREQ(s.command, row.command) << row.k;
    // An exact float comparison: the table has to hold the very same float as the row, with no
    // tolerance.
    EXPECT_EQ(s.realArg, row.r) << row.command;
    EXPECT_EQ(s.intArg, row.n) << row.command;
    EXPECT_EQ(s.mode, row.mode) << row.command;
  }
}

}  // namespace

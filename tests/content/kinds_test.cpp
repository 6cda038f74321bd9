// The kind catalogue: one row per name, and shot rows and point sets the game can use as given.
#include "content/kinds.h"

#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <string>

namespace {

bool isShotRow(const ShotKind* shot)
{
  return shot >= shotKinds && shot < shotKinds + shotKindCount;
}

} // namespace

// A second row of a name would be drawn from one row and fight by the other.
TEST(Kinds, EveryNameHasExactlyOneRowAndFindsIt)
{
  std::set<std::string> names;
  for (int32_t i = 0; i < kindRowCount; i++) {
    const KindRow& row = kindRows[i];
    ASSERT_NE(row.name, nullptr);
    EXPECT_GT(std::strlen(row.name), 0u) << i;
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_EQ(&kindRow(row.name), &row) << row.name;
  }
  std::set<std::string> shots;
  for (int32_t i = 0; i < shotKindCount; i++) {
    EXPECT_TRUE(shots.insert(shotKinds[i].name).second) << shotKinds[i].name;
    EXPECT_EQ(shotKindNamed(shotKinds[i].name), &shotKinds[i]);
  }
}

// A throw hands its shot's name to the shot actor, and the hit looks the name up again.
TEST(Kinds, EveryThrowSendsAShotOfTheShotTable)
{
  int32_t throws = 0;
  for (int32_t i = 0; i < kindRowCount; i++) {
    for (const EnemyThrow* t : {&kindRows[i].forwardThrow, &kindRows[i].aimedThrow}) {
      if (!t->shot) continue;
      throws++;
      EXPECT_TRUE(isShotRow(t->shot)) << kindRows[i].name;
      EXPECT_EQ(shotKindNamed(t->shot->name), t->shot) << kindRows[i].name;
    }
  }
  EXPECT_EQ(throws, 6);
}

// The point set is a format for one whole number; any other conversion would read garbage.
TEST(Kinds, PointSetsFormatExactlyOneNumber)
{
  int32_t sets = 0;
  for (int32_t i = 0; i < kindRowCount; i++) {
    const char* format = kindRows[i].pointSet;
    if (!format) continue;
    sets++;
    std::string f = format;
    size_t at = f.find('%');
    ASSERT_NE(at, std::string::npos) << kindRows[i].name;
    EXPECT_EQ(f.compare(at, 2, "%d"), 0) << kindRows[i].name;
    EXPECT_EQ(f.find('%', at + 1), std::string::npos) << kindRows[i].name;
  }
  EXPECT_EQ(sets, 2);
}

TEST(Kinds, ANameWithoutARowAsksForNothing)
{
  for (const char* name : {"", "マップオブジェクト", "スライムボール", "スライム "}) {
    const KindRow& row = kindRow(name);
    EXPECT_STREQ(row.name, "") << name;
    EXPECT_EQ(row.graphics.loopFrames, 0) << name;
    EXPECT_EQ(row.hp, 0) << name;
    EXPECT_EQ(row.expReward, 0) << name;
    EXPECT_FALSE(row.walksOnWater || row.immuneToKnockback || row.bossWalksOnWater ||
                 row.bossImmuneToKnockback || row.neverFreezes || row.summonedSpirit) << name;
    EXPECT_EQ(row.forwardThrow.shot, nullptr) << name;
    EXPECT_EQ(row.aimedThrow.shot, nullptr) << name;
    EXPECT_EQ(row.castLabel, 0) << name;
    EXPECT_EQ(row.castLabelByArg[0] | row.castLabelByArg[1] | row.castLabelByArg[2], 0) << name;
    EXPECT_FALSE(row.castsFirePillar) << name;
    EXPECT_EQ(row.turnsMost, 0) << name;
    EXPECT_EQ(row.pointSet, nullptr) << name;
  }
  EXPECT_EQ(shotKindNamed("スライム"), nullptr);
  EXPECT_EQ(shotKindNamed(""), nullptr);
}

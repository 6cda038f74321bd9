/*
 * Pins the shared helpers to exact values, odd results included. The random tests set randomState
 * first, because the sequence follows from that shared variable. The other tests depend on their
 * arguments alone.
 */
#include "common/helpers.h"
#include <gtest/gtest.h>

TEST(Random, FirstValuesFromStateOne)
{
  randomState = 1;
  const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
  for (int32_t v : expected) EXPECT_EQ(nextRandom(), v);
}

TEST(Random, BetweenStaysInsideEitherOrder)
{
  randomState = 1;
  for (int i = 0; i < 2000; i++) {
    EXPECT_EQ(randomBetween(5, 5), 5);
    int32_t a = randomBetween(3, -2), b = randomBetween(-2, 3);
    EXPECT_GE(a, -2); EXPECT_LE(a, 3);
    EXPECT_GE(b, -2); EXPECT_LE(b, 3);
  }
  randomState = 1;
  EXPECT_EQ(randomBetween(0, 99), 41);   // lower bound plus the value modulo the width
}

TEST(Angles, ReducedOnceWithTheGamesPi)
{
  EXPECT_EQ(degreesToRadians(-90), degreesToRadians(270));
  // One turn at most is taken off: 720 becomes 360, and 360 itself stays.
  EXPECT_EQ(degreesToRadians(720), degreesToRadians(360));
  EXPECT_FLOAT_EQ(degreesToRadians(180), 3.1415f);
  EXPECT_LT(degreesToRadians(180), 3.14159f);
  EXPECT_EQ(degreesToRadians(90), 90.0f * 3.1415f / 180.0f);
}

TEST(PlayTime, Formats)
{
  const struct { int32_t s; const char* text; } cases[] = {
    {3596400, "999:00:00"}, {59, "0:00:59"}, {3661, "1:01:01"}, {0, "0:00:00"},
  };
  for (auto& c : cases) EXPECT_EQ(formatPlayTime(c.s), c.text);
}

TEST(SortByKey, CarriesTheSecondArray)
{
  int32_t keys[] = {3, 1, 2}, second[] = {'X', 'Y', 'Z'};
  sortByKey(second, keys, 3);
  EXPECT_EQ(keys[0], 1); EXPECT_EQ(keys[1], 2); EXPECT_EQ(keys[2], 3);
  EXPECT_EQ(second[0], 'Y'); EXPECT_EQ(second[1], 'Z'); EXPECT_EQ(second[2], 'X');

  // Equal keys need not keep their order: A and B come out as B, A.
  int32_t k2[] = {2, 2, 1}, s2[] = {'A', 'B', 'C'};
  sortByKey(s2, k2, 3);
  EXPECT_EQ(s2[0], 'C'); EXPECT_EQ(s2[1], 'B'); EXPECT_EQ(s2[2], 'A');

  // With a count of 1 the smaller second key is left alone.
  int32_t k3[] = {5, 4}, s3[] = {1, 2};
  sortByKey(s3, k3, 1);
  EXPECT_EQ(k3[0], 5); EXPECT_EQ(s3[0], 1);
}

TEST(Text, DisplayWidthCountsTwoBytesPerWideCharacter)
{
  EXPECT_EQ(displayWidth("ファイル"), 8);
  EXPECT_EQ(displayWidth("abc"), 3);
  // Eight wide characters make 16, and the spaces and slash add 3. Half-width kana count 1 each.
  EXPECT_EQ(displayWidth("３連攻撃 / タックル"), 19);
  EXPECT_EQ(displayWidth("ｱｲｳ"), 3);
  EXPECT_EQ(toSfString("雪灯り").getSize(), 3u);
}

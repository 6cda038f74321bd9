/*
 * Small stateless helpers for number, sorting and text work, plus one shared piece of state: the
 * random generator's, which every draw advances, so the order of calls decides the results.
 */
#include "common/helpers.h"
#include "common/types.h"

#include <cstdio>
#include <SFML/System/Utf.hpp>

const char* const mapNames[MapCount] = {
  "Town", "FieldS", "FieldN", "FieldE", "Cave1_1", "Cave1_2", "Cave2_1", "Cave2_2", "Cave2_3",
  "Cave2_4", "Cave2_5", "Cave3_1", "Cave3_2", "Forest1_1", "Forest1_2", "Forest2_1", "Forest2_2",
  "Forest2_3", "Forest2_4", "Forest3_1", "Forest3_2", "Ruin1", "Ruin2", "Ruin3", "Ruin4", "Ruin5",
  "Ruin6", "Ruin7", "Ruin8", "Ruin9", "Ruin10", "Ruin11", "Ruin4_b", "Ruin10_b",
};

uint32_t randomState = 1;

int32_t nextRandom()
{
  // Unsigned arithmetic wraps modulo 2^32; from state 1 the new state is 2745024, whose upper half
  // gives 41.
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int32_t>((randomState >> 16) & 0x7fff);
}

int32_t randomBetween(int32_t a, int32_t b)
{
  int32_t lo = a < b ? a : b;
  int32_t hi = a < b ? b : a;
  // Both ends count, so 3 and 5 give width 3; 64 bits keep extreme bounds from overflowing.
  int64_t width = int64_t(hi) - lo + 1;
  return static_cast<int32_t>(lo + nextRandom() % width);
}

float degreesToRadians(int32_t degrees)
{
  // One turn at most is corrected: -90 becomes 270, while 360 stays.
  if (degrees < 0) degrees += 360;
  if (degrees > 360) degrees -= 360;
  float d = static_cast<float>(degrees);
  return d * 3.1415f / 180.0f;
}

void sortByKey(int32_t* second, int32_t* key, int32_t count)
{
  for (int32_t i = 0; i < count - 1; i++)
    for (int32_t j = i + 1; j < count; j++)
      if (key[j] < key[i]) {
        int32_t t = key[i]; key[i] = key[j]; key[j] = t;
        // The paired value moves with its key; equal keys may change their relative order.
        t = second[i]; second[i] = second[j]; second[j] = t;
      }
}

std::string formatPlayTime(int32_t seconds)
{
  char buf[32];
  // 3725 seconds give "1:02:05".
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
  return buf;
}

sf::String toSfString(std::string_view utf8)
{
  std::u32string wide;
  sf::Utf8::toUtf32(utf8.begin(), utf8.end(), std::back_inserter(wide));
  if (wide.size() > 200) wide.resize(200);
  // The string is read up to its first zero character.
  return sf::String(reinterpret_cast<const sf::Uint32*>(wide.c_str()));
}

int32_t displayWidth(std::string_view utf8)
{
  std::u32string wide;
  sf::Utf8::toUtf32(utf8.begin(), utf8.end(), std::back_inserter(wide));
  int32_t width = 0;
  // ASCII and half-width katakana take one column, everything else two.
  for (char32_t c : wide)
    width += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
  return width;
}

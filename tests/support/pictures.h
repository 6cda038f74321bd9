// Comparing two pictures of one scene drawn two ways, within what OpenGL drivers may differ in.
// Where a colour is blended (translucent sprites, text edges, smoothed sampling), a conforming
// driver may round the result by a level or two in a channel; positions and shapes do not move.
// So a pixel counts as different only beyond that rounding; an exact comparison stays the right
// one where nothing blends (sameImage in harness.h).
#pragma once
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <gtest/gtest.h>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include "shell/shell.h"

// The screen target as the last frame left it.
inline sf::Image screenImage()
{
  return renderTargets[Screen]->getTexture().copyToImage();
}

const int blendRoundingLevels = 2;   // levels of one channel a driver may round a blend by

// The two colours are further apart in some channel than a blend's rounding.
inline bool apartBeyondRounding(sf::Color p, sf::Color q, int rounding = blendRoundingLevels)
{
  return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)}) > rounding;
}

struct PictureDifference {
  int differing = 0;       // pixels that differ at all
  int beyondRounding = 0;  // pixels with a channel further apart than the rounding allows
  int largest = 0;         // the largest difference of one channel, in levels
  sf::IntRect box;         // where the pixels beyond the rounding lie (empty when there are none)
};

// The two pictures over area (the whole of a when its size is 0); pictures of unequal sizes differ
// everywhere.
inline PictureDifference comparePictures(const sf::Image& a, const sf::Image& b, sf::IntRect area = {},
                                         int rounding = blendRoundingLevels)
{
  PictureDifference d;
  if (area.width <= 0 || area.height <= 0) area = sf::IntRect(0, 0, int(a.getSize().x), int(a.getSize().y));
  if (a.getSize() != b.getSize()) {
    d.differing = d.beyondRounding = area.width * area.height;
    d.largest = 255;
    d.box = area;
    return d;
  }
  int left = area.left + area.width, top = area.top + area.height, right = area.left - 1, bottom = area.top - 1;
  for (int y = area.top; y < area.top + area.height; y++)
    for (int x = area.left; x < area.left + area.width; x++) {
      sf::Color p = a.getPixel(unsigned(x), unsigned(y)), q = b.getPixel(unsigned(x), unsigned(y));
      int apart = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      if (apart == 0) continue;
      d.differing++;
      d.largest = std::max(d.largest, apart);
      if (apart <= rounding) continue;
      d.beyondRounding++;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  if (d.beyondRounding > 0) d.box = sf::IntRect(left, top, right - left + 1, bottom - top + 1);
  return d;
}

// The pictures show the same: no pixel further apart than a blend's rounding.
inline bool alikeWithinRounding(const sf::Image& a, const sf::Image& b, sf::IntRect area = {})
{
  return comparePictures(a, b, area).beyondRounding == 0;
}

inline std::ostream& operator<<(std::ostream& out, const PictureDifference& d)
{
  out << d.differing << " pixels differ, " << d.beyondRounding << " beyond rounding (largest " << d.largest
      << " levels)";
  if (d.beyondRounding > 0) out << " within " << d.box.width << "x" << d.box.height << " at " << d.box.left << ","
                                << d.box.top;
  return out;
}

// For EXPECT_TRUE: the pictures are alike within a blend's rounding; the failure says how far apart.
inline ::testing::AssertionResult drawnAlike(const sf::Image& a, const sf::Image& b, sf::IntRect area = {})
{
  PictureDifference d = comparePictures(a, b, area);
  if (d.beyondRounding == 0) return ::testing::AssertionSuccess() << d;
  return ::testing::AssertionFailure() << d;
}

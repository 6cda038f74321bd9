// Running the real game in a test: a private working folder, scripted input, no frame limiter.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include "shell/shell.h"
#include <SFML/Window/Keyboard.hpp>

// A fresh temporary working folder for the test, left again (and removed) at the end.
// With withData, the built data set is linked into it; its Save folder is the test's own.
struct TempGameDir {
  explicit TempGameDir(bool withData = true);
  ~TempGameDir();
  std::filesystem::path path;
  std::filesystem::path previous;
};

// Every global table of the game back to its value at process start, the game shut down first
// when it still runs. It runs before every test case, so that a whole test binary, in any
// order, behaves as if each case had a process of its own. The values are those the game's own
// definitions give; a new global of the game needs its line in harness.cpp (test_shell's
// FreshGlobals.EveryMutableGlobalOfTheGameHasItsReset fails until it has one).
void resetGameGlobals();

// Start-up with scripted input and without the 60 fps limiter; false when no window.
bool startHeadlessGame();
// Whether the frames that follow are drawn; undrawn frames run the same logic, much faster, but
// leave the screen as it was. Every start-up draws again.
void drawFrames(bool on);
// From now on only every nth frame is drawn (1: all, 0: drawFrames decides again), so that a long
// run still meets every kind of draw without paying for each frame.
void drawOneFrameIn(int n);
// Runs up to n frames; returns how many ran (fewer when the window closed).
int runFrames(int n);
// Runs frames until pred() holds or limit frames ran; the number of frames run.
template <class Pred> int runUntil(Pred pred, int limit);
// Holds exactly these keys from now on (an empty list releases everything).
void holdKeys(std::initializer_list<sf::Keyboard::Key> keys);
// Holds the keys for one frame, then releases them for one frame.
void tapKeys(std::initializer_list<sf::Keyboard::Key> keys);
// Saves the screen target as it stands after the last frame into <build>/screenshots/NAME.png.
std::string saveScreenshot(const std::string& name);

// A whole file's bytes (empty when it cannot be read), and a file written from bytes (its folder
// made when missing).
std::vector<char> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const void* data, size_t size);
void writeFileBytes(const std::string& path, const std::vector<char>& bytes);
// How many pixels of the picture are not of the given colour.
int pixelsOtherThan(const sf::Image& image, sf::Color colour);
// Both pictures have the same size and the same pixels.
bool sameImage(const sf::Image& a, const sf::Image& b);

// A black 640x640 target that every drawing goes to while it lives.
struct Canvas {
  sf::RenderTexture target;
  Canvas()
  {
    target.create(640, 640, sf::ContextSettings());
    target.clear(sf::Color::Black);
    currentTarget = &target;
  }
  ~Canvas() { currentTarget = renderTargets[Screen]; }
  sf::Image read()
  {
    target.display();
    return target.getTexture().copyToImage();
  }
};

template <class Pred> int runUntil(Pred pred, int limit)
{
  for (int i = 0; i < limit; i++) {
    if (pred()) return i;
    if (runFrames(1) == 0) return i;
  }
  return limit;
}

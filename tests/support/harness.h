// Running the real game in a test: a private working folder, scripted input, no frame limiter.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <SFML/Window/Keyboard.hpp>

// A fresh temporary working folder for the test, left again (and removed) at the end.
// With withData, the built data set is linked into it; its Save folder is the test's own.
struct TempGameDir {
  explicit TempGameDir(bool withData = true);
  ~TempGameDir();
  std::filesystem::path path;
  std::filesystem::path previous;
};

// Start-up with scripted input and without the 60 fps limiter; false when no window.
bool startHeadlessGame();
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

template <class Pred> int runUntil(Pred pred, int limit)
{
  for (int i = 0; i < limit; i++) {
    if (pred()) return i;
    if (runFrames(1) == 0) return i;
  }
  return limit;
}

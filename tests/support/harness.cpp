#include "support/harness.h"
#include "shell/shell.h"
#include "shell/input.h"
#include "assets/sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A test that forgets to shut the game down must not leave the window and the audio objects to
// the order of static destruction at exit, where the audio library can abort.
struct ShutdownAtExit : testing::Environment {
  void TearDown() override
  {
    shutdownGame();
    releaseAudio();
  }
};
const testing::Environment* const shutdownAtExit = testing::AddGlobalTestEnvironment(new ShutdownAtExit);

} // namespace

TempGameDir::TempGameDir(bool withData)
{
  previous = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "yukiakari-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path = made ? fs::path(made) : fs::temp_directory_path();
  if (withData) {
    for (const char* name : {"Graphic.dat", "Data.dat", "Sound.dat", "Music.dat", "font.ttf"}) {
      fs::path source = fs::path(YK_GAME_DIR) / name;
      if (fs::exists(source)) fs::create_symlink(source, path / name);
    }
    fs::create_directory(path / "Save");
  }
  fs::current_path(path);
}

TempGameDir::~TempGameDir()
{
  fs::current_path(previous);
  std::error_code ec;
  fs::remove_all(path, ec);
}

bool startHeadlessGame()
{
  frameLimiterOn = false;
  inputScripted = true;
  framesDrawn = true;
  scriptedDevices = ScriptedDevices();
  return startGame();
}

void drawFrames(bool on)
{
  framesDrawn = on;
}

int runFrames(int n)
{
  for (int i = 0; i < n; i++)
    if (!runFrame()) return i;
  return n;
}

void holdKeys(std::initializer_list<sf::Keyboard::Key> keys)
{
  scriptedDevices.keys.reset();
  for (auto k : keys) scriptedDevices.keys.set(k);
}

void tapKeys(std::initializer_list<sf::Keyboard::Key> keys)
{
  holdKeys(keys);
  runFrames(1);
  holdKeys({});
  runFrames(1);
}

std::string saveScreenshot(const std::string& name)
{
  fs::path folder = fs::path(YK_BUILD_DIR) / "screenshots";
  fs::create_directories(folder);
  std::string file = (folder / (name + ".png")).string();
  renderTargets[Screen]->getTexture().copyToImage().saveToFile(file);
  return file;
}

std::vector<char> readFileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const void* data, size_t size)
{
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeFileBytes(const std::string& path, const std::vector<char>& bytes)
{
  writeFileBytes(path, bytes.data(), bytes.size());
}

int pixelsOtherThan(const sf::Image& image, sf::Color colour)
{
  int n = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = 0; x < image.getSize().x; x++)
      if (image.getPixel(x, y) != colour) n++;
  return n;
}

bool sameImage(const sf::Image& a, const sf::Image& b)
{
  if (a.getSize() != b.getSize()) return false;
  size_t bytes = size_t(a.getSize().x) * a.getSize().y * 4;
  return std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
}

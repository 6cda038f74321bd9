// yk_validate GAME_DIR [--packs DIR] [--maps DIR] [--points FILE] [--world FILE] [--gates FILE]
//                      [--source DIR] [--only packs|maps|world|glyphs]
// Checks a built data set the way the game will read it: every entry present and decodable,
// pictures large enough, maps within bounds and holding their named points on walkable cells,
// the fixed positions of the program walkable, the world graph whole (every exit's trigger and
// arrival in place, every map reachable from Town, every exit, heal point and touched point
// reachable on foot and every story gate holding until it is opened), and a glyph in font.ttf
// for every character of every text in the program. Maps without a .tmj are stand-ins and only
// noted. Exit status 1 when anything failed. Only the world check needs an X display (its walk
// freezes water as the game does, drawing into a picture); without one it is the one failure
// named and the other checks still run. No check opens an audio device.
#include "validate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <X11/Xlib.h>

int problemCount = 0;
int noteCount = 0;

void problem(const std::string& message)
{
  std::fprintf(stderr, "FAIL: %s\n", message.c_str());
  problemCount++;
}

void note(const std::string& message)
{
  std::printf("note: %s\n", message.c_str());
  noteCount++;
}

// Whether the display the world check draws on answers; else that is its one failure.
static bool displayForWorldCheck()
{
  Display* display = XOpenDisplay(nullptr);
  if (display) {
    XCloseDisplay(display);
    return true;
  }
  const char* name = std::getenv("DISPLAY");
  problem(std::string("the world check needs an X display, and ") +
          (name && *name ? "\"" + std::string(name) + "\" does not answer" : "DISPLAY is not set") +
          " (the other checks need none: --only packs|maps|glyphs)");
  return false;
}

static std::string absolute(const std::string& path)
{
  return std::filesystem::absolute(path).lexically_normal().string();
}

int main(int argc, char** argv)
{
  ValidateSettings settings;
  settings.packLists = YK_SOURCE_DIR "/data/packs";
  settings.mapsDir = YK_SOURCE_DIR "/data/maps";
  settings.pointsFile = YK_SOURCE_DIR "/data/maps/required_points.txt";
  settings.worldFile = YK_SOURCE_DIR "/data/maps/world.txt";
  settings.gatesFile = YK_SOURCE_DIR "/data/maps/gates.txt";
  settings.sourceDir = YK_SOURCE_DIR "/src";
  std::string only;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    std::string* target = nullptr;
    if (arg == "--packs") target = &settings.packLists;
    else if (arg == "--maps") target = &settings.mapsDir;
    else if (arg == "--points") target = &settings.pointsFile;
    else if (arg == "--world") target = &settings.worldFile;
    else if (arg == "--gates") target = &settings.gatesFile;
    else if (arg == "--source") target = &settings.sourceDir;
    else if (arg == "--only") target = &only;
    else if (settings.gameDir.empty() && arg[0] != '-') { settings.gameDir = arg; continue; }
    if (!target || i + 1 >= argc) {
      std::fprintf(stderr, "usage: yk_validate GAME_DIR [--packs DIR] [--maps DIR] [--points FILE] [--world FILE] "
                           "[--gates FILE] [--source DIR] [--only packs|maps|world|glyphs]\n");
      return 2;
    }
    *target = argv[++i];
  }
  if (settings.gameDir.empty() || (!only.empty() && only != "packs" && only != "maps" && only != "world" && only != "glyphs")) {
    std::fprintf(stderr, "usage: yk_validate GAME_DIR [options]\n");
    return 2;
  }
  // The game opens its files relative to its working folder (and a pack path holds 19 bytes).
  settings.packLists = absolute(settings.packLists);
  settings.mapsDir = absolute(settings.mapsDir);
  settings.pointsFile = absolute(settings.pointsFile);
  settings.worldFile = absolute(settings.worldFile);
  settings.gatesFile = absolute(settings.gatesFile);
  settings.sourceDir = absolute(settings.sourceDir);
  if (chdir(settings.gameDir.c_str()) != 0) {
    std::fprintf(stderr, "FAIL: %s: %s\n", settings.gameDir.c_str(), std::strerror(errno));
    return 1;
  }
  if (only.empty() || only == "packs") checkPacks(settings);
  if (only.empty() || only == "maps") checkMaps(settings);
  // The walk freezes water the way the game does, which draws into a picture: without a
  // display the media library would end the process there.
  if ((only.empty() || only == "world") && displayForWorldCheck()) checkWorld(settings);
  if (only.empty() || only == "glyphs") checkGlyphs(settings);
  std::printf("yk_validate: %d problem(s), %d note(s)\n", problemCount, noteCount);
  return problemCount == 0 ? 0 : 1;
}

// yk_validate: checks a built data set with the game's own readers, before anyone plays it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct NamedPoint;

struct ValidateSettings {
  std::string gameDir;        // the built data set: the four packs and font.ttf
  std::string packLists;      // data/packs: the entry list of each pack
  std::string mapsDir;        // data/maps: a map counts as authored when its .tmj is here
  std::string pointsFile;     // the named points each map must hold
  std::string worldFile;      // the exits, warps and scenes that lead from map to map
  std::string gatesFile;      // the story gates: what each map must keep shut, and what opens it
  std::string sourceDir;      // src: the texts the program draws
};

// One line of the required-points list.
struct Requirement {
  std::string map, name, kind, check;
  float x, y;                 // fixed positions only
  int line;
};

// One way of the world graph (world.txt).
struct WorldExit {
  std::string from, trigger, way, to, arrival, facing, when;
  int line;
};

extern int problemCount;      // failures found so far
extern int noteCount;         // things not made yet, reported but not failed

void problem(const std::string& message);
void note(const std::string& message);

// Each check runs with the working directory at the data set, as the game itself does.
void checkPacks(const ValidateSettings& settings);
void checkMaps(const ValidateSettings& settings);
void checkWorld(const ValidateSettings& settings);
void checkGlyphs(const ValidateSettings& settings);

// Shared by the map checks; they work on the map the game's readers loaded last.
std::vector<Requirement> readRequirements(const std::string& path);
bool mapAuthored(const ValidateSettings& settings, const std::string& map);
bool openDataPack();
bool loadMapForCheck(const std::string& map);
std::string cellText(int32_t x, int32_t y);
std::string positionText(float x, float y);
bool cellBlocked(int32_t x, int32_t y);
std::string whyNotWalkable(float x, float y);
bool insideRect(const NamedPoint& r, float x, float y);
void noteUnauthored(const std::string& map);

// The walk over each map (reach.cpp): the gates file is read once, then each authored map is
// walked from its arrival points while it is the loaded map.
void readGates(const std::string& path, const std::vector<WorldExit>& exits, const std::vector<Requirement>& requirements);
void checkReach(const std::string& map, const std::vector<WorldExit>& exits, const std::vector<Requirement>& requirements);

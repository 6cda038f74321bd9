// yk_validate: checks a built data set with the game's own readers, before anyone plays it.
#pragma once
#include <string>

struct ValidateSettings {
  std::string gameDir;        // the built data set: the four packs and font.ttf
  std::string packLists;      // data/packs: the entry list of each pack
  std::string mapsDir;        // data/maps: a map counts as authored when its .tmj is here
  std::string pointsFile;     // the named points each map must hold
  std::string sourceDir;      // src: the texts the program draws
};

extern int problemCount;      // failures found so far
extern int noteCount;         // things not made yet, reported but not failed

void problem(const std::string& message);
void note(const std::string& message);

// Each check runs with the working directory at the data set, as the game itself does.
void checkPacks(const ValidateSettings& settings);
void checkMaps(const ValidateSettings& settings);
void checkGlyphs(const ValidateSettings& settings);

// A whole test binary runs every case in one process; each case must find the tables a fresh
// process has, whatever the case before it left behind.
#include "field/fieldscene.h"
#include "assets/assets.h"
#include "field/effects.h"
#include "screens/ending.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

void buildNothing(const char*) {}

} // namespace

TEST(FreshGlobals, AGameLeftMidwayLeavesNothingForTheNextCase)
{
  {
    TempGameDir dir;
    ASSERT_TRUE(bootToTitle());
    enterTownNewGame();
    ASSERT_GE(spawnNpc("村長", "ev", FacingUp, 3.5f, 4.5f), 0);
    ASSERT_GE(spawnEffect(EffectHeal, 10, 10, nullptr), 0);
    respawnPoint = MapPosition{Cave1_1, 5.5f, 6.5f, FacingLeft};
    saveBlock.storyFlags[3] = 1;
    currentMapId = Ruin11;
    endingPhase = EndingLogoHold;
    scriptBuilderOverride = buildNothing;
    drawFrames(false);
    reportLoadingFailure("a failure the next case must not inherit");
    resetGameGlobals();   // the game is still running: the reset shuts it down first
  }
  EXPECT_EQ(gameWindow, nullptr);
  EXPECT_EQ(renderTargets[Screen], nullptr);
  EXPECT_FALSE(loadingFailed());
  EXPECT_TRUE(loadingProblems.empty());
  EXPECT_TRUE(textureMap.empty());
  EXPECT_EQ(npcCount, 0);
  EXPECT_TRUE(npcIndexByName.empty());
  for (const EffectSlot& slot : effectSlots) EXPECT_FALSE(slot.active);
  EXPECT_EQ(respawnPoint.map, 0);
  EXPECT_EQ(respawnPoint.x, 0);
  EXPECT_EQ(respawnPoint.facing, FacingDown);
  EXPECT_EQ(saveBlock.storyFlags[3], 0);
  EXPECT_EQ(currentMapId, Town);
  EXPECT_EQ(endingPhase, EndingWait);
  EXPECT_EQ(scriptBuilderOverride, nullptr);
  EXPECT_TRUE(framesDrawn);
  EXPECT_EQ(cameraFocusActor, &heroActor);
  EXPECT_EQ(loadingScript, &mainScript);

  // The next start-up loads as the first one of a process does, the failure before it forgotten.
  TempGameDir dir;
  ASSERT_TRUE(bootToTitle());
  EXPECT_EQ(gameState, Title);
  EXPECT_FALSE(loadingFailed());
  shutdownGame();
}

namespace {

// The globals the harness resets without naming them: the loading state goes back through the
// game's own resetLoadingState, whose call the check looks for instead.
struct ResetElsewhere { const char* global; const char* reset; };
const ResetElsewhere resetElsewhere[] = {
  {"loadingStep",      "resetLoadingState"},
  {"texturesLoaded",   "resetLoadingState"},
  {"textureListCount", "resetLoadingState"},
  {"loadingProblems",  "resetLoadingState"},
};

// Headers whose globals are the content's own tables, filled before main and never written
// while the game runs: there is nothing to put back.
const char* const neverWrittenHeaders[] = {"content/names.h", "content/patterns.h"};

std::string textOf(const std::filesystem::path& path)
{
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string withoutComment(const std::string& line) { return line.substr(0, line.find("//")); }

// The name a one-line extern declaration declares: "extern T name[..][..];", "extern T (*name)(..);".
std::string declaredName(std::string declaration)
{
  std::smatch pointer;
  if (std::regex_search(declaration, pointer, std::regex(R"(\(\*\s*(\w+)\s*\))"))) return pointer[1];
  declaration = std::regex_replace(declaration, std::regex(R"((\s*\[[^\]]*\])*\s*;[\s\S]*$)"), "");
  std::smatch last;
  std::regex_search(declaration, last, std::regex(R"((\w+)\s*$)"));
  return last[1];
}

// Every mutable global a header under src declares, as "header: name".
std::vector<std::pair<std::string, std::string>> mutableGlobals()
{
  std::vector<std::pair<std::string, std::string>> globals;
  const std::filesystem::path src = std::filesystem::path(YK_SOURCE_DIR) / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".h") continue;
    const std::string header = std::filesystem::relative(entry.path(), src).generic_string();
    if (std::find(std::begin(neverWrittenHeaders), std::end(neverWrittenHeaders), header) !=
        std::end(neverWrittenHeaders))
      continue;
    std::istringstream lines(textOf(entry.path()));
    for (std::string line; std::getline(lines, line);) {
      line = withoutComment(line);
      if (!std::regex_search(line, std::regex(R"(^\s*extern\s)"))) continue;
      if (std::regex_search(line, std::regex(R"(^\s*extern\s+(const|constexpr)\b)"))) continue;
      globals.push_back({header, declaredName(line)});
    }
  }
  return globals;
}

} // namespace

TEST(FreshGlobals, EveryMutableGlobalOfTheGameHasItsReset)
{
  std::set<std::string> wordsReset;
  std::istringstream lines(textOf(std::filesystem::path(YK_SOURCE_DIR) / "tests/support/harness.cpp"));
  for (std::string line; std::getline(lines, line);) {
    std::string word;
    for (char c : withoutComment(line) + " ") {
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
        word += c;
      } else if (!word.empty()) {
        wordsReset.insert(word);
        word.clear();
      }
    }
  }

  const auto globals = mutableGlobals();
  ASSERT_GT(globals.size(), 100u);  // the scan found the game's globals at all
  std::string missing;
  for (const auto& [header, name] : globals) {
    const char* reset = name.c_str();
    for (const ResetElsewhere& row : resetElsewhere)
      if (name == row.global) reset = row.reset;
    if (!wordsReset.count(reset)) missing += " " + header + ": " + name;
  }
  EXPECT_EQ(missing, "") << "globals without a reset in tests/support/harness.cpp";

  // The rows above name globals that still exist.
  for (const ResetElsewhere& row : resetElsewhere)
    EXPECT_TRUE(std::any_of(globals.begin(), globals.end(), [&](const auto& g) { return g.second == row.global; }))
        << row.global;
}

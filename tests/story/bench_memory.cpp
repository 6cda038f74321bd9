// The game's memory over an hour of play and more, in one process: the story route, from a new
// game on the title to the last rematch (about 53,000 frames, 15 minutes of game time), played
// ROUNDS times over through the real frame loop; each round ends by quitting to the title, its
// save removed, so that the next round is a new game.
// At fixed points of every round it prints the resident size (VmRSS), the peak (VmHWM) and the
// heap in use (mallinfo2: the game's own blocks and, on the software renderer, its textures),
// then the growth of each from round 2 to the last round. Round 1 fills the caches a first
// play fills (glyphs, shaders, the renderer's code); a round after it should cost nothing new.
//
// Only one frame in DRAW_ONE_IN is drawn, throughout: every kind of draw (title, field, menus,
// messages, the ending) is met in every round, while the run stays well under 20 minutes.
//
//   DISPLAY=:N ALSOFT_DRIVERS=null [BENCH_ROUNDS=5] [BENCH_DRAW_ONE_IN=10] build/tests/bench_memory
//
// It is a benchmark, not a test: ctest does not run it. It fails only when the route cannot be
// played.
#include "story/player.h"
#include "story/route.h"

#include "common/types.h"
#include "field/map.h"
#include "shell/shell.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Where a round is measured: after the step of that name (the title is measured before the first).
struct Checkpoint {
  const char* afterStep;
  const char* label;
};

const Checkpoint checkpoints[] = {
  {"out of the cave",                          "the caves"},
  {"out of the forest; エンゼルアイ runs off",  "the forest"},
  {"the warp out to the pond",                 "the ruins"},
  {"home: the ending and the credits",         "the ending"},
  {"ゴーストフレア beaten again",               "the rematches"},
};
const int pointsPerRound = 1 + static_cast<int>(std::size(checkpoints));

struct Figures {
  double residentMb, peakMb, heapMb;
  long long frame;
  double seconds;
};

long statusKb(const char* field)
{
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == field) {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return 0;
}

int envNumber(const char* name, int fallback, int least)
{
  const char* v = std::getenv(name);
  return std::max(least, v ? std::atoi(v) : fallback);
}

Figures measure(std::chrono::steady_clock::time_point started)
{
  struct mallinfo2 heap = mallinfo2();
  return {statusKb("VmRSS:") / 1024.0, statusKb("VmHWM:") / 1024.0, (heap.uordblks + heap.hblkhd) / 1048576.0,
          static_cast<long long>(frameNumber),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
}

void printPoint(int round, const char* label, const Figures& f)
{
  std::printf("round %d  %-14s  resident %6.1f MB  peak %6.1f MB  heap in use %6.1f MB  (frame %7lld, %6.1f s)\n",
              round, label, f.residentMb, f.peakMb, f.heapMb, f.frame, f.seconds);
  std::fflush(stdout);
}

const char* checkpointAfter(const Step& step)
{
  for (const Checkpoint& c : checkpoints)
    if (std::string(step.what) == c.afterStep) return c.label;
  return nullptr;
}

// One round of the route; its figures are appended. False (with a failure) when it stops.
bool playRound(int round, std::vector<Figures>& figures, std::chrono::steady_clock::time_point started)
{
  runUntil([] { return gameState == Title; }, 600);
  if (gameState != Title) {
    ADD_FAILURE() << "round " << round << ": no title screen";
    return false;
  }
  figures.push_back(measure(started));
  printPoint(round, "the title", figures.back());
  for (int n = 0; n < storyStepCount; n++) {
    const Step& step = story[n];
    size_t scenesBefore = scenesSeen.size();
    playerTrouble.clear();
    bool done = doStep(step);
    refillHeroHp = false;
    std::string where = "round " + std::to_string(round) + ", step " + std::to_string(n + 1) + " \"" + step.what +
                        "\": " + whereThePlayerIs();
    if (!done) {
      ADD_FAILURE() << where;
      return false;
    }
    expectSight(step, scenesBefore, where);
    if (testing::Test::HasFailure()) return false;
    if (const char* label = checkpointAfter(step)) {
      figures.push_back(measure(started));
      printPoint(round, label, figures.back());
    }
  }
  // Back to the title with no save left, so that slot 0 starts a new game again.
  if (!saveAndQuitToTitle()) {
    ADD_FAILURE() << "round " << round << ": cannot quit to the title: " << whereThePlayerIs();
    return false;
  }
  std::filesystem::remove("Save/file1.sav");
  return true;
}

} // namespace

TEST(MemoryBench, TheStoryPlayedOverAndOver)
{
  const int rounds = envNumber("BENCH_ROUNDS", 5, 1);
  const int drawOneIn = envNumber("BENCH_DRAW_ONE_IN", 10, 1);
  // The renderer runs with its threads, as in the game, unless LP_NUM_THREADS says otherwise.
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  drawOneFrameIn(drawOneIn);
  scenesSeen.clear();
  choiceAnswers.clear();
  refillHeroHp = false;
  std::printf("memory over %d rounds of the story, one frame in %d drawn\n", rounds, drawOneIn);
  auto started = std::chrono::steady_clock::now();
  std::vector<Figures> figures;
  for (int round = 1; round <= rounds; round++) {
    ASSERT_TRUE(playRound(round, figures, started));
    ASSERT_EQ(figures.size(), size_t(round * pointsPerRound)) << "a checkpoint names no step of the route";
    // Each round's scenes are looked for from its own start.
    scenesSeen.clear();
  }
  double minutes = (frameNumber / 60.0) / 60.0;
  std::printf("played %lld frames (%.1f minutes of game time) in %.1f s\n", static_cast<long long>(frameNumber),
              minutes, measure(started).seconds);
  if (rounds >= 3) {
    std::printf("growth from round 2 to round %d:\n", rounds);
    for (int p = 0; p < pointsPerRound; p++) {
      const Figures& a = figures[size_t(pointsPerRound + p)];
      const Figures& b = figures[size_t((rounds - 1) * pointsPerRound + p)];
      std::printf("  %-14s  resident %+6.1f MB  peak %+6.1f MB  heap in use %+6.1f MB\n",
                  p == 0 ? "the title" : checkpoints[p - 1].label, b.residentMb - a.residentMb, b.peakMb - a.peakMb,
                  b.heapMb - a.heapMb);
    }
  }
  shutdownGame();
}

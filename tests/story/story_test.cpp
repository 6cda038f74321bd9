// The whole story, played from the title to the after-ending rematches through the real frame
// loop, the way a player plays it: keys held, paths walked, messages confirmed, bosses fought.
//
// The story is the table in story/route.cpp, one step a row: what the player does, then what
// must hold once it is done (the map, story flags, who is in the party, the music, the scene that
// ran). To add a step for a new scene, add a row where it falls in the story: the runner walks there.
// STORY_TRACE=1 in the environment prints each step as it starts, with the scenes it runs.
#include "story/player.h"
#include "story/route.h"

#include "assets/sound.h"
#include "common/types.h"
#include "field/map.h"
#include "shell/shell.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The steps played with drawing on, so the drawing path of the title, the opening and the
// field stays under test; the rest runs undrawn for speed (the same logic, nothing shown).
// STORY_DRAWN_STEPS=N in the environment draws the first N instead.
int drawnSteps()
{
  const char* n = std::getenv("STORY_DRAWN_STEPS");
  return n ? std::atoi(n) : 2;
}

} // namespace

TEST(Story, PlaysFromTheTitleThroughTheEndingToTheRematches)
{
  // Frames that draw next to nothing gain nothing from the software renderer's worker threads
  // and lose much to handing each frame between them; one thread runs the story three times as
  // fast. Set before the window, and so the renderer, is made.
  setenv("LP_NUM_THREADS", "0", 0);
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  scenesSeen.clear();
  choiceAnswers.clear();
  refillHeroHp = false;
  auto started = std::chrono::steady_clock::now();
  int64_t firstFrame = frameNumber;
  int n = 0;
  for (; n < storyStepCount; n++) {
    const Step& step = story[n];
    drawFrames(n < drawnSteps());
    size_t scenesBefore = scenesSeen.size();
    playerTrouble.clear();
    if (std::getenv("STORY_TRACE"))
      std::fprintf(stderr, "step %d: %s (frame %lld, %.1f s)\n", n + 1, step.what, static_cast<long long>(frameNumber),
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    bool done = doStep(step);
    refillHeroHp = false;
    std::string where = "step " + std::to_string(n + 1) + " \"" + step.what + "\": " + whereThePlayerIs();
    if (std::getenv("STORY_TRACE"))
      std::fprintf(stderr, "  after: map %s, music %s, party %s\n", mapNames[currentMapId],
                   musicPlaying() ? currentBgmName.c_str() : "(silence)", partyLetters().c_str());
    ASSERT_TRUE(done) << where;
    expectSight(step, scenesBefore, where);
    if (testing::Test::HasFailure()) FAIL() << "the story stops at " << where;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("the story: %d steps, %lld frames, %.1f s\n", n, static_cast<long long>(frameNumber - firstFrame), seconds);
  shutdownGame();
}

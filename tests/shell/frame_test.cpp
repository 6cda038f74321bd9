/*
 * Steps the game a counted number of frames at a time and compares the globals it leaves behind:
 * frame rate, play time, frame number, screen sprite and hero. The tests write gameState or
 * saveBlock directly to reach a situation, so no input has to lead there. Those globals belong to
 * the whole process, which is why a test that starts the game also shuts it down at its end. The
 * display test differs: it launches the built program as a child process and judges its exit
 * status and error output.
 */
#include "shell/shell.h"
#include "assets/assets.h"
#include "screens/save.h"
#include "support/harness.h"
#include "field/fieldscene.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

// Formats the current fps with two decimals, so a rate of 0 reads "0.00". The result reflects the
// global at the moment of the call.
static std::string windowTitle()
{
  // The title is only readable back through the window system; keep our own copy of the rule.
  char title[100];
  std::snprintf(title, sizeof title, "雪灯りの小径 / FPS : %3.2f", fps);
  return title;
}

// The first 60 frames only gather the measurement. Frame 61 produces the figure and is itself
// counted as the first frame of the next measurement, hence fpsFrames is 1 and not 0.
TEST(FrameLoop, FrameRateFigureAppearsFromFrame61)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  runFrames(60);
  EXPECT_EQ(fps, 0.0f);
  EXPECT_EQ(windowTitle(), "雪灯りの小径 / FPS : 0.00");
  runFrames(1);
  EXPECT_GT(fps, 0.0f);
  EXPECT_EQ(fpsFrames, 1);
  shutdownGame();
}

TEST(FrameLoop, PlayTimeCountsOnlyInTheFieldAndStopsAtTheCap)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  drawFrames(false);   // the time is read from the record, never from the screen
  gameState = Title;
  runFrames(120);
  EXPECT_EQ(saveBlock.playSeconds, 0);
  EXPECT_EQ(saveBlock.playFrames, 0);

  gameState = Field;
  // Sixty frames make a second: 125 = 2 * 60 + 5, so two seconds are carried over and five frames
  // remain.
  runFrames(125);
  EXPECT_EQ(saveBlock.playSeconds, 2);
  EXPECT_EQ(saveBlock.playFrames, 5);

  // One second below the cap of 3596400, which is 999 * 3600. The first 60 of the 180 frames reach
  // it; the other 120 must change neither the seconds nor the frame remainder.
  saveBlock.playSeconds = 3596399;
  saveBlock.playFrames = 0;
  runFrames(180);
  EXPECT_EQ(saveBlock.playSeconds, 3596400);
  EXPECT_EQ(saveBlock.playFrames, 0);
  gameState = Menu;
  runFrames(30);
  EXPECT_EQ(saveBlock.playFrames, 0);
  shutdownGame();
}

TEST(FrameLoop, ClosedEventEndsTheLoopWithoutCountingTheFrame)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  gameState = Field;
  runFrames(10);
  // Both counters are taken before the close event, since the frame that receives it must leave
  // them untouched even though the state is Field.
  int64_t before = frameNumber;
  int32_t frames = saveBlock.playFrames;
  scriptedClose = true;
  EXPECT_FALSE(runFrame());
  EXPECT_FALSE(gameWindow->isOpen());
  EXPECT_EQ(frameNumber, before);
  EXPECT_EQ(saveBlock.playFrames, frames);
  shutdownGame();
}

TEST(FrameLoop, LetterboxKeepsScaleOneAtTheFixedSize)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  runFrames(2);
  EXPECT_FLOAT_EQ(letterboxScale, 1.0f);
  EXPECT_FALSE(portraitMode);
  EXPECT_EQ(screenSprite().getPosition(), sf::Vector2f(320, 240));
  EXPECT_EQ(screenSprite().getOrigin(), sf::Vector2f(320, 240));
  shutdownGame();
}

// Without an X display the game must say so and end with a status, not abort inside the media
// library's window code.
TEST(StartUp, WithoutADisplayTheGameSaysSoAndExitsNonZero)
{
  TempGameDir dir;
  const struct { const char* environment; const char* message; } cases[] = {
    {"env -u DISPLAY", "no X display (DISPLAY is not set)"},
    {"env DISPLAY=:987", "the X display \":987\" does not answer"},
  };
  for (const auto& c : cases) {
    // The env prefix changes DISPLAY for the child alone, so the two cases do not affect each
    // other or this process.
    std::string command = std::string(c.environment) + " " + YK_BUILD_DIR + "/yukiakari 2> err.txt";
    int status = std::system(command.c_str());
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status)) << c.environment << ": ended by a signal";
    EXPECT_NE(WEXITSTATUS(status), 0) << c.environment;
    std::vector<char> err = readFileBytes("err.txt");
    std::string text(err.begin(), err.end());
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
}

namespace {

// What a walk across the settlement leaves behind, drawn or not.
struct WalkOutcome {
  float x, y;
  int32_t facing, animFrame, animTick, playFrames;
  int64_t frames;
  size_t sounds;
};

WalkOutcome walkAcrossTown(bool drawn)
{
  enterTownNewGame();
  drawFrames(drawn);
  // The walk reports the distance from this number, so two walks that begin at different frame
  // numbers can still be compared.
  int64_t before = frameNumber;
  holdKeys({sf::Keyboard::Right});
  runFrames(37);
  holdKeys({sf::Keyboard::Down, sf::Keyboard::Left});
  runFrames(23);
  tapKeys({sf::Keyboard::Enter});
  runFrames(11);
  holdKeys({});
  return {heroActor.x, heroActor.y, heroActor.facing, heroActor.animFrame, heroActor.animTick,
          saveBlock.playFrames, frameNumber - before, soundLog.size()};
}

} // namespace

TEST(FrameLoop, UndrawnFramesRunTheSameGameAndLeaveTheScreenAsItWas)
{
  TempGameDir dir;
  ASSERT_TRUE(bootToTitle());
  WalkOutcome drawn = walkAcrossTown(true);
  sf::RenderTexture* screen = renderTargets[Screen];
  // Copies the pixels out now, because the second walk works with the same render target.
  sf::Image shown = screen->getTexture().copyToImage();
  WalkOutcome undrawn = walkAcrossTown(false);
  // The hero's frame advances while he is drawn; it must advance all the same.
  EXPECT_EQ(undrawn.x, drawn.x);
  EXPECT_EQ(undrawn.y, drawn.y);
  EXPECT_EQ(undrawn.facing, drawn.facing);
  EXPECT_EQ(undrawn.animFrame, drawn.animFrame);
  EXPECT_EQ(undrawn.animTick, drawn.animTick);
  EXPECT_EQ(undrawn.playFrames, drawn.playFrames);
  EXPECT_EQ(undrawn.frames, drawn.frames);
  EXPECT_EQ(undrawn.sounds, drawn.sounds);
  // Rules out an empty result: two black pictures would also pass the comparison below.
  EXPECT_GT(pixelsOtherThan(shown, sf::Color::Black), 10000);
  EXPECT_TRUE(sameImage(screen->getTexture().copyToImage(), shown));
  drawFrames(true);
  runFrames(1);
  EXPECT_EQ(renderTargets[Screen], screen);
  EXPECT_FALSE(sameImage(screen->getTexture().copyToImage(), shown)) << "drawn again";
  shutdownGame();
}

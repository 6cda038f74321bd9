/*
 * Feeds made-up key and pad states to pollInput and checks the flags it derives in inputState. A
 * call of poll stands for one frame, and much of the result depends on the poll before it:
 * repeats, presses and held counts compare the new devices with the remembered state. The order
 * and number of polls in a test are therefore part of what it checks. Input state, devices, focus
 * and button options are globals, which the fixture sets to known values before each test.
 */
#include "shell/input.h"
#include "shell/shell.h"
#include "screens/options.h"

#include <gtest/gtest.h>
#include <vector>

using K = sf::Keyboard;

namespace {

struct InputTest : testing::Test {
  void SetUp() override
  {
    inputState = InputState{};
    inputScripted = true;
    scriptedDevices = ScriptedDevices();
    windowFocused = true;
    options.confirmButton = 0;
    options.cancelButton = 1;
    options.menuButton = 2;
  }
  void poll(std::initializer_list<K::Key> keys)
  {
    // Keys are replaced as a whole, so a key left out of the list counts as released. Pad buttons
    // and axes are not touched and persist from poll to poll until a test changes them.
    scriptedDevices.keys.reset();
    for (auto k : keys) scriptedDevices.keys.set(k);
    pollInput();
  }
};

} // namespace

// A held direction fires at once and then every 11 polls: 1, 12, 23, 34. The next would be 45,
// beyond the 40 polled here.
TEST_F(InputTest, HeldDirectionRepeatsOnFrames1_12_23_34)
{
  std::vector<int> fired;
  for (int frame = 1; frame <= 40; frame++) {
    poll({K::Down});
    EXPECT_TRUE(inputState.downHeld);
    if (inputState.downRepeat) fired.push_back(frame);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 12, 23, 34}));
  poll({});
  EXPECT_FALSE(inputState.downHeld);
  EXPECT_FALSE(inputState.downRepeat);
  EXPECT_EQ(inputState.downHeldFrames, 0);
  poll({K::Down});
  EXPECT_TRUE(inputState.downRepeat);   // released for one poll: the count starts again
}

TEST_F(InputTest, DigitKeysAreDiagonals)
{
  const struct { K::Key key; bool up, down, left, right; } cases[] = {
    {K::Num7, true, false, true, false}, {K::Num9, true, false, false, true},
    {K::Num1, false, true, true, false}, {K::Num3, false, true, false, true},
    {K::Num8, true, false, false, false}, {K::Num2, false, true, false, false},
    {K::Num4, false, false, true, false}, {K::Num6, false, false, false, true},
  };
  for (auto& c : cases) {
    // Starts each key from a clean state. Without it Num9 would follow Num7 with up still held,
    // and upRepeat would be false on what is then the second poll of up.
    SetUp();
    poll({c.key});
    EXPECT_EQ(inputState.upHeld, c.up) << c.key;
    EXPECT_EQ(inputState.downHeld, c.down) << c.key;
    EXPECT_EQ(inputState.leftHeld, c.left) << c.key;
    EXPECT_EQ(inputState.rightHeld, c.right) << c.key;
    EXPECT_EQ(inputState.upRepeat, c.up);
    EXPECT_EQ(inputState.leftRepeat, c.left);
    EXPECT_TRUE(inputState.anyDirectionHeld);
  }
}

// A press belongs to the action, not to the key. Enter and pad button 0 together give one confirm,
// and moving from Escape to X keeps cancel held without a new press.
TEST_F(InputTest, ButtonsPressOnlyOnTheFirstPoll)
{
  scriptedDevices.padConnected = true;
  scriptedDevices.padButtons.set(0);
  poll({K::Enter});
  EXPECT_TRUE(inputState.confirmHeld);
  EXPECT_TRUE(inputState.confirmPressed);
  poll({K::Enter});
  EXPECT_TRUE(inputState.confirmHeld);
  EXPECT_FALSE(inputState.confirmPressed);
  scriptedDevices.padButtons.reset();
  poll({K::Escape, K::C});
  EXPECT_FALSE(inputState.confirmHeld);
  EXPECT_TRUE(inputState.cancelPressed);
  EXPECT_TRUE(inputState.menuPressed);
  poll({K::X});
  EXPECT_TRUE(inputState.cancelHeld);
  EXPECT_FALSE(inputState.cancelPressed);
}

// padButtonDown is the lowest held number, or -1 for none. padButtonPressed reports it only when
// it differs from the previous poll: after {3, 5}, letting go of 3 makes 5 count as pressed again
// although it was never released.
TEST_F(InputTest, LowestPadButtonAndItsPressedValue)
{
  scriptedDevices.padConnected = true;
  const struct { std::vector<int> held; int down, pressed; } frames[] = {
    {{}, -1, -1}, {{5}, 5, 5}, {{5}, 5, -1}, {{3, 5}, 3, 3}, {{3, 5}, 3, -1},
    {{5}, 5, 5}, {{}, -1, -1},
  };
  for (auto& f : frames) {
    scriptedDevices.padButtons.reset();
    for (int b : f.held) scriptedDevices.padButtons.set(b);
    poll({});
    EXPECT_EQ(inputState.padButtonDown, f.down);
    EXPECT_EQ(inputState.padButtonPressed, f.pressed);
    for (int b = 0; b < 16; b++)
      EXPECT_EQ(inputState.padButtons[b], std::find(f.held.begin(), f.held.end(), b) != f.held.end());
  }
}

TEST_F(InputTest, AxisThresholdIsStrict)
{
  scriptedDevices.padConnected = true;
  // Exactly 10 either way is still neutral; -10.5 and 11 are past the threshold. Negative y means
  // up.
  const struct { float x, y; bool left, right, up, down; } cases[] = {
    {-10, 10, false, false, false, false}, {-10.5f, 0, true, false, false, false},
    {11, -11, false, true, true, false}, {0, 100, false, false, false, true},
  };
  for (auto& c : cases) {
    SetUp();
    // SetUp has just replaced scriptedDevices, the pad connection included, so it must be set
    // again for each case.
    scriptedDevices.padConnected = true;
    scriptedDevices.padX = c.x;
    scriptedDevices.padY = c.y;
    poll({});
    EXPECT_EQ(inputState.leftHeld, c.left);
    EXPECT_EQ(inputState.rightHeld, c.right);
    EXPECT_EQ(inputState.upHeld, c.up);
    EXPECT_EQ(inputState.downHeld, c.down);
  }
}

TEST_F(InputTest, UnfocusedPollsKeepEveryFlag)
{
  poll({K::Z, K::Left});
  ASSERT_TRUE(inputState.confirmPressed);
  ASSERT_TRUE(inputState.leftRepeat);
  InputState before = inputState;
  windowFocused = false;
  for (int i = 0; i < 5; i++) {
    poll({});
    EXPECT_TRUE(inputState.confirmPressed);
    EXPECT_TRUE(inputState.leftRepeat);
    EXPECT_EQ(inputState.leftHeldFrames, before.leftHeldFrames);
  }
  windowFocused = true;
  poll({K::Z, K::Left});
  EXPECT_FALSE(inputState.confirmPressed);
  // The polls without focus are not counted: one poll before and one after make 2. Confirm, held
  // on both sides of the gap, is no new press either.
  EXPECT_EQ(inputState.leftHeldFrames, 2);
}

TEST_F(InputTest, ReassignedAndDamagedButtonNumbers)
{
  scriptedDevices.padConnected = true;
  options.confirmButton = 7;
  options.menuButton = 99;   // a damaged number is a button that is never held
  scriptedDevices.padButtons.set(7);
  // Button 2 is the number SetUp gives to the menu. Holding it must do nothing now, so a number
  // out of range does not fall back to that assignment.
  scriptedDevices.padButtons.set(2);
  poll({});
  EXPECT_TRUE(inputState.confirmHeld);
  EXPECT_FALSE(inputState.menuHeld);
}

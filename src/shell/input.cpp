/*
 * Turns the keyboard and one gamepad, or the scripted devices, into the held, pressed and repeat
 * flags of inputState. pollInput relies on updateTitleAndPlayTime having set windowFocused earlier
 * in the frame. Small readers hide which source is in use, while pollDirection and pollButton
 * compare the new reading with what inputState kept from the last poll. That state must therefore
 * persist between frames, and a second poll in one frame would clear fresh presses.
 */
#include "shell/input.h"
#include "shell/shell.h"
#include "screens/options.h"

#include <SFML/Window/Joystick.hpp>

InputState inputState = {};
bool inputScripted = false;
ScriptedDevices scriptedDevices;

namespace {

using K = sf::Keyboard;

// Keys of each input; the main-row digits double as a keypad, 1 3 7 9 being diagonals.
const K::Key upKeys[]      = {K::Up, K::Num8, K::Num7, K::Num9};
const K::Key downKeys[]    = {K::Down, K::Num2, K::Num1, K::Num3};
const K::Key leftKeys[]    = {K::Left, K::Num4, K::Num1, K::Num7};
const K::Key rightKeys[]   = {K::Right, K::Num6, K::Num3, K::Num9};
const K::Key confirmKeys[] = {K::Enter, K::Space, K::Z};
const K::Key cancelKeys[]  = {K::Escape, K::X};
const K::Key menuKeys[]    = {K::C};

bool keyDown(K::Key key)
{
  return inputScripted ? scriptedDevices.keys[key] : K::isKeyPressed(key);
}

template <size_t N> bool anyKeyDown(const K::Key (&keys)[N])
{
  for (K::Key k : keys)
    if (keyDown(k)) return true;
  return false;
}

int choosePad()
{
  if (inputScripted) return 0;
  for (int i = 0; i < 3; i++)
    if (sf::Joystick::isConnected(i)) return i;
  // With no pad among the first three, 0 is harmless: padAxis and padButton test the connection
  // themselves and return 0 and false.
  return 0;
}

float padAxis(int pad, sf::Joystick::Axis axis)
{
  if (inputScripted) {
    if (!scriptedDevices.padConnected) return 0;
    return axis == sf::Joystick::X ? scriptedDevices.padX : scriptedDevices.padY;
  }
  return sf::Joystick::isConnected(pad) ? sf::Joystick::getAxisPosition(pad, axis) : 0.0f;
}

bool padButton(int pad, int button)
{
  if (inputScripted) return scriptedDevices.padConnected && scriptedDevices.padButtons[button];
  return sf::Joystick::isConnected(pad) && sf::Joystick::isButtonPressed(pad, button);
}

// Counts held frames so that repeat is true on frame 1 and then every 11 frames: at 12 the counter
// wraps to 1, giving repeats on frames 1, 12, 23. Release resets it, so the next push repeats at
// once.
void pollDirection(bool held, bool& heldFlag, int32_t& counter, bool& repeat)
{
  if (!held) {
    heldFlag = false;
    counter = 0;
    repeat = false;
    return;
  }
  heldFlag = true;
  inputState.anyDirectionHeld = true;
  counter += 1;
  if (counter == 12) {
    counter = 1;
    repeat = true;
  } else {
    repeat = counter == 1;
  }
}

// A button number from a damaged option file is a button that is never held.
bool assignedButtonHeld(int32_t button)
{
  return button >= 0 && button < 16 && inputState.padButtons[button];
}

void pollButton(bool keyHeld, int32_t button, bool& heldFlag, bool& before, bool& pressed)
{
  // Must be taken before heldFlag is overwritten, or no press would ever register. Key and pad
  // button count as one input: adding the second while the first is held is no new press.
  before = heldFlag;
  bool held = keyHeld || assignedButtonHeld(button);
  heldFlag = held;
  pressed = held && !before;
}

} // namespace

void pollInput()
{
  if (!windowFocused) return;
  InputState& in = inputState;
  int pad = choosePad();
  if (!inputScripted) sf::Joystick::update();

  // Cleared first because pollDirection can only set it.
  in.anyDirectionHeld = false;
  float x = padAxis(pad, sf::Joystick::X);
  float y = padAxis(pad, sf::Joystick::Y);
  // Axes run from -100 to 100 with up negative; a reading from -10 to 10 counts as centred.
  pollDirection(y < -10 || anyKeyDown(upKeys), in.upHeld, in.upHeldFrames, in.upRepeat);
  pollDirection(y > 10 || anyKeyDown(downKeys), in.downHeld, in.downHeldFrames, in.downRepeat);
  pollDirection(x < -10 || anyKeyDown(leftKeys), in.leftHeld, in.leftHeldFrames, in.leftRepeat);
  pollDirection(x > 10 || anyKeyDown(rightKeys), in.rightHeld, in.rightHeldFrames, in.rightRepeat);

  in.padButtonDownBefore = in.padButtonDown;
  in.padButtonDown = -1;
  // Fills padButtons before the pollButton calls below, which read it through assignedButtonHeld.
  // padButtonDown becomes the lowest held number: with 3 held, adding 5 changes nothing, adding 1
  // reports 1.
  for (int b = 0; b < 16; b++) {
    in.padButtons[b] = padButton(pad, b);
    if (in.padButtons[b] && in.padButtonDown == -1) in.padButtonDown = b;
  }
  in.padButtonPressed =
    (in.padButtonDown >= 0 && in.padButtonDown != in.padButtonDownBefore) ? in.padButtonDown : -1;

  pollButton(anyKeyDown(confirmKeys), options.confirmButton, in.confirmHeld, in.confirmHeldBefore, in.confirmPressed);
  pollButton(anyKeyDown(cancelKeys), options.cancelButton, in.cancelHeld, in.cancelHeldBefore, in.cancelPressed);
  pollButton(anyKeyDown(menuKeys), options.menuButton, in.menuHeld, in.menuHeldBefore, in.menuPressed);
}

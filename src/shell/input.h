// Keyboard and gamepad, read once per frame into inputState.
#pragma once
#include <cstdint>
#include <bitset>
#include <SFML/Window/Keyboard.hpp>

struct InputState {
  bool downHeld, upHeld, leftHeld, rightHeld;
  bool confirmHeld, cancelHeld, menuHeld;
  bool confirmHeldBefore, cancelHeldBefore, menuHeldBefore;
  bool confirmPressed, cancelPressed, menuPressed;
  bool downRepeat, upRepeat, leftRepeat, rightRepeat;
  int32_t downHeldFrames, upHeldFrames, leftHeldFrames, rightHeldFrames;
  bool anyDirectionHeld;
  bool padButtons[16];
  int32_t padButtonDown, padButtonDownBefore, padButtonPressed;
};

extern InputState inputState;     // this frame's input, read by every screen and the field

// Scripted devices for tests: when inputScripted is set, pollInput reads these instead.
struct ScriptedDevices {
  std::bitset<sf::Keyboard::KeyCount> keys;  // keys held
  bool padConnected = false;                 // whether gamepad 0 is there
  float padX = 0, padY = 0;                  // axes, -100 .. 100
  std::bitset<32> padButtons;                // buttons held
  bool focused = true;                       // the window has the focus (many test windows share one display)
};
extern bool inputScripted;        // read scriptedDevices, not the real devices
extern ScriptedDevices scriptedDevices; // the devices a test holds this frame

void pollInput();

// The story's route, one step a row: what the player does, then what must hold once it is done
// (the map, story flags, who is in the party, the music, the scene that ran). The story test
// plays it once and checks every step; the memory benchmark plays it over and over.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

enum Act {
  NewGame,        // on the title: a new game on the empty slot 0; the opening plays
  Exit,           // walk into the trigger area `arg` (an exit, a warp or a scene's area)
  ExitOverIce,    // the same with the cold barrier up, across the water it freezes
  Touch,          // walk into the character `arg` (its kind, or its event name)
  Fight,          // win this map's boss fight with the hero's attacks (hit points refilled)
  SaveAndReload,  // save from the menu, quit to the title, continue the slot
  Choose,         // answer `arg` at the next choice asked
};

// What a player would see once the step is done. Unset parts are not looked at.
struct Sight {
  int map = -1;                   // MapId the party is on
  std::vector<int> flags = {};    // story flags that must be 1
  const char* party = nullptr;    // companions 0, 1, 2 present ("A" for 0, "J" for 1, "F" for 2, "-" absent)
  const char* music = nullptr;    // the track playing, "" for silence
  const char* scene = nullptr;    // a scene that ran during the step
};

struct Step {
  const char* what;               // the step as a player would tell it
  Act act;
  const char* arg;
  Sight sight;
};

extern const Step story[];          // the whole route, from the title to the last rematch
extern const int storyStepCount;     // rows in story

// Companions 0, 1, 2 as the sights write them ("A", "J", "F" present, "-" absent).
std::string partyLetters();
// Does what the step says; false when it could not be done (playerTrouble says why).
bool doStep(const Step& step);
// Expects what a player would see once the step is done; scenesBefore is where the step's
// scenes begin in scenesSeen, where is told with every failure.
void expectSight(const Step& step, size_t scenesBefore, const std::string& where);

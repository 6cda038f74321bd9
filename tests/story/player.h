// A scripted player for the story test. It holds keys the way a player does: it walks with the
// arrow keys along paths found with the game's own wall probe, confirms every message, answers
// every choice, raises the cold barrier to cross water and fights with the hero's attacks.
#pragma once
#include <string>
#include <vector>

// What the player has seen and how it is helped.
extern std::vector<std::string> scenesSeen;    // every event label that ran, in the order they began
extern std::vector<std::string> choiceAnswers; // texts to pick at the next choices, first asked first
extern bool refillHeroHp;                      // assisted: the hero's hit points are kept full
extern std::string playerTrouble;              // why the last action failed; empty when none did
extern bool waterFrozenOnTheWay;               // the last walk froze water with the barrier

// One frame with the keys as held, the running scene noted (and the hit points refilled when asked).
void playFrame();
// Holds the keys for a frame, then lets go for a frame.
void tapKey(int key);
// Runs whatever holds the field to its end (events, fades, map changes, the ending and the return
// to the field after it), confirming messages and answering choices, until the field has been
// quiet for a few frames. False when it does not end within the limit.
bool settle(int limit = 20000);

// On the title: from the press-start screen into file slot `slot` (a new game or its save).
bool startFromTitle(int slot);
// Walks into the named trigger area of this map (an exit, a warp or a scene's area) and lets what
// it starts run to its end. With `frozen` the cold barrier is raised and the path may cross water.
bool walkIntoArea(const std::string& area, bool frozen = false);
// Walks into the character of that kind (or, for an invisible one, with that event) until it is
// touched, and lets its event run.
bool touchCharacter(const std::string& kind, bool frozen = false);
// Fights the boss fight of this map with the hero's attacks until it is won and its scene ran.
bool winBossFight();
// In the menu: saves into the playing slot, then quits to the title.
bool saveAndQuitToTitle();

// The map, the hero's position and the running event, for failure messages.
std::string whereThePlayerIs();

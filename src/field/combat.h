// Contacts and damage, the cold barrier's freeze, the game over, experience and levels.
#pragma once
#include <cstdint>
#include <string_view>

struct Actor;
struct WindowPanel;

// Percentages by Difficulty (Easy, Normal, Hard).
extern const int32_t damageTakenPercent[3];  // damage the hero takes
extern const int32_t enemyDamagePercent[3];  // damage enemies take
extern const int32_t windDamagePercent[3];   // the wind spell's damage, of the hero's attack
extern const int32_t enemySpeedPercent[3];   // scaled behaviour moves
extern const int32_t enemyStopPercent[3];    // scaled behaviour pauses

extern int32_t bossHp;                       // the shared hit points of a boss fight's bosses

// The circle tests call this for every actor they touch; kind is one of the contact texts.
void applyContact(Actor& actor, std::string_view kind);
void damageEnemy(Actor& enemy, int32_t amount);   // amount before the difficulty's scaling
void damageHero(int32_t amount);                  // reaching 0 starts the game over
bool freezeEnemy(Actor& enemy);                   // false for the kinds the cold cannot hold

// Experience and levels.
const int32_t topLevel = 50;
enum LevelReward : int32_t { RewardNone = 0, RewardHpUp = 1, RewardAttackUp = 2 };
extern const int32_t levelRewardTable[99];   // the reward for leaving each level, 1..49
extern int32_t popupHpUps;                   // hit-point rewards the popup reports
extern int32_t popupAttackUps;               // attack rewards the popup reports
extern int32_t popupMpUp;                    // 1 when the popup reports the magic-point item
int32_t levelNeed(int32_t level);            // experience that leaves the level, 1..50
int32_t levelPercent(int32_t level, int32_t exp); // progress toward the next level, 0..99
void openAbilityPopup();                     // the popup slides in from the left, timer from 0

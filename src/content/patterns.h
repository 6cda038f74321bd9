// Enemy behaviour patterns: the step record and the twenty fixed step tables.
#pragma once
#include <cstdint>

enum StepDifficultyMode : int32_t {
  ModeAlways = 0, ModeNotOnEasy = 1, ModeHardOnly = 2, ModeScaled = 3, ModeNotOnHard = 4
};

// One step of a pattern; an argument the command does not use carries 0.
struct BehaviourStep {
  const char* command;   // a behaviour command word, or "END" closing the table
  float realArg;         // speed, distance, angle change or label variant, by command
  int32_t intArg;        // frames, point number or angle offset, by command
  int32_t mode;          // StepDifficultyMode
};

// A pattern is a fixed table of steps whose last one is "END"; the interpreter reads one
// step ahead, so that closing step keeps every read inside the table.
template <int32_t Steps> using BehaviourPattern = const BehaviourStep[Steps];

extern BehaviourPattern<3> slimePatternA;         // スライム: random walk, pause
extern BehaviourPattern<4> slimePatternB;         // スライム: turn on the spot, ball forward, pause
extern BehaviourPattern<13> slimePatternC;        // スライム: six short legs with right-angle turns
extern BehaviourPattern<4> eyePatternA;           // アイ: wait, approach, pause
extern BehaviourPattern<5> eyePatternB;           // アイ: wait, back off, approach, pause
extern BehaviourPattern<21> stopPattern;          // ストップ: the cave boss and its time stop
extern BehaviourPattern<12> magmaPatternA;        // 弾力マグマ: watch the hero, cast, fireball
extern BehaviourPattern<9> magmaPatternB;         // 弾力マグマ: wait, approach, cast, fireball
extern BehaviourPattern<8> leafPatternA;          // リーフ: two-leg swerving approach
extern BehaviourPattern<12> leafPatternB;         // リーフ: four-leg zig-zag approach
extern BehaviourPattern<12> wizardPattern;        // ウィザード: feints, then a dash at the hero
extern BehaviourPattern<43> mudStatuePattern;     // 泥像: the forest boss walking its points
extern BehaviourPattern<24> mossGolemPattern;     // 苔ゴーレム: the other forest boss
extern BehaviourPattern<8> stoneEyePatternA;      // 石の瞳: wait, swerve, approach
extern BehaviourPattern<8> stoneEyePatternB;      // 石の瞳: wait, two approaches, random steps
extern BehaviourPattern<11> stoneStatuePatternA;  // 石魔像: a fan of three lasers at the hero
extern BehaviourPattern<13> stoneStatuePatternB;  // 石魔像: turn, three lasers forward
extern BehaviourPattern<10> beardPattern;         // ビアード: approach, two spin attacks
extern BehaviourPattern<61> ghostFlarePattern;    // ゴーストフレア: the last boss
extern BehaviourPattern<3> spiritPattern;         // 人魂: what the last boss summons

struct PatternEntry {
  const char* name;             // the table's name in the code
  const BehaviourStep* steps;
  int32_t stepCount;            // the closing "END" included
};

const int32_t patternCount = 20;
extern const PatternEntry patternCatalogue[patternCount]; // every pattern, in catalogue order

// The pattern of that name, or null when no pattern has it.
const BehaviourStep* findBehaviourPattern(const char* name);

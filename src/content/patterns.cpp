// The twenty behaviour patterns, one step per line; the interpreter gives each command its meaning.
#include "content/patterns.h"

#include <cstring>

namespace {
// Short names for the last column of each row. A table stores only the mode number, so the frames
// and speeds written in a scaled row are base values, and the interpreter works out the final
// ones.
const int32_t always = ModeAlways;
const int32_t notOnEasy = ModeNotOnEasy;
const int32_t hardOnly = ModeHardOnly;
const int32_t scaled = ModeScaled;
const int32_t notOnHard = ModeNotOnHard;
}

// ---- caves ----

BehaviourPattern<3> slimePatternA = {
  {"ランダム移動", 0.08f, 45, always},
  {"停止", 0, 60, always},
  {"END", 0, 0, always},
};

// The turn has to come before the throw, because the ball leaves in the direction the slime faces.
// The number in the type must agree with both the row count and the extern declaration in the
// header: too many rows do not compile, and too few leave empty steps with a null command after
// "END".
BehaviourPattern<4> slimePatternB = {
  {"ランダム回転", 0, 0, always},
  {"正面投げ", 0.2f, 0, always},
  {"停止", 0, 60, always},
  {"END", 0, 0, always},
};

// Each angle change adds to the angle before it. From a random angle a the legs run at a, a-90, a,
// a+180, a+90 and a+180, which cancel in pairs, so an unhindered slime ends where it began.
// Changing a single angle or leg length makes it drift.
BehaviourPattern<13> slimePatternC = {
  {"ランダム角度", 0, 0, always},
  {"角度移動", 0.06f, 12, always},
  {"角度加算", -90, 0, always},
  {"角度移動", 0.06f, 12, always},
  {"角度加算", 90, 0, always},
  {"角度移動", 0.06f, 12, always},
  {"角度加算", 180, 0, always},
  {"角度移動", 0.06f, 12, always},
  {"角度加算", -90, 0, always},
  {"角度移動", 0.06f, 12, always},
  {"角度加算", 90, 0, always},
  {"角度移動", 0.06f, 12, always},
  {"END", 0, 0, always},
};

// Speed 0.07 over 90 frames comes to 6.3, just more than the waiting distance of 6, so one
// approach can cover the whole gap to a hero who stands still.
BehaviourPattern<4> eyePatternA = {
  {"接近待機", 6, 0, always},
  {"接近移動", 0.07f, 90, always},
  {"停止", 0, 120, always},
  {"END", 0, 0, always},
};

// The retreat covers 0.08 * 20 = 1.6 and the approach 0.1 * 90 = 9, so the eye makes up for the
// step back and the waiting distance of 4.5 together.
BehaviourPattern<5> eyePatternB = {
  {"接近待機", 4.5f, 0, always},
  {"逃走移動", 0.08f, 20, always},
  {"接近移動", 0.1f, 90, always},
  {"停止", 0, 90, always},
  {"END", 0, 0, always},
};

// After the time stop the boss takes the hero's direction once and adds to it: +45, then -90, then
// -225, which is the same as +135. These three legs circle around instead of heading straight at
// the hero. The second 接近角度 drops the summed angle, so the last dash does aim at the hero, and the
// turn of -180 with the same speed, frames and mode brings the boss back along that line.
BehaviourPattern<21> stopPattern = {
  {"接近待機", 3.8f, 0, always},
  {"接近移動", 0.1f, 60, always},
  {"接近移動", 0.1f, 60, always},
  {"接近移動", 0.1f, 60, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 60, scaled},
  {"時間停止", 0, 0, always},
  {"停止", 0, 24, always},
  {"接近角度", 0, 0, always},
  {"角度加算", 45, 0, always},
  {"角度移動", 0.14f, 54, always},
  {"角度加算", -135, 0, always},
  {"角度移動", 0.14f, 54, always},
  {"角度加算", -135, 0, always},
  {"角度移動", 0.14f, 54, always},
  {"停止", 0, 36, always},
  {"接近角度", 0, 0, always},
  {"角度移動", 0.2f, 42, scaled},
  {"角度加算", -180, 0, always},
  {"角度移動", 0.2f, 42, scaled},
  {"END", 0, 0, always},
};

// ---- forest ----

BehaviourPattern<12> magmaPatternA = {
  {"自機向き", 0, 0, always},
  {"停止", 0, 40, always},
  {"自機向き", 0, 0, always},
  {"停止", 0, 40, always},
  {"自機向き", 0, 0, always},
  {"停止", 0, 40, always},
  {"自機向き", 0, 0, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 40, scaled},
  {"自機向き", 0, 0, always},
  {"自機投げ", 0.12f, 0, always},
  {"END", 0, 0, always},
};

// 自機向き stands on both sides of the casting pause: the hero can move during those frames, and
// without the second one the creature would throw while facing his old place.
BehaviourPattern<9> magmaPatternB = {
  {"接近待機", 6, 0, always},
  {"接近移動", 0.08f, 60, always},
  {"自機向き", 0, 0, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 40, scaled},
  {"自機向き", 0, 0, always},
  {"自機投げ", 0.12f, 0, always},
  {"停止", 0, 60, always},
  {"END", 0, 0, always},
};

// The change of 50 is counted from the first leg, not from the hero: -25 + 50 = +25. The hero's
// direction is read once, so the second leg does not follow him if he moves.
BehaviourPattern<8> leafPatternA = {
  {"接近待機", 6, 0, always},
  {"接近角度", 0, 0, always},
  {"角度加算", -25, 0, always},
  {"角度移動", 0.07f, 35, always},
  {"角度加算", 50, 0, always},
  {"角度移動", 0.1f, 40, always},
  {"停止", 0, 70, always},
  {"END", 0, 0, always},
};

BehaviourPattern<12> leafPatternB = {
  {"接近待機", 5, 0, always},
  {"接近角度", 0, 0, always},
  {"角度加算", -30, 0, always},
  {"角度移動", 0.08f, 20, always},
  {"角度加算", 60, 0, always},
  {"角度移動", 0.08f, 20, always},
  {"角度加算", -60, 0, always},
  {"角度移動", 0.08f, 20, always},
  {"角度加算", 60, 0, always},
  {"角度移動", 0.08f, 20, always},
  {"停止", 0, 70, always},
  {"END", 0, 0, always},
};

// The feints go to -40 and +40 of the first direction. 接近角度 is then read again before the pause of
// 10 frames, so the dash heads for where the hero stood when the pause began. Moving that step
// below the pause would take away his time to dodge.
BehaviourPattern<12> wizardPattern = {
  {"接近待機", 6, 0, always},
  {"接近角度", 0, 0, always},
  {"角度加算", -40, 0, always},
  {"角度移動", 0.15f, 7, always},
  {"停止", 0, 10, always},
  {"角度加算", 80, 0, always},
  {"角度移動", 0.15f, 7, always},
  {"接近角度", 0, 0, always},
  {"停止", 0, 10, always},
  {"角度移動", 0.15f, 40, scaled},
  {"停止", 0, 70, always},
  {"END", 0, 0, always},
};

// The integer of a 地点移動 row is a point number, not a frame count. Three volleys are thrown, after
// points 2, 5 and 3, and the modes thin them out: 1, 1 and 2 balls on Easy, 1, 2 and 2 on Normal,
// 2 in each on Hard.
BehaviourPattern<43> mudStatuePattern = {
  {"地点移動", 0.1f, 2, scaled},
  {"自機向き", 0, 0, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"自機向き", 0, 0, always},
  {"自機投げ", 0.13f, 0, hardOnly},
  {"自機＋角度投げ", 0.11f, 30, always},
  {"停止", 0, 60, always},
  {"地点移動", 0.1f, 3, scaled},
  {"停止", 0, 40, always},
  {"地点移動", 0.1f, 4, scaled},
  {"停止", 0, 40, scaled},
  {"地点移動", 0.1f, 5, scaled},
  {"自機向き", 0, 0, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"自機向き", 0, 0, always},
  {"自機投げ", 0.13f, 0, always},
  {"自機＋角度投げ", 0.11f, -30, notOnEasy},
  {"停止", 0, 60, always},
  {"地点移動", 0.1f, 2, scaled},
  {"停止", 0, 40, always},
  {"地点移動", 0.1f, 6, scaled},
  {"停止", 0, 40, scaled},
  {"地点移動", 0.1f, 2, scaled},
  {"停止", 0, 40, always},
  {"地点移動", 0.1f, 1, scaled},
  {"停止", 0, 40, always},
  {"地点移動", 0.1f, 7, scaled},
  {"停止", 0, 40, scaled},
  {"地点移動", 0.1f, 3, scaled},
  {"自機向き", 0, 0, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"自機向き", 0, 0, always},
  {"自機投げ", 0.13f, 0, always},
  {"自機＋角度投げ", 0.11f, 40, always},
  {"停止", 0, 60, always},
  {"地点移動", 0.1f, 2, scaled},
  {"停止", 0, 40, scaled},
  {"地点移動", 0.1f, 1, scaled},
  {"停止", 0, 40, scaled},
  {"END", 0, 0, always},
};

// The first volley adds a ball at 180 degrees, away from the hero, except on Easy. The second
// throws up to three balls 12 frames apart, the third again not on Easy. That makes 3 balls in all
// on Easy and 5 otherwise.
BehaviourPattern<24> mossGolemPattern = {
  {"停止", 0, 60, always},
  {"地点移動", 0.18f, 2, scaled},
  {"停止", 0, 60, always},
  {"自機向き", 0, 0, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"自機向き", 0, 0, always},
  {"自機投げ", 0.13f, 0, always},
  {"自機＋角度投げ", 0.11f, 180, notOnEasy},
  {"停止", 0, 40, scaled},
  {"地点移動", 0.18f, 3, scaled},
  {"停止", 0, 60, always},
  {"自機向き", 0, 0, always},
  {"詠唱", 1, 0, always},
  {"停止", 0, 35, scaled},
  {"自機向き", 0, 0, always},
  {"自機投げ", 0.13f, 0, always},
  {"停止", 0, 12, always},
  {"自機投げ", 0.13f, 0, always},
  {"停止", 0, 12, always},
  {"自機投げ", 0.13f, 0, notOnEasy},
  {"停止", 0, 40, scaled},
  {"地点移動", 0.18f, 1, scaled},
  {"END", 0, 0, always},
};

// ---- ruins ----

BehaviourPattern<8> stoneEyePatternA = {
  {"接近待機", 9, 0, always},
  {"接近角度", 0, 0, always},
  {"角度加算", 25, 0, always},
  {"角度移動", 0.135f, 30, always},
  {"停止", 0, 15, scaled},
  {"接近移動", 0.07f, 25, always},
  {"停止", 0, 15, scaled},
  {"END", 0, 0, always},
};

// The two approaches cover 0.07 * 11 = 0.77 and 0.13 * 11 = 1.43, only 2.2 of the waiting distance
// of 7, so one pass does not reach a hero standing at that distance.
BehaviourPattern<8> stoneEyePatternB = {
  {"接近待機", 7, 0, always},
  {"接近移動", 0.07f, 11, always},
  {"接近移動", 0.13f, 11, always},
  {"停止", 0, 15, scaled},
  {"ランダム移動", 0.09f, 8, always},
  {"ランダム移動", 0.09f, 8, always},
  {"停止", 0, 15, scaled},
  {"END", 0, 0, always},
};

// The middle shot is left out on Easy, but the two pauses of 7 frames around it stay, so the outer
// shots at -7 and +7 are 14 frames apart on every difficulty.
BehaviourPattern<11> stoneStatuePatternA = {
  {"自機向き", 0, 0, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 40, scaled},
  {"自機向き", 0, 0, always},
  {"自機＋角度投げ", 0.08f, -7, always},
  {"停止", 0, 7, always},
  {"自機＋角度投げ", 0.08f, 0, notOnEasy},
  {"停止", 0, 7, always},
  {"自機＋角度投げ", 0.08f, 7, always},
  {"停止", 0, 120, always},
  {"END", 0, 0, always},
};

// The direction is drawn once, before the first shot, so all three lasers leave the same way, 10
// frames apart. A hero out of that line is not followed.
BehaviourPattern<13> stoneStatuePatternB = {
  {"ランダム移動", 0.08f, 20, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 25, scaled},
  {"ランダム回転", 0, 0, always},
  {"停止", 0, 15, always},
  {"正面投げ", 0.2f, 0, always},
  {"停止", 0, 10, always},
  {"正面投げ", 0.2f, 0, always},
  {"停止", 0, 10, always},
  {"正面投げ", 0.2f, 0, always},
  {"詠唱停止", 0, 0, always},
  {"停止", 0, 120, always},
  {"END", 0, 0, always},
};

// The first spin comes after a moving approach of up to 0.1 * 30 = 3, the second from where the
// first ended, with only the cast and 30 frames as notice.
BehaviourPattern<10> beardPattern = {
  {"接近待機", 10, 0, always},
  {"詠唱", 0, 0, always},
  {"接近移動", 0.1f, 30, always},
  {"回転攻撃", 0, 0, always},
  {"停止", 0, 40, always},
  {"詠唱", 0, 0, always},
  {"停止", 0, 30, always},
  {"回転攻撃", 0, 0, always},
  {"停止", 0, 120, always},
  {"END", 0, 0, always},
};

// Wander, pillar, centre, summoning; wander, pillar, centre, triple pillar; wander, pillar, centre, pillar.
BehaviourPattern<61> ghostFlarePattern = {
  {"ランダム移動", 0.125f, 30, scaled},
  {"停止", 0, 35, scaled},
  {"詠唱", 0, 0, always},
  {"停止", 0, 20, always},
  {"自機位置記憶", 0, 0, always},
  {"停止", 0, 15, always},
  {"魔法", 0, 0, always},
  {"詠唱停止", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"中央方向移動", 0.125f, 30, scaled},
  {"停止", 0, 35, scaled},
  {"詠唱", 2, 0, always},
  {"停止", 0, 30, scaled},
  {"召喚", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"ランダム移動", 0.125f, 30, scaled},
  {"停止", 0, 35, scaled},
  {"詠唱", 0, 0, always},
  {"停止", 0, 20, always},
  {"自機位置記憶", 0, 0, always},
  {"停止", 0, 15, always},
  {"魔法", 0, 0, always},
  {"詠唱停止", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"中央方向移動", 0.125f, 30, scaled},
  {"停止", 0, 35, scaled},
  {"詠唱", 1, 0, always},
  {"停止", 0, 50, always},
  {"自機位置記憶", 0, 0, always},
  {"停止", 0, 5, always},
  {"停止", 0, 3, notOnHard},
  {"魔法", 0, 0, always},
  {"自機位置記憶", 0, 0, always},
  {"停止", 0, 5, always},
  {"停止", 0, 3, notOnHard},
  {"魔法", 0, 0, always},
  {"自機位置記憶", 0, 0, always},
  {"停止", 0, 5, always},
  {"停止", 0, 3, notOnHard},
  {"魔法", 0, 0, always},
  {"詠唱停止", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"ランダム移動", 0.125f, 30, scaled},
  {"停止", 0, 35, scaled},
  {"詠唱", 0, 0, always},
  {"停止", 0, 20, always},
  {"自機位置記憶", 0, 0, always},
  {"停止", 0, 15, always},
  {"魔法", 0, 0, always},
  {"詠唱停止", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"中央方向移動", 0.125f, 30, scaled},
  {"停止", 0, 35, scaled},
  {"詠唱", 0, 0, always},
  {"停止", 0, 20, always},
  {"自機位置記憶", 0, 0, always},
  {"停止", 0, 15, always},
  {"魔法", 0, 0, always},
  {"詠唱停止", 0, 0, always},
  {"停止", 0, 35, scaled},
  {"END", 0, 0, always},
};

// Unlike the eyes' patterns this one has no 接近待機, so a spirit sets off at whatever distance it
// appears.
BehaviourPattern<3> spiritPattern = {
  {"接近移動", 0.07f, 90, always},
  {"停止", 0, 120, always},
  {"END", 0, 0, always},
};

// The macro needs the array itself: sizeof on a pointer would give a wrong step count. The text of
// the argument becomes the entry's name, so renaming a table also changes the name it is found by.
#define PATTERN_ENTRY(p) {#p, p, int32_t(sizeof(p) / sizeof(p[0]))}

// A new pattern needs its row here and a larger patternCount. A count above the number of rows
// would leave entries with a null name, which the strcmp in findBehaviourPattern must not be
// given.
const PatternEntry patternCatalogue[patternCount] = {
  PATTERN_ENTRY(slimePatternA),
  PATTERN_ENTRY(slimePatternB),
  PATTERN_ENTRY(slimePatternC),
  PATTERN_ENTRY(eyePatternA),
  PATTERN_ENTRY(eyePatternB),
  PATTERN_ENTRY(stopPattern),
  PATTERN_ENTRY(magmaPatternA),
  PATTERN_ENTRY(magmaPatternB),
  PATTERN_ENTRY(leafPatternA),
  PATTERN_ENTRY(leafPatternB),
  PATTERN_ENTRY(wizardPattern),
  PATTERN_ENTRY(mudStatuePattern),
  PATTERN_ENTRY(mossGolemPattern),
  PATTERN_ENTRY(stoneEyePatternA),
  PATTERN_ENTRY(stoneEyePatternB),
  PATTERN_ENTRY(stoneStatuePatternA),
  PATTERN_ENTRY(stoneStatuePatternB),
  PATTERN_ENTRY(beardPattern),
  PATTERN_ENTRY(ghostFlarePattern),
  PATTERN_ENTRY(spiritPattern),
};

// The name must not be null and has to match exactly, case included. The result points into a
// fixed table and carries no length, so a caller has to stop at "END".
const BehaviourStep* findBehaviourPattern(const char* name)
{
  for (const PatternEntry& entry : patternCatalogue)
    if (std::strcmp(entry.name, name) == 0) return entry.steps;
  return nullptr;
}

/*
 * Keeps the story as a table of rows and plays and checks one row at a time. A caller notes the
 * length of scenesSeen and runs doStep, which turns the row's act into calls on the scripted
 * player; it then hands the row and that length to expectSight, which compares the game's globals
 * with the row's sight. Rows carry on from each other: a walk starts on the map where the row
 * before it ended, so their order matters. Mismatches are non-fatal gtest expectations, while a
 * step that cannot be played comes back as false.
 */
#include "story/route.h"
#include "story/player.h"

#include "assets/sound.h"
#include "common/types.h"
#include "field/actors.h"
#include "field/field.h"
#include "field/map.h"
#include "screens/save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

// clang-format off
extern const Step story[] = {
  {"a new game; the opening",                   NewGame, "",            {Town, {0}, "---", "村", "OP"}},
  {"south out of the settlement",               Exit, "gate_s",         {FieldS, {}, "---", "村"}},
  {"into the cave mouth",                       Touch, "洞窟へ移動",     {Cave1_1, {10}, "---", "洞窟", "洞窟初進入"}},
  {"west in the cave",                          Exit, "gate_w",         {Cave1_2, {}, "---", "洞窟"}},
  {"down the stair",                            Exit, "gate_down",      {Cave2_1, {}, "---", "洞窟"}},
  {"west to the crossroads",                    Exit, "gate_w",         {Cave2_2, {}, "---", "洞窟"}},
  {"north",                                     Exit, "gate_n",         {Cave2_4, {}, "---", "洞窟"}},
  {"east",                                      Exit, "gate_e",         {Cave2_5, {}, "---", "洞窟"}},
  {"down to the last room but one",             Exit, "gate_down",      {Cave3_1, {}, "---", "洞窟"}},
  {"the warp explained",                        Exit, "warp_help",      {Cave3_1, {1, 28}, "---", "洞窟", "ワープ説明"}},
  {"into the boss room",                        Exit, "gate_w",         {Cave3_2, {2}, "---", "ボス戦", "ストップ戦前"}},
  {"ストップ beaten; the cold barrier learned",  Fight, "",              {Cave3_2, {3}, "---", "", "ストップ戦勝利"}},
  {"back out of the boss room",                 Exit, "gate_e",         {Cave3_1, {}, "---", "洞窟"}},
  {"the warp to the cave entrance",             Exit, "warp_rect",      {Cave1_1, {}, "---", "洞窟"}},
  {"out of the cave",                           Exit, "gate_out",       {FieldS, {}, "---", "村"}},
  {"home",                                      Exit, "gate_n",         {Town, {}, "---", "村"}},
  {"north out of the settlement",               Exit, "gate_n",         {FieldN, {}, "---", "村"}},
  {"the river remark",                          Exit, "river",          {FieldN, {9}, "---", "村", "川B"}},
  {"across the frozen river into the forest",   ExitOverIce, "gate_in", {Forest1_1, {15}, "---", "森", "森初進入"}},
  {"north in the forest",                       Exit, "gate_n",         {Forest2_1, {}, "---", "森"}},
  {"east to the crossroads",                    Exit, "gate_e",         {Forest2_2, {}, "---", "森"}},
  {"north to the wall of wood",                 Exit, "gate_n",         {Forest3_1, {}, "---", "森"}},
  {"the wall of wood stops the way",            Exit, "ev_wood",        {Forest3_1, {17}, "---", "森", "壁A"}},
  {"back to the crossroads",                    Exit, "gate_s",         {Forest2_2, {}, "---", "森"}},
  {"east",                                      Exit, "gate_e",         {Forest2_3, {}, "---", "森"}},
  {"east to the dead end",                      Exit, "gate_e",         {Forest2_4, {}, "---", "森"}},
  {"エンゼルアイ found; she joins",              Exit, "ev",             {Forest2_4, {16}, "A--", "森", "エンゼルアイ"}},
  {"back west",                                 Exit, "gate_w",         {Forest2_3, {}, "A--", "森"}},
  {"west to the crossroads",                    Exit, "gate_w",         {Forest2_2, {}, "A--", "森"}},
  {"north to the wall of wood",                 Exit, "gate_n",         {Forest3_1, {}, "A--", "森"}},
  {"the wall of wood burns",                    Exit, "ev_wood",        {Forest3_1, {18}, "A--", "森", "壁B"}},
  {"through the burnt wall to the golems",      Exit, "gate_e",         {Forest3_2, {19, 23}, "A--", "ボス戦", "ゴーレム戦前"}},
  {"both golems beaten",                        Fight, "",              {Forest3_2, {20, 21}, "A--", "", "ゴーレム戦勝利"}},
  {"back to the wall",                          Exit, "gate_w",         {Forest3_1, {}, "A--", "森"}},
  {"the warp to the forest entrance",           Exit, "warp_rect",      {Forest1_1, {}, "A--", "森"}},
  {"out of the forest; エンゼルアイ runs off",    Exit, "gate_out",       {FieldN, {27}, "---", "村", "エンゼルアイ離脱"}},
  {"back over the frozen river, home",          ExitOverIce, "gate_s",  {Town, {25}, "---", "村", "エンゼルアイEV"}},
  {"ビアード tells of the ruins",                Exit, "rect_ev",        {Town, {26}, "---", "村", "エンゼルアイEV2"}},
  {"saved, quit and continued",                 SaveAndReload, "",      {Town, {26}, "---", "村"}},
  {"south",                                     Exit, "gate_s",         {FieldS, {}, "---", "村"}},
  {"east to the pond",                          Exit, "gate_e",         {FieldE, {}, "---", "村"}},
  {"over the frozen pond to the ruins' way in",    ExitOverIce, "ev_warp", {FieldE, {29}, "---", "村", "遺跡入口発見"}},
  {"the warp to the ruins; エンゼルアイ is back",  Exit, "warp_rect",      {Ruin1, {30}, "A--", "神秘", "エンゼルアイ合流"}},
  {"north",                                     Exit, "gate_n",         {Ruin2, {}, "A--", "神秘"}},
  {"east",                                      Exit, "gate_e",         {Ruin3, {}, "A--", "神秘"}},
  {"魔道ゼリー joins",                           Touch, "魔道ゼリー",      {Ruin3, {31}, "AJ-", "神秘", "魔道ゼリー加入"}},
  {"south to the dry channel",                  Exit, "gate_s",         {Ruin4, {}, "AJ-", "神秘"}},
  {"the channel fills",                         Exit, "ev_rect",        {Ruin4_b, {32}, "AJ-", "神秘", "水路イベント"}},
  {"over the frozen channel, south",            ExitOverIce, "gate_s",  {Ruin5, {}, "AJ-", "神秘"}},
  {"east to the rest room",                     Exit, "gate_e",         {Ruin6, {}, "AJ-", "神秘"}},
  {"the rest talk",                             Exit, "ev_rect",        {Ruin6, {33}, "AJ-", "神秘", "会話イベント"}},
  {"north",                                     Exit, "gate_n",         {Ruin7, {}, "AJ-", "神秘"}},
  {"north",                                     Exit, "gate_n",         {Ruin8, {}, "AJ-", "神秘"}},
  {"east",                                      Exit, "gate_e",         {Ruin9, {}, "AJ-", "神秘"}},
  {"south to the second channel",               Exit, "gate_s",         {Ruin10, {}, "AJ-", "神秘"}},
  {"the bridge raised",                         Exit, "ev_rect",        {Ruin10_b, {34}, "AJ-", "神秘", "水路イベント"}},
  {"over the bridge to the last boss",          Exit, "gate_s",         {Ruin11, {35, 37}, "AJ-", "ラスボス戦", "ゴーストフレア戦前"}},
  {"ゴーストフレア beaten; the night walk",      Fight, "",              {Ruin11, {38, 39}, "--F", "", "ゴーストフレア戦勝利"}},
  {"north",                                     Exit, "gate_n",         {Ruin10_b, {}, "--F", "神秘"}},
  {"the warp out to the pond",                  Exit, "warp_rect",      {FieldE, {39}, "--F", "村", "外へワープ"}},
  {"west",                                      Exit, "gate_w",         {FieldS, {}, "--F", "村"}},
  {"home: the ending and the credits",          Exit, "gate_n",         {Town, {41, 42}, "---", "村", "エンディング終了"}},
  {"south; エンゼルアイ comes back",              Exit, "gate_s",         {FieldS, {44}, "A--", "村", "ED後エンゼルアイ再加入"}},
  {"into the cave",                             Touch, "洞窟へ移動",     {Cave1_1, {}, "A--", "洞窟"}},
  {"the warp to the last room but one",         Exit, "warp_rect",      {Cave3_1, {}, "A--", "洞窟"}},
  {"ストップ again",                             Exit, "gate_w",         {Cave3_2, {45}, "A--", "ボス戦", "ED後ストップ戦前"}},
  {"ストップ beaten again",                      Fight, "",              {Cave3_2, {46}, "A--", "", "ED後ストップ戦勝利"}},
  {"back",                                      Exit, "gate_e",         {Cave3_1, {}, "A--", "洞窟"}},
  {"the warp",                                  Exit, "warp_rect",      {Cave1_1, {}, "A--", "洞窟"}},
  {"out",                                       Exit, "gate_out",       {FieldS, {}, "A--", "村"}},
  {"home",                                      Exit, "gate_n",         {Town, {}, "A--", "村"}},
  {"north",                                     Exit, "gate_n",         {FieldN, {}, "A--", "村"}},
  {"over the frozen river",                     ExitOverIce, "gate_in", {Forest1_1, {}, "A--", "森"}},
  {"the warp to the wall",                      Exit, "warp_rect",      {Forest3_1, {}, "A--", "森"}},
  {"the golems again",                          Exit, "gate_e",         {Forest3_2, {48}, "A--", "ボス戦", "ED後ゴーレム戦前"}},
  {"the golems beaten again",                   Fight, "",              {Forest3_2, {49}, "A--", "", "ED後ゴーレム戦勝利"}},
  {"back",                                      Exit, "gate_w",         {Forest3_1, {}, "A--", "森"}},
  {"the warp",                                  Exit, "warp_rect",      {Forest1_1, {}, "A--", "森"}},
  {"out",                                       Exit, "gate_out",       {FieldN, {}, "A--", "村"}},
  {"over the frozen river, home",               ExitOverIce, "gate_s",  {Town, {}, "A--", "村"}},
  {"south",                                     Exit, "gate_s",         {FieldS, {}, "A--", "村"}},
  {"east",                                      Exit, "gate_e",         {FieldE, {}, "A--", "村"}},
  {"the ruins; 魔道ゼリー comes back",            Exit, "warp_rect",      {Ruin1, {52}, "AJ-", "神秘", "ED後魔道ゼリー再加入"}},
  {"the warp to the bridge",                    Exit, "warp_rect",      {Ruin10_b, {}, "AJ-", "神秘"}},
  {"the full strength is chosen",               Choose, "本気のゴーストフレアと勝負", {Ruin10_b, {}, "AJ-", "神秘"}},
  {"ゴーストフレア again",                        Exit, "gate_s",         {Ruin11, {53, 56}, "AJ-", "ラスボス戦", "ED後ゴーストフレア戦前"}},
  {"ゴーストフレア beaten again",                 Fight, "",              {Ruin11, {54}, "AJ-", "", "ED後ゴーストフレア戦勝利"}},
};
// clang-format on

extern const int storyStepCount = static_cast<int>(std::size(story));

// Each companion has a fixed place in the string, so an absent one leaves a dash and does not move
// the others up: with entries 0 and 1 of memberPresent set the result is "AJ-", with only entry 2
// it is "--F". The sights are compared with this exact text, so a change of letters or order has
// to be made in the table too.
std::string partyLetters()
{
  // All three start as absent; the loop overwrites places and never appends, so the length stays
  // three.
  std::string s = "---";
  const char letters[3] = {'A', 'J', 'F'};
  for (int n = 0; n < 3; n++)
    if (saveBlock.memberPresent[n]) s[n] = letters[n];
  return s;
}

namespace {

// The state a save and continue must bring back.
struct Snapshot {
  int32_t map;
  // A std::array and not a plain one, so that EXPECT_EQ compares the flags by value; two plain
  // arrays would be compared as addresses.
  std::array<int32_t, 100> flags;
  std::string party;
  // Compared within a tolerance, unlike the other members, which must match exactly.
  float x, y;
};

// Copies the values out of the globals, so the result stays as it was while the game quits to the
// title and loads over them.
Snapshot snapshot()
{
  // The values stand in the order in which Snapshot declares its members, so reordering the struct
  // means reordering this line. The flags start as zeros and are filled by the copy below.
  Snapshot s{currentMapId, {}, partyLetters(), heroActor.x, heroActor.y};
  // The 100 here is also the length of Snapshot::flags. The two change together: a larger count
  // would write past the array, a smaller one would leave flags uncompared.
  std::copy(saveBlock.storyFlags, saveBlock.storyFlags + 100, s.flags.begin());
  return s;
}

} // namespace

// False means that the step could not be played. A step that was played but went otherwise than
// meant fails an expectation and still returns true, so a caller has to look at both, as the story
// test does by asking HasFailure after each step.
bool doStep(const Step& step)
{
  switch (step.act) {
  // Slot 0 here and in SaveAndReload: the same call starts a new game while the slot is empty and
  // continues it once it holds a save.
  case NewGame: return startFromTitle(0);
  case Exit: return walkIntoArea(step.arg);
  case ExitOverIce:
    // A walk that failed returns first, so the expectation below speaks only of a walk that
    // reached its area.
    if (!walkIntoArea(step.arg, true)) return false;
    // Reaching the area is not enough, as a path along dry land would get there without using the
    // barrier. waterFrozenOnTheWay tells of the last walk only, so it is read before anything else
    // moves the hero.
    EXPECT_TRUE(waterFrozenOnTheWay) << "the way led round the water, not over the ice";
    return true;
  case Touch: return touchCharacter(step.arg);
  case Fight: {
    // Assisted: the hero's hit points are kept full through the fight; the bosses' never change.
    refillHeroHp = true;
    // The refill is still on when this returns, won or lost; the story test switches it off after
    // every step, so that walking steps run with the hero's real hit points.
    bool won = winBossFight();
    return won;
  }
  // The position, map, flags and party are taken before the quit and again after the slot is
  // continued. This act checks itself, since a row's sight can name only the flags that must be 1
  // and says nothing of the position.
  case SaveAndReload: {
    Snapshot before = snapshot();
    // The title is entered only when saving and quitting worked; after a failure there the game
    // may still be in the field, where startFromTitle does not apply.
    if (!saveAndQuitToTitle() || !startFromTitle(0)) return false;
    Snapshot after = snapshot();
    // These are expectations and not assertions, so one run shows each part that did not come
    // back.
    EXPECT_EQ(after.map, before.map);
    EXPECT_EQ(after.flags, before.flags);
    EXPECT_EQ(after.party, before.party);
    // With 120.5 saved, 120.505 passes and 120.52 fails.
    EXPECT_NEAR(after.x, before.x, 0.01);
    EXPECT_NEAR(after.y, before.y, 0.01);
    return true;
  }
  // Only queues the text and plays no frame, so the sight of such a row describes the place where
  // the row before it ended. The answer waits for a choice asked in a later step, which is why the
  // row stands ahead of the one that walks into the scene.
  case Choose: choiceAnswers.push_back(step.arg); return true;
  }
  // Reached only by a value that is none of the acts above, as each case returns by itself.
  return false;
}

// Call it straight after doStep, before another frame can change the map, the music or the party.
// Unset parts are skipped, and the others are all checked even after one has failed, so a single
// run lists everything that differs.
void expectSight(const Step& step, size_t scenesBefore, const std::string& where)
{
  const Sight& s = step.sight;
  // Unset is -1, so an id of 0 still counts as a map to check.
  if (s.map >= 0) {
    EXPECT_EQ(currentMapId, s.map) << where;
  }
  // Flags not named in the row are not looked at, so a flag set too early goes unnoticed here. The
  // value must be exactly 1; another nonzero value fails.
  for (int f : s.flags) EXPECT_EQ(saveBlock.storyFlags[f], 1) << "flag " << f << "; " << where;
  // A null pointer means unchecked, while "---" demands that nobody is along.
  if (s.party) {
    EXPECT_EQ(partyLetters(), s.party) << where;
  }
  if (s.music) {
    // When nothing plays, the comparison uses an empty string whatever name currentBgmName still
    // holds. That is how the "" in the rows of won fights asks for silence.
    EXPECT_EQ(musicPlaying() ? currentBgmName : std::string(), s.music) << where;
  }
  if (s.scene) {
    // The search begins at scenesBefore, so a scene of an earlier step does not count. With
    // scenesBefore 5 and seven labels seen, only entries 5 and 6 are searched. This matters for
    // 水路イベント, which the route expects at two different channels. When no scene ran the range is
    // empty and the check fails.
    bool ran = std::find(scenesSeen.begin() + static_cast<std::ptrdiff_t>(scenesBefore), scenesSeen.end(),
                         s.scene) != scenesSeen.end();
    // Gathers the labels that did run in this step, so that a failure shows whether another scene
    // took the place of the expected one.
    std::string seen;
    for (size_t i = scenesBefore; i < scenesSeen.size(); i++) seen += " " + scenesSeen[i];
    EXPECT_TRUE(ran) << "scene " << s.scene << " did not run (ran:" << seen << "); " << where;
  }
}


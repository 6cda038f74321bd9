// Reading built scripts back in the content tests: building one into the main context, its
// lines, labels, command fields and message parts, the points it names, the checks every map's
// script takes, and running its events on a new game.
#pragma once
#include "assets/chargraphics.h"
#include "assets/pack.h"
#include "common/helpers.h"
#include "common/types.h"
#include "events/events.h"
#include "events/scriptline.h"
#include "field/fieldscene.h"
#include "field/map.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// The fields of a script line, split at every separator.
inline std::vector<std::string> splitFields(const std::string& line, const std::string& separator)
{
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t at; (at = line.find(separator, from)) != std::string::npos; from = at + separator.size())
    fields.push_back(line.substr(from, at - from));
  fields.push_back(line.substr(from));
  return fields;
}

// The words of a command line between its " : " separators.
inline std::vector<std::string> commandFields(const std::string& line) { return splitFields(line, " : "); }

// A message line cut into its speaker and text lines, as the ">%s >%s ..." parse reads it.
inline std::vector<std::string> messageParts(const std::string& line) { return splitFields(line.substr(1), " >"); }

// Builds a script into the main context, as map entry does while no event runs.
inline void buildInto(void (*build)())
{
  currentEventLabel = -1;
  beginScriptLoad();
  build();
}

// The lines the last build stored, in order.
inline std::vector<std::string> builtLines()
{
  return std::vector<std::string>(mainScript.lines, mainScript.lines + loadingLineIndex);
}

// The lines of one label of the main script, its label line left out; empty when it has none.
inline std::vector<std::string> labelLines(const std::string& label)
{
  if (mainScript.labelIndex.count(label) == 0) return {};
  int32_t n = mainScript.labelIndex.at(label);
  const std::string* first = mainScript.lines + mainScript.labelStart[n];
  return std::vector<std::string>(first, first + mainScript.labelLength[n]);
}

// The letter the script tables write for a speaker: D dovov, E エンゼルアイ, G ゴーストフレア,
// S ストップ, Y the system window, Z 魔道ゼリー.
inline char voiceLetter(const std::string& speaker)
{
  const std::pair<const char*, char> letters[] = {{"dovov", 'D'},    {"エンゼルアイ", 'E'}, {"ゴーストフレア", 'G'},
                                                  {"ストップ", 'S'}, {"システム", 'Y'},     {"魔道ゼリー", 'Z'}};
  for (const auto& [name, letter] : letters)
    if (speaker == name) return letter;
  return '?';
}

// Every point the built script of the map names, with the map whose point table must hold it:
// a MAP line's entry point is on the map it leads to, and so are the points of the lines after
// it up to the next label; MOVE, MOVEPLUS and POS name points of the map they run on.
inline std::vector<std::pair<int32_t, std::string>> pointsNamed(int32_t map)
{
  std::vector<std::pair<int32_t, std::string>> named;
  int32_t onMap = map;
  for (const std::string& line : builtLines()) {
    if (line[0] == '*') onMap = map;
    std::vector<std::string> f = commandFields(line);
    if (f[0] == "MAP" && f.size() == 3) {
      onMap = std::stoi(f[1]);
      named.push_back({onMap, f[2]});
    } else if ((f[0] == "MOVE" || f[0] == "MOVEPLUS" || f[0] == "POS") && f.size() >= 3) {
      named.push_back({onMap, f[2]});
    }
  }
  return named;
}

// The points every script of a table names; mapOf is the row's MapId.
template <class Row, size_t N>
std::vector<std::pair<int32_t, std::string>> pointsNamedBy(const Row (&rows)[N], int32_t Row::*mapOf)
{
  std::vector<std::pair<int32_t, std::string>> named;
  for (const Row& row : rows) {
    buildInto(row.build);
    for (const auto& point : pointsNamed(row.*mapOf)) named.push_back(point);
  }
  return named;
}

// Each point is in its map's point table of the built data set (dataPack read).
inline void expectPointsInTheirMaps(const std::vector<std::pair<int32_t, std::string>>& points)
{
  for (const auto& [map, point] : points) {
    ASSERT_TRUE(map >= 0 && map < MapCount) << point;
    std::string file = std::string(mapNames[map]) + ".ev";
    ASSERT_TRUE(readMapPoints(file.c_str())) << file;
    EXPECT_EQ(namedPoints.count(point), 1u) << mapNames[map] << " lacks " << point;
  }
}

// What one map's builder must store: its counts, the speaker letter and number of text lines of
// each message in order, and every label it defines, the first one first (empty: not checked).
struct ScriptFacts {
  int32_t map;
  void (*build)();
  int32_t labels, lines, messages;
  const char* voices;
  std::vector<std::string> named;
};

inline void expectLabelsLinesAndMessages(const ScriptFacts& s)
{
  buildInto(s.build);
  int32_t messages = 0;
  for (const std::string& line : builtLines()) messages += line[0] == '>';
  EXPECT_EQ(mainScript.labelCount, s.labels) << mapNames[s.map];
  EXPECT_EQ(loadingLineIndex, s.lines) << mapNames[s.map];
  EXPECT_EQ(messages, s.messages) << mapNames[s.map];
  if (!s.named.empty()) {
    EXPECT_EQ(builtLines().front(), "*" + s.named.front()) << mapNames[s.map];
  }
}

// Each message comes from a face its event has set (or the system window), with its number of
// text lines, each within the window's width and free of the blank the parse would stop at.
inline void expectMessagesFromFacesThatFit(const ScriptFacts& s)
{
  buildInto(s.build);
  std::string voices;
  std::vector<std::string> faces;
  for (const std::string& line : builtLines()) {
    if (line[0] == '*') faces.clear();
    if (line.rfind("SETFACE : ", 0) == 0) faces.push_back(commandFields(line)[1]);
    if (line[0] != '>') continue;
    std::vector<std::string> parts = messageParts(line);
    voices += voiceLetter(parts[0]);
    voices += std::to_string(parts.size() - 1);
    if (parts[0] != "システム") {
      EXPECT_NE(std::find(faces.begin(), faces.end(), parts[0]), faces.end()) << line;
    }
    for (size_t i = 1; i < parts.size(); i++) {
      EXPECT_FALSE(parts[i].empty()) << line;
      EXPECT_EQ(parts[i].find_first_of(" >"), std::string::npos) << line;
      EXPECT_LE(displayWidth(parts[i]), 38) << parts[i];
    }
  }
  EXPECT_EQ(voices, s.voices) << mapNames[s.map];
}

// The labels the placement and the entry scenes start are there, and no others.
inline void expectNamedLabels(const ScriptFacts& s)
{
  buildInto(s.build);
  for (const std::string& label : s.named)
    EXPECT_EQ(mainScript.labelIndex.count(label), 1u) << mapNames[s.map] << " " << label;
  EXPECT_EQ(mainScript.labelIndex.size(), s.named.size()) << mapNames[s.map];
}

// Runs the builder of the named map among these facts, if it is one of them: a scene test
// builds only the scripts it is about.
template <size_t N> void buildAmong(const ScriptFacts (&facts)[N], const char* mapName)
{
  for (const ScriptFacts& s : facts)
    if (std::string(mapName) == mapNames[s.map]) s.build();
}

// Runs the running event to its end, confirming every message; the number of messages
// confirmed. With linesRun, every line run is recorded; eachFrame is called before each frame.
inline int runEventConfirming(int limit, std::vector<std::string>* linesRun = nullptr, void (*eachFrame)() = nullptr)
{
  int confirmed = 0;
  std::string last;
  for (int i = 0; i < limit && currentEventLabel != -1; i++) {
    if (linesRun && mainScript.currentLineText != last) {
      last = mainScript.currentLineText;
      linesRun->push_back(last);
    }
    if (eachFrame) eachFrame();
    if (mainScript.commandKind == LineMessage && mainScript.messagePhase == MessageWaitConfirm) {
      tapKeys({sf::Keyboard::Enter});
      confirmed++;
    } else {
      runFrames(1);
    }
  }
  return confirmed;
}

// A new game on the field with エンゼルアイ in the party and no scene running, whose maps'
// scripts come from the given builders alone: Town's, not built, starts no opening.
class ScriptScene : public ::testing::Test {
protected:
  explicit ScriptScene(void (*builders)(const char*)) : builders(builders) {}
  TempGameDir dir;
  void (*builders)(const char*);

  void SetUp() override
  {
    ASSERT_TRUE(bootToTitleUndrawn());
    scriptBuilderOverride = builders;
    enterTownNewGame();
    runUntil([] { return currentEventLabel == -1; }, 100);
    ASSERT_EQ(currentEventLabel, -1);
    saveBlock.memberPresent[0] = 1;
  }
  void TearDown() override
  {
    scriptBuilderOverride = nullptr;
    shutdownGame();
  }
  // Enters the map at the point as an exit outside any event does, already faded in.
  void enterArea(int32_t map, const char* point)
  {
    currentMapId = map;
    entryPointName = point;
    enterMap();
    screenFadeCounter = -1;
  }
  void expectHeroAt(const char* point)
  {
    ASSERT_EQ(namedPoints.count(point), 1u) << point;
    EXPECT_NEAR(heroActor.x, namedPoints[point].x + 0.5f, 0.13f) << point;
    EXPECT_NEAR(heroActor.y, namedPoints[point].y + 0.5f, 0.13f) << point;
  }
};

// Every face the scripts set is a kind the loaded graphics table knows, so its portrait can be
// drawn; the number of faces set.
template <size_t N> int expectFacesHaveGraphics(const ScriptFacts (&facts)[N])
{
  int faces = 0;
  for (const ScriptFacts& s : facts) {
    buildInto(s.build);
    for (const std::string& line : builtLines()) {
      if (line.rfind("SETFACE : ", 0) != 0) continue;
      std::string kind = commandFields(line)[1];
      EXPECT_EQ(charGraphicsMap.count(kind), 1u) << mapNames[s.map] << " " << kind;
      faces++;
    }
  }
  return faces;
}

// An exit's lines: the fade, the map change, the party's facing on arrival, the fade back; a
// warp sounds first.
struct ExitFacts { int32_t map; const char* label; int32_t to; const char* point; const char* facing; };

template <size_t N, size_t M> void expectExits(const ScriptFacts (&facts)[N], const ExitFacts (&exits)[M])
{
  for (const ExitFacts& e : exits) {
    const ScriptFacts* script = nullptr;
    for (const ScriptFacts& s : facts)
      if (s.map == e.map) script = &s;
    ASSERT_NE(script, nullptr) << mapNames[e.map];
    buildInto(script->build);
    std::vector<std::string> expected = {"FADEOUT", "MAP : " + std::to_string(e.to) + " : " + e.point,
                                         std::string("DIR : 仲間全員 : ") + e.facing, "FADEIN"};
    if (std::string(e.label) == "ワープ") expected.insert(expected.begin(), "PLAYSE : ワープ");
    EXPECT_EQ(labelLines(e.label), expected) << mapNames[e.map] << " " << e.label;
  }
}

// The heal point's three lines.
inline void expectHealPoint(void (*build)(), int32_t map)
{
  const std::vector<std::string> heal = {"PLAYSE : 回復B", "CHARA : 仲間全員 : フラッシュ", "SYSTEM : 全回復"};
  buildInto(build);
  EXPECT_EQ(labelLines("回復ポイント"), heal) << mapNames[map];
}

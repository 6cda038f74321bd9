// Every message of every map's script against the voice and spelling tables of
// src/content/VOICES.md: the tables are read from that file, so the document and the check can
// never drift apart.
#include "content/content.h"
#include "common/types.h"
#include "events/events.h"
#include "scriptcheck.h"

#include <gtest/gtest.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// readTables fills one of these from a seven-cell table row: cells 1 and 2 give the persons, cell
// 5 the forms the speaker avoids, cell 6 the example. Cells 3 and 4 are not read.
struct Voice {
  std::vector<std::string> persons;    // first and second persons, plurals included
  std::vector<std::string> neverSays;
  std::string example;
};

struct Tables {
  std::map<std::string, Voice> voices;
  std::set<std::string> everyPerson;   // every speaker's persons and the forms nobody uses
  std::vector<std::string> neverWritten;
};

struct Message {
  std::string where;                   // map and label
  std::string speaker;                 // empty for a choice
  std::vector<std::string> texts;
};

// Strips plain spaces only; a string of nothing but spaces takes the npos branch and comes back
// empty.
std::string trim(const std::string& s)
{
  size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
  return from == std::string::npos ? std::string() : s.substr(from, to - from + 1);
}

// The cells of a table row, without the outer bars.
std::vector<std::string> cells(const std::string& row)
{
  // The bars at both ends of a row leave one piece outside each, so a row of 7 cells splits into 9
  // pieces. The first and last are dropped here; a row without its closing bar would lose a real
  // cell.
  std::vector<std::string> out = splitFields(row, "|");
  out.erase(out.begin());
  out.pop_back();
  for (std::string& c : out) c = trim(c);
  return out;
}

std::vector<std::string> listOf(const std::string& cell)
{
  std::vector<std::string> out;
  // A lone dash is the table's way of writing an empty list; without this test the dash itself
  // would become a forbidden form.
  if (cell == "—") return out;
  for (const std::string& item : splitFields(cell, ", ")) out.push_back(trim(item));
  return out;
}

// "わし" or "おぬし (plural おぬしら)" or "—": the words a person cell names.
std::vector<std::string> personsOf(const std::string& cell)
{
  std::vector<std::string> out;
  if (cell == "—") return out;
  // Without a plural, find gives npos and substr takes the whole cell. "おぬし (plural おぬしら)" gives
  // "おぬし" and then "おぬしら".
  size_t open = cell.find(" (plural ");
  out.push_back(cell.substr(0, open));
  if (open != std::string::npos) {
    size_t from = open + std::string(" (plural ").size();
    out.push_back(cell.substr(from, cell.find(')', from) - from));
  }
  return out;
}

Tables readTables()
{
  Tables t;
  std::ifstream in(std::string(YK_SOURCE_DIR) + "/src/content/VOICES.md");
  std::string line, section;
  while (std::getline(in, line)) {
    // rfind with position 0 is a prefix test. The heading stays in force for the rows below it, so
    // the same row shape can mean different things in different sections.
    if (line.rfind("## ", 0) == 0) section = line.substr(3);
    if (line.rfind("| ", 0) != 0 || line.rfind("|---", 0) == 0) continue;
    std::vector<std::string> c = cells(line);
    // The cell count and the heading word keep out the header row and tables of another shape.
    // Rows passed over this way show up only through the minimum sizes the test asserts.
    if (section == "Voices" && c.size() == 7 && c[0] != "Speaker") {
      Voice v;
      for (int k : {1, 2})
        for (const std::string& p : personsOf(c[k])) v.persons.push_back(p);
      v.neverSays = listOf(c[5]);
      v.example = c[6];
      // The words are pooled over all speakers, so that each speaker can be checked against the
      // persons of the others.
      for (const std::string& p : v.persons) t.everyPerson.insert(p);
      t.voices[c[0]] = v;
    }
    if (section == "Spellings" && c.size() == 2 && c[0] != "Written")
      for (const std::string& form : listOf(c[1])) t.neverWritten.push_back(form);
    if (section == "Forms nobody uses" && c.size() == 2 && c[0] != "First person")
      for (const std::string& cell : c)
        for (const std::string& form : listOf(cell)) t.everyPerson.insert(form);
  }
  return t;
}

// Every message and every choice of every map's script, as the builders store them.
std::vector<Message> everyMessage()
{
  std::vector<Message> out;
  for (int32_t map = 0; map < MapCount; map++) {
    currentEventLabel = -1;
    beginScriptLoad();
    buildScriptByMapName(mapNames[map]);
    std::string label;
    for (int32_t i = 0; i < loadingLineIndex; i++) {
      const std::string& line = mainScript.lines[i];
      // The label is carried along to later lines, so a failure can name the map and the label it
      // stands under.
      if (line[0] == '*') label = line.substr(1);
      std::string where = std::string(mapNames[map]) + " " + label;
      if (line[0] == '>') {
        // ">dovov >一行目 >二行目" loses its first character and splits into the speaker "dovov" and two
        // texts.
        std::vector<std::string> parts = splitFields(line.substr(1), " >");
        out.push_back({where, parts[0], std::vector<std::string>(parts.begin() + 1, parts.end())});
      } else if (line.rfind("SELECT", 0) == 0) {
        // The prefix also takes in SELECTC. Fields 0 and 1 are the command and the count, so the
        // choice texts begin at field 2, and a line needs at least those two fields.
        std::vector<std::string> fields = splitFields(line, " : ");
        out.push_back({where, "", std::vector<std::string>(fields.begin() + 2, fields.end())});
      }
    }
  }
  return out;
}

// What may follow a person word. Compared with particlesBefore it adds らだじ, so 我 is found in
// "我らと戦え".
const std::string particlesAfter = "はもがをにとでのへやかねよらだじ、。！？…";
const std::string particlesBefore = "はもがをにとでのへやかねよ、。！？…";

// The start and the end of the text count as a word border. たち is compared separately because た
// alone is not in the set: "ぼくたちの" passes, while another word beginning with た does not.
bool oneOf(const std::string& set, const std::string& text, size_t at, bool before)
{
  // Both sets hold only three-byte characters; the text around a word is UTF-8 too.
  if (before) return at < 3 || set.find(text.substr(at - 3, 3)) != std::string::npos;
  return at >= text.size() || text.compare(at, 6, "たち") == 0 || set.find(text.substr(at, 3)) != std::string::npos;
}

// A person word stands on its own: "わし" in "くわしく" and "きみ" in "ぶきみ" are not persons.
bool usesWord(const std::string& text, const std::string& word)
{
  // Later occurrences are tried too, since the first may lie inside another word. In "くわしくは" the く
  // before わし is no particle, so that occurrence fails.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if (oneOf(particlesBefore, text, at, true) && oneOf(particlesAfter, text, at + word.size(), false)) return true;
  return false;
}

bool holdsBlank(const std::string& text)
{
  const char* const blanks[] = {" ", "\t", "\u3000", "\u00a0", "\u2002", "\u2003", "\u2009", "\u200b", "\ufeff"};
  for (const char* b : blanks)
    if (text.find(b) != std::string::npos) return true;
  return false;
}

} // namespace

TEST(Voices, EveryMessageKeepsItsSpeakersVoiceAndTheOneSpellingOfEachWord)
{
  Tables t = readTables();
  // Empty tables would let the checks below pass without testing anything, so the sizes are
  // asserted first; the message count is guarded for the same reason.
  ASSERT_GE(t.voices.size(), 10u) << "VOICES.md: the voice table was not read";
  ASSERT_GE(t.neverWritten.size(), 10u) << "VOICES.md: the spelling table was not read";
  ASSERT_TRUE(t.everyPerson.count("オレ") && t.everyPerson.count("貴様")) << "VOICES.md: the forms nobody uses were not read";
  std::vector<Message> messages = everyMessage();
  ASSERT_GT(messages.size(), 400u);

  std::map<std::string, bool> exampleFound;
  for (const Message& m : messages) {
    std::string said = m.speaker.empty() ? "a choice" : m.speaker;
    auto voice = t.voices.find(m.speaker);
    if (!m.speaker.empty()) {
      ASSERT_NE(voice, t.voices.end()) << m.where << ": " << m.speaker << " has no row in VOICES.md";
    }
    for (const std::string& text : m.texts) {
      EXPECT_FALSE(holdsBlank(text)) << m.where << ": a blank inside \"" << text << "\"";
      for (const std::string& form : t.neverWritten)
        EXPECT_EQ(text.find(form), std::string::npos) << m.where << ": \"" << form << "\" in \"" << text << "\"";
      // A choice has no speaker, so it gets only the blank and spelling checks. Leaving here also
      // keeps voice, which has no row for it, from being dereferenced.
      if (m.speaker.empty()) continue;
      const Voice& v = voice->second;
      if (text == v.example) exampleFound[m.speaker] = true;
      for (const std::string& person : t.everyPerson) {
        // A word shared by several speakers is passed over for each of them.
        bool own = false;
        for (const std::string& p : v.persons) own = own || p == person;
        if (own) continue;
        EXPECT_FALSE(usesWord(text, person)) << m.where << ": " << said << " says " << person << " in \"" << text << "\"";
      }
      // Unlike persons, these forms are searched as plain substrings, so they also match inside
      // longer words.
      for (const std::string& form : v.neverSays)
        EXPECT_EQ(text.find(form), std::string::npos) << m.where << ": " << said << " says \"" << form << "\" in \"" << text << "\"";
    }
  }
  for (const auto& [speaker, v] : t.voices)
    EXPECT_TRUE(exampleFound[speaker]) << speaker << ": the example \"" << v.example << "\" is none of the speaker's lines";
}

// The word test that the voice check rests on: persons are found as words, not inside others.
TEST(Voices, APersonIsFoundAsAWordAndNotInsideAnother)
{
  struct Case { const char* text; const char* word; bool found; };
  const Case cases[] = {
    {"オレにもよくわからない", "オレ", true},
    {"くわしくは着いてから話すよ", "わし", false},
    {"しかたない、わしの魔法で", "わし", true},
    {"なんだかぶきみな部屋だ", "きみ", false},
    {"ぼくもきみも", "きみ", true},
    {"ぼくたちの集落に", "ぼく", true},
    {"我慢できない", "我", false},
    {"我らと戦え", "我", true},
    {"わし", "わし", true},
  };
  for (const Case& c : cases) EXPECT_EQ(usesWord(c.text, c.word), c.found) << c.text << " / " << c.word;
}

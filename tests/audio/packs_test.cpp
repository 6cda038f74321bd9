// The built sound effects and music, read back through the game's own pack reader and decoder.
#include "assets/pack.h"
#include "support/harness.h"

#include <SFML/Audio.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Decoded {
  bool ok = false;
  unsigned channels = 0, rate = 0;
  std::vector<sf::Int16> samples;
  double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }
};

Decoded decodeEntry(const PackIndex& pack, const char* name)
{
  Decoded d;
  std::vector<char> bytes = readPackEntryBytes(pack, name);
  sf::SoundBuffer buffer;
  if (bytes.empty() || !buffer.loadFromMemory(bytes.data(), bytes.size())) return d;
  d.ok = true;
  d.channels = buffer.getChannelCount();
  d.rate = buffer.getSampleRate();
  d.samples.assign(buffer.getSamples(), buffer.getSamples() + buffer.getSampleCount());
  return d;
}

int peakOf(const std::vector<sf::Int16>& s)
{
  int peak = 0;
  for (sf::Int16 v : s) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

double rmsDb(const std::vector<sf::Int16>& s)
{
  double sum = 0;
  for (sf::Int16 v : s) sum += double(v) * v;
  return 20 * std::log10(std::sqrt(sum / std::max<size_t>(s.size(), 1)) / 32768.0 + 1e-12);
}

struct CueRow {
  const char* file;
  double shortest, longest;   // seconds
};

// Lengths fit each cue's use: ticks and swings stay short, jingles stay under their scenes.
const CueRow cueRows[] = {
  {"se_ok.ogg", 0.1, 0.35},        {"se_cursor.ogg", 0.02, 0.1},     {"se_get.ogg", 0.5, 1.5},
  {"se_save.ogg", 0.5, 2.0},       {"se_shop.ogg", 0.2, 1.2},        {"se_warp.ogg", 0.7, 1.6},
  {"se_levelup.ogg", 1.2, 2.2},    {"se_attack.ogg", 0.05, 0.15},    {"se_hit.ogg", 0.1, 0.3},
  {"se_damage.ogg", 0.2, 0.4},     {"se_miss.ogg", 0.1, 0.3},        {"se_erase.ogg", 0.3, 1.0},
  {"se_magic.ogg", 0.5, 1.4},      {"se_slash.ogg", 0.25, 0.5},      {"se_flame.ogg", 0.3, 0.7},
  {"se_wind.ogg", 0.5, 1.0},       {"se_cold.ogg", 0.6, 1.5},        {"se_cold_short.ogg", 0.08, 0.25},
  {"se_ice.ogg", 0.3, 0.6},        {"se_heal.ogg", 0.7, 1.6},        {"se_heal2.ogg", 0.5, 1.2},
  {"me_win.ogg", 3.0, 4.5},        {"me_lose.ogg", 2.5, 3.7},
};

struct TrackRow {
  const char* file;
  double shortest, longest;
};

const TrackRow trackRows[] = {
  {"bgm_title.ogg", 40, 120},      {"bgm_town_a.ogg", 40, 120},      {"bgm_dungeon_a.ogg", 40, 120},
  {"bgm_foreast.ogg", 40, 120},    {"bgm_dungeon_b.ogg", 40, 120},   {"bgm_dungeon_c.ogg", 40, 120},
  {"bgm_boss_a.ogg", 40, 120},     {"bgm_boss_b.ogg", 40, 120},      {"bgm_ending.ogg", 78, 84},
};

std::vector<std::string> listedEntries(const char* list)
{
  std::ifstream in(std::string(YK_SOURCE_DIR) + "/data/packs/" + list);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

// A number from a "% key: value" line of the tune's header in data/music.
double tuneHeaderValue(const char* file, const char* key, double fallback)
{
  std::string tune = std::string(file);
  tune = tune.substr(0, tune.size() - 4) + ".abc";
  std::ifstream in(std::string(YK_SOURCE_DIR) + "/data/music/" + tune);
  std::string prefix = std::string("% ") + key + ":";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) return std::atof(line.c_str() + prefix.size());
  return fallback;
}

// The larger of the two channels' steps from frame f - 1 to frame f, round the loop.
int stepAt(const std::vector<sf::Int16>& s, size_t f)
{
  size_t frames = s.size() / 2;
  size_t a = (f + frames - 1) % frames, b = f % frames;
  return std::max(std::abs(s[2 * b] - s[2 * a]), std::abs(s[2 * b + 1] - s[2 * a + 1]));
}

// How far a sample strays from the straight line through the two before it.
int bend(int a, int b, int c) { return std::abs(c - (2 * b - a)); }

} // namespace

TEST(SoundPack, HoldsEveryListedCueInOrder)
{
  TempGameDir dir;
  PackIndex pack = {};
  ASSERT_TRUE(readPackIndex(pack, "Sound.dat"));
  std::vector<std::string> names = listedEntries("Sound.txt");
  ASSERT_EQ(names.size(), 23u);
  ASSERT_EQ(pack.count, 23);
  for (int i = 0; i < 23; i++) EXPECT_STREQ(pack.names[i], names[size_t(i)].c_str());
  ASSERT_EQ(std::size(cueRows), names.size());
  for (size_t i = 0; i < names.size(); i++) EXPECT_EQ(names[i], cueRows[i].file);
}

TEST(SoundPack, EveryCueDecodesMonoAudibleUnclippedAndSized)
{
  TempGameDir dir;
  PackIndex pack = {};
  ASSERT_TRUE(readPackIndex(pack, "Sound.dat"));
  for (const CueRow& row : cueRows) {
    SCOPED_TRACE(row.file);
    Decoded d = decodeEntry(pack, row.file);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 1u);
    EXPECT_EQ(d.rate, 44100u);
    EXPECT_GE(d.seconds(), row.shortest);
    EXPECT_LE(d.seconds(), row.longest);
    int peak = peakOf(d.samples);
    EXPECT_LT(peak, 32000);                 // below full scale, with room for the decoder
    EXPECT_GT(peak, 32768 / 5);             // no quieter than -14 dBFS at its loudest
    EXPECT_GT(rmsDb(d.samples), -40.0);
    // both ends fade to nothing, so starting or cutting a cue never clicks
    EXPECT_LT(std::abs(int(d.samples.front())), 800);
    EXPECT_LT(std::abs(int(d.samples.back())), 800);
  }
}

TEST(MusicPack, HoldsEveryListedTrackInOrderUnder20MB)
{
  TempGameDir dir;
  PackIndex pack = {};
  ASSERT_TRUE(readPackIndex(pack, "Music.dat"));
  std::vector<std::string> names = listedEntries("Music.txt");
  ASSERT_EQ(names.size(), 9u);
  ASSERT_EQ(pack.count, 9);
  for (int i = 0; i < 9; i++) EXPECT_STREQ(pack.names[i], names[size_t(i)].c_str());
  for (size_t i = 0; i < names.size(); i++) EXPECT_EQ(names[i], trackRows[i].file);
  EXPECT_LT(std::filesystem::file_size("Music.dat"), 20u * 1024 * 1024);
}

TEST(MusicPack, EveryTrackDecodesStereoLongAudibleAndUnclipped)
{
  TempGameDir dir;
  PackIndex pack = {};
  ASSERT_TRUE(readPackIndex(pack, "Music.dat"));
  for (const TrackRow& row : trackRows) {
    SCOPED_TRACE(row.file);
    Decoded d = decodeEntry(pack, row.file);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 2u);
    EXPECT_EQ(d.rate, 44100u);
    EXPECT_GE(d.seconds(), row.shortest);
    EXPECT_LE(d.seconds(), row.longest);
    EXPECT_LT(peakOf(d.samples), 32000);
    EXPECT_GT(rmsDb(d.samples), -26.0);
    // no silent stretch anywhere: every second carries sound
    size_t second = 2 * 44100;
    for (size_t at = 0; at + second <= d.samples.size(); at += second) {
      std::vector<sf::Int16> part(d.samples.begin() + long(at), d.samples.begin() + long(at + second));
      EXPECT_GT(rmsDb(part), -45.0) << "at " << at / second << " s";
    }
  }
}

TEST(MusicPack, EveryTrackRunsFromItsLastSampleIntoItsFirst)
{
  TempGameDir dir;
  PackIndex pack = {};
  ASSERT_TRUE(readPackIndex(pack, "Music.dat"));
  for (const TrackRow& row : trackRows) {
    SCOPED_TRACE(row.file);
    Decoded d = decodeEntry(pack, row.file);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.channels, 2u);
    size_t frames = d.samples.size() / 2;
    ASSERT_GT(frames, 1000u);
    for (size_t c = 0; c < 2; c++) {
      auto at = [&](size_t f) { return int(d.samples[2 * (f % frames) + c]); };
      // the bend where the end meets the start, against the largest bend close to either side
      int join = std::max(bend(at(frames - 2), at(frames - 1), at(frames)),
                          bend(at(frames - 1), at(frames), at(frames + 1)));
      int near = 0;
      for (size_t f = 2; f < 200; f++) {
        near = std::max(near, bend(at(f - 2), at(f - 1), at(f)));
        near = std::max(near, bend(at(frames - f - 2), at(frames - f - 1), at(frames - f)));
      }
      EXPECT_LE(join, 2 * near + 300) << "channel " << c;
      // and the jump itself is no bigger than the steps the music takes there
      int step = std::abs(at(frames) - at(frames - 1));
      int nearStep = 0;
      for (size_t f = 1; f < 200; f++) {
        nearStep = std::max(nearStep, std::abs(at(f) - at(f - 1)));
        nearStep = std::max(nearStep, std::abs(at(frames - f) - at(frames - f - 1)));
      }
      EXPECT_LE(step, 2 * nearStep + 300) << "channel " << c;
    }
  }
}

// Each track as the player hears it: its level scaled by the percent the game plays it at.
// Quiet percents are mastered louder, so that walking from the title into the village or a
// cave does not make the music drop away.
TEST(MusicPack, EveryTrackSoundsAsLoudAsTheOthersInPlay)
{
  TempGameDir dir;
  PackIndex pack = {};
  ASSERT_TRUE(readPackIndex(pack, "Music.dat"));
  double loudest = -200, quietest = 0;
  for (const TrackRow& row : trackRows) {
    Decoded d = decodeEntry(pack, row.file);
    ASSERT_TRUE(d.ok) << row.file;
    double percent = tuneHeaderValue(row.file, "game-volume", 100);
    double played = rmsDb(d.samples) + 20 * std::log10(percent / 100);
    std::printf("%-20s %5.1f dBFS in the file, played at %3.0f %% -> %5.1f dB, peak %5.1f dBFS\n", row.file,
                rmsDb(d.samples), percent, played, 20 * std::log10(peakOf(d.samples) / 32768.0));
    loudest = std::max(loudest, played);
    quietest = std::min(quietest, played);
  }
  EXPECT_LE(loudest - quietest, 3.0);
}

// The file is looped whole, so its last frame runs into its first: that join must be no
// rougher a step than the music itself takes across its own bar lines.
TEST(MusicPack, EveryLoopJoinIsNoRougherThanTheMusicAtItsBarLines)
{
  TempGameDir dir;
  PackIndex pack = {};
  ASSERT_TRUE(readPackIndex(pack, "Music.dat"));
  for (const TrackRow& row : trackRows) {
    SCOPED_TRACE(row.file);
    Decoded d = decodeEntry(pack, row.file);
    ASSERT_TRUE(d.ok);
    int bars = int(tuneHeaderValue(row.file, "loop-bars", 0));
    ASSERT_GT(bars, 1);
    size_t frames = d.samples.size() / 2;
    int largest = 0;
    for (int b = 1; b < bars; b++) largest = std::max(largest, stepAt(d.samples, frames * size_t(b) / size_t(bars)));
    EXPECT_LE(stepAt(d.samples, 0), largest);
  }
}

TEST(MusicPack, EveryTrackStreamsFromMemoryAsTheGameDoes)
{
  TempGameDir dir;
  PackIndex pack = {};
  ASSERT_TRUE(readPackIndex(pack, "Music.dat"));
  for (const TrackRow& row : trackRows) {
    SCOPED_TRACE(row.file);
    std::vector<char> bytes = readPackEntryBytes(pack, row.file);
    ASSERT_FALSE(bytes.empty());
    sf::Music music;
    ASSERT_TRUE(music.openFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(music.getChannelCount(), 2u);
    EXPECT_GE(music.getDuration().asSeconds(), row.shortest);
  }
}

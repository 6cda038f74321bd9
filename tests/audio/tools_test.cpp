// The two audio tools of the data build: the synthesiser and the loop cutter.
#include "support/harness.h"

#include <SFML/Audio.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Finds a tool beside the game directory, since the tests themselves run in a temporary one.
fs::path toolPath(const char* folder, const char* name)
{
  return fs::path(YK_GAME_DIR).parent_path() / "tools" / folder / name;
}

void writeText(const fs::path& path, const std::string& text)
{
  std::ofstream out(path);
  out << text;
}

// A file that cannot be opened reads as an empty string, so a search for a message in it fails
// instead of crashing.
std::string readText(const fs::path& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a tool, its stderr into errors; the exit status.
int runTool(const fs::path& tool, const std::vector<fs::path>& args, std::string& errors)
{
  // Single quotes keep a path with spaces as one argument for the shell; the paths themselves must
  // hold no single quote.
  std::string command = "'" + tool.string() + "'";
  for (const fs::path& a : args) command += " '" + a.string() + "'";
  // The redirection starts the error file afresh on every run, so a case sees only its own
  // messages.
  command += " >/dev/null 2>tool-errors.txt";
  // This is the raw status from the system call, not the plain exit code, so callers compare it
  // with 0 and nothing else.
  int status = std::system(command.c_str());
  errors = readText("tool-errors.txt");
  return status;
}

// Samples are interleaved: a stereo sound holds two values per frame, so its size is twice its
// frame count.
struct Sound {
  bool ok = false;
  unsigned channels = 0;
  std::vector<sf::Int16> samples;
};

Sound decodeFile(const fs::path& path)
{
  Sound s;
  sf::SoundBuffer buffer;
  if (!buffer.loadFromFile(path.string())) return s;
  s.ok = true;
  s.channels = buffer.getChannelCount();
  s.samples.assign(buffer.getSamples(), buffer.getSamples() + buffer.getSampleCount());
  return s;
}

double peakDb(const std::vector<sf::Int16>& samples)
{
  // Starting at 1 keeps the logarithm finite: pure silence reads as about -90 dB.
  int peak = 1;
  for (sf::Int16 v : samples) peak = std::max(peak, std::abs(int(v)));
  return 20 * std::log10(peak / 32768.0);
}

} // namespace

TEST(SfxGen, RejectsABrokenCueNamingFileAndLine)
{
  TempGameDir dir(false);
  const char* cues[][2] = {
    {"voice\nwave sine\nwobble 3\n", "bad.txt:3: unknown keyword 'wobble'"},
    {"voice\nfreq -20\n", "bad.txt:2: frequency must be positive"},
    {"echo 0.1 1.2 0.3\nvoice\n", "bad.txt:1: echo wants"},
    {"level -3\n", "bad.txt: no voice"},
    {"voice\nnotes C4 H9\n", "bad.txt:2: not a number: 'H9'"},
  };
  for (auto& cue : cues) {
    SCOPED_TRACE(cue[0]);
    writeText("bad.txt", cue[0]);
    std::string errors;
    EXPECT_NE(runTool(toolPath("sfxgen", "yk_sfxgen"), {"bad.txt", "out.ogg"}, errors), 0);
    EXPECT_NE(errors.find(cue[1]), std::string::npos) << errors;
    // A refused cue must leave no output. The cases share one directory, so a file written by one
    // would also fail those after it.
    EXPECT_FALSE(fs::exists("out.ogg"));
  }
}

TEST(SfxGen, LevelsThePeakAndRaisesQuietPercentsUpToTheCeiling)
{
  TempGameDir dir(false);
  // The volume line raises the wanted peak by -20 * log10(volume / 100). For level -10 at 50 that
  // is 6.02 dB, giving -3.98; for level -3 at 25 it is 12.04 dB, giving 9.04, which the ceiling
  // brings down to -1.
  const struct { const char* head; double peak; } cases[] = {
    {"", -1.0},                          // the default peak
    {"level -10\n", -10.0},
    {"level -10\nvolume 50\n", -3.98},   // played at half volume, made 6 dB louder
    {"level -3\nvolume 25\n", -1.0},     // but never past -1 dBFS
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.head);
    writeText("cue.txt", std::string(c.head) + "voice\nwave sine\nfreq 440\nadsr 0.01 0.2 0.5 0.1\ngate 0.3\n");
    std::string errors;
    ASSERT_EQ(runTool(toolPath("sfxgen", "yk_sfxgen"), {"cue.txt", "cue.ogg"}, errors), 0) << errors;
    Sound s = decodeFile("cue.ogg");
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.channels, 1u);
    // The ogg coding is lossy and shifts single peaks a little, hence the tolerance of 0.6 dB.
    EXPECT_NEAR(peakDb(s.samples), c.peak, 0.6);
    EXPECT_NEAR(s.samples.size() / 44100.0, 0.402, 0.01);   // 2 ms lead-in, 0.3 s held, 0.1 s release
  }
}

TEST(SfxGen, NotesFollowTheStepsWithSilenceForRests)
{
  TempGameDir dir(false);
  // Steps of 0.1 s put A4 at 0, the rest at 0.1 and A5 at 0.2 for two steps. A legato of 0.5 holds
  // a note for half its time: 0.05 s for A4, 0.1 s for A5. The end is 0.2 + 0.1 + 0.01 of release
  // + 0.002 of lead-in = 0.312 s.
  writeText("seq.txt", "voice\nwave square\nfreq A4\nadsr 0.002 0.05 1 0.01\nstep 0.1\nlegato 0.5\nnotes A4 . A5*2\n");
  std::string errors;
  ASSERT_EQ(runTool(toolPath("sfxgen", "yk_sfxgen"), {"seq.txt", "seq.ogg"}, errors), 0) << errors;
  Sound s = decodeFile("seq.ogg");
  ASSERT_TRUE(s.ok);
  // Root mean square over a stretch given in seconds, as a share of full scale. The end is clamped
  // to the sound's length, but the start must lie before that end, as the difference is unsigned
  // and divides the sum.
  auto loudness = [&](double from, double to) {
    double sum = 0;
    size_t a = size_t(from * 44100), b = std::min(s.samples.size(), size_t(to * 44100));
    for (size_t i = a; i < b; i++) sum += double(s.samples[i]) * s.samples[i];
    return std::sqrt(sum / double(b - a)) / 32768.0;
  };
  EXPECT_GT(loudness(0.01, 0.04), 0.3);    // the first note
  EXPECT_LT(loudness(0.08, 0.19), 0.01);   // its release is over before the rest ends
  EXPECT_GT(loudness(0.21, 0.29), 0.3);    // the held second note
  EXPECT_NEAR(s.samples.size() / 44100.0, 0.312, 0.01);
}

namespace {

const unsigned rate = 44100;
const size_t loopFrames = 141120;   // one 4/4 bar at 75 beats a minute: 3.2 s

// One pass of a test tune: a steady 220 Hz tone (704 whole cycles per pass) and a decaying
// blip on each beat, so that passes repeat exactly and sound rings across the bar line.
double tuneSample(size_t frame, bool altered)
{
  // Taking the frame modulo the pass, rather than letting time run on, makes the second pass equal
  // to the first down to the last bit.
  double t = double(frame % loopFrames) / rate;
  double beat = std::fmod(t, 0.8);
  double tone = 0.2 * std::sin(2 * 3.141592653589793 * 220 * t);
  // The altered version changes only the pitch of the blip, so length, beat and steady tone stay
  // as they were and the passes differ in content alone.
  double blip = 0.3 * std::exp(-beat * 6) * std::sin(2 * 3.141592653589793 * (altered ? 523 : 660) * beat);
  return tone + blip;
}

// Writes the tune as stereo with equal channels. Alteration begins at the first frame of the
// second pass, so the first one stays as it was.
void writeRender(const fs::path& path, size_t frames, bool alterSecondPass)
{
  std::vector<sf::Int16> samples(frames * 2);
  for (size_t f = 0; f < frames; f++) {
    double v = tuneSample(f, alterSecondPass && f >= loopFrames);
    // Tone and blip together stay within 0.5, so the samples keep within 10000 and the render
    // itself never clips.
    samples[2 * f] = samples[2 * f + 1] = sf::Int16(std::lround(v * 20000));
  }
  sf::OutputSoundFile out;
  ASSERT_TRUE(out.openFromFile(path.string(), rate, 2));
  out.write(samples.data(), samples.size());
}

} // namespace

TEST(MusicCut, KeepsOneExactPassThatJoinsItsOwnStart)
{
  TempGameDir dir(false);
  writeText("tune.abc", "X:1\nT:test\n% loop-bars: 1\n% reverb: 0.8 0.4 0.3\nM:4/4\nL:1/8\nQ:1/4=75\nK:C\n");
  // Two passes and half a second of tail: 2 x 141120 + 22050 = 304290 frames. The tool needs both
  // passes, because it compares them before it cuts.
  writeRender("render.wav", loopFrames * 2 + rate / 2, false);
  std::string errors;
  ASSERT_EQ(runTool(toolPath("musiccut", "yk_musiccut"), {"tune.abc", "render.wav", "loop.ogg"}, errors), 0) << errors;
  Sound s = decodeFile("loop.ogg");
  ASSERT_TRUE(s.ok);
  ASSERT_EQ(s.channels, 2u);
  // Two channels of 141120 frames: exactly one pass, without the tail. One frame more or less
  // would shift the beat on every repeat.
  ASSERT_EQ(s.samples.size(), loopFrames * 2);
  EXPECT_LT(peakDb(s.samples), -0.5);
  double sum = 0;
  for (sf::Int16 v : s.samples) sum += double(v) * v;
  EXPECT_NEAR(20 * std::log10(std::sqrt(sum / s.samples.size()) / 32768.0), -18.0, 0.5);  // a full-volume track's level
  // the step from the last frame to the first is like the steps either side of it
  size_t n = loopFrames;
  // Reads the left channel round the loop, so at(n) is the first frame again and at(n) - at(n - 1)
  // is the join.
  auto at = [&](size_t f) { return int(s.samples[2 * (f % n)]); };
  int join = std::abs(at(n) - at(n - 1));
  int typical = 0;
  for (size_t f = 1; f < 100; f++) typical = std::max({typical, std::abs(at(f) - at(f - 1)), std::abs(at(n - f) - at(n - f - 1))});
  EXPECT_LE(join, typical + 200);
  // No partial output may remain beside the finished loop.
  EXPECT_FALSE(fs::exists("loop.part.ogg"));
}

// A track the game plays at 30 percent is made 10.5 dB louder than one it plays whole; the
// test tune's beats would then pass the ceiling, so they are limited instead of clipping.
TEST(MusicCut, AQuietPercentIsMadeAsLoudInPlayWithItsPeaksLimited)
{
  TempGameDir dir(false);
  writeText("tune.abc", "X:1\nT:test\n% loop-bars: 1\n% game-volume: 30\nM:4/4\nL:1/8\nQ:1/4=75\nK:C\n");
  writeRender("render.wav", loopFrames * 2 + rate / 2, false);
  std::string errors;
  ASSERT_EQ(runTool(toolPath("musiccut", "yk_musiccut"), {"tune.abc", "render.wav", "loop.ogg"}, errors), 0) << errors;
  Sound s = decodeFile("loop.ogg");
  ASSERT_TRUE(s.ok);
  ASSERT_EQ(s.samples.size(), loopFrames * 2);
  EXPECT_LT(peakDb(s.samples), -0.2);
  double sum = 0;
  for (sf::Int16 v : s.samples) sum += double(v) * v;
  // Multiplying by 0.3 gives the level as the game plays it. To reach -18 dB in play, the file
  // itself has to be at about -7.5 dB.
  double played = 20 * std::log10(std::sqrt(sum / s.samples.size()) / 32768.0 * 0.3);
  // Limiting the peaks takes some energy away, so the tolerance is wider than the 0.5 dB of the
  // full-volume test.
  EXPECT_NEAR(played, -18.0, 1.5);
}

TEST(MusicCut, RefusesLoopsThatCannotRepeatExactly)
{
  TempGameDir dir(false);
  // Each row breaks one condition. Two bars need 12.8 s for two passes, but the render has 6.9 s.
  // Tempo 76 gives 60000000 / 76 = 789473.68 microseconds, not a whole number. At 100 a bar lasts
  // 2.4 s, or 3.75 times 0.64 s, where 75 gives 3.2 s, exactly 5 times.
  const struct { const char* tempo; int bars; bool altered; const char* message; } cases[] = {
    {"1/4=75", 2, false, "less than two passes"},
    {"1/4=76", 1, false, "microseconds per quarter note"},
    {"1/4=100", 1, false, "not a whole number of 0.64 s"},
    {"1/4=75", 1, true, "the two passes of the loop differ"},
    {"", 1, false, "no tempo line"},
    {"1/4=75", 0, false, "no '% loop-bars: N' line"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::string header = "X:1\nM:4/4\nL:1/8\n";
    // An empty tempo or a bar count of 0 leaves the line out altogether, which is how the last two
    // rows get their messages.
    if (*c.tempo) header += std::string("Q:") + c.tempo + "\n";
    if (c.bars) header += "% loop-bars: " + std::to_string(c.bars) + "\n";
    writeText("tune.abc", header + "K:C\n");
    writeRender("render.wav", loopFrames * 2 + rate / 2, c.altered);
    std::string errors;
    EXPECT_NE(runTool(toolPath("musiccut", "yk_musiccut"), {"tune.abc", "render.wav", "loop.ogg"}, errors), 0);
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_NE(errors.find("tune.abc"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists("loop.ogg"));
  }
}

#include "assets/sound.h"
#include "assets/pack.h"
#include "screens/options.h"
#include "support/harness.h"
#include "field/fieldscene.h"
#include "assets/childrun.h"

#include <gtest/gtest.h>
#include <SFML/Audio.hpp>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Encodes a 330 Hz mono tone by way of a temporary file, whose .ogg ending picks the encoder. The
// process id in the name keeps test processes running side by side apart. An empty result means
// the file could not be opened.
std::vector<char> oggOfSeconds(double seconds)
{
  const unsigned rate = 22050;
  std::vector<sf::Int16> samples(static_cast<size_t>(rate * seconds));
  for (size_t i = 0; i < samples.size(); i++)
    samples[i] = static_cast<sf::Int16>(1000 * std::sin(2 * 3.14159265 * 330 * double(i) / rate));
  fs::path file = fs::temp_directory_path() / ("yk-sound-" + std::to_string(getpid()) + ".ogg");
  {
    // The inner block destroys the writer before the file is read back; until then the end of the
    // ogg stream may not be on disk.
    sf::OutputSoundFile out;
    if (!out.openFromFile(file.string(), rate, 1)) return {};
    out.write(samples.data(), samples.size());
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  fs::remove(file);
  return bytes;
}

// A failing ASSERT leaves only this function, so the caller runs on, though the test is already
// marked as failed. The stream closes on return, which puts the whole archive on disk before a
// loader opens it.
void writePack(const char* path, const std::vector<std::pair<std::string, std::vector<char>>>& entries)
{
  std::vector<char> image;
  std::string error;
  ASSERT_TRUE(buildPackImage(entries, image, error)) << error;
  std::ofstream out(path, std::ios::binary);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
}

// These 23 names must match what the loading steps ask for; SetUp gives all of them the same
// bytes, as only length and volume matter here.
const char* const soundFiles[] = {
  "se_ok.ogg", "se_cursor.ogg", "se_get.ogg", "se_save.ogg", "se_shop.ogg", "se_warp.ogg",
  "se_levelup.ogg", "se_attack.ogg", "se_hit.ogg", "se_damage.ogg", "se_miss.ogg", "se_erase.ogg",
  "se_magic.ogg", "se_slash.ogg", "se_flame.ogg", "se_wind.ogg", "se_cold.ogg", "se_cold_short.ogg",
  "se_ice.ogg", "se_heal.ogg", "se_heal2.ogg", "me_win.ogg", "me_lose.ogg"};
const char* const musicFiles[] = {
  "bgm_title.ogg", "bgm_town_a.ogg", "bgm_dungeon_a.ogg", "bgm_foreast.ogg", "bgm_dungeon_b.ogg",
  "bgm_dungeon_c.ogg", "bgm_boss_a.ogg", "bgm_boss_b.ogg", "bgm_ending.ogg"};

// Sound effects of 1.5 s and tracks of 8 s, so that "still playing" does not race the clock.
class Audio : public testing::Test {
protected:
  // As a member, the directory outlives TearDown, so releaseAudio runs while the archives a track
  // streams from are still there.
  TempGameDir dir{false};
  void SetUp() override
  {
    std::vector<char> effect = oggOfSeconds(1.5);
    std::vector<char> track = oggOfSeconds(8.0);
    ASSERT_FALSE(effect.empty());
    std::vector<std::pair<std::string, std::vector<char>>> sounds, music;
    for (const char* f : soundFiles) sounds.emplace_back(f, effect);
    for (const char* f : musicFiles) music.emplace_back(f, track);
    writePack("Sound.dat", sounds);
    writePack("Music.dat", music);
    options.seLevel = 6;
    options.bgmLevel = 6;
    // A step of -1 means that no fade is running, and level 100 leaves the track at its full
    // volume. A fade left over from another test would otherwise lower the volumes checked here.
    bgmFadeStep = -1.0f;
    bgmFadeLevel = 100.0f;
    for (int step = 0; step < 6; step++) loadSoundTableStep(step);
    ASSERT_EQ(soundCueCount, 23);
  }
  // Channels and music belong to the process, not to the fixture, so sounds still playing would
  // count in the next test.
  void TearDown() override { releaseAudio(); }
};

// Under a sanitizer the heap figures are the sanitizer's own allocator's, not the game's heap:
// the two tests that weigh the heap would measure nothing.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const bool heapFiguresMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
const bool heapFiguresMeaningful = false;
#else
const bool heapFiguresMeaningful = true;
#endif
#else
const bool heapFiguresMeaningful = true;
#endif
const char* const heapFiguresWhy = "built with a sanitizer, whose allocator mallinfo2 does not see";

void waitSeconds(double s)
{
  std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

} // namespace

// The rule is level * percent / 10 with the fraction cut off: 7 x 85 gives 59.5 and so 59, and 1 x
// 75 gives 7. A level outside 0 to 10 yields 0, as the rows for 11 and -1 show.
TEST(SoundVolume, RuleScalesTheLevelByTheCuePercentInWholeNumbers)
{
  struct Case { int32_t level, percent, volume; };
  const Case cases[] = {
    {6, 65, 39}, {6, 80, 48}, {6, 30, 18}, {0, 100, 0}, {10, 100, 100}, {10, 95, 95},
    {3, 90, 27}, {7, 85, 59}, {1, 75, 7}, {11, 100, 0}, {-1, 100, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scaledVolume(c.level, c.percent), c.volume) << c.level << " x " << c.percent;
}

TEST_F(Audio, EffectsPlayAtTheirOwnVolumeOnTheFirstFreeChannel)
{
  playSound("レベルアップ");
  playSound("ダメージ");
  playSound("獲得");
  EXPECT_EQ(busySoundChannels(), 3);
  // Channels fill in the order of the calls, so channel 0 has the first cue: 6 x 65 / 10 = 39. The
  // three cues overlap because each lasts 1.5 s.
  EXPECT_FLOAT_EQ(soundChannelVolume(0), 39);
  EXPECT_FLOAT_EQ(soundChannelVolume(1), 48);
  EXPECT_FLOAT_EQ(soundChannelVolume(2), 54);
  // The level is read when a cue starts, so the change needs no reload.
  options.seLevel = 0;
  playSound("決定");
  EXPECT_EQ(busySoundChannels(), 4);   // silent, but it still holds a channel
  EXPECT_FLOAT_EQ(soundChannelVolume(3), 0);
}

TEST_F(Audio, TwentyBusyChannelsDropTheNextCueUntilOneEnds)
{
  soundLogOn = true;
  // All twenty starts must fall within the 1.5 s of the first cue, or a channel would already be
  // free again.
  for (int i = 0; i < 20; i++) playSound("勝利");
  EXPECT_EQ(busySoundChannels(), 20);
  EXPECT_EQ(soundLog.size(), 20u);
  soundLog.clear();
  playSound("ミス");
  // A dropped cue is not logged either, so the log lists only cues that got a channel.
  EXPECT_TRUE(soundLog.empty());
  EXPECT_EQ(busySoundChannels(), 20);

  // Polls for up to 4 s and leaves as soon as the last channel is free.
  for (int i = 0; i < 40 && busySoundChannels() > 0; i++) waitSeconds(0.1);
  EXPECT_EQ(busySoundChannels(), 0);
  playSound("ミス");
  EXPECT_EQ(soundLog, std::vector<std::string>{"ミス"});
  EXPECT_EQ(busySoundChannels(), 1);
}

TEST_F(Audio, SameTrackGoesOnWhileItPlaysAndRestartsAfterAStop)
{
  playMusic("タイトル");
  ASSERT_TRUE(musicPlaying());
  EXPECT_EQ(currentBgmName, "タイトル");
  EXPECT_EQ(bgmTrackVolume, 90);
  EXPECT_FLOAT_EQ(musicVolume(), 54);
  waitSeconds(0.6);
  float before = musicOffsetSeconds();
  EXPECT_GT(before, 0.3f);
  playMusic("タイトル");
  EXPECT_TRUE(musicPlaying());
  // A restart would put the offset back near zero, below the 0.3 s already passed, so this tells
  // going on from starting again.
  EXPECT_GE(musicOffsetSeconds(), before);

  stopMusic();
  EXPECT_FALSE(musicPlaying());
  // The name survives a stop. Asking for the same track must therefore also check that it is
  // playing, or the next call would leave silence.
  EXPECT_EQ(currentBgmName, "タイトル");
  playMusic("タイトル");
  EXPECT_TRUE(musicPlaying());
  EXPECT_LT(musicOffsetSeconds(), 0.2f);

  playMusic("村");
  EXPECT_EQ(currentBgmName, "村");
  EXPECT_FLOAT_EQ(musicVolume(), 18);
  options.bgmLevel = 3;
  // A new level reaches a track that is already playing through this call: 3 x 30 / 10 = 9, down
  // from 18.
  applyMusicVolume();
  EXPECT_FLOAT_EQ(musicVolume(), 9);
}

TEST_F(Audio, TracksChangedFrameAfterFrameEndWithTheLastOnePlayingFromItsStart)
{
  // Each change hands the old stream's stop to a helper; three in a row must neither lose the
  // last track nor let an old one sound on.
  playMusic("村");
  waitSeconds(0.3);
  playMusic("森");
  playMusic("洞窟");
  // The same name was asked for two calls earlier, but another track came between, so it has to
  // begin again from its start.
  playMusic("森");
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(currentBgmName, "森");
  EXPECT_LT(musicOffsetSeconds(), 0.2f);
  waitSeconds(0.3);
  EXPECT_TRUE(musicPlaying());
  // An advancing offset shows that the stream really runs, beyond a status that merely says so.
  EXPECT_GT(musicOffsetSeconds(), 0.1f);

  // A stop is heard at once: nothing plays and the stream counts as back at its start.
  stopMusic();
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(musicOffsetSeconds(), 0.0f);
  playMusic("森");
  EXPECT_TRUE(musicPlaying());
  EXPECT_LT(musicOffsetSeconds(), 0.2f);
}

TEST_F(Audio, UnknownTrackLeavesTheMusicAsItIs)
{
  playMusic("洞窟");
  testing::internal::CaptureStderr();
  // An unknown name is refused before the current name, volume or stream changes; only a warning
  // with that name goes to stderr. A known track whose archive is missing differs: its name does
  // become current, as MissingArchivesWarnAndStaySilent shows.
  playMusic("存在しない曲");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(currentBgmName, "洞窟");
  EXPECT_EQ(bgmTrackVolume, 40);
  EXPECT_NE(err.find("存在しない曲"), std::string::npos);
}

TEST_F(Audio, FadeLowersTheVolumeForSixtyFramesAndStopsInTheSixtyFirst)
{
  playMusic("エンディング");
  ASSERT_FLOAT_EQ(musicVolume(), 60);
  bgmFadeStep = 100.0f / 60.0f;
  bgmFadeLevel = 100.0f;
  float level = 100.0f;
  for (int step = 1; step <= 60; step++) {
    stepMusicFade();
    // Repeats the same float subtraction frame by frame instead of computing 100 - step * n, so
    // both sides gather the same rounding.
    level -= bgmFadeStep;
    ASSERT_TRUE(musicPlaying()) << "step " << step;
    ASSERT_FLOAT_EQ(bgmFadeLevel, level);
    // The fade multiplies the scaled volume: at step 30 the level is about 50, so a volume of 60
    // sounds at 30. Reading bgmTrackVolume each time lets the check follow the track change below.
    ASSERT_NEAR(musicVolume(), scaledVolume(6, bgmTrackVolume) * level / 100.0f, 1e-3) << "step " << step;
    if (step == 30) playMusic("森");   // a new track is caught by the running fade
  }
  // Sixty steps of 100/60 bring the level to about zero with the track still playing; this further
  // call stops it and resets level and step.
  stepMusicFade();
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(bgmFadeLevel, 100.0f);
  EXPECT_EQ(bgmFadeStep, -1.0f);
  EXPECT_EQ(currentBgmName, "森");
  // With the step back at -1 the call does nothing, so it can run every frame.
  stepMusicFade();
  EXPECT_EQ(bgmFadeLevel, 100.0f);
}

TEST_F(Audio, ReleasingWhileMusicPlaysStopsItAndAudioComesBack)
{
  playMusic("ボス戦");
  playSound("斬撃");
  ASSERT_TRUE(musicPlaying());
  releaseAudio();
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(busySoundChannels(), 0);
  // Music needs no loading steps after a release: playMusic opens what it needs again.
  playMusic("ボス戦");
  EXPECT_TRUE(musicPlaying());
}

// A track whose entry is damaged is named on stderr and stays silent; the next track plays.
TEST_F(Audio, ATrackThatDoesNotDecodeIsNamedAndTheNextOnePlays)
{
  std::vector<char> track = oggOfSeconds(8.0);
  std::vector<char> damaged = track;
  damaged[0] = 'X';   // no longer an Ogg page
  std::vector<std::pair<std::string, std::vector<char>>> music;
  for (const char* f : musicFiles) music.emplace_back(f, std::string(f) == "bgm_title.ogg" ? damaged : track);
  writePack("Music.dat", music);
  ASSERT_TRUE(readPackIndex(musicPack, "Music.dat"));
  testing::internal::CaptureStderr();
  playMusic("タイトル");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Music.dat: \"bgm_title.ogg\" does not decode; it will be silent"), std::string::npos) << err;
  EXPECT_FALSE(musicPlaying());
  playMusic("村");
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(currentBgmName, "村");
}

TEST(AudioWithoutData, MissingArchivesWarnAndStaySilent)
{
  TempGameDir dir(false);
  options.seLevel = 6;
  options.bgmLevel = 6;
  testing::internal::CaptureStderr();
  for (int step = 0; step < 6; step++) loadSoundTableStep(step);
  playSound("決定");
  playMusic("タイトル");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Sound.dat"), std::string::npos);
  EXPECT_NE(err.find("Music.dat"), std::string::npos);
  // Cues are registered even when their samples cannot be read, so the table has its full count
  // without an archive.
  EXPECT_EQ(soundCueCount, 23);
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(currentBgmName, "タイトル");
  releaseAudio();
}

TEST(SoundCues, RegistrationsBeyondThirtyAreDropped)
{
  TempGameDir dir(false);
  testing::internal::CaptureStderr();
  // Names run from cue0 to cue30, so the thirty-first is the one dropped and named in the warning.
  for (int i = 0; i < 31; i++) registerSoundCue(("cue" + std::to_string(i)).c_str(), "none.ogg", 100);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(soundCueCount, 30);
  EXPECT_NE(err.find("cue30"), std::string::npos);
  releaseAudio();
}

// A track is read from its archive as it plays: starting one holds the stream's own buffers and
// decoder (under 1 MB), not the whole entry as well (the ending's is 1.3 MB).
TEST(Music, APlayingTrackDoesNotHoldItsWholeEntry)
{
  if (!heapFiguresMeaningful) {
    std::printf("skipped: %s\n", heapFiguresWhy);
    GTEST_SKIP() << heapFiguresWhy;
  }
  TempGameDir dir;
  PackIndex music = {};
  ASSERT_TRUE(readPackIndex(music, "Music.dat"));
  int32_t entry = music.sizes[findPackEntry(music, "bgm_ending.ogg")][0];
  ASSERT_GT(entry, 1000000);
  for (int step = 0; step < 6; step++) loadSoundTableStep(step);
  auto heapInUse = [] {
    struct mallinfo2 heap = mallinfo2();
    return static_cast<long long>(heap.uordblks + heap.hblkhd);
  };
  // The first start of a stream makes the audio library's own lasting objects.
  playMusic("村");
  stopMusic();
  waitSeconds(0.3);
  long long before = heapInUse();
  playMusic("エンディング");
  ASSERT_TRUE(musicPlaying());
  waitSeconds(0.3);
  long long grown = heapInUse() - before;
  std::printf("playing a track of %d bytes: heap %+lld bytes\n", entry, grown);
  EXPECT_LT(grown, entry);
  releaseAudio();
}

// A cue's samples are held by the media library's buffer and by the audio device, and by
// nothing else: the file read from the archive and the samples decoded from it go once the cue
// is registered, and the cue still sounds for its whole length.
TEST(SoundTable, CuesHoldNoCopyBesideTheLibrarysAndTheDevices)
{
  if (!heapFiguresMeaningful) {
    std::printf("skipped: %s\n", heapFiguresWhy);
    GTEST_SKIP() << heapFiguresWhy;
  }
  TempGameDir dir{false};
  std::vector<char> effect = oggOfSeconds(1.5);
  ASSERT_FALSE(effect.empty());
  std::vector<std::pair<std::string, std::vector<char>>> sounds;
  for (const char* f : soundFiles) sounds.emplace_back(f, effect);
  writePack("Sound.dat", sounds);
  auto heapInUse = [] {
    struct mallinfo2 heap = mallinfo2();
    return static_cast<long long>(heap.uordblks + heap.hblkhd);
  };
  loadSoundTableStep(0);   // the audio device and its lasting objects
  long long before = heapInUse();
  for (int step = 1; step < 5; step++) loadSoundTableStep(step);
  ASSERT_EQ(soundCueCount, 23);
  long long grown = heapInUse() - before;
  long long samples = 23LL * 33075 * 2;   // 1.5 s at 22050 Hz, 16 bits each
  std::printf("23 cues of %lld bytes of samples: heap %+lld bytes\n", samples, grown);
  EXPECT_GT(grown, samples / 2);
  EXPECT_LT(grown, samples * 5 / 2);
  options.seLevel = 6;
  playSound("勝利");
  waitSeconds(1.0);
  EXPECT_EQ(busySoundChannels(), 1);
  for (int i = 0; i < 20 && busySoundChannels() > 0; i++) waitSeconds(0.1);
  EXPECT_EQ(busySoundChannels(), 0);
  releaseAudio();
}

// Run by the next test in a process of its own, where no audio device opens: the title for two
// seconds at the game's own pace, then Town for two more, with the music and sounds asked for.
// The frames are not drawn, so that the software renderer's share does not hide the sound's.
TEST(NoAudioChild, DISABLED_PlaysTheTitleAndTheFieldSilently)
{
  TempGameDir dir;
  ASSERT_TRUE(bootToTitleUndrawn());
  // Undrawn frames never reach the window's frame limiter: they are paced here instead.
  auto playTwoSeconds = [] {
    for (int frame = 0; frame < 120; frame++) {
      runFrames(1);
      waitSeconds(1.0 / 60);
    }
  };
  playTwoSeconds();
  EXPECT_EQ(currentBgmName, "タイトル");
  enterTownNewGame();
  gameState = Field;
  playSound("決定");
  playTwoSeconds();
  EXPECT_EQ(gameState, Field);
  EXPECT_EQ(currentBgmName, "村");
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(busySoundChannels(), 0);
  EXPECT_EQ(options.seLevel, 6);
  EXPECT_EQ(options.bgmLevel, 6);
  EXPECT_FALSE(fs::exists("Save/option.sav"));
  shutdownGame();
}

// Without an audio device the music's thread once spun a core and wrote tens of megabytes of
// errors a second: now the game says so once and plays on silently, at its usual cost.
TEST(NoAudioDevice, TheGameSaysSoOnceAndPlaysSilentlyAtItsUsualCost)
{
  struct rusage before, after;
  getrusage(RUSAGE_CHILDREN, &before);
  auto start = std::chrono::steady_clock::now();
  ChildRun child = runCaseAlone("ALSOFT_DRIVERS=nosuchdriver", "NoAudioChild.DISABLED_PlaysTheTitleAndTheFieldSilently");
  int status = child.status;
  const std::string& err = child.err;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  getrusage(RUSAGE_CHILDREN, &after);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
  std::printf("without an audio device: %.2f s of CPU in %.2f s, %zu bytes of stderr\n", cpu, wall, err.size());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << err.substr(0, 2000);
  EXPECT_LT(err.size(), 4096u) << err.substr(0, 2000);
  size_t told = 0;
  for (size_t at = err.find("no audio device"); at != std::string::npos; at = err.find("no audio device", at + 1)) told++;
  EXPECT_EQ(told, 1u) << err;
  EXPECT_GT(wall, 4.0);
  EXPECT_LT(cpu, 0.5 * wall);
}

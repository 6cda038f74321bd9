#include "assets/sound.h"
#include "assets/pack.h"
#include "assets/predecode.h"
#include "screens/options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <SFML/Audio.hpp>
#include <SFML/System/InputStream.hpp>
#include <alc.h>
#include <memory>
#include <thread>

const int32_t volumeTable[11] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
int32_t soundCueCount = 0;
std::string currentBgmName;
int32_t bgmTrackVolume = 100;
float bgmFadeStep = 0;
float bgmFadeLevel = 0;

bool soundLogOn = false;
std::vector<std::string> soundLog;

namespace {

struct SoundCueRow {
  const char* name;
  const char* fileName;
  int32_t volume;
  int32_t group;       // the SoundTable sub-step that registers it
};

const SoundCueRow soundCueRows[] = {
  {"決定",         "se_ok.ogg",         100, 1},
  {"操作",         "se_cursor.ogg",     100, 1},
  {"獲得",         "se_get.ogg",         90, 1},
  {"セーブ",       "se_save.ogg",       100, 1},
  {"店",           "se_shop.ogg",       100, 1},
  {"ワープ",       "se_warp.ogg",       100, 1},
  {"レベルアップ", "se_levelup.ogg",     65, 1},
  {"通常攻撃",     "se_attack.ogg",     100, 2},
  {"命中",         "se_hit.ogg",        100, 2},
  {"ダメージ",     "se_damage.ogg",      80, 2},
  {"ミス",         "se_miss.ogg",       100, 2},
  {"消滅",         "se_erase.ogg",      100, 2},
  {"魔法",         "se_magic.ogg",      100, 2},
  {"斬撃",         "se_slash.ogg",      100, 2},
  {"炎",           "se_flame.ogg",      100, 3},
  {"風",           "se_wind.ogg",       100, 3},
  {"冷気",         "se_cold.ogg",       100, 3},
  {"冷気ガード",   "se_cold_short.ogg", 100, 3},
  {"凍結",         "se_ice.ogg",        100, 3},
  {"回復A",        "se_heal.ogg",       100, 3},
  {"回復B",        "se_heal2.ogg",      100, 3},
  {"勝利",         "me_win.ogg",        100, 4},
  {"敗北",         "me_lose.ogg",       100, 4},
};

struct MusicTrack {
  const char* name;
  const char* fileName;
  int32_t volume;
};

const MusicTrack musicTracks[musicTrackCount] = {
  {"タイトル",     "bgm_title.ogg",       90},
  {"村",           "bgm_town_a.ogg",      30},
  {"洞窟",         "bgm_dungeon_a.ogg",   40},
  {"森",           "bgm_foreast.ogg",     90},
  {"神秘",         "bgm_dungeon_b.ogg",   75},
  {"楽しい",       "bgm_dungeon_c.ogg",   85},
  {"ボス戦",       "bgm_boss_a.ogg",      95},
  {"ラスボス戦",   "bgm_boss_b.ogg",     100},
  {"エンディング", "bgm_ending.ogg",     100},
};

std::string soundCueNames[soundCueCapacity];
int32_t soundCueVolumes[soundCueCapacity];

// One entry of an archive read as a file of its own. A track is read from the archive as it
// plays, a few kilobytes at a time, rather than held whole (most of a megabyte each).
class PackEntryStream : public sf::InputStream {
public:
  ~PackEntryStream() override
  {
    if (file) std::fclose(file);
  }
  // The entry as readPackEntryBytes would find it; false when it cannot be read whole.
  bool open(const PackIndex& pack, const char* name)
  {
    if (pack.count <= 0 || pack.path[0] == 0) return false;
    file = std::fopen(pack.path, "rb");
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return false;
    int32_t i = findPackEntry(pack, name);
    start = pack.offsets[i];
    size = pack.sizes[i][0];
    return size > 0 && start + size <= std::ftell(file);
  }
  sf::Int64 read(void* data, sf::Int64 wanted) override
  {
    sf::Int64 n = std::min(wanted, size - position);
    if (n <= 0) return 0;
    if (std::fseek(file, static_cast<long>(start + position), SEEK_SET) != 0) return -1;
    n = static_cast<sf::Int64>(std::fread(data, 1, static_cast<size_t>(n), file));
    position += n;
    return n;
  }
  sf::Int64 seek(sf::Int64 to) override
  {
    if (to < 0 || to > size) return -1;
    position = to;
    return position;
  }
  sf::Int64 tell() override { return position; }
  sf::Int64 getSize() override { return size; }

private:
  std::FILE* file = nullptr;
  sf::Int64 start = 0, size = 0, position = 0;
};

// A music stream with the archive entry it streams from. Stopping a stream waits for its thread
// to wake (up to 10 ms), so a stream that gives way is silenced at once and stopped on a helper
// thread, off the frame; the entry is declared before the stream so that it outlives it.
struct MusicSlot {
  std::unique_ptr<PackEntryStream> file;
  std::unique_ptr<sf::Music> stream = std::make_unique<sf::Music>();
  std::thread stopper;
  bool stopping = false;
  ~MusicSlot()
  {
    if (stopper.joinable()) stopper.join();
  }
};

// Every object of the media library in one place, made on first use and gone before main
// returns: the library's own globals may be torn down before ours at exit. Two music slots
// take turns, so the next track can open while the last one is still being stopped.
struct AudioObjects {
  sf::SoundBuffer soundBuffers[soundCueCapacity];
  sf::Sound soundChannels[soundChannelCount];
  MusicSlot music[2];
  int32_t activeMusic = 0;
};
AudioObjects* audio = nullptr;
int audioDevice = 0;          // asked once per run: 0 not yet, 1 one opens, -1 none does

// Without an audio device the media library does not give up: the music's streaming thread
// retries its failing calls for as long as a track plays, a core busy and stderr flooded. So
// before the first sound object is made, the game asks whether a device opens at all, and
// without one it stays silent, as without its sound archives.
bool audioDeviceOpens()
{
  if (audioDevice == 0) {
    ALCdevice* device = alcOpenDevice(nullptr);
    audioDevice = device ? 1 : -1;
    if (device) alcCloseDevice(device);
    else std::fprintf(stderr, "no audio device: the game is silent\n");
  }
  return audioDevice > 0;
}

// The library's objects, made on first use; none without an audio device.
AudioObjects* audioObjects()
{
  if (!audio && audioDeviceOpens()) audio = new AudioObjects;
  return audio;
}

MusicSlot& activeSlot(AudioObjects& a)
{
  return a.music[a.activeMusic];
}

// The slot's stop, if one was handed off, has finished.
void finishStopping(MusicSlot& slot)
{
  if (slot.stopper.joinable()) slot.stopper.join();
  slot.stopping = false;
}

// Silent at once; the thread is stopped on a helper thread, which then lets go of the stream
// and its file (a stream left open would read its file again when the next track opens), and
// a fresh stream waits in the slot for the next track.
void retireMusic(MusicSlot& slot)
{
  if (slot.stopping || slot.stream->getStatus() == sf::Music::Stopped) return;
  finishStopping(slot);
  slot.stream->pause();
  slot.stopping = true;
  // The stream that takes its place keeps its volume, as a stopped stream would.
  float volume = slot.stream->getVolume();
  slot.stopper = std::thread([old = std::move(slot.stream), file = std::move(slot.file)]() mutable {
    old->stop();
    old.reset();
    file.reset();
  });
  slot.stream = std::make_unique<sf::Music>();
  slot.stream->setVolume(volume);
}

// The slot as the player hears it: a stream being stopped counts as stopped.
sf::Music::Status slotStatus(MusicSlot& slot)
{
  return slot.stopping ? sf::Music::Stopped : slot.stream->getStatus();
}

const MusicTrack* findTrack(std::string_view name)
{
  for (const MusicTrack& track : musicTracks)
    if (name == track.name) return &track;
  return nullptr;
}

int32_t bgmVolume()
{
  return scaledVolume(options.bgmLevel, bgmTrackVolume);
}

// Reads an optional archive's index; without it the game simply stays silent.
void readOptionalPack(PackIndex& index, const char* path, const char* what)
{
  if (packIsMissing(path)) {
    std::fprintf(stderr, "%s: cannot open the archive; %s will be silent\n", path, what);
    return;
  }
  if (!readPackIndex(index, path))
    std::fprintf(stderr, "%s: archive rejected; %s will be silent\n", path, what);
}

void registerCueGroup(int32_t group)
{
  for (const SoundCueRow& row : soundCueRows)
    if (row.group == group) registerSoundCue(row.name, row.fileName, row.volume);
}

// The cue's buffer from the samples decoded ahead; false when nothing was decoded for it.
bool loadPredecodedCue(sf::SoundBuffer& buffer, const char* fileName)
{
  DecodedSound sound;
  if (!takeDecodedSound(fileName, sound)) return false;
  if (!sound.bytes) return true;
  bool loaded = sound.decoded && !sound.samples.empty()
                    ? buffer.loadFromSamples(sound.samples.data(), sound.samples.size(), sound.channels, sound.sampleRate)
                    : buffer.loadFromMemory(sound.file.data(), sound.file.size());
  if (!loaded) std::fprintf(stderr, "%s: \"%s\" does not decode; it will be silent\n", soundPack.path, fileName);
  return true;
}

void warnMissingTracks()
{
  if (musicPack.count <= 0) return;
  for (const MusicTrack& track : musicTracks)
    if (!packHasEntry(musicPack, track.fileName))
      std::fprintf(stderr, "%s: no entry \"%s\"; entry 0 plays instead\n", musicPack.path, track.fileName);
}

} // namespace

int32_t scaledVolume(int32_t level, int32_t percent)
{
  if (level < 0 || level > 10) return 0;
  return volumeTable[level] * percent / 100;
}

void startSoundPredecoding()
{
  if (packIsMissing("Sound.dat") || !audioDeviceOpens()) return;
  std::vector<std::string> names;
  for (const SoundCueRow& row : soundCueRows) names.push_back(row.fileName);
  predecodeSounds("Sound.dat", names);
}

void loadSoundTableStep(int32_t subStep)
{
  audioObjects();
  switch (subStep) {
  case 0:
    soundCueCount = 0;   // a second start-up in one process registers the table afresh
    readOptionalPack(soundPack, "Sound.dat", "sound effects");
    confirmSoundPredecoding(soundPack);
    break;
  case 1: case 2: case 3: case 4: registerCueGroup(subStep); break;
  case 5:
    stopPredecoding();
    readOptionalPack(musicPack, "Music.dat", "music");
    warnMissingTracks();
    break;
  default: break;
  }
}

void registerSoundCue(const char* name, const char* fileName, int32_t volumePercent)
{
  if (soundCueCount >= soundCueCapacity) {
    std::fprintf(stderr, "sound cue table full; \"%s\" dropped\n", name);
    return;
  }
  int32_t cue = soundCueCount;
  soundCueNames[cue] = name;
  soundCueVolumes[cue] = volumePercent;
  soundCueCount += 1;
  AudioObjects* a = audioObjects();
  if (!a) return;   // silent: nothing to decode for
  if (soundPack.count > 0 && !packHasEntry(soundPack, fileName))
    std::fprintf(stderr, "%s: no entry \"%s\"; entry 0 sounds instead\n", soundPack.path, fileName);
  if (!loadPredecodedCue(a->soundBuffers[cue], fileName)) {
    std::vector<char> bytes = readPackEntryBytes(soundPack, fileName);
    if (!bytes.empty() && !a->soundBuffers[cue].loadFromMemory(bytes.data(), bytes.size()))
      std::fprintf(stderr, "%s: \"%s\" does not decode; it will be silent\n", soundPack.path, fileName);
  }
}

void playSound(std::string_view cueName)
{
  AudioObjects* a = audioObjects();
  if (!a) return;
  sf::Sound* channel = nullptr;
  for (sf::Sound& c : a->soundChannels)
    if (c.getStatus() == sf::Sound::Stopped) {
      channel = &c;
      break;
    }
  if (!channel) return;
  int32_t cue = 0;
  for (int32_t i = 0; i < soundCueCount; i++)
    if (cueName == soundCueNames[i]) {
      cue = i;
      break;
    }
  if (soundLogOn) soundLog.emplace_back(cueName);
  channel->setBuffer(a->soundBuffers[cue]);
  channel->setVolume(static_cast<float>(scaledVolume(options.seLevel, soundCueVolumes[cue])));
  channel->play();
}

void playMusic(std::string_view trackName)
{
  AudioObjects* a = audioObjects();
  if (a && trackName == currentBgmName && slotStatus(activeSlot(*a)) == sf::Music::Playing) return;
  const MusicTrack* track = findTrack(trackName);
  if (!track) {
    std::fprintf(stderr, "no music track \"%.*s\"; the music stays as it is\n",
                 static_cast<int>(trackName.size()), trackName.data());
    return;
  }
  bgmTrackVolume = track->volume;
  currentBgmName = track->name;
  if (!a) return;   // silent: the track is taken, as with no music archive
  retireMusic(activeSlot(*a));
  auto file = std::make_unique<PackEntryStream>();
  if (!file->open(musicPack, track->fileName)) return;
  a->activeMusic = 1 - a->activeMusic;
  MusicSlot& next = activeSlot(*a);
  // Its last track was handed off at least one change ago; that stop is long done.
  finishStopping(next);
  // Opening rewinds the old stream first, reading the old entry: it may go only afterwards.
  bool opened = next.stream->openFromStream(*file);
  next.file = std::move(file);
  if (!opened) {
    std::fprintf(stderr, "%s: \"%s\" does not decode; it will be silent\n", musicPack.path, track->fileName);
    return;
  }
  next.stream->setVolume(static_cast<float>(bgmVolume()));
  next.stream->play();
  next.stream->setLoop(true);
}

void stopMusic()
{
  if (AudioObjects* a = audioObjects()) retireMusic(activeSlot(*a));
}

void applyMusicVolume()
{
  if (AudioObjects* a = audioObjects()) activeSlot(*a).stream->setVolume(static_cast<float>(bgmVolume()));
}

void stepMusicFade()
{
  if (bgmFadeStep < 1.0f) return;
  bgmFadeLevel -= bgmFadeStep;
  if (bgmFadeLevel <= 0) {
    bgmFadeLevel = 100.0f;
    bgmFadeStep = -1.0f;
    stopMusic();
    return;
  }
  if (AudioObjects* a = audioObjects())
    activeSlot(*a).stream->setVolume(static_cast<float>(bgmVolume()) * bgmFadeLevel / 100.0f);
}

bool musicPlaying()
{
  return audio && slotStatus(activeSlot(*audio)) == sf::Music::Playing;
}

float musicVolume()
{
  return audio ? activeSlot(*audio).stream->getVolume() : 0.0f;
}

float musicOffsetSeconds()
{
  // A stopped stream is back at its start.
  if (!audio || activeSlot(*audio).stopping) return 0.0f;
  return activeSlot(*audio).stream->getPlayingOffset().asSeconds();
}

int32_t busySoundChannels()
{
  if (!audio) return 0;
  int32_t busy = 0;
  for (const sf::Sound& c : audio->soundChannels)
    if (c.getStatus() != sf::Sound::Stopped) busy += 1;
  return busy;
}

float soundChannelVolume(int32_t channel)
{
  if (!audio || channel < 0 || channel >= soundChannelCount) return 0.0f;
  return audio->soundChannels[channel].getVolume();
}

void releaseAudio()
{
  if (!audio) return;
  for (MusicSlot& slot : audio->music) {
    finishStopping(slot);
    slot.stream->stop();
  }
  for (sf::Sound& c : audio->soundChannels) c.stop();
  delete audio;
  audio = nullptr;
}

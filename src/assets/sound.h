// Sound effects on twenty channels and the streamed music.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

const int32_t soundCueCapacity = 30;
const int32_t soundChannelCount = 20;
const int32_t musicTrackCount = 9;

extern const int32_t volumeTable[11];   // percent of each option volume level 0..10
extern int32_t soundCueCount;           // cues registered so far
extern std::string currentBgmName;      // the track last started; kept across a stop
extern int32_t bgmTrackVolume;          // percent of the track last started, 100 before any
extern float bgmFadeStep;               // level lost per frame of a music fade, -1 when none runs
extern float bgmFadeLevel;              // the fade's current level in percent

// Test hook: while soundLogOn, every cue started on a channel is appended by the name asked for
// (a cue dropped for want of a free channel is not).
extern bool soundLogOn;
extern std::vector<std::string> soundLog;

// volumeTable[level] * percent / 100 in whole numbers; levels outside 0..10 count as 0.
int32_t scaledVolume(int32_t level, int32_t percent);

void startSoundPredecoding();      // the sound effects decode on a worker from now on, for the sound table step
void loadSoundTableStep(int32_t subStep); // one frame of the loading step SoundTable (0..5)
void registerSoundCue(const char* name, const char* fileName, int32_t volumePercent);
void playSound(std::string_view cue);
void playMusic(std::string_view track);
void stopMusic();
void applyMusicVolume();
void stepMusicFade();
// What tests and diagnostics can read back from the library's objects.
bool musicPlaying();                    // the stream is running (not stopped or paused)
float musicVolume();                    // the stream's volume as handed to the library
float musicOffsetSeconds();             // how far into the current track the stream is
int32_t busySoundChannels();            // channels still sounding
float soundChannelVolume(int32_t channel);
void releaseAudio();                    // stops the music, then frees every audio object

// The option record and its file "Save/option.sav".
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

struct Options {
  int32_t seLevel;        // sound-effect volume level 0..10
  int32_t bgmLevel;       // music volume level 0..10
  int32_t confirmButton;  // gamepad button for confirm and attack
  int32_t cancelButton;   // gamepad button for cancel and the special ability
  int32_t menuButton;     // gamepad button for the menu
  int32_t spare;          // reserved, written back as read
  int32_t lastPage;       // save page of the game started last, 0..2
  int32_t lastSlot;       // slot on that page, 0..2
};
static_assert(sizeof(Options) == 32);

extern Options options;           // the live options, read once at loading

void loadOptions();
bool saveOptions();               // false (and a line on stderr) when the file was not written

// Opens a file of Save for reading in byte mode; null when it is missing or is no regular file
// (a FIFO of that name would hold the game until someone wrote to it), the latter with a line
// on stderr.
FILE* openForReading(const char* path);
// Writes bytes to path through a temporary file renamed over it, creating the Save folder when
// missing. Never leaves a half-written file; false (and a line on stderr) on any failure.
// Temporaries that copies of the game killed while writing left behind are removed first.
bool writeFileSafely(const std::string& path, const void* data, size_t size);
// The temporary this process writes path through: "<path>.<pid>.tmp" in the same folder.
std::string temporaryFileName(const std::string& path);

// Pack archives: a count, a table of scrambled names with sizes, then the entries back to back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

const int32_t packCapacity = 100;
const uint8_t packNameKey = 0x5A;   // every name byte is stored XORed with this

struct PackIndex {
  char path[20];
  int32_t count;
  char names[packCapacity][30];
  int32_t sizes[packCapacity][2];   // size and a second value nobody reads
  int32_t offsets[packCapacity];
};

extern PackIndex graphicPack;       // Graphic.dat: pictures
extern PackIndex dataPack;          // Data.dat: maps, point tables, passability
extern PackIndex soundPack;         // Sound.dat: sound effects
extern PackIndex musicPack;         // Music.dat: music tracks

// Fills index from the archive at path. A missing archive leaves index as it was; a malformed
// one (bad count, unterminated name, negative size, data past the end) leaves it empty and
// returns false with the reason on stderr.
bool readPackIndex(PackIndex& index, const char* path);
// The same checks without a word: true when the index was read whole; otherwise index stays as
// it was and why holds the reason, or nullptr when the archive cannot be opened at all.
bool readPackIndexQuietly(PackIndex& index, const char* path, const char*& why);
bool packIsMissing(const char* path);  // the archive cannot be opened at all
int32_t findPackEntry(const PackIndex& index, const char* name);
bool packHasEntry(const PackIndex& index, const char* name);
// Reads a whole entry into buffer (which must hold its size); 0 when nothing could be read.
int32_t readPackEntry(const PackIndex& index, const char* name, void* buffer);
// The same into a vector sized from the index; empty when nothing could be read.
std::vector<char> readPackEntryBytes(const PackIndex& index, const char* name);

// Builds an archive image from (name, bytes) pairs; false with the reason in error when the
// reader would reject it (too many entries, a name of 30 bytes or more).
bool buildPackImage(const std::vector<std::pair<std::string, std::vector<char>>>& entries,
                    std::vector<char>& image, std::string& error);

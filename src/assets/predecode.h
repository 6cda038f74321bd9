// Decoding ahead of the loading steps: pictures and sound effects are read from their archives
// and decoded on a worker thread while the loading frames go by, so that each step only hands
// the result to the graphics or audio library. The steps, their order and their messages stay
// those of decoding in the step; a step that finds nothing decoded for its file decodes it itself.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <SFML/Config.hpp>

struct PackIndex;
namespace sf { class Image; }

// One file decoded ahead. bytes: the entry could be read; decoded: it decoded.
struct DecodedSound {
  bool bytes = false;
  bool decoded = false;
  std::vector<sf::Int16> samples;
  unsigned int channels = 0, sampleRate = 0;
  std::vector<char> file;       // kept for what the ahead decoding cannot stand in for
};

// Starts decoding these entries of the archive, in this order, on a worker thread of its own.
// The workers start before the steps that read the archives' indexes; those steps confirm the
// index the worker read, or the worker's results are dropped.
void predecodePictures(const char* path, const std::vector<std::string>& fileNames);
void predecodeSounds(const char* path, const std::vector<std::string>& fileNames);
void confirmPicturePredecoding(const PackIndex& pack);
void confirmSoundPredecoding(const PackIndex& pack);
// The next decoded file when it is the one named (waiting for it if need be); false, and the
// step decodes the file itself, when the worker has nothing for that name.
bool takeDecodedPicture(const char* fileName, std::unique_ptr<sf::Image>& image, bool& bytes, bool& decoded);
bool takeDecodedSound(const char* fileName, DecodedSound& sound);
void stopPicturePredecoding();    // the picture worker ends
void stopPredecoding();           // the workers end (what they hold is dropped); safe to repeat

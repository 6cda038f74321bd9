// The four packs: every entry the game asks for is there and decodes, pictures are large enough.
#include "validate.h"

#include "assets/pack.h"
#include "common/types.h"
#include "field/map.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Checks the four packs against the entry lists in packLists: each check loads its pack's index,
// looks up the listed names, and decodes pictures, sounds and tracks, while data entries need only
// be present, with a size test for the passability table. Packs are opened by bare file name, so
// the working folder must already be the game's. The data pack has to come first, because the
// picture check takes map sizes from .map entries through the dataPack index that checkDataEntries
// loads. Findings go to problem() or note(), and the loops carry on with the next entry.
struct MinimumSize {
  const char* file;
  unsigned width, height;
};

// Sizes the drawing code relies on: exact skins and gauges, and the sheets' frame layouts.
const MinimumSize minimumSizes[] = {
  {"window.png", 640, 640},          {"window_talk.png", 480, 480},
  {"icon_hp.png", 50, 50},           {"icon_mp.png", 50, 50},
  {"TileSet.png", 768, 1024},        {"bg_title.jpg", 640, 480},
  {"bg_transition.jpg", 640, 480},   {"bg_cave.png", 640, 480},
  {"mstn_face.png", 1000, 640},      {"mstn_face_motion.png", 800, 320},
  {"mstn_set_slime.png", 600, 512},  {"mstn_set_eye.png", 768, 512},
  {"mstn_set_leaf.png", 400, 512},   {"mstn_set_golem.png", 560, 512},
  {"mstn_set_flame.png", 400, 384},  {"mstn_set_time.png", 560, 512},
  {"mstn_set_wise.png", 560, 512},   {"spirit.png", 128, 128},
  {"ball_lazer.png", 32, 32},        {"page_cursor.png", 80, 80},
  {"select_circle.png", 128, 128},   {"mob_cursor.png", 50, 50},
};

// Blank lines and lines starting with # are dropped; other lines are kept whole, spaces included,
// and must equal the entry's name. An unreadable list is reported and comes back empty, so the
// caller's loop does nothing.
std::vector<std::string> readEntryList(const std::string& path)
{
  std::vector<std::string> names;
  std::ifstream in(path);
  if (!in) problem(path + ": cannot read the entry list");
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

bool readPack(PackIndex& index, const char* path)
{
  // Asked before reading, so that an absent file and a rejected one get different messages.
  if (packIsMissing(path)) {
    problem(std::string(path) + ": missing");
    return false;
  }
  if (!readPackIndex(index, path)) {
    problem(std::string(path) + ": the game's reader rejects it");
    return false;
  }
  return true;
}

// The stand-ins are one flat colour; no picture anyone drew is.
bool isFlatPicture(const sf::Image& image)
{
  sf::Vector2u size = image.getSize();
  const sf::Uint8* p = image.getPixelsPtr();
  size_t bytes = size_t(size.x) * size.y * 4;
  // Compares each byte with the same channel of the first pixel, for example byte 6 with byte 2,
  // and stops at the first difference. A picture of a single pixel counts as flat.
  for (size_t i = 4; i < bytes; i++)
    if (p[i] != p[i % 4]) return false;
  return true;
}

// The id indexes mapNames directly, so it must be a valid map id; the namesake in maps.cpp takes
// the map's name instead.
bool mapAuthored(const ValidateSettings& settings, int32_t id)
{
  return std::filesystem::exists(settings.mapsDir + "/" + mapNames[id] + ".tmj");
}

// The largest authored map of MapIds first..last, from the .map entries' sizes.
void largestMap(const ValidateSettings& settings, int32_t first, int32_t last, int32_t& width, int32_t& height)
{
  // Both stay 0 when no map in the range is authored, and the callers have to cope with that.
  width = height = 0;
  for (int32_t id = first; id <= last; id++) {
    if (!mapAuthored(settings, id)) continue;
    std::vector<char> bytes = readPackEntryBytes(dataPack, (std::string(mapNames[id]) + ".map").c_str());
    // The entry starts with width and height, four bytes each; a shorter one has no size to read
    // and is passed over.
    if (bytes.size() < 8) continue;
    int32_t w, h;
    std::memcpy(&w, bytes.data(), 4);
    std::memcpy(&h, bytes.data() + 4, 4);
    // The two maxima are taken separately, so they may come from different maps: 40 x 20 and 30 x
    // 50 give 40 x 50.
    width = std::max(width, w);
    height = std::max(height, h);
  }
}

void checkPictureSize(const std::string& name, const sf::Image& image, unsigned width, unsigned height)
{
  sf::Vector2u size = image.getSize();
  if (size.x < width || size.y < height)
    problem("Graphic.dat: \"" + name + "\" is " + std::to_string(size.x) + " x " + std::to_string(size.y) +
            ", smaller than " + std::to_string(width) + " x " + std::to_string(height));
}

void checkPictures(const ValidateSettings& settings)
{
  if (!readPack(graphicPack, "Graphic.dat")) return;
  // Overlays scaled by 4 must cover the largest map of their area (forest: maps 13..19 glued
  // to the map corner; ruins: 21..33, two copies jittered up to 108 and 33 px).
  int32_t fw, fh, rw, rh;
  largestMap(settings, Forest1_1, Forest3_1, fw, fh);
  largestMap(settings, Ruin1, Ruin10_b, rw, rh);
  for (const std::string& name : readEntryList(settings.packLists + "/Graphic.txt")) {
    if (!packHasEntry(graphicPack, name.c_str())) {
      problem("Graphic.dat: no entry \"" + name + "\"");
      continue;
    }
    std::vector<char> bytes = readPackEntryBytes(graphicPack, name.c_str());
    sf::Image image;
    if (bytes.empty() || !image.loadFromMemory(bytes.data(), bytes.size())) {
      problem("Graphic.dat: \"" + name + "\" does not decode as a picture");
      continue;
    }
    if (isFlatPicture(image)) {
      note("Graphic.dat: \"" + name + "\" is still a stand-in");
      continue;
    }
    for (const MinimumSize& m : minimumSizes)
      if (name == m.file) checkPictureSize(name, image, m.width, m.height);
    // A cell is 32 pixels and the overlay is scaled by 4, so each cell needs 8 overlay pixels: 40
    // cells need 320. With no authored forest map the minimum is 0 and nothing is refused.
    if (name == "bg_forest.png") checkPictureSize(name, image, unsigned(8 * fw), unsigned(8 * fh));
    // The + 3 rounds the division by 4 up. A largest size of 40 x 30 cells asks for 1391 / 4 = 347
    // by 996 / 4 = 249. Without the rw test, the jitter margins alone would demand a size even
    // when no ruin is authored.
    if (name == "bg_ruin.png" && rw > 0)
      checkPictureSize(name, image, unsigned((32 * rw + 108 + 3) / 4), unsigned((32 * rh + 33 + 3) / 4));
  }
}

void checkSounds(const ValidateSettings& settings)
{
  if (!readPack(soundPack, "Sound.dat")) return;
  for (const std::string& name : readEntryList(settings.packLists + "/Sound.txt")) {
    if (!packHasEntry(soundPack, name.c_str())) {
      problem("Sound.dat: no entry \"" + name + "\"");
      continue;
    }
    // Decoded as the game's sound buffer would be, but without one: a buffer opens the audio
    // device, and the check plays nothing.
    std::vector<char> bytes = readPackEntryBytes(soundPack, name.c_str());
    // Reads straight from bytes without copying them, so bytes must outlive it; being declared
    // earlier, it is destroyed later.
    sf::InputSoundFile file;
    std::vector<sf::Int16> samples;
    if (!bytes.empty() && file.openFromMemory(bytes.data(), bytes.size()))
      samples.resize(static_cast<size_t>(file.getSampleCount()));
    // An entry that is empty, does not open or holds no samples leaves the vector empty and fails
    // here before any read. A read that stops short of the announced count fails too.
    if (samples.empty() || file.read(samples.data(), samples.size()) != samples.size())
      problem("Sound.dat: \"" + name + "\" does not decode as a sound");
  }
}

// Tracks are streamed, so they are decoded the way the stream does, chunk by chunk.
void checkMusic(const ValidateSettings& settings)
{
  if (!readPack(musicPack, "Music.dat")) return;
  for (const std::string& name : readEntryList(settings.packLists + "/Music.txt")) {
    if (!packHasEntry(musicPack, name.c_str())) {
      problem("Music.dat: no entry \"" + name + "\"");
      continue;
    }
    std::vector<char> bytes = readPackEntryBytes(musicPack, name.c_str());
    sf::InputSoundFile file;
    if (bytes.empty() || !file.openFromMemory(bytes.data(), bytes.size())) {
      problem("Music.dat: \"" + name + "\" does not open as a music track");
      continue;
    }
    std::vector<sf::Int16> chunk(65536);
    // A read gives 0 both at the end and when decoding breaks off, so only the total compared with
    // the announced count tells the two apart.
    sf::Uint64 total = 0, got;
    while ((got = file.read(chunk.data(), chunk.size())) > 0) total += got;
    // The test for 0 is needed for a track that announces no samples, which the comparison alone
    // would let through.
    if (total == 0 || total < file.getSampleCount()) problem("Music.dat: \"" + name + "\" does not decode to its end");
  }
}

void checkDataEntries(const ValidateSettings& settings)
{
  if (!readPack(dataPack, "Data.dat")) return;
  for (const std::string& name : readEntryList(settings.packLists + "/Data.txt"))
    if (!packHasEntry(dataPack, name.c_str())) problem("Data.dat: no entry \"" + name + "\"");
  // The presence test must come first, since the result of findPackEntry is used as an index at
  // once. The message spells out the size, so it has to change together with mapPassBytes.
  if (packHasEntry(dataPack, "MapPass.dat") && dataPack.sizes[findPackEntry(dataPack, "MapPass.dat")][0] != mapPassBytes)
    problem("Data.dat: \"MapPass.dat\" is not 6400 bytes");
}

} // namespace

void checkPacks(const ValidateSettings& settings)
{
  // A pack that cannot be read ends only its own check; the calls return nothing, and the outcome
  // lies in the problem count.
  checkDataEntries(settings);
  checkPictures(settings);
  checkSounds(settings);
  checkMusic(settings);
}

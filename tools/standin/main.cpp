// yk_standin FILE
// Writes a plain stand-in for a data-set entry that no producer makes yet, chosen by its name:
// a tinted picture, a short soft tone, an empty point table, a small open map or an all-open
// passability table. The game loads every stand-in like the real thing.
#include <SFML/Audio.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// Builds one file's contents in memory and writes it to the path given on the command line. The
// end of the file name picks the branch in main, with one table matched by its whole name. The
// .ev, .map and table branches fill a byte vector and share writeBytes, while SFML encodes
// pictures and sound. The success flag starts false, so a name that fits no branch ends like a
// failed write, with exit code 1.
static bool endsWith(const std::string& s, const std::string& tail)
{
  // The length test must come first: for a shorter name the unsigned subtraction would wrap and
  // compare would throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

static bool writeBytes(const std::string& path, const std::vector<char>& bytes)
{
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened also shows up here, because writing to it leaves the stream
  // failed.
  return static_cast<bool>(out);
}

static void putInt(std::vector<char>& out, int32_t v, int bytes)
{
  // Low byte first, so 20 in four bytes becomes 20, 0, 0, 0. The unsigned cast keeps the shift
  // well defined for negative values; bytes must not exceed 4.
  for (int i = 0; i < bytes; i++) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
}

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: yk_standin FILE\n");
    return 2;
  }
  std::string path = argv[1];
  // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
  // name.
  std::string name = path.substr(path.find_last_of('/') + 1);
  bool ok = false;
  if (endsWith(name, ".png") || endsWith(name, ".jpg")) {
    unsigned size = 64;
    if (name == "window.png" || name == "bg_title.jpg" || name == "bg_transition.jpg" || name == "bg_cave.png") size = 640;
    if (name == "TileSet.png") size = 1024;
    if (name.rfind("mstn_", 0) == 0) size = 1024;
    uint32_t hash = 2166136261u;
    // FNV-1a over the name: the same name gets the same tint on each run.
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    sf::Image image;
    // Each colour channel takes other bits of the hash and lands in 80 to 199; alpha 160 leaves
    // the picture partly see-through.
    image.create(size, size, sf::Color(80 + hash % 120, 80 + (hash >> 8) % 120, 80 + (hash >> 16) % 120, 160));
    ok = image.saveToFile(path);
  } else if (endsWith(name, ".ogg")) {
    const unsigned rate = 22050;
    // 22050 / 5 = 4410 samples, a fifth of a second.
    std::vector<sf::Int16> samples(rate / 5);
    for (size_t i = 0; i < samples.size(); i++) {
      double t = double(i) / rate;
      // Half a sine wave, rising from 0 to 1 and back, so the tone does not click at its ends.
      double envelope = std::sin(3.14159265 * double(i) / double(samples.size()));
      samples[i] = static_cast<sf::Int16>(3000 * envelope * std::sin(2 * 3.14159265 * 440 * t));
    }
    sf::OutputSoundFile out;
    ok = out.openFromFile(path, rate, 1);
    if (ok) out.write(samples.data(), samples.size());
  } else if (endsWith(name, ".ev")) {
    std::vector<char> bytes;
    putInt(bytes, 0, 2);
    ok = writeBytes(path, bytes);
  } else if (endsWith(name, ".map")) {
    const int32_t w = 20, h = 15;
    std::vector<char> bytes;
    putInt(bytes, w, 4);
    putInt(bytes, h, 4);
    // Pads the 8 bytes of width and height with 50 zeros, so cells start at offset 58.
    bytes.resize(58, 0);
    // Each cell takes 30 bytes, 10 for each of three layers, so the file is 58 + 300 * 30 = 9058
    // bytes.
    for (int32_t cell = 0; cell < w * h; cell++) {
      bytes.push_back(2);           // ground: tileset 2, tile 0
      bytes.push_back(0);
      bytes.resize(bytes.size() + 8, 0);
      for (int layer = 1; layer < 3; layer++) {
        bytes.push_back(static_cast<char>(-1));
        bytes.resize(bytes.size() + 9, 0);
      }
    }
    ok = writeBytes(path, bytes);
  } else if (name == "MapPass.dat") {
    std::vector<char> bytes(6400, 0);
    // The first 1280 entries stay 0; the other 5120 become 1.
    for (size_t i = 1280; i < bytes.size(); i++) bytes[i] = 1;
    ok = writeBytes(path, bytes);
  }
  if (!ok) {
    std::fprintf(stderr, "yk_standin: cannot make %s\n", path.c_str());
    return 1;
  }
  return 0;
}

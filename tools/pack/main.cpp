// yk_pack [--store-png] OUT.dat LIST.txt STAGE_DIR
// Packs the entries named in LIST (one per line, '#' comments) from STAGE_DIR into OUT, in list
// order. Refuses a missing or empty entry and anything the game's reader would reject.
// --store-png rewrites every .png entry uncompressed (same pixels), so that it decodes fast.
#include "assets/pack.h"
#include "screens/options.h"
#include "storedpng.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
  bool storePngs = argc == 5 && std::string(argv[1]) == "--store-png";
  if (storePngs) {
    argv++;
    argc--;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: yk_pack [--store-png] OUT.dat LIST.txt STAGE_DIR\n");
    return 2;
  }
  std::ifstream list(argv[2]);
  if (!list) {
    std::fprintf(stderr, "yk_pack: cannot read %s\n", argv[2]);
    return 1;
  }
  std::vector<std::pair<std::string, std::vector<char>>> entries;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::string path = std::string(argv[3]) + "/" + line;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "yk_pack: %s: missing entry %s\n", argv[1], path.c_str());
      return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
      std::fprintf(stderr, "yk_pack: %s: empty entry %s\n", argv[1], path.c_str());
      return 1;
    }
    if (storePngs && line.size() > 4 && line.compare(line.size() - 4, 4, ".png") == 0) {
      bytes = storedPng(bytes);
      if (bytes.empty()) {
        std::fprintf(stderr, "yk_pack: %s: %s is not a readable PNG\n", argv[1], path.c_str());
        return 1;
      }
    }
    entries.emplace_back(line, std::move(bytes));
  }
  std::vector<char> image;
  std::string error;
  if (!buildPackImage(entries, image, error)) {
    std::fprintf(stderr, "yk_pack: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::string temp = std::string(argv[1]) + ".new";
  if (!writeFileSafely(temp, image.data(), image.size())) return 1;
  if (std::rename(temp.c_str(), argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}

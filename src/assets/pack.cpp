/*
 * Reads and writes the pack archives that the asset loaders draw on. An index is parsed once into
 * a PackIndex, which keeps the archive's path rather than an open file, so a later entry read
 * reopens the archive and seeks to the offset worked out during parsing. Lookups fall back to
 * entry 0 for an unknown name. The image builder writes the same layout in memory, under the
 * limits the parser checks.
 */
#include "assets/pack.h"

#include <cstdio>
#include <cstring>

PackIndex graphicPack = {};
PackIndex dataPack = {};
PackIndex soundPack = {};
PackIndex musicPack = {};

namespace {

struct File {
  FILE* f;
  explicit File(const char* path) : f(std::fopen(path, "rb")) {}
  ~File() { if (f) std::fclose(f); }
};

int32_t readInt(const unsigned char* p)
{
  // Lowest byte first, whatever the host's byte order: 2C 01 00 00 gives 300. The bytes are
  // widened to unsigned so that the shift by 24 cannot overflow a signed int.
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void putInt(std::vector<char>& out, int32_t v)
{
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; i++) out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

} // namespace

bool packIsMissing(const char* path)
{
  File file(path);
  return file.f == nullptr;
}

bool readPackIndexQuietly(PackIndex& index, const char* path, const char*& why)
{
  why = nullptr;
  auto fail = [&why](const char* reason) {
    why = reason;
    return false;
  };
  File file(path);
  // Leaves why null, which is how readPackIndex tells an archive that won't open from a broken
  // one.
  if (!file.f) return false;
  // The terminator needs a place too, so 19 characters is the longest path.
  if (std::strlen(path) >= sizeof index.path) return fail("path too long");
  if (std::fseek(file.f, 0, SEEK_END) != 0) return fail("cannot seek");
  int64_t length = std::ftell(file.f);
  std::rewind(file.f);

  // Parsed into a local copy, so a failure halfway leaves the caller's index untouched.
  PackIndex fresh = {};
  std::strcpy(fresh.path, path);
  unsigned char head[4];
  if (std::fread(head, 1, 4, file.f) != 4) return fail("no entry count");
  fresh.count = readInt(head);
  if (fresh.count < 0 || fresh.count > packCapacity) return fail("entry count out of range");
  // The archive stores no offsets; they are summed from the sizes. With 2 entries the data starts
  // at 4 + 38 * 2 = 80, and a first entry of 10 bytes puts the second at 90.
  int64_t offset = 4 + 38 * int64_t(fresh.count);
  for (int32_t i = 0; i < fresh.count; i++) {
    unsigned char record[38];
    if (std::fread(record, 1, 38, file.f) != 38) return fail("index cut short");
    bool terminated = false;
    for (int b = 0; b < 30; b++) {
      fresh.names[i][b] = static_cast<char>(record[b] ^ packNameKey);
      if (fresh.names[i][b] == 0) terminated = true;
    }
    if (!terminated) return fail("entry name without terminator");
    fresh.sizes[i][0] = readInt(record + 30);
    fresh.sizes[i][1] = readInt(record + 34);
    if (fresh.sizes[i][0] < 0) return fail("negative entry size");
    fresh.offsets[i] = static_cast<int32_t>(offset);
    offset += fresh.sizes[i][0];
    if (offset > length) return fail("entry data past the end of the file");
  }
  index = fresh;
  return true;
}

bool readPackIndex(PackIndex& index, const char* path)
{
  const char* why = nullptr;
  if (readPackIndexQuietly(index, path, why)) return true;
  if (!why) return false;  // a missing archive keeps what the index held
  std::fprintf(stderr, "%s: broken pack archive: %s\n", path, why);
  std::memset(&index, 0, sizeof index);
  return false;
}

int32_t findPackEntry(const PackIndex& index, const char* name)
{
  for (int32_t i = 0; i < index.count; i++)
    if (std::strcmp(index.names[i], name) == 0) return i;
  // Also the answer for an unknown name, so callers that must tell the two apart use packHasEntry.
  return 0;
}

bool packHasEntry(const PackIndex& index, const char* name)
{
  for (int32_t i = 0; i < index.count; i++)
    if (std::strcmp(index.names[i], name) == 0) return true;
  return false;
}

int32_t readPackEntry(const PackIndex& index, const char* name, void* buffer)
{
  if (index.path[0] == 0) return 0;
  File file(index.path);
  if (!file.f || index.count <= 0) return 0;
  // For an unknown name this reads entry 0, so buffer must have room for that entry's size.
  int32_t i = findPackEntry(index, name);
  int32_t size = index.sizes[i][0];
  if (std::fseek(file.f, index.offsets[i], SEEK_SET) != 0) return 0;
  if (std::fread(buffer, 1, static_cast<size_t>(size), file.f) != static_cast<size_t>(size)) return 0;
  return size;
}

std::vector<char> readPackEntryBytes(const PackIndex& index, const char* name)
{
  std::vector<char> bytes;
  if (index.count <= 0) return bytes;
  bytes.resize(static_cast<size_t>(index.sizes[findPackEntry(index, name)][0]));
  // A zero-length entry and a failed read both come back as an empty vector.
  if (readPackEntry(index, name, bytes.data()) != static_cast<int32_t>(bytes.size())) bytes.clear();
  return bytes;
}

bool buildPackImage(const std::vector<std::pair<std::string, std::vector<char>>>& entries,
                    std::vector<char>& image, std::string& error)
{
  if (entries.size() > static_cast<size_t>(packCapacity)) {
    error = "more than 100 entries";
    return false;
  }
  image.clear();
  putInt(image, static_cast<int32_t>(entries.size()));
  for (const auto& [name, bytes] : entries) {
    if (name.size() >= 30) {
      error = "entry name longer than 29 bytes: " + name;
      return false;
    }
    if (bytes.size() > 0x7fffffffu) {
      error = "entry too large: " + name;
      return false;
    }
    // Zero filled, so the unused tail, at least one byte, decodes to the terminator the parser
    // insists on.
    char field[30] = {};
    std::memcpy(field, name.data(), name.size());
    for (char c : field) image.push_back(static_cast<char>(c ^ packNameKey));
    putInt(image, static_cast<int32_t>(bytes.size()));
    putInt(image, 0);
  }
  // Data must follow in table order, because the parser derives each offset from the sizes before
  // it.
  for (const auto& entry : entries) image.insert(image.end(), entry.second.begin(), entry.second.end());
  return true;
}

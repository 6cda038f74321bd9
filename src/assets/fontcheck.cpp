// The font file is checked by its own integrity data before the font library reads any of it:
// the library trusts the outlines it is given, and one damaged byte of one made it throw or read
// wild memory, at loading or later, when that character was first shown. A TrueType file says
// where each of its tables lies and what its words add up to, and the head table makes the whole
// file add up to a fixed sum; a file that keeps all of that is whole, whichever font it is.
#include "assets/assets.h"

#include <algorithm>
#include <cerrno>
#include <vector>
#include <unistd.h>

namespace {

const uint32_t wholeFileSum = 0xB1B0AFBA;     // every TrueType file's words, adjustment included
const int64_t offsetTableBytes = 12;          // version, table count and the search hints
const int64_t directoryEntryBytes = 16;       // tag, checksum, offset, length
const int64_t headAdjustmentAt = 8;           // the whole-file adjustment inside the head table

// The versions a TrueType (or OpenType) font starts with, and that of a collection of them.
const uint32_t fontVersions[] = {0x00010000, 0x74727565 /* true */, 0x4F54544F /* OTTO */};
const uint32_t collectionVersion = 0x74746366;   // ttcf

uint32_t bigEndian32(const unsigned char* p)
{
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool readFully(int fd, unsigned char* out, size_t size, int64_t at)
{
  while (size > 0) {
    ssize_t got = ::pread(fd, out, size, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    at += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// The big-endian words of size bytes at the offset added up, the last one padded with zeros.
bool sumWords(int fd, int64_t at, int64_t size, uint32_t& sum)
{
  std::vector<unsigned char> chunk(1 << 16);
  sum = 0;
  while (size > 0) {
    size_t n = static_cast<size_t>(std::min<int64_t>(size, static_cast<int64_t>(chunk.size())));
    if (!readFully(fd, chunk.data(), n, at)) return false;
    for (size_t pad = n; pad % 4; pad++) chunk[pad] = 0;
    for (size_t i = 0; i < n; i += 4) sum += bigEndian32(&chunk[i]);
    at += static_cast<int64_t>(n);
    size -= static_cast<int64_t>(n);
  }
  return true;
}

std::string tagText(const unsigned char* tag)
{
  std::string text = "'";
  for (int i = 0; i < 4; i++) text += tag[i] >= 0x20 && tag[i] < 0x7F ? static_cast<char>(tag[i]) : '?';
  return text + "'";
}

bool knownFontVersion(uint32_t version)
{
  for (uint32_t v : fontVersions)
    if (version == v) return true;
  return false;
}

} // namespace

std::string fontFileDamage(int fd, int64_t fileSize)
{
  unsigned char header[offsetTableBytes];
  if (fileSize < offsetTableBytes || !readFully(fd, header, sizeof header, 0)) return "too short for a font file";
  int64_t directory = 0;
  bool collection = bigEndian32(header) == collectionVersion;
  if (collection) {
    // The first font of a collection is the one loaded; the whole-file sum is that of a font
    // file standing alone, so a collection has none to check.
    unsigned char first[4];
    if (fileSize < offsetTableBytes + 4 || !readFully(fd, first, 4, offsetTableBytes))
      return "the collection names no font";
    directory = bigEndian32(first);
    if (directory + offsetTableBytes > fileSize || !readFully(fd, header, sizeof header, directory))
      return "the collection's first font lies outside the file";
  }
  if (!knownFontVersion(bigEndian32(header))) return "not a TrueType font file";
  int64_t tables = int64_t(header[4]) << 8 | header[5];
  if (tables == 0) return "the table directory is empty";
  int64_t entriesAt = directory + offsetTableBytes;
  if (entriesAt + tables * directoryEntryBytes > fileSize) return "the table directory runs past the end of the file";
  std::vector<unsigned char> entries(static_cast<size_t>(tables * directoryEntryBytes));
  if (!readFully(fd, entries.data(), entries.size(), entriesAt)) return "the table directory cannot be read";

  bool headSeen = false;
  for (int64_t i = 0; i < tables; i++) {
    const unsigned char* entry = &entries[static_cast<size_t>(i * directoryEntryBytes)];
    std::string tag = tagText(entry);
    uint32_t checksum = bigEndian32(entry + 4);
    int64_t at = bigEndian32(entry + 8), length = bigEndian32(entry + 12);
    if (at + length > fileSize) return "table " + tag + " lies past the end of the file";
    uint32_t sum = 0;
    if (!sumWords(fd, at, length, sum)) return "table " + tag + " cannot be read";
    bool head = tag == "'head'";
    if (head) {
      // The adjustment is left out of its own table's checksum.
      unsigned char adjustment[4];
      if (length < headAdjustmentAt + 4 || !readFully(fd, adjustment, 4, at + headAdjustmentAt))
        return "table 'head' is too short";
      sum -= bigEndian32(adjustment);
      headSeen = true;
    }
    if (sum != checksum) return "table " + tag + " fails its checksum";
  }
  if (!headSeen) return "no 'head' table";
  if (collection) return "";
  uint32_t whole = 0;
  if (!sumWords(fd, 0, fileSize, whole)) return "the file cannot be read";
  if (whole != wholeFileSum) return "the whole file fails the checksum its 'head' table gives";
  return "";
}

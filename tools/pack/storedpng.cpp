/*
 * Decodes a PNG to RGBA pixels and rebuilds it by hand: the rows go into one buffer, that buffer
 * into a zlib stream of stored blocks, and the stream into length-prefixed, checksummed chunks.
 * The CRC table is shared state and has to be filled before the first chunk is put. An empty
 * result means failure.
 */
#include "storedpng.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cstdint>

namespace {

uint32_t crcTable[256];

void makeCrcTable()
{
  for (uint32_t n = 0; n < 256; n++) {
    uint32_t c = n;
    for (int k = 0; k < 8; k++) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    crcTable[n] = c;
  }
}

uint32_t crc32(const char* p, size_t n)
{
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; i++) c = crcTable[(c ^ static_cast<uint8_t>(p[i])) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void putBigEndian(std::vector<char>& out, uint32_t v)
{
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void putChunk(std::vector<char>& out, const char* type, const std::vector<char>& data)
{
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because a chunk's CRC covers its type and data only.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crc32(out.data() + start, out.size() - start));
}

} // namespace

std::vector<char> storedPng(const std::vector<char>& png)
{
  sf::Image image;
  if (png.empty() || !image.loadFromMemory(png.data(), png.size())) return {};
  makeCrcTable();
  const uint32_t w = image.getSize().x, h = image.getSize().y;
  const char* pixels = reinterpret_cast<const char*>(image.getPixelsPtr());

  std::vector<char> rows;
  rows.reserve(size_t(h) * (w * 4 + 1));
  for (uint32_t y = 0; y < h; y++) {
    rows.push_back(0);   // filter type None
    rows.insert(rows.end(), pixels + size_t(y) * w * 4, pixels + size_t(y + 1) * w * 4);
  }

  std::vector<char> zlib = {0x78, 0x01};
  // Adler-32 of the rows, filter bytes included; the modulus keeps both sums within 16 bits, so
  // they pack into one word below.
  uint32_t a = 1, b = 0;
  for (char c : rows) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  for (size_t pos = 0; pos < rows.size();) {
    // A stored block's length has 16 bits: 100000 bytes become blocks of 65535 and 34465, and only
    // the second carries the final flag.
    size_t n = std::min<size_t>(65535, rows.size() - pos);
    bool last = pos + n == rows.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<char>(n & 0xff));
    zlib.push_back(static_cast<char>(n >> 8));
    // The length's complement follows it, low byte first, unlike the big-endian numbers elsewhere.
    zlib.push_back(static_cast<char>(~n & 0xff));
    zlib.push_back(static_cast<char>((~n >> 8) & 0xff));
    zlib.insert(zlib.end(), rows.begin() + static_cast<long>(pos), rows.begin() + static_cast<long>(pos + n));
    pos += n;
  }
  putBigEndian(zlib, (b << 16) | a);

  std::vector<char> out = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  std::vector<char> header;
  putBigEndian(header, w);
  putBigEndian(header, h);
  header.insert(header.end(), {8, 6, 0, 0, 0});   // 8-bit RGBA, deflate, no filter method, no interlace
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", zlib);
  putChunk(out, "IEND", {});

  // Never trade a picture for a wrong one: the new file must decode to the same pixels.
  sf::Image check;
  // Sizes are compared before pixels, so std::equal cannot run past a smaller image.
  if (!check.loadFromMemory(out.data(), out.size()) || check.getSize() != image.getSize() ||
      !std::equal(pixels, pixels + size_t(w) * h * 4, reinterpret_cast<const char*>(check.getPixelsPtr())))
    return {};
  return out;
}

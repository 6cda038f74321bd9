/*
 * Checks the archive format from both ends: buildPackImage makes an image in memory, the tests
 * save it whole or damaged, and readPackIndex and the entry readers take it back. An image is a
 * 4-byte count, then 38 bytes per entry, then the entries' data back to back, so the expected
 * offsets can be worked out by hand. Each test has its own directory and a zeroed index, so
 * nothing carries over between tests. The last test reads the game's built archives instead and
 * compares them with their list files.
 */
#include "assets/pack.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::vector<char>>>;

std::vector<char> bytesOf(const std::string& s) { return std::vector<char>(s.begin(), s.end()); }

// Writes in the machine's own byte order, over bytes that must already exist: the image has to
// hold at least at + 4 of them.
void putInt(std::vector<char>& image, size_t at, int32_t v) { std::memcpy(image.data() + at, &v, 4); }

std::vector<char> packOf(const Entries& entries)
{
  std::vector<char> image;
  std::string error;
  // EXPECT and not ASSERT, because ASSERT's bare return does not compile in a function that
  // returns a value. A refused build is recorded as a failure and the image is returned all the
  // same.
  EXPECT_TRUE(buildPackImage(entries, image, error)) << error;
  return image;
}

} // namespace

TEST(Pack, OffsetsFollowTheIndex)
{
  TempGameDir dir(false);
  writeFileBytes("p.dat", packOf({{"a.png", bytesOf("AAAA")}, {"b.ogg", bytesOf("BB")}, {"c.map", bytesOf("CCCCCC")}}));
  PackIndex index = {};
  ASSERT_TRUE(readPackIndex(index, "p.dat"));
  EXPECT_EQ(index.count, 3);
  // Data begins after the count and three records, 4 + 114 = 118; sizes 4 and 2 then put the next
  // entries at 122 and 124.
  EXPECT_EQ(index.offsets[0], 4 + 38 * 3);
  EXPECT_EQ(index.offsets[1], 4 + 38 * 3 + 4);
  EXPECT_EQ(index.offsets[2], 4 + 38 * 3 + 6);
  EXPECT_STREQ(index.names[1], "b.ogg");
  EXPECT_STREQ(index.path, "p.dat");

  char buffer[6];
  EXPECT_EQ(readPackEntry(index, "c.map", buffer), 6);
  EXPECT_EQ(std::string(buffer, 6), "CCCCCC");

  writeFileBytes("empty.dat", packOf({}));
  PackIndex none = {};
  ASSERT_TRUE(readPackIndex(none, "empty.dat"));
  EXPECT_EQ(none.count, 0);
  // With no entries the slot holds 0, not 4, the end of the header.
  EXPECT_EQ(none.offsets[0], 0);
}

TEST(Pack, LookupsFallBackToEntryZero)
{
  TempGameDir dir(false);
  writeFileBytes("p.dat", packOf({{"first", bytesOf("1")}, {"dup", bytesOf("2")}, {"dup", bytesOf("3")}}));
  PackIndex index = {};
  ASSERT_TRUE(readPackIndex(index, "p.dat"));
  EXPECT_EQ(findPackEntry(index, ""), 0);
  // A miss gives the same 0 as a hit on the first entry, so the result alone cannot tell them
  // apart; reading "absent" below yields the first entry's byte.
  EXPECT_EQ(findPackEntry(index, "absent"), 0);
  EXPECT_EQ(findPackEntry(index, "first"), 0);
  // Of two equal names the lower index wins.
  EXPECT_EQ(findPackEntry(index, "dup"), 1);
  EXPECT_EQ(findPackEntry(index, "DUP"), 0);
  char c = 0;
  EXPECT_EQ(readPackEntry(index, "absent", &c), 1);
  EXPECT_EQ(c, '1');
}

TEST(Pack, MissingArchiveLeavesIndexAndBufferAlone)
{
  TempGameDir dir(false);
  PackIndex index = {};
  index.count = 0;
  EXPECT_FALSE(readPackIndex(index, "nothere.dat"));
  EXPECT_TRUE(packIsMissing("nothere.dat"));
  EXPECT_EQ(index.count, 0);
  EXPECT_EQ(index.path[0], 0);
  char buffer[4] = {'k', 'e', 'e', 'p'};
  EXPECT_EQ(readPackEntry(index, "anything", buffer), 0);
  EXPECT_EQ(std::string(buffer, 4), "keep");
  EXPECT_TRUE(readPackEntryBytes(index, "anything").empty());
}

TEST(Pack, MalformedArchivesAreRejected)
{
  // Two records end at 4 + 76 = 80 and five data bytes make 85, so a cut to 60 falls inside the
  // second record and a cut to 84 inside the data.
  std::vector<char> good = packOf({{"a", bytesOf("xyz")}, {"b", bytesOf("uv")}});
  struct Case { const char* what; std::vector<char> image; };
  std::vector<Case> cases;
  { auto v = good; putInt(v, 0, 101); cases.push_back({"count 101", v}); }
  { auto v = good; putInt(v, 0, -1); cases.push_back({"count -1", v}); }
  { auto v = good; std::string name(30, static_cast<char>('n' ^ packNameKey)); v.erase(v.begin() + 4, v.begin() + 34); v.insert(v.begin() + 4, name.begin(), name.end()); cases.push_back({"unterminated name", v}); }
  { auto v = good; putInt(v, 4 + 30, -3); cases.push_back({"negative size", v}); }
  { auto v = good; putInt(v, 4 + 38 + 30, 1000); cases.push_back({"size past the end", v}); }
  { auto v = good; v.resize(60); cases.push_back({"truncated index", v}); }
  { auto v = good; v.resize(v.size() - 1); cases.push_back({"truncated data", v}); }
  { std::vector<char> v = {1, 0}; cases.push_back({"no count", v}); }
  for (auto& c : cases) {
    TempGameDir dir(false);
    writeFileBytes("bad.dat", c.image);
    PackIndex index = {};
    // A marker value: this reader must bring it to 0 on failure, while the quiet one below must
    // leave its own 7 untouched.
    index.count = 7;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(readPackIndex(index, "bad.dat")) << c.what;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad.dat"), std::string::npos) << c.what;
    EXPECT_EQ(index.count, 0) << c.what;
    EXPECT_EQ(index.path[0], 0) << c.what;

    // The decoding ahead reads the index through the same checks, keeping quiet.
    PackIndex quiet = {};
    quiet.count = 7;
    const char* why = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(readPackIndexQuietly(quiet, "bad.dat", why)) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_NE(why, nullptr) << c.what;
    EXPECT_EQ(quiet.count, 7) << c.what;
  }
}

TEST(Pack, ShortReadReturnsZero)
{
  TempGameDir dir(false);
  writeFileBytes("p.dat", packOf({{"a", bytesOf("abcdef")}}));
  PackIndex index = {};
  ASSERT_TRUE(readPackIndex(index, "p.dat"));
  std::vector<char> cut = packOf({{"a", bytesOf("abcdef")}});
  // The index still promises 6 bytes but the file now holds 4 of them; a partial read has to count
  // as 0, not 4.
  cut.resize(cut.size() - 2);
  writeFileBytes("p.dat", cut);   // the archive shrank after its index was read
  char buffer[6];
  EXPECT_EQ(readPackEntry(index, "a", buffer), 0);
  EXPECT_TRUE(readPackEntryBytes(index, "a").empty());
}

TEST(Pack, WriterRefusesWhatTheReaderRejects)
{
  std::vector<char> image;
  std::string error;
  // The 30-byte name field must also hold the terminator, so 29 characters is the longest name.
  EXPECT_FALSE(buildPackImage({{std::string(30, 'n'), bytesOf("x")}}, image, error));
  EXPECT_NE(error.find("29"), std::string::npos);
  Entries many;
  for (int i = 0; i < 101; i++) many.push_back({"e" + std::to_string(i), bytesOf("x")});
  EXPECT_FALSE(buildPackImage(many, image, error));
  // Going from 101 entries to 100 lands exactly on the limit, and the image built next is the one
  // saved and inspected below.
  many.pop_back();
  EXPECT_TRUE(buildPackImage(many, image, error));

  TempGameDir dir(false);
  writeFileBytes("hundred.dat", image);
  PackIndex index = {};
  ASSERT_TRUE(readPackIndex(index, "hundred.dat"));
  EXPECT_EQ(index.count, 100);
  EXPECT_EQ(findPackEntry(index, "e99"), 99);
  EXPECT_STREQ(index.names[29], "e29");
  // Names are stored scrambled, terminator and padding included.
  EXPECT_EQ(static_cast<uint8_t>(image[4 + 2]), packNameKey);
  EXPECT_EQ(image[4], static_cast<char>('e' ^ packNameKey));
}

TEST(Pack, BuiltDataSetHoldsEveryListedEntry)
{
  const struct { const char* pack; const char* list; int count; } packs[] = {
    {"Graphic.dat", "Graphic.txt", 53}, {"Data.dat", "Data.txt", 69},
    {"Sound.dat", "Sound.txt", 23}, {"Music.dat", "Music.txt", 9},
  };
  TempGameDir dir;
  for (auto& p : packs) {
    PackIndex index = {};
    ASSERT_TRUE(readPackIndex(index, p.pack)) << p.pack;
    EXPECT_EQ(index.count, p.count) << p.pack;
    std::ifstream list(std::string(YK_SOURCE_DIR) + "/data/packs/" + p.list);
    std::string line;
    int i = 0;
    while (std::getline(list, line)) {
      if (line.empty() || line[0] == '#') continue;
      EXPECT_STREQ(index.names[i], line.c_str()) << p.pack;
      EXPECT_GT(index.sizes[i][0], 0) << line;
      i++;
    }
    // Catches a list that ends early or did not open, where the loop would compare too little or
    // nothing.
    EXPECT_EQ(i, p.count);
  }
}

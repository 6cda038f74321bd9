#include "screens/options.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

void writeOptionFile(const std::vector<int32_t>& values, size_t bytes)
{
  fs::create_directories("Save");
  std::ofstream out("Save/option.sav", std::ios::binary);
  std::vector<char> image(values.size() * 4);
  std::memcpy(image.data(), values.data(), image.size());
  image.resize(bytes, 0x11);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
}

} // namespace

TEST(OptionFile, FixturesGiveTheRecord)
{
  const struct { const char* what; std::vector<int32_t> file; size_t bytes; Options expected; } cases[] = {
    {"none", {}, 0, {6, 6, 0, 1, 2, 0, 0, 0}},
    {"8 bytes", {3, 9}, 8, {3, 9, 0, 1, 2, 0, 0, 0}},
    {"32 bytes", {1, 2, 3, 4, 5, 77, 2, 1}, 32, {1, 2, 3, 4, 5, 77, 2, 1}},
    {"40 bytes", {10, 0, 15, 14, 13, -5, 1, 2, 99, 99}, 40, {10, 0, 15, 14, 13, -5, 1, 2}},
    {"out of range", {11, 99, 16, -1, 3, 8, 3, -1}, 32, {6, 6, 0, 1, 3, 8, 0, 0}},
    {"negative levels", {-1, -1, 0, 1, 2, 0, 0, 0}, 32, {6, 6, 0, 1, 2, 0, 0, 0}},
  };
  for (auto& c : cases) {
    TempGameDir dir(false);
    if (c.bytes) writeOptionFile(c.file, c.bytes);
    options = Options{};
    loadOptions();
    EXPECT_EQ(options.seLevel, c.expected.seLevel) << c.what;
    EXPECT_EQ(options.bgmLevel, c.expected.bgmLevel) << c.what;
    EXPECT_EQ(options.confirmButton, c.expected.confirmButton) << c.what;
    EXPECT_EQ(options.cancelButton, c.expected.cancelButton) << c.what;
    EXPECT_EQ(options.menuButton, c.expected.menuButton) << c.what;
    EXPECT_EQ(options.spare, c.expected.spare) << c.what;
    EXPECT_EQ(options.lastPage, c.expected.lastPage) << c.what;
    EXPECT_EQ(options.lastSlot, c.expected.lastSlot) << c.what;
  }
}

TEST(OptionFile, SaveRoundTripKeepsSpare)
{
  TempGameDir dir(false);
  writeOptionFile({4, 5, 6, 7, 8, 0x12345678, 1, 2}, 32);
  loadOptions();
  options.seLevel = 9;
  ASSERT_TRUE(saveOptions());
  std::vector<char> bytes = readFileBytes("Save/option.sav");
  ASSERT_EQ(bytes.size(), 32u);
  int32_t values[8];
  std::memcpy(values, bytes.data(), 32);
  EXPECT_EQ(values[0], 9);
  EXPECT_EQ(values[1], 5);
  EXPECT_EQ(values[5], 0x12345678);
  EXPECT_FALSE(fs::exists("Save/option.sav.tmp"));
}

TEST(OptionFile, FailedWriteLeavesTheOldFileAndReports)
{
  TempGameDir dir(false);
  writeOptionFile({1, 2, 3, 4, 5, 6, 1, 1}, 32);
  std::vector<char> before = readFileBytes("Save/option.sav");
  fs::create_directory("Save/option.sav.tmp");   // root ignores permissions; a folder in the way does not
  options.seLevel = 10;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(saveOptions());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Save/option.sav"), std::string::npos);
  EXPECT_EQ(readFileBytes("Save/option.sav"), before);
}

TEST(OptionFile, MissingSaveFolderIsCreated)
{
  TempGameDir dir(false);
  ASSERT_FALSE(fs::exists("Save"));
  loadOptions();
  EXPECT_EQ(options.seLevel, 6);
  ASSERT_TRUE(saveOptions());
  EXPECT_EQ(fs::file_size("Save/option.sav"), 32u);
}

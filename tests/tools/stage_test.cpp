// The data build mends itself: a staged folder or file that has gone is made again by the next
// build, with the same bytes, and the pack made from it is whole.
#include "tooltest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> packEntries(const std::string& list)
{
  std::vector<std::string> entries;
  std::ifstream in(std::string(YK_SOURCE_DIR) + "/data/packs/" + list);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') entries.push_back(line);
  return entries;
}

} // namespace

TEST(DataBuild, RemakesADeletedStageFolderAndADeletedStagedFile)
{
  // The sound folder goes whole and one picture goes alone; the map data, which other tests read
  // while this one runs, is left where it is.
  fs::path stage = fs::path(YK_BUILD_DIR) / "stage";
  fs::path picture = stage / "graphic" / "icon_hp.png";
  std::vector<std::string> sounds = packEntries("Sound.txt");
  ASSERT_GT(sounds.size(), 10u);
  ASSERT_TRUE(fs::exists(picture));
  std::vector<unsigned char> soundBefore = readBytes(stage / "sound" / sounds.front());
  std::vector<unsigned char> pictureBefore = readBytes(picture);
  std::vector<unsigned char> packBefore = readBytes(fs::path(YK_GAME_DIR) / "Sound.dat");
  ASSERT_FALSE(soundBefore.empty());

  fs::remove_all(stage / "sound");
  fs::remove(picture);
  ToolRun run = runTool(shellQuoted(YK_CMAKE) + " --build " + shellQuoted(YK_BUILD_DIR) + " --target dataset");
  ASSERT_EQ(run.status, 0) << run.output;

  for (const std::string& entry : sounds) EXPECT_TRUE(fs::exists(stage / "sound" / entry)) << entry;
  EXPECT_EQ(readBytes(stage / "sound" / sounds.front()), soundBefore);
  EXPECT_EQ(readBytes(picture), pictureBefore);
  EXPECT_EQ(readBytes(fs::path(YK_GAME_DIR) / "Sound.dat"), packBefore);
}

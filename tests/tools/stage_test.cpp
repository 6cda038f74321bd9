// The data build mends itself: a staged folder or file that has gone is made again by the next
// build, with the same bytes, and the pack made from it is whole.
#include "tooltest.h"
#include "support/harness.h"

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
  // A build tree of the test's own: the shared build's stage and data set, which other tests and
  // a second copy of this binary read while this one runs, are never touched.
  TempGameDir dir(false);
  const fs::path build = dir.path / "build";
  const std::string buildDataSet =
      shellQuoted(YK_CMAKE) + " --build " + shellQuoted(build.string()) + " --target dataset --parallel 4";
  ToolRun configure = runTool(shellQuoted(YK_CMAKE) + " -S " + shellQuoted(YK_SOURCE_DIR) + " -B " +
                              shellQuoted(build.string()) + " -DCMAKE_BUILD_TYPE=RelWithDebInfo");
  ASSERT_EQ(configure.status, 0) << configure.output;
  ToolRun first = runTool(buildDataSet);
  ASSERT_EQ(first.status, 0) << first.output;

  // The sound folder goes whole and one picture goes alone.
  const fs::path stage = build / "stage";
  const fs::path picture = stage / "graphic" / "icon_hp.png";
  const fs::path soundPack = build / "game" / "Sound.dat";
  std::vector<std::string> sounds = packEntries("Sound.txt");
  ASSERT_GT(sounds.size(), 10u);
  ASSERT_TRUE(fs::exists(picture));
  std::vector<unsigned char> soundBefore = readBytes(stage / "sound" / sounds.front());
  std::vector<unsigned char> pictureBefore = readBytes(picture);
  std::vector<unsigned char> packBefore = readBytes(soundPack);
  ASSERT_FALSE(soundBefore.empty());

  fs::remove_all(stage / "sound");
  fs::remove(picture);
  ToolRun run = runTool(buildDataSet);
  ASSERT_EQ(run.status, 0) << run.output;

  for (const std::string& entry : sounds) EXPECT_TRUE(fs::exists(stage / "sound" / entry)) << entry;
  EXPECT_EQ(readBytes(stage / "sound" / sounds.front()), soundBefore);
  EXPECT_EQ(readBytes(picture), pictureBefore);
  EXPECT_EQ(readBytes(soundPack), packBefore);
}

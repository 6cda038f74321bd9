#include "screens/options.h"
#include "screens/save.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The length is independent of the number of values: bytes cuts the image or fills it up with
// 0x11, which lets a caller make a file that ends too early or runs on.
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
  // Fields are judged one by one. In the out of range case 11 and 99 both become level 6, button
  // 16 becomes 0 and button -1 becomes 1, while button 3 and the unchecked spare 8 are kept. The
  // 8-byte file supplies the two levels and leaves the rest at their defaults.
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
    // Wipes the previous case's result, so a field that loadOptions fails to fill cannot pass on
    // an old value.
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
  EXPECT_FALSE(fs::exists(temporaryFileName("Save/option.sav")));
}

TEST(OptionFile, FailedWriteLeavesTheOldFileAndReports)
{
  TempGameDir dir(false);
  writeOptionFile({1, 2, 3, 4, 5, 6, 1, 1}, 32);
  std::vector<char> before = readFileBytes("Save/option.sav");
  fs::create_directory(temporaryFileName("Save/option.sav"));   // root ignores permissions; a folder in the way does not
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

// Two copies of the game saving one file at once: whatever moment the file is read at, it holds
// the whole of one of the records, never a mixture or a cut.
TEST(SafeWrites, TwoProcessesWritingOneFileNeverTearIt)
{
  TempGameDir dir(false);
  const size_t size = 3000;
  const std::vector<char> before(size, 'x'), first(size, 'A'), second(size, 'B');
  // Gives the first reads a whole record to find, since they can come before either child has
  // written.
  ASSERT_TRUE(writeFileSafely("Save/file1.sav", before.data(), size));
  pid_t writers[2];
  for (int w = 0; w < 2; w++) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      const std::vector<char>& mine = w == 0 ? first : second;
      int failures = 0;
      for (int i = 0; i < 400; i++) failures += writeFileSafely("Save/file1.sav", mine.data(), size) ? 0 : 1;
      // _exit skips destructors and the stdio buffers copied from the parent, so the child runs
      // neither TempGameDir's destructor nor the remaining tests. Its exit code tells the parent
      // whether a write failed.
      _exit(failures == 0 ? 0 : 1);
    }
  }
  int reads = 0, torn = 0, running = 2;
  int status[2] = {0, 0};
  bool done[2] = {false, false};
  while (running > 0) {
    std::vector<char> now = readFileBytes("Save/file1.sav");
    reads++;
    // A file of 1000 'A' followed by 2000 'B', or one of fewer than 3000 bytes, equals none of the
    // three and counts as torn.
    if (now != before && now != first && now != second) torn++;
    // WNOHANG keeps the reads going while a writer runs; done stops a second wait for a child
    // already collected.
    for (int w = 0; w < 2; w++)
      if (!done[w] && waitpid(writers[w], &status[w], WNOHANG) == writers[w]) done[w] = true, running--;
  }
  std::printf("%d reads while two processes wrote 400 times each\n", reads);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0);
  for (int w = 0; w < 2; w++) {
    EXPECT_TRUE(WIFEXITED(status[w]) && WEXITSTATUS(status[w]) == 0) << "writer " << w << " saw a failed write";
  }
  std::vector<char> last = readFileBytes("Save/file1.sav");
  EXPECT_TRUE(last == first || last == second);
  for (const auto& entry : fs::directory_iterator("Save"))
    EXPECT_EQ(entry.path().filename(), "file1.sav") << "left behind";
}

// The pid of a process that has come and gone.
pid_t goneProcess()
{
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  if (gone > 0 && waitpid(gone, nullptr, 0) != gone) return -1;
  return gone;
}

// Runs work in a child process, so that work that waits for ever shows as a failure rather than
// a hung test: false when it had not ended after five seconds (it is then killed).
bool endsWithinFiveSeconds(const std::function<int()>& work, pid_t& child, int& status)
{
  child = fork();
  if (child < 0) return false;
  if (child == 0) _exit(work());
  for (int i = 0; i < 500; i++) {
    if (waitpid(child, &status, WNOHANG) == child) return true;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}

// A temporary whose process is gone is removed at the next write; one whose process still runs,
// and names that are no temporary of a process, are left alone.
TEST(SafeWrites, OnlyTemporariesOfProcessesThatAreGoneAreRemoved)
{
  TempGameDir dir(false);
  pid_t gone = goneProcess();
  ASSERT_GT(gone, 0);
  pid_t alive = fork();
  ASSERT_GE(alive, 0);
  if (alive == 0) {
    pause();
    _exit(0);
  }
  fs::create_directories("Save");
  const std::string goneTemp = "Save/file3.sav." + std::to_string(gone) + ".tmp";
  const std::string aliveTemp = "Save/option.sav." + std::to_string(alive) + ".tmp";
  for (const std::string& name : {goneTemp, aliveTemp, std::string("Save/option.sav.tmp"), std::string("Save/notes.12.txt")})
    writeFileBytes(name, "half", 4);

  options = Options{6, 6, 0, 1, 2, 0, 0, 0};
  EXPECT_TRUE(saveOptions());
  EXPECT_FALSE(fs::exists(goneTemp));
  EXPECT_TRUE(fs::exists(aliveTemp));
  EXPECT_EQ(readFileBytes(aliveTemp), std::vector<char>({'h', 'a', 'l', 'f'}));
  EXPECT_TRUE(fs::exists("Save/option.sav.tmp"));
  EXPECT_TRUE(fs::exists("Save/notes.12.txt"));
  EXPECT_EQ(fs::file_size("Save/option.sav"), 32u);
  kill(alive, SIGKILL);
  waitpid(alive, nullptr, 0);
}

TEST(SafeWrites, AFolderThatCannotBeMadeIsNamedWithItsReason)
{
  TempGameDir dir(false);
  writeFileBytes("Save", "not a folder", 12);
  options = Options{6, 6, 0, 1, 2, 0, 0, 0};
  testing::internal::CaptureStderr();
  EXPECT_FALSE(saveOptions());
  std::string err = testing::internal::GetCapturedStderr();
  // A plain file holds the name Save. The message must give the reason from making the folder, not
  // a "No such file" from a later step.
  EXPECT_NE(err.find("cannot create the folder \"Save\": File exists"), std::string::npos) << err;
  EXPECT_EQ(err.find("No such file"), std::string::npos) << err;
}

// A special file named like a dead writer's temporary (a FIFO, which an open for reading waits
// on until someone writes) is no temporary: the save goes through at once and leaves it in
// place. One that has taken this process's own temporary name fails the save, at once and named.
TEST(SafeWrites, ASpecialFileNamedLikeATemporaryNeverHoldsUpASave)
{
  TempGameDir dir(false);
  pid_t gone = goneProcess();
  ASSERT_GT(gone, 0);
  fs::create_directories("Save");
  for (bool own : {false, true}) {
    std::string fifo = "Save/option.sav." + std::to_string(gone) + ".tmp";
    if (!own) {
      ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    }
    options = Options{7, 3, 0, 1, 2, 0, 0, 0};
    testing::internal::CaptureStderr();
    pid_t saver = -1;
    int status = 0;
    bool ended = endsWithinFiveSeconds(
        [own] {
          if (own && mkfifo(temporaryFileName("Save/option.sav").c_str(), 0644) != 0) return 2;
          return saveOptions() ? 0 : 1;
        },
        saver, status);
    if (own) fifo = "Save/option.sav." + std::to_string(saver) + ".tmp";
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended) << fifo << ": the save waited on the FIFO";
    EXPECT_TRUE(WIFEXITED(status)) << fifo;
    EXPECT_EQ(WEXITSTATUS(status), own ? 1 : 0) << fifo << err;
    struct stat st;
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0) << fifo << " was removed";
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (!own) {
      EXPECT_EQ(readFileBytes("Save/option.sav").size(), 32u);
      EXPECT_EQ(readFileBytes("Save/option.sav")[0], 7);
    } else {
      EXPECT_NE(err.find("Save/option.sav: cannot write"), std::string::npos) << err;
    }
    fs::remove(fifo);
  }
}

// A socket bound to path and let go: the name stays, as a server that has ended leaves it.
bool makeSocketFile(const char* path)
{
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return bound;
}

// Something that is not a file where the option file or a save file would be written is not the
// game's to replace: the save fails at once, says so, and leaves it exactly where it was.
TEST(SafeWrites, ASpecialFileInPlaceOfAFileOfSaveIsLeftThereAndTheSaveFails)
{
  struct Kind {
    const char* what;
    std::function<bool(const char*)> make;
  };
  const Kind kinds[] = {
      {"a FIFO", [](const char* p) { return mkfifo(p, 0644) == 0; }},
      {"a socket", makeSocketFile},
      {"a link to a device", [](const char* p) { return symlink("/dev/zero", p) == 0; }},
      {"a link to nothing", [](const char* p) { return symlink("gone.sav", p) == 0; }},
      {"a folder", [](const char* p) { return mkdir(p, 0755) == 0; }},
  };
  struct Target {
    const char* path;
    std::function<bool()> save;
  };
  const Target targets[] = {
      {"Save/option.sav", [] { return saveOptions(); }},
      {"Save/file1.sav", [] { return writeSaveSlot(0, SaveBlock{}); }},
  };
  for (const Kind& kind : kinds) {
    for (const Target& target : targets) {
      TempGameDir dir(false);
      fs::create_directories("Save");
      ASSERT_TRUE(kind.make(target.path)) << kind.what;
      struct stat before, after;
      ASSERT_EQ(lstat(target.path, &before), 0);
      testing::internal::CaptureStderr();
      pid_t saver = -1;
      int status = 0;
      bool ended = endsWithinFiveSeconds([&target] { return target.save() ? 0 : 1; }, saver, status);
      std::string err = testing::internal::GetCapturedStderr();
      std::string where = std::string(target.path) + " as " + kind.what;
      ASSERT_TRUE(ended) << where << ": the save waited";
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << where << ": reported as saved";
      EXPECT_NE(err.find(std::string(target.path) + ": cannot write: it is not a regular file"), std::string::npos)
          << where << "\n" << err;
      ASSERT_EQ(lstat(target.path, &after), 0) << where << ": removed";
      EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << where << ": replaced";
      EXPECT_EQ(after.st_ino, before.st_ino) << where << ": replaced";
      size_t entries = static_cast<size_t>(std::distance(fs::directory_iterator("Save"), fs::directory_iterator()));
      EXPECT_EQ(entries, 1u) << where << ": a temporary was left";
    }
  }
  // A link to a file is no obstacle: the save takes its place, as before.
  TempGameDir dir(false);
  fs::create_directories("Save");
  writeFileBytes("Save/elsewhere.sav", "old", 3);
  ASSERT_EQ(symlink("elsewhere.sav", "Save/option.sav"), 0);
  options = Options{9, 2, 0, 1, 2, 0, 0, 0};
  EXPECT_TRUE(saveOptions());
  EXPECT_EQ(readFileBytes("Save/option.sav").size(), 32u);
}

// A special file where the option file or a save file would be is taken as missing, at once,
// with a line saying so: loading and the title screen never wait on it.
TEST(SafeReads, ASpecialFileInPlaceOfAFileOfSaveIsTakenAsMissing)
{
  TempGameDir dir(false);
  fs::create_directories("Save");
  ASSERT_EQ(mkfifo("Save/option.sav", 0644), 0);
  ASSERT_EQ(mkfifo("Save/file2.sav", 0644), 0);
  testing::internal::CaptureStderr();
  pid_t reader = -1;
  int status = 0;
  bool ended = endsWithinFiveSeconds(
      [] {
        loadOptions();
        SaveBlock record;
        std::memset(&record, 1, sizeof record);
        bool read = readSaveSlot(1, record);
        return options.seLevel == 6 && options.lastSlot == 0 && !read && record.inUse == 0 ? 0 : 1;
      },
      reader, status);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ended) << "the reads waited on a FIFO";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(err.find("Save/option.sav: not a regular file"), std::string::npos) << err;
  EXPECT_NE(err.find("Save/file2.sav: not a regular file"), std::string::npos) << err;
}

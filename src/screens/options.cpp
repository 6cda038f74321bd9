#include "screens/options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Options options = {};

namespace {

const char* const optionPath = "Save/option.sav";

bool regularFile(int fd)
{
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

void replaceIfOutside(int32_t& value, int32_t lo, int32_t hi, int32_t fallback, const char* field)
{
  if (value >= lo && value <= hi) return;
  std::fprintf(stderr, "%s: %s %d is out of range, using %d\n", optionPath, field, value, fallback);
  value = fallback;
}

} // namespace

void loadOptions()
{
  options.seLevel = 6;
  options.bgmLevel = 6;
  options.confirmButton = 0;
  options.cancelButton = 1;
  options.menuButton = 2;
  options.lastPage = 0;
  options.lastSlot = 0;

  FILE* f = openForReading(optionPath);
  if (!f) return;
  unsigned char bytes[32];
  size_t got = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  std::memcpy(&options, bytes, got);

  // A damaged file must not index past the volume table, the button flags or the save slots.
  replaceIfOutside(options.seLevel, 0, 10, 6, "sound level");
  replaceIfOutside(options.bgmLevel, 0, 10, 6, "music level");
  replaceIfOutside(options.confirmButton, 0, 15, 0, "confirm button");
  replaceIfOutside(options.cancelButton, 0, 15, 1, "cancel button");
  replaceIfOutside(options.menuButton, 0, 15, 2, "menu button");
  replaceIfOutside(options.lastPage, 0, 2, 0, "last page");
  replaceIfOutside(options.lastSlot, 0, 2, 0, "last slot");
}

FILE* openForReading(const char* path)
{
  int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  if (!regularFile(fd)) {
    ::close(fd);
    std::fprintf(stderr, "%s: not a regular file; taken as missing\n", path);
    return nullptr;
  }
  FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

bool saveOptions()
{
  return writeFileSafely(optionPath, &options, sizeof options);
}

// Each running copy of the game writes through a temporary of its own, "<file>.<pid>.tmp" in
// the file's folder, so two copies in one folder never write into the same temporary.
std::string temporaryFileName(const std::string& path)
{
  return path + "." + std::to_string(::getpid()) + ".tmp";
}

namespace {

// The pid of a temporary "<file>.<pid>.tmp", or 0 when the name is not one.
pid_t temporaryOwner(const std::string& entry)
{
  const std::string tail = ".tmp";
  if (entry.size() <= tail.size() || entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0) return 0;
  std::string stem = entry.substr(0, entry.size() - tail.size());
  size_t dot = stem.rfind('.');
  if (dot == std::string::npos || dot == 0) return 0;
  std::string digits = stem.substr(dot + 1);
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(digits));
}

bool processRuns(pid_t pid)
{
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Temporaries in the folder that copies killed while writing left behind are removed. One whose
// process still runs may be half-way through its write and is never touched; and since a writer
// holds a lock on its temporary until the rename, one is only removed when nobody holds that lock.
// Only regular files are temporaries: anything else of such a name (a FIFO, whose opening would
// wait for a writer for ever) is no writer's, and is left where it is.
void removeAbandonedTemporaries(const std::filesystem::path& target)
{
  std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& entry = it->path();
    pid_t owner = temporaryOwner(entry.filename().string());
    if (owner <= 0 || owner == ::getpid() || processRuns(owner)) continue;
    struct stat st;
    if (::lstat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    int fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    if (regularFile(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(entry.c_str());
    ::close(fd);
  }
}

// Whether the save may take the place of what stands at path: nothing, a file, or a link to a
// file. The rename would put the save in place of anything else (a FIFO, a socket, a device, a
// link to one), and that thing, which is not the game's, would be gone.
bool mayReplace(const char* path)
{
  struct stat st;
  if (::lstat(path, &st) != 0) return true;   // missing, or unreadable: the write itself says why
  if (S_ISLNK(st.st_mode)) return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
  return S_ISREG(st.st_mode);
}

} // namespace

bool writeFileSafely(const std::string& path, const void* data, size_t size)
{
  std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path() && !std::filesystem::is_directory(target.parent_path(), ec)) {
    std::filesystem::create_directory(target.parent_path(), ec);
    if (ec) {
      std::fprintf(stderr, "%s: cannot create the folder \"%s\": %s\n", path.c_str(),
                   target.parent_path().c_str(), ec.message().c_str());
      return false;
    }
  }
  if (!mayReplace(path.c_str())) {
    std::fprintf(stderr, "%s: cannot write: it is not a regular file, and is left as it is\n", path.c_str());
    return false;
  }
  removeAbandonedTemporaries(target);

  std::string temp = temporaryFileName(path);
  // Never waits on a special file that has taken the temporary's name, nor writes into one.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    std::fprintf(stderr, "%s: cannot write: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  if (!regularFile(fd)) {
    ::close(fd);
    std::fprintf(stderr, "%s: cannot write: \"%s\" is not a regular file\n", path.c_str(), temp.c_str());
    return false;
  }
  // Held until the temporary has been renamed or removed: the sign that its writer is alive.
  ::flock(fd, LOCK_EX);
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) { ok = false; break; }
    p += n;
    left -= static_cast<size_t>(n);
  }
  int err = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) { ok = false; err = errno; }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) { ok = false; err = errno; }
  if (!ok) ::unlink(temp.c_str());
  if (::close(fd) != 0 && ok) { ok = false; err = errno; }
  if (!ok) std::fprintf(stderr, "%s: cannot write: %s\n", path.c_str(), std::strerror(err ? err : EIO));
  return ok;
}

#include "screens/options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

Options options = {};

namespace {

const char* const optionPath = "Save/option.sav";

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

  FILE* f = std::fopen(optionPath, "rb");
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

bool saveOptions()
{
  return writeFileSafely(optionPath, &options, sizeof options);
}

bool writeFileSafely(const std::string& path, const void* data, size_t size)
{
  std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path() && !std::filesystem::is_directory(target.parent_path(), ec))
    std::filesystem::create_directory(target.parent_path(), ec);

  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    std::fprintf(stderr, "%s: cannot write: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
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
  if (::close(fd) != 0 && ok) { ok = false; err = errno; }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) { ok = false; err = errno; }
  if (!ok) {
    ::unlink(temp.c_str());
    std::fprintf(stderr, "%s: cannot write: %s\n", path.c_str(), std::strerror(err ? err : EIO));
  }
  return ok;
}

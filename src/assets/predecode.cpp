#include "assets/predecode.h"
#include "assets/pack.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// How many decoded files a worker may hold before the steps take them: enough to stay ahead
// of a step (six pictures or seven cues a frame), few enough that memory stays where it was.
const size_t pictureLookAhead = 6;
const size_t soundLookAhead = 8;

struct DecodedPictureEntry {
  bool bytes = false;
  bool decoded = false;
  std::unique_ptr<sf::Image> image;  // pictures are moved, never copied, between the threads
};

// A worker with its list: it decodes entry after entry, the steps take them in the same order.
template <class Result> struct Predecoder {
  PackIndex pack;
  std::vector<std::string> names;
  std::vector<Result> results;
  std::vector<bool> ready;
  size_t lookAhead = 0;
  size_t next = 0;              // the next entry the steps may take
  size_t done = 0;              // entries decoded
  bool cancelled = false;
  std::mutex lock;
  std::condition_variable changed;
  std::thread worker;

  ~Predecoder() { stop(); }

  void stop()
  {
    {
      std::lock_guard<std::mutex> hold(lock);
      cancelled = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
  }

  template <class Decode>
  void start(const PackIndex& from, const std::vector<std::string>& list, size_t ahead, Decode decode)
  {
    pack = from;
    lookAhead = ahead;
    names = list;
    results.clear();
    results.resize(list.size());
    ready.assign(list.size(), false);
    worker = std::thread([this, decode] {
      for (size_t i = 0; i < names.size(); i++) {
        {
          std::unique_lock<std::mutex> hold(lock);
          changed.wait(hold, [&] { return cancelled || i < next + lookAhead; });
          if (cancelled) return;
        }
        Result result;
        decode(pack, names[i], result);
        {
          std::lock_guard<std::mutex> hold(lock);
          results[i] = std::move(result);
          ready[i] = true;
          done = i + 1;
        }
        changed.notify_all();
      }
    });
  }

  // The entry of that name at or after the cursor, waited for; the ones passed over are dropped.
  bool take(const char* name, Result& out)
  {
    std::unique_lock<std::mutex> hold(lock);
    size_t i = next;
    while (i < names.size() && names[i] != name) i++;
    if (i >= names.size() || cancelled) return false;
    changed.wait(hold, [&] { return ready[i]; });
    out = std::move(results[i]);
    for (size_t k = next; k <= i; k++) results[k] = Result();
    next = i + 1;
    hold.unlock();
    changed.notify_all();
    return true;
  }
};

std::unique_ptr<Predecoder<DecodedPictureEntry>> pictures;
std::unique_ptr<Predecoder<DecodedSound>> sounds;

void decodePicture(const PackIndex& pack, const std::string& name, DecodedPictureEntry& out)
{
  std::vector<char> bytes = readPackEntryBytes(pack, name.c_str());
  out.bytes = !bytes.empty();
  out.image = std::make_unique<sf::Image>();
  out.decoded = out.bytes && out.image->loadFromMemory(bytes.data(), bytes.size());
}

// The same decoding the sound buffer does when it reads a whole file from memory.
void decodeSound(const PackIndex& pack, const std::string& name, DecodedSound& out)
{
  out.file = readPackEntryBytes(pack, name.c_str());
  out.bytes = !out.file.empty();
  if (!out.bytes) return;
  sf::InputSoundFile in;
  if (!in.openFromMemory(out.file.data(), out.file.size())) return;
  out.samples.resize(static_cast<size_t>(in.getSampleCount()));
  out.channels = in.getChannelCount();
  out.sampleRate = in.getSampleRate();
  out.decoded = in.read(out.samples.data(), out.samples.size()) == out.samples.size();
  // The file is needed only where the samples cannot stand for it.
  if (out.decoded && !out.samples.empty()) std::vector<char>().swap(out.file);
}

// The archive's index as the step will read it, but without a word: whatever is wrong with the
// archive is for the step to report.
bool readIndexAhead(PackIndex& pack, const char* path)
{
  const char* why = nullptr;
  return readPackIndexQuietly(pack, path, why);
}

bool sameIndex(const PackIndex& a, const PackIndex& b)
{
  if (a.count != b.count || std::strcmp(a.path, b.path) != 0) return false;
  for (int32_t i = 0; i < a.count; i++)
    if (std::strcmp(a.names[i], b.names[i]) != 0 || a.sizes[i][0] != b.sizes[i][0] || a.offsets[i] != b.offsets[i])
      return false;
  return true;
}

} // namespace

void predecodePictures(const char* path, const std::vector<std::string>& fileNames)
{
  if (pictures) pictures->stop();
  pictures.reset();
  PackIndex pack = {};
  if (!readIndexAhead(pack, path)) return;
  pictures = std::make_unique<Predecoder<DecodedPictureEntry>>();
  pictures->start(pack, fileNames, pictureLookAhead, decodePicture);
}

void confirmPicturePredecoding(const PackIndex& pack)
{
  if (pictures && (pack.count <= 0 || !sameIndex(pack, pictures->pack))) pictures.reset();
}

void predecodeSounds(const char* path, const std::vector<std::string>& fileNames)
{
  if (sounds) sounds->stop();
  sounds.reset();
  PackIndex pack = {};
  if (!readIndexAhead(pack, path)) return;
  sounds = std::make_unique<Predecoder<DecodedSound>>();
  sounds->start(pack, fileNames, soundLookAhead, decodeSound);
}

void confirmSoundPredecoding(const PackIndex& pack)
{
  if (sounds && (pack.count <= 0 || !sameIndex(pack, sounds->pack))) sounds.reset();
}

bool takeDecodedPicture(const char* fileName, std::unique_ptr<sf::Image>& image, bool& bytes, bool& decoded)
{
  DecodedPictureEntry entry;
  if (!pictures || !pictures->take(fileName, entry)) return false;
  bytes = entry.bytes;
  decoded = entry.decoded && entry.image;
  image = std::move(entry.image);
  return true;
}

bool takeDecodedSound(const char* fileName, DecodedSound& sound)
{
  return sounds && sounds->take(fileName, sound);
}

void stopPicturePredecoding()
{
  if (!pictures) return;
  pictures.reset();
  malloc_trim(0);
}

void stopPredecoding()
{
  bool ran = pictures || sounds;
  pictures.reset();
  sounds.reset();
  // What the workers decoded was freed into their own heaps; hand those pages back.
  if (ran) malloc_trim(0);
}

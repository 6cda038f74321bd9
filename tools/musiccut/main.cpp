// yk_musiccut TUNE.abc RENDER.wav OUT.ogg
// Turns a rendered tune into a loop the game can repeat without a seam. The tune plays its
// loop twice in the render; we keep the second pass, whose start already carries the reverb
// and release tails of the end, so the last sample runs straight on into the first.
// From the tune's header it takes the meter (M:), the tempo (Q:) and two comments of ours:
//   % loop-bars: N       bars in one pass of the loop
//   % game-volume: P     the percent the game plays the track at (default 100)
//   % reverb: SIZE DAMP WET   the room, each 0..1 (default 0.6 0.4 0.25)
// The synthesiser renders dry: its own reverb drifts from pass to pass, so ours is added here,
// where it is the same every time.
#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const unsigned sampleRate = 44100;
const unsigned channels = 2;
// The synthesiser's event clock works in 64-sample blocks and whole milliseconds; only a loop
// that is a whole number of 0.64 s (28224 samples) repeats sample for sample.
const int64_t renderGrain = 28224;
const double peakCeiling = 0.89;      // -1 dBFS
const double loudnessDb = -18.0;      // RMS aimed at for a track played at 100 percent

struct TuneHeader {
  int meterTop = 0, meterBottom = 0;
  int beatTop = 0, beatBottom = 0, beatsPerMinute = 0;
  int loopBars = 0;
  double gameVolume = 100;
  double roomSize = 0.6, damping = 0.4, wet = 0.25;
};

bool fail(const char* path, const std::string& message)
{
  std::fprintf(stderr, "%s: %s\n", path, message.c_str());
  return false;
}

bool readHeader(const char* path, TuneHeader& h)
{
  std::ifstream in(path);
  if (!in) return fail(path, "cannot read");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (h.meterTop == 0 && line.rfind("M:", 0) == 0)
      std::sscanf(line.c_str() + 2, " %d/%d", &h.meterTop, &h.meterBottom);
    else if (h.beatsPerMinute == 0 && line.rfind("Q:", 0) == 0)
      std::sscanf(line.c_str() + 2, " %d/%d=%d", &h.beatTop, &h.beatBottom, &h.beatsPerMinute);
    else if (line.rfind("% loop-bars:", 0) == 0)
      h.loopBars = std::atoi(line.c_str() + 12);
    else if (line.rfind("% game-volume:", 0) == 0)
      h.gameVolume = std::atof(line.c_str() + 14);
    else if (line.rfind("% reverb:", 0) == 0 &&
             std::sscanf(line.c_str() + 9, " %lf %lf %lf", &h.roomSize, &h.damping, &h.wet) != 3)
      return fail(path, "the reverb line wants three values: size, damping, wet level");
  }
  if (h.meterTop <= 0 || h.meterBottom <= 0) return fail(path, "no meter line such as M:4/4");
  if (h.beatTop <= 0 || h.beatBottom <= 0 || h.beatsPerMinute <= 0) return fail(path, "no tempo line such as Q:1/4=100");
  if (h.loopBars <= 0) return fail(path, "no '% loop-bars: N' line");
  if (h.gameVolume <= 0 || h.gameVolume > 100) return fail(path, "game-volume must be 1 to 100");
  for (double v : {h.roomSize, h.damping, h.wet})
    if (v < 0 || v > 1) return fail(path, "reverb values run from 0 to 1");
  return true;
}

// Samples in one pass of the loop, from the tempo the MIDI file carries (whole microseconds
// per quarter note); 0 when that is not a whole number of samples.
int64_t loopSamples(const char* path, const TuneHeader& h)
{
  // quarter notes per minute, as a fraction: bpm * 4 * top / bottom
  int64_t num = int64_t(h.beatsPerMinute) * 4 * h.beatTop, den = h.beatBottom;
  if ((60000000 * den) % num != 0) {
    fail(path, "the tempo is not a whole number of microseconds per quarter note");
    return 0;
  }
  int64_t usPerQuarter = 60000000 * den / num;
  // bar in quarter notes = 4 * top / bottom
  int64_t quarterNumerator = int64_t(4) * h.meterTop * h.loopBars;  // over meterBottom
  int64_t microNumerator = usPerQuarter * quarterNumerator * sampleRate;
  int64_t microDenominator = int64_t(1000000) * h.meterBottom;
  if (microNumerator % microDenominator != 0) {
    fail(path, "the loop is not a whole number of samples");
    return 0;
  }
  int64_t samples = microNumerator / microDenominator;
  if (samples % renderGrain != 0) {
    fail(path, "the loop lasts " + std::to_string(samples / double(sampleRate)) +
                 " s, not a whole number of 0.64 s: choose the tempo or the bar count so it is");
    return 0;
  }
  return samples;
}

// A plain room: parallel damped combs into series allpasses, a little apart in the two channels.
struct Comb {
  std::vector<double> line;
  size_t at = 0;
  double store = 0;
  double run(double x, double feedback, double damp)
  {
    double y = line[at];
    store = y * (1 - damp) + store * damp;
    line[at] = x + store * feedback;
    if (++at == line.size()) at = 0;
    return y;
  }
};

struct Allpass {
  std::vector<double> line;
  size_t at = 0;
  double run(double x)
  {
    double b = line[at];
    line[at] = x + b * 0.5;
    if (++at == line.size()) at = 0;
    return b - x;
  }
};

void addReverb(std::vector<double>& stereo, const TuneHeader& h)
{
  if (h.wet <= 0) return;
  const size_t combLengths[8] = {1103, 1171, 1249, 1327, 1399, 1453, 1531, 1601};
  const size_t allpassLengths[4] = {563, 439, 347, 227};
  const size_t spread = 29, predelay = sampleRate / 50;
  double feedback = 0.7 + 0.28 * h.roomSize;
  Comb combs[2][8];
  Allpass allpasses[2][4];
  for (size_t c = 0; c < 2; c++) {
    for (size_t i = 0; i < 8; i++) combs[c][i].line.assign(combLengths[i] + c * spread, 0.0);
    for (size_t i = 0; i < 4; i++) allpasses[c][i].line.assign(allpassLengths[i] + c * spread, 0.0);
  }
  size_t frames = stereo.size() / 2;
  std::vector<double> input(frames + predelay, 0.0);
  for (size_t f = 0; f < frames; f++) input[f + predelay] = (stereo[2 * f] + stereo[2 * f + 1]) * 0.5 * 0.03;
  for (size_t f = 0; f < frames; f++) {
    for (size_t c = 0; c < 2; c++) {
      double sum = 0;
      for (Comb& comb : combs[c]) sum += comb.run(input[f], feedback, h.damping);
      for (Allpass& allpass : allpasses[c]) sum = allpass.run(sum);
      stereo[2 * f + c] += sum * h.wet * 4;
    }
  }
}

bool readRender(const char* path, std::vector<sf::Int16>& samples)
{
  sf::InputSoundFile in;
  if (!in.openFromFile(path)) return fail(path, "cannot open the rendered WAV");
  if (in.getChannelCount() != channels || in.getSampleRate() != sampleRate)
    return fail(path, "the render must be stereo at 44100 Hz");
  samples.resize(static_cast<size_t>(in.getSampleCount()));
  samples.resize(static_cast<size_t>(in.read(samples.data(), samples.size())));
  return true;
}

bool encode(const std::vector<double>& loop, double gain, const std::string& path)
{
  std::vector<sf::Int16> scaled(loop.size());
  for (size_t i = 0; i < loop.size(); i++)
    scaled[i] = static_cast<sf::Int16>(std::lround(std::clamp(loop[i] * gain, -32767.0, 32767.0)));
  sf::OutputSoundFile out;
  if (!out.openFromFile(path, sampleRate, channels)) return false;
  out.write(scaled.data(), scaled.size());
  return true;
}

// Frames and peak of the encoded file as the game will decode it.
double decodedPeak(const std::string& path, uint64_t& frames)
{
  sf::InputSoundFile in;
  frames = 0;
  if (!in.openFromFile(path)) return 0;
  std::vector<sf::Int16> samples(static_cast<size_t>(in.getSampleCount()));
  uint64_t got = in.read(samples.data(), samples.size());
  frames = got / channels;
  int peak = 0;
  for (uint64_t i = 0; i < got; i++) peak = std::max(peak, std::abs(int(samples[i])));
  return peak / 32768.0;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 4) {
    std::fprintf(stderr, "usage: yk_musiccut TUNE.abc RENDER.wav OUT.ogg\n");
    return 2;
  }
  const char* tune = argv[1];
  TuneHeader header;
  if (!readHeader(tune, header)) return 1;
  int64_t frames = loopSamples(tune, header);
  if (frames == 0) return 1;
  std::vector<sf::Int16> render;
  if (!readRender(argv[2], render)) return 1;
  int64_t renderFrames = int64_t(render.size() / channels);
  if (renderFrames < 2 * frames) {
    fail(tune, "the render holds " + std::to_string(renderFrames / double(sampleRate)) + " s, less than two passes of " +
                 std::to_string(frames / double(sampleRate)) + " s: is the loop written out as |: ... :|?");
    return 1;
  }
  int peak = 0;
  for (sf::Int16 s : render) peak = std::max(peak, std::abs(int(s)));
  if (peak >= 32767) {
    fail(tune, "the render clipped: lower the velocities or the render gain");
    return 1;
  }

  std::vector<double> mix(render.begin(), render.end());
  addReverb(mix, header);

  // The second half of each pass must repeat exactly; if not, the bar count or tempo is wrong.
  double difference = 0, energy = 1;
  for (int64_t i = frames / 2 * channels; i < frames * channels; i++) {
    double a = mix[size_t(i)], b = mix[size_t(i + frames * channels)];
    difference += (a - b) * (a - b);
    energy += a * a;
  }
  if (difference / energy > 1e-4) {   // the synthesiser may round an odd note differently
    fail(tune, "the two passes of the loop differ: does '% loop-bars' match the music?");
    return 1;
  }

  std::vector<double> loop(mix.begin() + frames * channels, mix.begin() + 2 * frames * channels);
  double sum = 0, loopPeak = 0;
  for (double s : loop) {
    sum += s * s;
    loopPeak = std::max(loopPeak, std::fabs(s));
  }
  double rms = std::sqrt(sum / loop.size()) / 32768.0;
  loopPeak /= 32768.0;
  if (rms < 1e-4) {
    fail(tune, "the loop is silent");
    return 1;
  }
  // A track the game plays at a low percent is mastered louder, as far as the peak allows.
  double wantedRms = std::pow(10.0, (loudnessDb + 20 * std::log10(100.0 / header.gameVolume)) / 20);
  double gain = std::min(wantedRms / rms, peakCeiling / loopPeak);

  std::string out = argv[3];
  std::string temp = out.substr(0, out.size() - 4) + ".part.ogg";
  for (int attempt = 0; attempt < 4; attempt++) {
    if (!encode(loop, gain, temp)) {
      fail(tune, "cannot write " + temp);
      return 1;
    }
    uint64_t decodedFrames;
    double decoded = decodedPeak(temp, decodedFrames);
    if (decodedFrames != uint64_t(frames)) {
      fail(tune, "the encoded loop reads back as " + std::to_string(decodedFrames) + " frames, not " + std::to_string(frames));
      return 1;
    }
    if (decoded < 0.97) break;
    gain *= 0.95 / decoded;
  }
  if (std::rename(temp.c_str(), out.c_str()) != 0) {
    std::perror(out.c_str());
    return 1;
  }
  std::printf("%s: loop %.2f s, gain %.1f dB, RMS %.1f dBFS\n", tune, frames / double(sampleRate),
              20 * std::log10(gain), 20 * std::log10(rms * gain));
  return 0;
}

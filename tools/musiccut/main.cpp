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
#include <deque>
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

// The encoded file as the game will decode it.
std::vector<sf::Int16> decodeFile(const std::string& path)
{
  sf::InputSoundFile in;
  std::vector<sf::Int16> samples;
  if (!in.openFromFile(path)) return samples;
  samples.resize(static_cast<size_t>(in.getSampleCount()));
  samples.resize(static_cast<size_t>(in.read(samples.data(), samples.size())));
  return samples;
}

double peakOf(const std::vector<sf::Int16>& samples)
{
  int peak = 0;
  for (sf::Int16 s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak / 32768.0;
}

double rmsOf(const std::vector<double>& samples)
{
  double sum = 0;
  for (double s : samples) sum += s * s;
  return std::sqrt(sum / std::max<size_t>(samples.size(), 1)) / 32768.0;
}

double peakOf(const std::vector<double>& samples)
{
  double peak = 0;
  for (double s : samples) peak = std::max(peak, std::fabs(s));
  return peak / 32768.0;
}

// The larger of the two channels' steps from frame f - 1 to frame f, the loop taken round.
int stepAt(const std::vector<sf::Int16>& samples, int64_t f)
{
  int64_t frames = int64_t(samples.size() / channels);
  int64_t a = ((f - 1) % frames + frames) % frames, b = (f % frames + frames) % frames;
  int step = 0;
  for (unsigned c = 0; c < channels; c++)
    step = std::max(step, std::abs(int(samples[size_t(b * channels + c)]) - int(samples[size_t(a * channels + c)])));
  return step;
}

// The largest step the music takes across one of its own bar lines inside the loop; the join
// from the last frame to the first should be no rougher than that.
int largestBarStep(const std::vector<sf::Int16>& samples, int bars)
{
  int64_t frames = int64_t(samples.size() / channels);
  int largest = 0;
  for (int b = 1; b < bars; b++) largest = std::max(largest, stepAt(samples, frames * b / bars));
  return largest;
}

// A look-ahead peak limiter: no frame leaves louder than the ceiling. The gain falls over the
// few milliseconds before a peak (never after it, so nothing clicks) and recovers slowly.
void limitLoop(std::vector<double>& loop, double ceiling)
{
  size_t frames = loop.size() / channels;
  const size_t ahead = sampleRate * 3 / 1000;
  std::vector<double> needed(frames);
  for (size_t f = 0; f < frames; f++) {
    double peak = std::max(std::fabs(loop[2 * f]), std::fabs(loop[2 * f + 1]));
    needed[f] = peak > ceiling ? ceiling / peak : 1.0;
  }
  // the least gain needed anywhere in the next `ahead` frames, round the loop
  std::vector<double> lowest(frames);
  std::deque<size_t> window;
  for (size_t i = 0; i < frames + ahead; i++) {
    size_t f = i % frames;
    while (!window.empty() && needed[window.back() % frames] >= needed[f]) window.pop_back();
    window.push_back(i);
    if (i + 1 >= ahead) {
      size_t start = i + 1 - ahead;
      while (window.front() < start) window.pop_front();
      lowest[start % frames] = needed[window.front() % frames];
    }
  }
  const double release = std::exp(-1.0 / (0.08 * sampleRate));
  std::vector<double> held(frames);
  double g = 1.0;
  for (int pass = 0; pass < 2; pass++)
    for (size_t f = 0; f < frames; f++) {
      g = std::min(lowest[f], 1.0 - (1.0 - g) * release);
      held[f] = g;
    }
  // averaging over the look-ahead keeps the curve smooth and still under every peak's need
  double sum = 0;
  for (size_t i = 0; i < ahead; i++) sum += held[frames - ahead + i];
  std::vector<double> original = loop;
  for (size_t f = 0; f < frames; f++) {
    sum += held[f] - held[(f + frames - ahead) % frames];
    double gain = sum / ahead;
    loop[2 * f] = original[2 * f] * gain;
    loop[2 * f + 1] = original[2 * f + 1] * gain;
  }
}

// Brings the loop to the wanted level. A track whose peaks allow it only gets gain; one that
// the game plays quietly would need more gain than its peaks allow, so its peaks are limited
// until it reaches the level of the others (the gain is raised again for what the limiter took).
void levelLoop(std::vector<double>& loop, double wantedRms, double ceiling)
{
  double rms = rmsOf(loop) * 32768.0, peak = peakOf(loop) * 32768.0;
  double gain = wantedRms / rms;
  if (gain * peak <= ceiling) {
    for (double& s : loop) s *= gain;
    return;
  }
  std::vector<double> dry = loop;
  for (int round = 0; round < 10; round++) {
    loop = dry;
    for (double& s : loop) s *= gain;
    limitLoop(loop, ceiling);
    double reached = rmsOf(loop) * 32768.0;
    if (std::fabs(20 * std::log10(reached / wantedRms)) < 0.1) break;
    gain *= wantedRms / reached;
  }
}

// The loop turned so that it starts `shift` frames later: the first play begins a few
// milliseconds into the music, and the join falls where the music itself runs smoothly.
std::vector<double> rotated(const std::vector<double>& loop, size_t shift)
{
  std::vector<double> out(loop.size());
  size_t n = loop.size();
  for (size_t i = 0; i < n; i++) out[i] = loop[(i + shift * channels) % n];
  return out;
}

// Frames to turn the loop by, smoothest first: where the step between two frames is small,
// within the first few milliseconds so the start is not heard to move.
std::vector<size_t> joinCandidates(const std::vector<double>& loop)
{
  size_t frames = loop.size() / channels;
  const size_t reach = 256;
  std::vector<std::pair<double, size_t>> steps;
  for (size_t k = 0; k < reach && k < frames; k++) {
    size_t a = (k + frames - 1) % frames;
    double step = std::max(std::fabs(loop[2 * k] - loop[2 * a]), std::fabs(loop[2 * k + 1] - loop[2 * a + 1]));
    steps.push_back({step, k});
  }
  std::stable_sort(steps.begin(), steps.end());
  std::vector<size_t> order;
  for (auto& s : steps) order.push_back(s.second);
  return order;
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
  double rms = rmsOf(loop);
  if (rms < 1e-4) {
    fail(tune, "the loop is silent");
    return 1;
  }
  // A track the game plays at a low percent is mastered louder, so that all of them sound
  // alike in play; where the peaks would not allow it, the loud passages are levelled.
  double wantedRms = std::pow(10.0, (loudnessDb + 20 * std::log10(100.0 / header.gameVolume)) / 20);
  levelLoop(loop, wantedRms * 32768.0, peakCeiling * 32768.0);

  std::string out = argv[3];
  std::string temp = out.substr(0, out.size() - 4) + ".part.ogg";
  // The encoder treats the file's two ends apart, so the join is checked as decoded: of the
  // few smoothest places to start, the first whose decoded join is no rougher than half the
  // music's own steps at its bar lines is kept (or the smoothest tried).
  std::vector<size_t> candidates = joinCandidates(loop);
  size_t tries = std::min<size_t>(candidates.size(), 6);
  size_t bestShift = 0;
  double gain = 1.0;
  int bestJoin = -1, barStep = 0;
  for (size_t t = 0; t < tries; t++) {
    std::vector<double> turned = rotated(loop, candidates[t]);
    double tryGain = 1.0;
    std::vector<sf::Int16> decoded;
    for (int attempt = 0; attempt < 4; attempt++) {
      if (!encode(turned, tryGain, temp)) {
        fail(tune, "cannot write " + temp);
        return 1;
      }
      decoded = decodeFile(temp);
      if (decoded.size() != size_t(frames) * channels) {
        fail(tune, "the encoded loop reads back as " + std::to_string(decoded.size() / channels) + " frames, not " +
                     std::to_string(frames));
        return 1;
      }
      double peak = peakOf(decoded);
      if (peak < 0.97) break;
      tryGain *= 0.95 / peak;   // the codec's ripple may overshoot the ceiling a little
    }
    int join = stepAt(decoded, 0), bars = largestBarStep(decoded, header.loopBars);
    if (bestJoin < 0 || join < bestJoin) {
      bestJoin = join, barStep = bars, bestShift = candidates[t], gain = tryGain;
    }
    if (2 * join <= bars) break;
  }
  if (bestShift != candidates[tries - 1] && !encode(rotated(loop, bestShift), gain, temp)) {
    fail(tune, "cannot write " + temp);
    return 1;
  }
  if (std::rename(temp.c_str(), out.c_str()) != 0) {
    std::perror(out.c_str());
    return 1;
  }
  std::vector<double> final = rotated(loop, bestShift);
  for (double& s : final) s *= gain;
  std::printf("%s: loop %.2f s, RMS %.1f dBFS (%.1f dB as played), peak %.1f dBFS, starts %zu frames in, join step %d against %d at a bar line\n",
              tune, frames / double(sampleRate), 20 * std::log10(rmsOf(final)),
              20 * std::log10(rmsOf(final) * header.gameVolume / 100), 20 * std::log10(peakOf(final)), bestShift, bestJoin, barStep);
  return 0;
}

// yk_sfxgen CUE.txt OUT.ogg
// Our sound-effect synthesiser. A cue file describes a few voices (oscillator, envelope, pitch
// movement, filter, note sequence) mixed together, with an optional echo; the result is mono
// 44.1 kHz Ogg Vorbis, peak-normalised. The file format is described in data/sound/README.md.
#include "common/helpers.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double sampleRate = 44100.0;
const double twoPi = 6.283185307179586;

// The order matches the names table in parseVoiceLine, which casts a table index to this type, so
// the two must change together.
enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterMode { None, Lowpass, Highpass, Bandpass };

struct Note {
  double time;       // from the voice's start, seconds
  double gate;       // how long the note is held before its release
  double semitones;  // relative to the voice's base frequency
};

// Times are in seconds, and gain is a linear factor, already converted from the decibels in the
// cue. After readCue succeeds, notes holds at least one entry.
struct Voice {
  Wave wave = Wave::Sine;
  double freq = 440;
  double duty = 0.5;
  double start = 0;
  double gain = 1;
  double attack = 0.002, decay = 0.1, sustain = 0, release = 0.05;
  double gate = -1;                       // single-note hold; -1 means attack + decay
  double slideSemitones = 0, slideTime = 0;
  double vibratoDepth = 0, vibratoRate = 0, vibratoDelay = 0;
  double tremoloDepth = 0, tremoloRate = 0;
  double fmRatio = 0, fmIndex = 0, fmIndexEnd = 0;
  FilterMode filter = FilterMode::None;
  double filterFrom = 1000, filterTo = 1000, filterQ = 0.707;
  int unison = 1;
  double unisonCents = 0;
  double step = 0.1, legato = 0.9;
  std::vector<Note> notes;
};

struct Cue {
  double volumePercent = 100;
  // The wanted peak in dBFS, before main corrects it for volumePercent and caps it at -1.
  double levelDb = -1;
  // A positive value replaces the length that renderCue works out from the voices and the echo,
  // and may cut notes short.
  double length = -1;
  double echoDelay = 0, echoFeedback = 0, echoMix = 0;
  uint32_t seed = 1;
  std::vector<Voice> voices;
};

struct ParseError {
  std::string message;
};

// Accepts a word only if strtod consumes all of it and the result is finite, so "3x", "inf" and an
// empty word all throw.
double number(const std::string& word)
{
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  if (word.empty() || *end != '\0' || !std::isfinite(v)) throw ParseError{"not a number: '" + word + "'"};
  return v;
}

// "A4" is 440 Hz; "C#5", "Bb3"; returns semitones from A4.
bool noteName(const std::string& word, double& semitones)
{
  // Octave numbers change at C, so C to G lie below the A of the same octave: C4 is -9, about
  // 261.6 Hz.
  static const int letterSteps[7] = {0, 2, -9, -7, -5, -4, -2};   // A B C D E F G from A
  if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return false;
  int steps = letterSteps[word[0] - 'A'];
  size_t i = 1;
  if (word[i] == '#') { steps++; i++; }
  else if (word[i] == 'b') { steps--; i++; }
  // Exactly one octave digit must be left. "A#" fails on the length before word[i] is looked at.
  if (i + 1 != word.size() || word[i] < '0' || word[i] > '8') return false;
  semitones = steps + 12.0 * (word[i] - '4');
  return true;
}

// Tries a note name first, then a plain number in hertz. The result is above zero, which the
// logarithm in parseNotes and the cutoff ratio in renderNote depend on.
double frequencyOf(const std::string& word)
{
  double semitones;
  if (noteName(word, semitones)) return 440.0 * std::pow(2.0, semitones / 12.0);
  double v = number(word);
  if (v <= 0) throw ParseError{"frequency must be positive: '" + word + "'"};
  return v;
}

// words[0] is the keyword and is not counted; both limits are inclusive. The parsers call this
// before they index into the words.
void expectArgs(const std::vector<std::string>& words, size_t least, size_t most)
{
  size_t n = words.size() - 1;
  if (n < least || n > most) throw ParseError{"'" + words[0] + "' takes " + std::to_string(least) +
                                              (least == most ? "" : " to " + std::to_string(most)) + " values"};
}

// A note sequence: each word is a note name, a semitone offset or "." for a rest, with an
// optional "*k" holding it for k steps.
void parseNotes(Voice& voice, const std::vector<std::string>& words)
{
  // A further notes line resumes from the end of the last stored note: a gate of 0.09 divided by a
  // legato of 0.9 gives back the 0.1 step.
  double t = voice.notes.empty() ? 0 : voice.notes.back().time + voice.notes.back().gate / voice.legato;
  for (size_t i = 1; i < words.size(); i++) {
    std::string word = words[i];
    double steps = 1;
    size_t star = word.find('*');
    if (star != std::string::npos) {
      steps = number(word.substr(star + 1));
      if (steps <= 0) throw ParseError{"note length must be positive: '" + words[i] + "'"};
      word = word.substr(0, star);
    }
    double length = steps * voice.step;
    // A rest stores nothing and only moves the clock. With step 0.1 and legato 0.9, "0 . 3*2"
    // gives notes at 0 and 0.2 with gates of 0.09 and 0.18.
    if (word != ".") {
      double semitones;
      // noteName counts from A4 but notes are stored relative to the voice's base, so the base is
      // taken off: with freq 220, "A4" becomes 12. This uses the freq known at this point, so a
      // cue has to set freq, step and legato before the notes they apply to.
      if (noteName(word, semitones)) semitones -= 12.0 * std::log2(voice.freq / 440.0);
      else semitones = number(word);
      voice.notes.push_back({t, length * voice.legato, semitones});
    }
    t += length;
  }
}

FilterMode filterMode(const std::string& word)
{
  if (word == "lowpass") return FilterMode::Lowpass;
  if (word == "highpass") return FilterMode::Highpass;
  // The caller has already matched the keyword, so only "bandpass" gets here.
  return FilterMode::Bandpass;
}

// Applies one keyword line to a voice. Repeating a keyword overwrites the earlier setting, except
// for notes, which extends the sequence. Errors leave as ParseError, and readCue adds the path and
// line number.
void parseVoiceLine(Voice& v, const std::vector<std::string>& w)
{
  const std::string& key = w[0];
  if (key == "wave") {
    expectArgs(w, 1, 1);
    const char* names[] = {"sine", "square", "saw", "triangle", "noise"};
    for (int i = 0; i < 5; i++)
      if (w[1] == names[i]) { v.wave = static_cast<Wave>(i); return; }
    throw ParseError{"unknown wave '" + w[1] + "'"};
  }
  if (key == "freq") { expectArgs(w, 1, 1); v.freq = frequencyOf(w[1]); return; }
  if (key == "duty") { expectArgs(w, 1, 1); v.duty = number(w[1]); return; }
  if (key == "start") { expectArgs(w, 1, 1); v.start = number(w[1]); return; }
  // Decibels become a linear factor: 0 gives 1 and -6 gives about 0.5.
  if (key == "gain") { expectArgs(w, 1, 1); v.gain = std::pow(10.0, number(w[1]) / 20.0); return; }
  if (key == "gate") { expectArgs(w, 1, 1); v.gate = number(w[1]); return; }
  if (key == "adsr") {
    expectArgs(w, 4, 4);
    // The lower limits here keep the divisions by attack, decay and release in envelope away from
    // zero.
    v.attack = std::max(0.0005, number(w[1]));
    v.decay = std::max(0.001, number(w[2]));
    v.sustain = number(w[3]);
    v.release = std::max(0.002, number(w[4]));
    return;
  }
  if (key == "slide") { expectArgs(w, 2, 2); v.slideSemitones = number(w[1]); v.slideTime = number(w[2]); return; }
  if (key == "vibrato") {
    expectArgs(w, 2, 3);
    v.vibratoDepth = number(w[1]);
    v.vibratoRate = number(w[2]);
    v.vibratoDelay = w.size() > 3 ? number(w[3]) : 0;
    return;
  }
  if (key == "tremolo") { expectArgs(w, 2, 2); v.tremoloDepth = number(w[1]); v.tremoloRate = number(w[2]); return; }
  if (key == "fm") {
    expectArgs(w, 2, 3);
    v.fmRatio = number(w[1]);
    v.fmIndex = number(w[2]);
    // Without a third value the modulation index stays constant through the note.
    v.fmIndexEnd = w.size() > 3 ? number(w[3]) : v.fmIndex;
    return;
  }
  if (key == "lowpass" || key == "highpass" || key == "bandpass") {
    expectArgs(w, 1, 3);
    v.filter = filterMode(key);
    v.filterFrom = frequencyOf(w[1]);
    v.filterTo = w.size() > 2 ? frequencyOf(w[2]) : v.filterFrom;
    v.filterQ = w.size() > 3 ? number(w[3]) : 0.707;
    // Filter::run divides by this value.
    if (v.filterQ <= 0.1) throw ParseError{"filter resonance must be above 0.1"};
    return;
  }
  if (key == "unison") {
    expectArgs(w, 2, 2);
    v.unison = static_cast<int>(number(w[1]));
    v.unisonCents = number(w[2]);
    if (v.unison < 1 || v.unison > 8) throw ParseError{"unison takes 1 to 8 copies"};
    return;
  }
  if (key == "step") { expectArgs(w, 1, 1); v.step = number(w[1]); if (v.step <= 0) throw ParseError{"step must be positive"}; return; }
  // parseNotes divides by legato, so zero is refused. At 1 a note is held right up to the next
  // one, and its release overlaps that note.
  if (key == "legato") { expectArgs(w, 1, 1); v.legato = number(w[1]); if (v.legato <= 0 || v.legato > 1) throw ParseError{"legato is a fraction above 0 up to 1"}; return; }
  if (key == "notes") { expectArgs(w, 1, 256); parseNotes(v, w); return; }
  throw ParseError{"unknown keyword '" + key + "'"};
}

void parseCueLine(Cue& cue, const std::vector<std::string>& w)
{
  const std::string& key = w[0];
  if (key == "volume") { expectArgs(w, 1, 1); cue.volumePercent = number(w[1]); if (cue.volumePercent <= 0) throw ParseError{"volume must be positive"}; return; }
  if (key == "level") { expectArgs(w, 1, 1); cue.levelDb = number(w[1]); return; }
  if (key == "length") { expectArgs(w, 1, 1); cue.length = number(w[1]); return; }
  if (key == "seed") { expectArgs(w, 1, 1); cue.seed = static_cast<uint32_t>(number(w[1])); return; }
  if (key == "echo") {
    expectArgs(w, 3, 3);
    cue.echoDelay = number(w[1]);
    cue.echoFeedback = number(w[2]);
    cue.echoMix = number(w[3]);
    // Feedback below 1 makes each repeat weaker and keeps its logarithm negative, so the tail
    // length in renderCue comes out positive.
    if (cue.echoDelay <= 0 || cue.echoFeedback < 0 || cue.echoFeedback >= 0.95)
      throw ParseError{"echo wants a positive delay and a feedback below 0.95"};
    return;
  }
  throw ParseError{"unknown keyword '" + key + "' (voice settings come after 'voice')"};
}

// Lines before the first "voice" set up the cue, and later ones go to the newest voice. Reading
// stops at the first bad line with the cue partly filled, so a caller must not render it after
// false.
bool readCue(const char* path, Cue& cue)
{
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", path);
    return false;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    lineNumber++;
    // '#' starts a comment only at the start of a word: "G#4" is a note
    for (size_t i = 0; i < line.size(); i++)
      if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
        line.erase(i);
        break;
      }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    try {
      if (w[0] == "voice") {
        expectArgs(w, 0, 0);
        cue.voices.emplace_back();
      } else if (cue.voices.empty()) {
        parseCueLine(cue, w);
      } else {
        parseVoiceLine(cue.voices.back(), w);
      }
    } catch (const ParseError& e) {
      std::fprintf(stderr, "%s:%d: %s\n", path, lineNumber, e.message.c_str());
      return false;
    }
  }
  if (cue.voices.empty()) {
    std::fprintf(stderr, "%s: no voice\n", path);
    return false;
  }
  for (Voice& v : cue.voices) {
    // Runs after the whole file is read, so gate and adsr may come in either order. With the
    // defaults the single note is held for 0.002 + 0.1 = 0.102 seconds.
    if (v.notes.empty()) v.notes.push_back({0, v.gate >= 0 ? v.gate : v.attack + v.decay, 0});
    // The edge smoothing of saw and square assumes that the phase moves by dt per sample, which
    // modulation would break, and the noise wave does not use the phase at all.
    if (v.fmRatio > 0 && v.wave != Wave::Sine && v.wave != Wave::Triangle) {
      std::fprintf(stderr, "%s: fm needs a sine or triangle wave\n", path);
      return false;
    }
  }
  return true;
}

// Level of a note's envelope at t seconds after its start.
double envelope(const Voice& v, double t, double gate)
{
  // A straight rise to 1, then an exponential fall towards sustain. exp(-4.6) is about 0.01, so
  // after one decay time 1 percent of the gap is left: with sustain 0.5 the level is about 0.505.
  auto held = [&](double u) {
    if (u < v.attack) return u / v.attack;
    return v.sustain + (1 - v.sustain) * std::exp(-4.6 * (u - v.attack) / v.decay);
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  double r = t - gate;
  if (r >= v.release) return 0;
  // The release starts from the level reached at the gate, even in mid-attack, so the level does
  // not jump. The linear factor brings the exponential, which alone would end near 1 percent, down
  // to exactly zero.
  return held(gate) * std::exp(-4.6 * r / v.release) * (1 - r / v.release);
}

double noteSpan(const Voice& v, const Note& n) { return n.gate + v.release; }

// Measured on the cue's time line, releases included; renderCue takes the start off again to get
// the voice's own span.
double voiceEnd(const Voice& v)
{
  double end = 0;
  for (const Note& n : v.notes) end = std::max(end, n.time + noteSpan(v, n));
  return v.start + end;
}

// Rounds off a waveform's jump within one sample either side of the phase wrap, which reduces
// aliasing. t is the phase in 0..1 and dt its step per sample. At t = 0 it returns -1, which lifts
// the saw's raw -1 to 0.
double polyBlep(double t, double dt)
{
  if (t < dt) { t /= dt; return t + t - t * t - 1; }
  if (t > 1 - dt) { t = (t - 1) / dt; return t * t + t + t + 1; }
  return 0;
}

double noiseValue()
{
  // Two draws of 0..32767 are joined into one 30-bit number and scaled to -1..1. a is drawn before
  // b, so a seed gives the same sequence each time.
  int32_t a = nextRandom(), b = nextRandom();
  return ((a << 15 | b) / 536870911.5) - 1.0;
}

// Topology-preserving state-variable filter, stable under fast cutoff sweeps.
struct Filter {
  // State carried between samples: a filter must be fed in time order and started afresh for each
  // run of samples.
  double ic1 = 0, ic2 = 0;
  double run(FilterMode mode, double x, double cutoff, double q)
  {
    // tan grows without limit towards half the sample rate, so the cutoff stops at 19845 Hz.
    cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
    double g = std::tan(3.141592653589793 * cutoff / sampleRate);
    double k = 1 / q;
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    if (mode == FilterMode::Lowpass) return v2;
    if (mode == FilterMode::Highpass) return x - k * v1 - v2;
    return v1 * k;   // unity gain at the centre
  }
};

// Adds one note to the mix: pitch, oscillator, filter, envelope and gain for each sample in turn.
// It adds and does not overwrite, so notes and voices may overlap. Samples beyond the end of out
// are dropped, which is how a fixed cue length cuts a note.
void renderNote(const Voice& v, const Note& n, std::vector<double>& out, double voiceLength, size_t preroll)
{
  size_t first = preroll + static_cast<size_t>((v.start + n.time) * sampleRate);
  size_t count = static_cast<size_t>(noteSpan(v, n) * sampleRate) + 1;
  Filter filter;
  for (int copy = 0; copy < v.unison; copy++) {
    // Spreads the copies evenly between minus and plus unisonCents, in semitones: three copies at
    // 10 cents get -0.1, 0 and 0.1. A single copy would divide by zero, so it is handled apart.
    double spread = v.unison == 1 ? 0 : (copy / double(v.unison - 1) - 0.5) * 2 * v.unisonCents / 100.0;
    // Copies start at evenly spaced phases so that they do not begin in step. holdPhase starts at
    // 1 so that the noise wave draws a value on its very first sample.
    double phase = v.unison == 1 ? 0 : copy / double(v.unison), fmPhase = 0, held = 0, holdPhase = 1;
    filter = Filter();
    for (size_t i = 0; i < count && first + i < out.size(); i++) {
      double t = i / sampleRate;
      double semis = n.semitones + spread;
      // The pitch moves evenly in semitones and stays at the new pitch once slideTime has passed.
      if (v.slideTime > 0) semis += v.slideSemitones * std::min(t / v.slideTime, 1.0);
      if (v.vibratoDepth > 0 && t > v.vibratoDelay)
        semis += v.vibratoDepth * std::sin(twoPi * v.vibratoRate * (t - v.vibratoDelay));
      double f = v.freq * std::pow(2.0, semis / 12.0);
      // Half a cycle per sample is the highest pitch the rate can carry, and the cap also keeps
      // polyBlep's two ranges from overlapping.
      double dt = std::min(f / sampleRate, 0.5);
      double s = 0;
      double p = phase;
      if (v.fmRatio > 0) {
        double index = v.fmIndex + (v.fmIndexEnd - v.fmIndex) * std::min(t / noteSpan(v, n), 1.0);
        // The index is in radians and the phase in cycles, hence the division; floor also wraps a
        // negative phase back into 0..1.
        p += index * std::sin(fmPhase) / twoPi;
        p -= std::floor(p);
        fmPhase += twoPi * f * v.fmRatio / sampleRate;
      }
      switch (v.wave) {
      case Wave::Sine: s = std::sin(twoPi * p); break;
      case Wave::Triangle: s = 4 * std::fabs(p - 0.5) - 1; break;
      case Wave::Saw: s = 2 * p - 1 - polyBlep(p, dt); break;
      case Wave::Square: {
        // q is the phase counted from the falling edge at p = duty, so the second polyBlep smooths
        // that edge while the first smooths the rise at p = 0.
        double q = p + 1 - v.duty;
        q -= std::floor(q);
        s = (p < v.duty ? 1 : -1) + polyBlep(p, dt) - polyBlep(q, dt);
        break;
      }
      case Wave::Noise:
        // a new random value each period: plain white noise when the rate is above the band
        holdPhase += dt * 2;
        // holdPhase moves at twice the pitch, giving two values per cycle: at 4410 Hz each is held
        // for about five samples.
        if (holdPhase >= 1 || f * 2 >= sampleRate) { held = noiseValue(); holdPhase -= std::floor(holdPhase); }
        s = held;
        break;
      }
      phase += dt;
      phase -= std::floor(phase);
      if (v.filter != FilterMode::None) {
        // The sweep runs over the whole voice, so later notes pick it up where earlier ones left
        // it. It moves by ratio: from 400 to 1600 Hz, the halfway point is 800.
        double along = std::min((n.time + t) / std::max(voiceLength, 1e-3), 1.0);
        double cutoff = v.filterFrom * std::pow(v.filterTo / v.filterFrom, along);
        s = filter.run(v.filter, s, cutoff, v.filterQ);
      }
      double level = envelope(v, t, n.gate);
      // Tremolo only lowers the level: a depth of 0.4 swings it between 1 and 0.6 times, starting
      // at 1.
      if (v.tremoloDepth > 0) level *= 1 - v.tremoloDepth * 0.5 * (1 - std::cos(twoPi * v.tremoloRate * t));
      // Dividing by the number of copies stops unison from raising the peak.
      out[first + i] += s * level * v.gain / v.unison;
    }
  }
}

// Mixes the voices first, so the echo acts on their sum, and fades last, so no later step disturbs
// the silent edges. The level is left as it falls; main scales it.
std::vector<double> renderCue(const Cue& cue)
{
  double length = 0;
  for (const Voice& v : cue.voices) length = std::max(length, voiceEnd(v));
  // Room for the repeats to fade to a thousandth, at most 3 seconds: a delay of 0.2 with feedback
  // 0.5 needs about 10 repeats, so 1.99 seconds. Without feedback there is one repeat, so one
  // delay is enough.
  if (cue.echoMix > 0 && cue.echoFeedback > 0)
    length += std::min(cue.echoDelay * std::log(0.001) / std::log(cue.echoFeedback), 3.0);
  else if (cue.echoMix > 0)
    length += cue.echoDelay;
  if (cue.length > 0) length = cue.length;
  // A couple of milliseconds of silence first, so the encoder's first block starts quiet.
  const size_t preroll = size_t(sampleRate * 0.002);
  std::vector<double> out(static_cast<size_t>(std::max(length, 0.02) * sampleRate) + preroll, 0.0);
  // Seeded once for the whole cue, so noise repeats from run to run, but adding or moving a noise
  // voice changes the noise of those after it.
  randomState = cue.seed;
  for (const Voice& v : cue.voices) {
    double span = voiceEnd(v) - v.start;
    for (const Note& n : v.notes) renderNote(v, n, out, span, preroll);
  }
  if (cue.echoMix > 0) {
    size_t delay = std::max<size_t>(1, static_cast<size_t>(cue.echoDelay * sampleRate));
    // A ring one delay long, where each slot is read before it is overwritten. With feedback 0.5
    // and mix 0.3, a single click of 1 returns as 0.3, then 0.15.
    std::vector<double> line(delay, 0.0);
    for (size_t i = 0; i < out.size(); i++) {
      double echoed = line[i % delay];
      line[i % delay] = out[i] + echoed * cue.echoFeedback;
      out[i] += echoed * cue.echoMix;
    }
  }
  // A DC blocker, then short fades so neither edge clicks however the voices begin and end.
  double x1 = 0, y1 = 0;
  for (double& s : out) {
    // Lets changes through while a constant offset drains away: a steady 1 comes out as 1, 0.9972,
    // 0.9944 and so on. The input has to be kept in x1 before s is overwritten.
    double y = s - x1 + 0.9972 * y1;
    x1 = s;
    s = y1 = y;
  }
  // The limit of a quarter each keeps the two fades apart in a very short sound.
  size_t fadeIn = std::min(out.size() / 4, size_t(sampleRate * 0.001));
  size_t fadeOut = std::min(out.size() / 4, size_t(sampleRate * 0.008));
  for (size_t i = 0; i < fadeIn; i++) out[i] *= double(i) / fadeIn;
  for (size_t i = 0; i < fadeOut; i++) out[out.size() - 1 - i] *= double(i) / fadeOut;
  return out;
}

// Peak of an encoded file as the game decodes it, in full-scale units (0 when unreadable).
double decodedPeak(const std::string& path, size_t& frames)
{
  sf::InputSoundFile in;
  frames = 0;
  if (!in.openFromFile(path)) return 0;
  std::vector<sf::Int16> samples(in.getSampleCount());
  frames = in.read(samples.data(), samples.size());
  int peak = 0;
  // Widening to int first lets abs handle -32768.
  for (size_t i = 0; i < frames; i++) peak = std::max(peak, std::abs(int(samples[i])));
  return peak / 32768.0;
}

// Clips to full scale and writes 16-bit mono. SFML picks the format from the file extension, and
// the file is closed when out goes out of scope, before main reads it back.
bool encode(const std::vector<double>& mix, double gain, const std::string& path)
{
  std::vector<sf::Int16> samples(mix.size());
  for (size_t i = 0; i < mix.size(); i++)
    samples[i] = static_cast<sf::Int16>(std::lround(std::clamp(mix[i] * gain, -1.0, 1.0) * 32767.0));
  sf::OutputSoundFile out;
  if (!out.openFromFile(path, static_cast<unsigned>(sampleRate), 1)) return false;
  out.write(samples.data(), samples.size());
  return true;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: yk_sfxgen CUE.txt OUT.ogg\n");
    return 2;
  }
  Cue cue;
  if (!readCue(argv[1], cue)) return 1;
  std::vector<double> mix = renderCue(cue);
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  // The peak is a divisor below, so a silent mix has to stop here.
  if (peak < 1e-6) {
    std::fprintf(stderr, "%s: the voices make no sound\n", argv[1]);
    return 1;
  }
  // A cue the game plays at a lower percent is made louder so it sits with the others,
  // but never past -1 dBFS.
  double targetDb = std::min(-1.0, cue.levelDb + 20 * std::log10(100.0 / cue.volumePercent));
  // With level -12 and volume 50 the correction adds about 6 dB, giving -6 dBFS and a target near
  // 0.5.
  double target = std::pow(10.0, targetDb / 20);
  std::string out = argv[2];
  // The last four characters are replaced, so "hit.ogg" is built as "hit.part.ogg". The real name
  // is touched only by the final rename, so a failed run leaves an earlier result in place.
  std::string temp = out.substr(0, out.size() - 4) + ".part.ogg";
  // The encoder's ringing can overshoot the peak it was given: measure and try again lower.
  for (int attempt = 0; attempt < 4; attempt++) {
    if (!encode(mix, target / peak, temp)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[1], temp.c_str());
      return 1;
    }
    size_t frames;
    double decoded = decodedPeak(temp, frames);
    // Up to 64 missing frames are accepted. A file that cannot be opened reports 0 frames and is
    // caught here too.
    if (frames + 64 < mix.size()) {
      std::fprintf(stderr, "%s: encoded file reads back short\n", argv[1]);
      return 1;
    }
    if (decoded < 0.97) break;
    // Scales the target by the overshoot, so a decoded peak of 1.0 lowers it by 3 percent; peak
    // itself still describes the mix before encoding.
    target *= 0.97 / decoded;
  }
  if (std::rename(temp.c_str(), out.c_str()) != 0) {
    std::perror(out.c_str());
    return 1;
  }
  return 0;
}

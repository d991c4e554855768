/*
 * Turns a parsed recipe into finished samples in two stages. First each voice is rendered and
 * added into one shared Mixer buffer, tones and notes through renderTone, and noise through its
 * own filter loop plus renderTone for the droplets. Then synthesize measures the loudest stretch
 * of the mix, scales the whole to the wanted loudness within the peak ceiling, and fades the ends
 * of sounds that do not loop. Levels are free to exceed 1 while mixing, since the gain is worked
 * out only after the last voice is in.
 */
#include "synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include "text_file.h"

namespace assetgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// The ratio multiplies the tone's base frequency and need not be whole; the amplitude is linear,
// not in decibels.
struct Partial {
  double ratio;
  double amplitude;
};

// Attack and release are in seconds, and decay is a rate per second: at 90 the level falls to
// about 37% in 11 ms. Field order matters, because envelopes are built with plain braces.
struct Envelope {
  double attack = 0.005;
  double release = 0.03;
  double decay = 0;

  // Sine-shaped ramps: a release overlapping an attack keeps the power even across a loop seam.
  double at(double t, double duration) const {
    double value = 1;
    // A zero attack never reaches the division, because t starts at 0 and is not below it.
    if (t < attack) value *= std::sin(0.5 * std::numbers::pi * t / attack);
    if (duration - t < release) value *= std::sin(0.5 * std::numbers::pi * std::max(0.0, duration - t) / release);
    return value * std::exp(-decay * t);
  }
};

class Mixer {
 public:
  Mixer(std::size_t size, bool loop) : samples_(size, 0.0), loop_(loop) {}

  void add(long index, double value) {
    const long size = static_cast<long>(samples_.size());
    if (loop_) {
      // In C++ the remainder keeps the sign of the index, so the size is added before the second
      // one. With size 1000, index -3 gives -3, then 997; index 1002 gives 2.
      samples_[static_cast<std::size_t>(((index % size) + size) % size)] += value;
    } else if (index >= 0 && index < size) {
      // Without a loop, whatever falls before the start or past the end is dropped.
      samples_[static_cast<std::size_t>(index)] += value;
    }
  }
  std::vector<double>& samples() { return samples_; }

 private:
  std::vector<double> samples_;
  bool loop_;
};

// An explicit partials setting wins over wave, and with neither the voice is a plain sine.
// Built-in waves are written in the same ratio:amplitude text, so one parser below serves both.
std::vector<Partial> partialsOf(const Voice& voice) {
  std::string partialList;
  if (const auto found = voice.settings.find("partials"); found != voice.settings.end()) {
    partialList = found->second;
  } else {
    const auto wave = voice.settings.count("wave") ? voice.settings.at("wave") : std::string("sine");
    if (wave == "sine")
      partialList = "1:1";
    else if (wave == "triangle")
      partialList = "1:1 3:0.111 5:0.04 7:0.02";
    else if (wave == "square")
      partialList = "1:1 3:0.33 5:0.2 7:0.14 9:0.11";
    else if (wave == "organ")
      partialList = "1:1 2:0.5 3:0.3 4:0.15";
    else if (wave == "bell")
      partialList = "1:1 2.76:0.35 5.4:0.15 8.93:0.06";
    else if (wave == "pluck")
      partialList = "1:1 2:0.45 3:0.2 4:0.1";
    else
      throw AssetError("read sound recipe", voice.where, "unknown wave '" + wave + "'");
  }
  std::vector<Partial> partials;
  std::istringstream words(partialList);
  std::string word;
  while (words >> word) {
    const auto colon = word.find(':');
    if (colon == std::string::npos)
      throw AssetError("read sound recipe", voice.where, "partial '" + word + "' is not ratio:amplitude");
    partials.push_back({std::stod(word.substr(0, colon)), std::stod(word.substr(colon + 1))});
  }
  return partials;
}

Envelope envelopeOf(const Voice& voice) {
  return {numberSetting(voice, "attack", 0.005), numberSetting(voice, "release", 0.03),
          numberSetting(voice, "decay", 0)};
}

// A tone of partials with an exponential glide from `from` to `to` Hz and optional vibrato.
void renderTone(Mixer& mixer, int rate, double start, double duration, double from, double to, double gain,
                const std::vector<Partial>& partials, const Envelope& envelope, double vibrato, double depth) {
  const long first = std::lround(start * rate);
  const long count = std::lround(duration * rate);
  // Each partial keeps a running phase that grows by its current frequency. Working out sin(kTau *
  // frequency * t) afresh would make the wave jump whenever a glide or vibrato changes the
  // frequency.
  std::vector<double> phases(partials.size(), 0.0);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double progress = duration > 0 ? t / duration : 0;
    // Equal times give equal musical intervals: from 440 to 880 Hz the midpoint is about 622 Hz,
    // not 660. As from is the divisor, it must not be zero.
    double frequency = from * std::pow(to / from, progress);
    // depth is a fraction of the frequency: 0.01 swings the pitch by 1% either way.
    if (vibrato > 0) frequency *= 1 + depth * std::sin(kTau * vibrato * t);
    double value = 0;
    for (std::size_t p = 0; p < partials.size(); ++p) {
      const double partialFrequency = frequency * partials[p].ratio;
      // Partials close to half the sample rate are left out, as those above it would fold back as
      // false lower tones. At 44100 Hz the limit is 19845 Hz.
      if (partialFrequency >= 0.45 * rate) continue;
      phases[p] += kTau * partialFrequency / rate;
      // Higher partials fade sooner, as in struck or plucked things.
      const double fade = std::exp(-envelope.decay * 0.5 * (partials[p].ratio - 1) * t);
      value += partials[p].amplitude * fade * std::sin(phases[p]);
    }
    mixer.add(first + i, gain * envelope.at(t, duration) * value);
  }
}

void renderToneVoice(Mixer& mixer, int rate, const Voice& voice) {
  const double from = numberSetting(voice, "freq", 440);
  // Without a "to" setting the glide ratio is 1 and the pitch stays put.
  renderTone(mixer, rate, numberSetting(voice, "at", 0), numberSetting(voice, "dur", 0.1), from,
             numberSetting(voice, "to", from), numberSetting(voice, "gain", 1), partialsOf(voice), envelopeOf(voice),
             numberSetting(voice, "vibrato", 0), numberSetting(voice, "depth", 0));
}

// Turns a note name into Hz by way of its MIDI number, with A4 as 69 and 440 Hz. C5 has step 0 and
// octave 5, so 12 * 6 + 0 = 72, three semitones above A4, or about 523.25 Hz.
double noteFrequency(const std::string& note, const Voice& voice) {
  // Semitones above C, indexed by letter from A. Octave numbers change at C, which is why A and B
  // come out as 9 and 11.
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
    throw AssetError("read sound recipe", voice.where, "'" + note + "' is not a note like C5 or F#4");
  }
  int step = kSteps[note[0] - 'A'];
  std::size_t pos = 1;
  if (note[pos] == '#')
    ++step, ++pos;
  else if (note[pos] == 'b')
    --step, ++pos;
  const int octave = std::stoi(note.substr(pos));
  // The transposition is in semitones, and a fraction is cut off.
  const int midi = 12 * (octave + 1) + step + static_cast<int>(numberSetting(voice, "transpose", 0));
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// seq="C5:2 E5+G5:1 r:1": notes (or chords joined by +) with lengths in beats.
void renderNotesVoice(Mixer& mixer, int rate, const Voice& voice) {
  const auto seqFound = voice.settings.find("seq");
  if (seqFound == voice.settings.end()) throw AssetError("read sound recipe", voice.where, "notes need seq=\"…\"");
  const double beat = numberSetting(voice, "beat", 0.25);
  const double legato = numberSetting(voice, "legato", 0.92);
  const double gain = numberSetting(voice, "gain", 1);
  const int repeat = static_cast<int>(numberSetting(voice, "repeat", 1));
  const auto partials = partialsOf(voice);
  const auto envelope = envelopeOf(voice);
  const double vibrato = numberSetting(voice, "vibrato", 0);
  const double depth = numberSetting(voice, "depth", 0);
  // The time runs on across tokens and repeats, so each repeat starts where the last one ended.
  double time = numberSetting(voice, "at", 0);
  for (int r = 0; r < repeat; ++r) {
    std::istringstream tokens(seqFound->second);
    std::string token;
    while (tokens >> token) {
      const auto colon = token.find(':');
      // A token without a colon lasts one beat, and the substr below then takes all of it as
      // notes.
      const double beats = colon == std::string::npos ? 1.0 : std::stod(token.substr(colon + 1));
      const std::string notes = token.substr(0, colon);
      const double duration = beats * beat;
      if (notes != "r") {
        std::istringstream chord(notes);
        std::string note;
        while (std::getline(chord, note, '+')) {
          const double frequency = noteFrequency(note, voice);
          // legato shortens the sound, not the slot. At the defaults "C5:2" takes 0.5 s but sounds
          // for 0.46 s. The notes of a chord share one start time, each at full gain.
          renderTone(mixer, rate, time, duration * legato, frequency, frequency, gain, partials, envelope, vibrato,
                     depth);
        }
      }
      time += duration;
    }
  }
}

// Band-limited noise (one-pole high-pass, two one-pole low-passes), with an optional slow
// wobble of its level and scattered droplet blips.
void renderNoiseVoice(Mixer& mixer, int rate, const Voice& voice) {
  const double start = numberSetting(voice, "at", 0);
  const double duration = numberSetting(voice, "dur", 0.1);
  const double gain = numberSetting(voice, "gain", 1);
  const double low = numberSetting(voice, "low", 20);
  const double high = numberSetting(voice, "high", 8000);
  const double wobble = numberSetting(voice, "wobble", 0);
  const double wobbleDepth = numberSetting(voice, "wobbleDepth", 0);
  const double drops = numberSetting(voice, "drops", 0);
  const double dropGain = numberSetting(voice, "dropGain", 0.5);
  const auto envelope = envelopeOf(voice);
  // One seeded generator feeds both the noise and the droplets, so a run can be repeated. The
  // droplets draw after the noise, so a change of duration or rate moves them too.
  std::mt19937 random(static_cast<unsigned>(numberSetting(voice, "seed", 7)));
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  // Each factor is how much of a filter's state survives one sample. At 44100 Hz, a high of 8000
  // gives about 0.32 and a low of 20 about 0.997.
  const double highPass = std::exp(-kTau * low / rate);
  const double lowPass = std::exp(-kTau * high / rate);
  const long first = std::lround(start * rate);
  const long count = std::lround(duration * rate);
  double previousIn = 0, highState = 0, low1 = 0, low2 = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double white = uniform(random);
    // The high-pass passes on changes in the input and lets a steady level die away. Two equal
    // low-passes in a row then cut the top more steeply than one would.
    highState = highPass * (highState + white - previousIn);
    previousIn = white;
    low1 = (1 - lowPass) * highState + lowPass * low1;
    low2 = (1 - lowPass) * low1 + lowPass * low2;
    const double level = 1 + wobbleDepth * std::sin(kTau * wobble * t);
    mixer.add(first + i, gain * level * envelope.at(t, duration) * low2 * 3.0);
  }
  // drops is a rate per second: 4 over 2.5 s makes 10 droplets.
  const long dropCount = std::lround(drops * duration);
  std::uniform_real_distribution<double> when(0.0, duration);
  std::uniform_real_distribution<double> pitch(1400.0, 3800.0);
  for (long d = 0; d < dropCount; ++d) {
    const double at = when(random);
    const double frequency = pitch(random);
    const Envelope blip{0.001, 0.004, 90};
    // A droplet follows the noise envelope at its own moment, then gets a random factor between
    // 0.5 and 1, so droplets fade in and out with the noise.
    const double scale = dropGain * envelope.at(at, duration) * (0.5 + 0.5 * std::abs(uniform(random)));
    // Each blip slides down to 80% of its pitch in 40 ms. One that starts near the end of the
    // noise runs past it, and in a loop wraps to the start.
    renderTone(mixer, rate, start + at, 0.04, frequency, frequency * 0.8, gain * scale, {{1, 1}}, blip, 0, 0);
  }
}

// Slides a 50 ms window along in 10 ms steps, 2205 and 441 samples at 44100 Hz, and returns the
// highest RMS. A sound shorter than the window is measured whole.
double loudestWindowRms(const std::vector<double>& samples, int rate, bool loop) {
  const long size = static_cast<long>(samples.size());
  const long window = std::min<long>(size, rate / 20);
  const long hop = std::max<long>(1, rate / 100);
  double loudest = 0;
  // A loop is measured across its seam too, with windows near the end reading on from the start.
  // Otherwise a window has to fit before the end.
  const long lastStart = loop ? size : std::max<long>(1, size - window + 1);
  for (long begin = 0; begin < lastStart; begin += hop) {
    double sum = 0;
    for (long i = 0; i < window; ++i) {
      const double value = samples[static_cast<std::size_t>((begin + i) % size)];
      sum += value * value;
    }
    loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
  }
  return loudest;
}

}  // namespace

std::vector<float> synthesize(const SoundRecipe& recipe) {
  const auto size = static_cast<std::size_t>(std::lround(recipe.length * recipe.rate));
  Mixer mixer(size, recipe.loop);
  for (const Voice& voice : recipe.voices) {
    if (voice.kind == "tone")
      renderToneVoice(mixer, recipe.rate, voice);
    else if (voice.kind == "noise")
      renderNoiseVoice(mixer, recipe.rate, voice);
    else
      renderNotesVoice(mixer, recipe.rate, voice);
  }
  std::vector<double>& samples = mixer.samples();
  const double rms = loudestWindowRms(samples, recipe.rate, recipe.loop);
  // Silence must stop here, before rms and then peak are used as divisors.
  if (rms <= 0) throw AssetError("synthesize", recipe.output, "the voices are silent");
  double gain = std::pow(10.0, recipe.loudnessDb / 20.0) / rms;
  double peak = 0;
  for (double value : samples) peak = std::max(peak, std::abs(value));
  // The smaller gain wins, so a spiky sound ends up quieter than asked. At -18 dB, an rms of 0.1
  // asks for a gain of 1.26, but a peak of 0.8 under the -2 dB ceiling allows only 0.99.
  gain = std::min(gain, std::pow(10.0, kPeakCeilingDb / 20.0) / peak);
  std::vector<float> out(size);
  // Fades of 1 ms in and 5 ms out, 44 and 220 samples at 44100 Hz, bring the first and last sample
  // to exactly zero so the ends do not click. A loop skips them, as they would leave a dip at its
  // seam.
  const std::size_t fadeIn = static_cast<std::size_t>(recipe.rate / 1000);
  const std::size_t fadeOut = static_cast<std::size_t>(recipe.rate / 200);
  for (std::size_t i = 0; i < size; ++i) {
    double value = samples[i] * gain;
    if (!recipe.loop) {
      if (i < fadeIn) value *= static_cast<double>(i) / static_cast<double>(fadeIn);
      if (size - i <= fadeOut) value *= static_cast<double>(size - 1 - i) / static_cast<double>(fadeOut);
    }
    out[i] = static_cast<float>(std::clamp(value, -1.0, 1.0));
  }
  return out;
}

}  // namespace assetgen

// Every sound decodes, is audible, stays under -1 dBFS, has a loudness near the others, and
// the looping ones run from their end into their start without a jump.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "asset_files.h"
#include "asset_manifest.h"

using namespace asset_test;

namespace {

double decibels(double value) { return 20.0 * std::log10(std::max(value, 1e-9)); }

double rms(const std::vector<float>& samples, std::size_t begin, std::size_t count) {
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double value = samples[(begin + i) % samples.size()];
    sum += value * value;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

// The loudness of the loudest 50 ms: short effects are judged by their loudest moment.
double loudestWindowDb(const Sound& sound) {
  const std::size_t window = std::min<std::size_t>(sound.samples.size(), static_cast<std::size_t>(sound.rate / 20));
  double loudest = 0;
  for (std::size_t begin = 0; begin + window <= sound.samples.size(); begin += window / 4) {
    loudest = std::max(loudest, rms(sound.samples, begin, window));
  }
  return decibels(loudest);
}

}  // namespace

TEST(Sounds, EachDecodesIsAudibleAndPeaksUnderMinusOneDbfs) {
  for (const auto& name : soundNames()) {
    const Sound sound = readSound(assetDir() / name);
    ASSERT_GT(sound.samples.size(), 100u) << name;
    const int major = sound.format & SF_FORMAT_TYPEMASK;
    if (name.ends_with(".wav")) {
      EXPECT_EQ(major, SF_FORMAT_WAV) << name;
      EXPECT_EQ(sound.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16) << name;
    } else {
      EXPECT_EQ(major, SF_FORMAT_MPEG) << name;
    }
    double peak = 0;
    for (float value : sound.samples) peak = std::max(peak, static_cast<double>(std::fabs(value)));
    EXPECT_LE(decibels(peak), -1.0) << name;
    EXPECT_GT(loudestWindowDb(sound), -35.0) << name << " is (nearly) silent";
  }
}

TEST(Sounds, EffectsAreShortAndTheMusicLastsHalfAMinuteToAMinute) {
  for (const auto& name : soundNames()) {
    const Sound sound = readSound(assetDir() / name);
    const double seconds = static_cast<double>(sound.samples.size()) / sound.rate;
    if (name == "mainmusic.wav") {
      EXPECT_GE(seconds, 30.0);
      EXPECT_LE(seconds, 60.0);
    } else {
      EXPECT_LE(seconds, isLoopingSound(name) ? 8.0 : 2.0) << name;
      // A loop is heard over and over: shorter than a second it would drone.
      if (isLoopingSound(name)) {
        EXPECT_GE(seconds, 1.0) << name;
      }
    }
  }
}

TEST(Sounds, EffectsHaveSimilarLoudness) {
  std::vector<std::pair<double, std::string>> levels;
  for (const auto& name : soundNames()) levels.push_back({loudestWindowDb(readSound(assetDir() / name)), name});
  std::sort(levels.begin(), levels.end());
  const double median = levels[levels.size() / 2].first;
  for (const auto& [level, name] : levels) EXPECT_NEAR(level, median, 8.0) << name;
}

TEST(Sounds, LoopingSoundsRunFromTheirEndIntoTheirStartWithoutAJump) {
  for (const auto& name : soundNames()) {
    if (!isLoopingSound(name)) continue;
    const Sound sound = readSound(assetDir() / name);
    const auto& s = sound.samples;
    // The step across the seam must be an ordinary step of this sound.
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const float ordinary = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s.front() - s.back()), std::max(ordinary, 0.002f)) << name;
    // No fade or gap at the seam: its last and first 100 ms are about as loud as the whole.
    const std::size_t window = static_cast<std::size_t>(sound.rate / 10);
    const double whole = decibels(rms(s, 0, s.size()));
    EXPECT_GT(decibels(rms(s, s.size() - window, window)), whole - 12.0) << name << " fades out";
    EXPECT_GT(decibels(rms(s, 0, window)), whole - 12.0) << name << " fades in";
  }
}

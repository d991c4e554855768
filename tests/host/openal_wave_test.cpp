/*
 * Plays generated tones through OpenAL Soft into a wave file, then reads the file back and
 * measures peak, loudness and frequency. The order matters: the environment is set before the
 * first device opens, the sound plays in real time, and the device is closed before the file is
 * read. The fixture does the first step, playOut() or a plain reset the last. Further tests check
 * the decoder alone and the fallback when no output can be opened.
 */
#include "engine/audio/openal/openal_audio_backend.h"
#include "engine/audio/openal/sound_file.h"
#include "engine/audio/recording/recording_audio_backend.h"

#include "tests/host/support/temp_dir.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace engine::openal {
namespace {

using glimmerly::test::TempDir;

// OpenAL Soft reads its configuration once a process, at the first device: each test here runs in
// a process of its own under CTest, and a test that needs the other configuration skips when run
// after one in the same process.
enum class Output { None, Wave, Missing };
// Hands out a reference to one value per process, so tests both read and set it. Whoever
// configures OpenAL must record it here, or a later test would run against the wrong output
// instead of skipping.
Output& configured()
{
    static Output output = Output::None;
    return output;
}

// Points OpenAL Soft's output at a wave file; the file's path.
const std::string& waveOutput()
{
    // Static, so the folder outlives the individual tests and the configuration keeps pointing at
    // a real place.
    static TempDir dir;
    static std::string path = [] {
        std::string wave = dir / "out.wav", conf = dir / "alsoft.conf";
        // Stereo gives the pan test two channels to compare, and 44100 matches the rate of the
        // tones.
        glimmerly::test::writeFile(conf, "[general]\nchannels=stereo\nfrequency=44100\n[wave]\nfile=" + wave + "\n");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        configured() = Output::Wave;
        return wave;
    }();
    return path;
}

// Writes `seconds` of a sine of `hz` at half level, in a format libsndfile writes.
std::string writeTone(const TempDir& dir, const std::string& name, double seconds, double hz, int format)
{
    std::string path = dir / name;
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // An empty path tells the caller that the file could not be opened for writing in this format.
    if (!f) return {};
    // One channel, so samples equal frames: 0.25 s gives 11025.
    std::vector<float> samples(size_t(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * float(std::sin(2 * M_PI * hz * double(i) / 44100));
    sf_writef_float(f, samples.data(), sf_count_t(samples.size()));
    sf_close(f);
    return path;
}

// Samples split by channel. A file that could not be opened leaves both vectors empty and the rate
// 0.
struct Wave {
    std::vector<float> left, right;
    int rate = 0;
};

Wave readWave(const std::string& path)
{
    Wave w;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return w;
    w.rate = info.samplerate;
    std::vector<float> frame(size_t(info.channels));
    // Reads one frame at a time, so the buffer fits whatever channel count the file has. Mono is
    // copied to both sides, and channels past the second are dropped.
    while (sf_readf_float(f, frame.data(), 1) == 1) {
        w.left.push_back(frame[0]);
        w.right.push_back(info.channels > 1 ? frame[1] : frame[0]);
    }
    sf_close(f);
    return w;
}

// `to` is clipped to the length, so SIZE_MAX means "to the end"; an empty range gives 0.
float peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX)
{
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Root mean square over [from, to), 0 for an empty range. A sine with peak 0.5 gives about 0.35.
double rms(const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * double(s[i]);
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Levels up to 0.01 count as silence. With no sound at all the result is size(), which is not a
// valid index.
size_t firstSound(const std::vector<float>& s)
{
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > 0.01f) return i;
    return s.size();
}

// Upward zero crossings per second over the sounding part: the tone's frequency.
double frequency(const std::vector<float>& s, int rate)
{
    size_t from = firstSound(s), to = from, crossings = 0;
    for (size_t i = from + 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            ++crossings;
            to = i;
        }
    // Fewer than two crossings give 0, which also covers silence and keeps the division from a
    // zero span.
    return crossings > 1 && to > from ? double(crossings - 1) * rate / double(to - from) : 0;
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Lets the device play until its effects are done (or a bound passes), then closes it so the
// wave file is complete.
void playOut(std::unique_ptr<OpenAlAudioBackend>& device)
{
    // At most 500 rounds of 10 ms, about five seconds. Only effects are waited for, so looping
    // music does not hold this up.
    for (int i = 0; i < 500 && device->activeEffects() > 0; ++i) {
        sleepFor(0.01);
        device->update();
    }
    sleepFor(0.05);
    // Leaves the caller's pointer null, so nothing may be asked of the device afterwards.
    device.reset();
}

struct OpenAlWaveTest : ::testing::Test {
    void SetUp() override
    {
        // Skipping in SetUp() also skips the test body, so no test touches a null device.
        if (configured() == Output::Missing) GTEST_SKIP() << "OpenAL was configured without output in this process";
        wave = waveOutput();
        device = OpenAlAudioBackend::open();
        ASSERT_TRUE(device) << "the wave-file output did not open";
    }

    // The device is declared last and so destroyed first, before the folder with the sounds it
    // plays is removed.
    TempDir sounds;
    std::string wave;
    std::unique_ptr<OpenAlAudioBackend> device;
};

TEST_F(OpenAlWaveTest, AClickWritesNonSilentSamples)
{
    std::string click = writeTone(sounds, "click.mp3", 0.15, 880, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    ASSERT_FALSE(click.empty());
    // After the path come loop, pitch and pan, which later tests vary. An id of 0 means the effect
    // was refused.
    EXPECT_NE(device->playEffect(click, false, 1, 0, 1), 0u);
    playOut(device);
    Wave out = readWave(wave);
    ASSERT_FALSE(out.left.empty());
    EXPECT_GT(peak(out.left), 0.1f);
    EXPECT_GT(peak(out.right), 0.1f);
}

// A track of 0.25 s, looped for about a second: every 5 ms of it sounds, so the loop has no gap.
TEST_F(OpenAlWaveTest, MusicLoopsWithoutAGap)
{
    std::string music = writeTone(sounds, "music.wav", 0.25, 441, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_TRUE(device->playMusic(music, true));
    sleepFor(1.0);
    EXPECT_FALSE(device->musicEnded());
    device->stopMusic();
    device.reset();

    Wave out = readWave(wave);
    size_t start = firstSound(out.left);
    // At 44100 Hz a window is 220 samples, about 2.2 periods of the 441 Hz tone, so its loudness
    // cannot drop merely because of where it falls in the wave. The 0.7 s checked spans the loop
    // points at 0.25 s and 0.5 s.
    size_t window = size_t(out.rate) / 200, end = start + size_t(out.rate) * 7 / 10;
    // Also catches a silent file: `start` is then the length, and `end` lies at or past it.
    ASSERT_GT(out.left.size(), end) << "less than 0.7 s of music was written";
    for (size_t at = start + window; at + window <= end; at += window)
        ASSERT_GT(rms(out.left, at, at + window), 0.05) << "silence at sample " << at;
}

TEST_F(OpenAlWaveTest, MusicWithoutLoopEnds)
{
    std::string music = writeTone(sounds, "short.wav", 0.05, 441, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_TRUE(device->playMusic(music, false));
    // Polls for up to about three seconds, far longer than the 0.05 s track, so a slow machine
    // does not fail the test.
    for (int i = 0; i < 300 && !device->musicEnded(); ++i) sleepFor(0.01);
    EXPECT_TRUE(device->musicEnded());
}

TEST_F(OpenAlWaveTest, PanPlacesAnEffectLeft)
{
    std::string tone = writeTone(sounds, "tone.wav", 0.2, 440, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    device->playEffect(tone, false, 1, -1, 1);
    playOut(device);
    Wave out = readWave(wave);
    // Compares the sides with each other, so the result does not hang on the mixer's overall
    // level. Two silent channels fail, as 0 is not greater than 0.
    EXPECT_GT(rms(out.left, 0, SIZE_MAX), 3 * rms(out.right, 0, SIZE_MAX));
}

TEST_F(OpenAlWaveTest, PitchTwoPlaysAnOctaveHigher)
{
    std::string tone = writeTone(sounds, "tone.wav", 0.3, 440, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    device->playEffect(tone, false, 2, 0, 1);
    playOut(device);
    Wave out = readWave(wave);
    // Doubling 440 Hz gives 880. The margin of 30 allows for counting at the ends of the tone, yet
    // stays far from the unshifted pitch.
    EXPECT_NEAR(frequency(out.left, out.rate), 880, 30);
}

TEST_F(OpenAlWaveTest, EffectsVolumeZeroIsSilent)
{
    std::string tone = writeTone(sounds, "tone.wav", 0.15, 440, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    device->setEffectsVolume(0);
    device->playEffect(tone, false, 1, 0, 1);
    playOut(device);
    Wave out = readWave(wave);
    EXPECT_LT(peak(out.left), 0.01f);
}

TEST_F(OpenAlWaveTest, StopAllEndsLoopingEffectsAndPausedMusicResumes)
{
    std::string tone = writeTone(sounds, "tone.wav", 0.1, 440, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    device->playEffect(tone, true, 1, 0, 1);
    device->playEffect(tone, true, 1, 0.5f, 1);
    // Looping effects do not run out, so the count is steady at 2 however slow the machine is.
    EXPECT_EQ(device->activeEffects(), 2);
    device->stopAllEffects();
    EXPECT_EQ(device->activeEffects(), 0);

    ASSERT_TRUE(device->playMusic(tone, false));
    device->pauseMusic();
    sleepFor(0.3); // longer than the track: paused music does not end
    EXPECT_FALSE(device->musicEnded());
    device->resumeMusic();
    for (int i = 0; i < 300 && !device->musicEnded(); ++i) sleepFor(0.01);
    EXPECT_TRUE(device->musicEnded());
}

// The game's own click and music, when the assets are built.
TEST_F(OpenAlWaveTest, TheGamesClickAndMusicSound)
{
    std::string click = std::string(GLIMMERLY_ASSET_DIR) + "/click.mp3";
    std::string music = std::string(GLIMMERLY_ASSET_DIR) + "/mainmusic.wav";
    if (!std::filesystem::exists(click) || !std::filesystem::exists(music)) GTEST_SKIP() << "no rendered assets";
    ASSERT_TRUE(device->playMusic(music, true));
    EXPECT_NE(device->playEffect(click, false, 1, 0, 1), 0u);
    // Gives the music half a second of its own, since playOut() waits for the click alone.
    sleepFor(0.5);
    playOut(device);
    Wave out = readWave(wave);
    EXPECT_GT(peak(out.left), 0.05f);
}

TEST_F(OpenAlWaveTest, AFileThatIsNoSoundIsRefused)
{
    std::string bad = sounds / "bad.mp3";
    glimmerly::test::writeFile(bad, "not a sound at all");
    EXPECT_EQ(device->playEffect(bad, false, 1, 0, 1), 0u);
    EXPECT_FALSE(device->playMusic(bad, true));
}

TEST(SoundFile, DecodesMp3AndFoldsStereoToMono)
{
    TempDir dir;
    std::string path = dir / "stereo.wav";
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(f);
    short frames[] = {1000, 3000, -2000, -4000};
    // The 2 counts frames, not shorts: the four values are two left and right pairs.
    sf_writef_short(f, frames, 2);
    sf_close(f);

    DecodedSound mono, stereo;
    std::string error;
    ASSERT_TRUE(decodeSoundFile(path, true, mono, &error)) << error;
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.sampleRate, 22050);
    // Each pair is averaged: (1000 + 3000) / 2 = 2000 and (-2000 - 4000) / 2 = -3000.
    EXPECT_EQ(mono.samples, (std::vector<int16_t>{2000, -3000}));
    ASSERT_TRUE(decodeSoundFile(path, false, stereo, &error)) << error;
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.frames(), 2u);

    std::string mp3 = writeTone(dir, "tone.mp3", 0.2, 440, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    DecodedSound decoded;
    ASSERT_TRUE(decodeSoundFile(mp3, true, decoded, &error)) << error;
    // 0.2 s at 44100 Hz is 8820 frames. The loose bound leaves room for MP3 coding, which need not
    // keep the exact length.
    EXPECT_GT(decoded.frames(), 4000u);
    EXPECT_FALSE(decodeSoundFile(dir / "missing.wav", true, decoded, &error));
}

// No output at all: the game runs on the silent device, with one log line.
TEST(OpenAlNoDevice, FallsBackToSilenceWithOneLogLine)
{
    if (configured() == Output::Wave) GTEST_SKIP() << "OpenAL was configured with wave output in this process";
    configured() = Output::Missing;
    // Names an output that does not exist, so OpenAL Soft finds no driver to open. It must be set
    // before the first device is tried.
    setenv("ALSOFT_DRIVERS", "glimmerly-no-such-output", 1);
    engine::test::HeadlessEngine engine(16, 16);
    size_t before = engine.events("log").size();
    std::unique_ptr<AudioBackend> device = OpenAlAudioBackend::openOrSilent();
    ASSERT_TRUE(device);
    // The cast succeeds only for the recording backend, which proves that the fallback was taken.
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(device.get()), nullptr);
    EXPECT_EQ(engine.events("log").size(), before + 1);
}

} // namespace
} // namespace engine::openal

/*
 * Drives the audio engine over a device that records requests instead of playing them. A call is
 * checked in up to three places: the engine's own answer (playing state, volume or effect id), the
 * event in the log and the request that reached the device. These may differ on purpose: the log
 * holds what was asked even when the file is missing or there is nothing to pause, while the
 * device sees only calls that have something to act on. Files are looked up in a temporary asset
 * folder made anew for each test.
 */
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio_backend.h"
#include "engine/base/event_log.h"
#include "engine/base/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace engine {
namespace {

using Kind = AudioRequest::Kind;

// Counts how often "Failed to " occurs, searching on from one character past each hit. It counts
// occurrences, not line breaks, so two messages on one line would give 2.
int failureLines(const std::string& text)
{
    int n = 0;
    for (size_t at = text.find("Failed to "); at != std::string::npos; at = text.find("Failed to ", at + 1)) ++n;
    return n;
}

// An asset folder holding "music.wav" and "click.mp3" (the recording device never decodes them),
// and an audio engine over a recording device.
class AudioTest : public ::testing::Test {
protected:
    AudioTest()
    {
        // mkdtemp replaces the six X in place, which is why it gets the writable buffer of a
        // string. Each test thus has its own folder.
        std::string dir = (fs::temp_directory_path() / "glimmerly-audio-XXXXXX").string();
        assetDir_ = mkdtemp(dir.data()) ? dir : std::string();
        std::ofstream(fs::path(assetDir_) / "music.wav") << "RIFF";
        std::ofstream(fs::path(assetDir_) / "click.mp3") << "ID3";
        folders_ = std::make_unique<Folders>(assetDir_, assetDir_ + "/data");
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, because the engine owns the device afterwards. device_ is valid
        // only as long as audio_ lives.
        device_ = backend.get();
        audio_ = std::make_unique<AudioEngine>(*folders_, events_, std::move(backend));
    }
    ~AudioTest() override
    {
        // With an error_code, remove_all reports a failed removal there and does not throw a
        // filesystem error out of the destructor.
        std::error_code ec;
        fs::remove_all(assetDir_, ec);
    }

    // Reduces the requests to their kinds in the order they arrived, so one comparison shows which
    // calls got through, in which order, and that nothing else did.
    std::vector<Kind> deviceKinds() const
    {
        std::vector<Kind> kinds;
        for (auto& r : device_->requests()) kinds.push_back(r.kind);
        return kinds;
    }

    // The order of these members matters: they are destroyed from last to first, so audio_ goes
    // before the folders and the log it was built on.
    std::string assetDir_;
    std::unique_ptr<Folders> folders_;
    EventLog events_;
    RecordingAudioBackend* device_ = nullptr;
    std::unique_ptr<AudioEngine> audio_;
};

// The calls a table row can make. PlayMissing names a file that the fixture does not create.
enum class Op { Play, PlayMissing, Pause, Resume, Stop };

// One call and the answer isBackgroundMusicPlaying must give right after it.
struct Step {
    Op op;
    bool playingAfter;
};

// A row of the table. reachedDevice can be shorter than steps, as calls without effect are not
// passed on: "pause twice, resume" makes four calls but only three requests.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
    std::vector<Kind> reachedDevice;
};

TEST_F(AudioTest, StateMachineOverRequestSequences)
{
    // The rows tell three states apart: nothing loaded, playing and paused. Pause acts only on
    // playing music and resume only on paused music. Stop forgets the music, so a later resume
    // does nothing. Play always starts afresh, even from pause, where it sends PlayMusic and not
    // ResumeMusic. A play that fails for a missing file leaves the state as it was.
    const std::vector<Sequence> table = {
        {"play", {{Op::Play, true}}, {Kind::PlayMusic}},
        {"play, pause", {{Op::Play, true}, {Op::Pause, false}}, {Kind::PlayMusic, Kind::PauseMusic}},
        {"play, pause, resume",
         {{Op::Play, true}, {Op::Pause, false}, {Op::Resume, true}},
         {Kind::PlayMusic, Kind::PauseMusic, Kind::ResumeMusic}},
        {"play, stop", {{Op::Play, true}, {Op::Stop, false}}, {Kind::PlayMusic, Kind::StopMusic}},
        {"play, pause, stop, resume",
         {{Op::Play, true}, {Op::Pause, false}, {Op::Stop, false}, {Op::Resume, false}},
         {Kind::PlayMusic, Kind::PauseMusic, Kind::StopMusic}},
        {"pause when never played", {{Op::Pause, false}}, {}},
        {"resume when never played", {{Op::Resume, false}}, {}},
        {"stop when never played", {{Op::Stop, false}}, {}},
        {"play, stop, pause",
         {{Op::Play, true}, {Op::Stop, false}, {Op::Pause, false}},
         {Kind::PlayMusic, Kind::StopMusic}},
        {"resume while playing", {{Op::Play, true}, {Op::Resume, true}}, {Kind::PlayMusic}},
        {"pause twice, resume",
         {{Op::Play, true}, {Op::Pause, false}, {Op::Pause, false}, {Op::Resume, true}},
         {Kind::PlayMusic, Kind::PauseMusic, Kind::ResumeMusic}},
        {"play while paused restarts",
         {{Op::Play, true}, {Op::Pause, false}, {Op::Play, true}},
         {Kind::PlayMusic, Kind::PauseMusic, Kind::PlayMusic}},
        {"missing file", {{Op::PlayMissing, false}, {Op::Resume, false}}, {}},
        {"missing file keeps the music playing", {{Op::Play, true}, {Op::PlayMissing, true}}, {Kind::PlayMusic}},
    };
    for (const auto& seq : table) {
        SCOPED_TRACE(seq.name);
        // A new engine and device for each row, so that neither state nor requests carry over from
        // the row before. The event log is shared, but this test does not read it.
        auto backend = std::make_unique<RecordingAudioBackend>();
        RecordingAudioBackend* device = backend.get();
        AudioEngine audio(*folders_, events_, std::move(backend));
        for (size_t i = 0; i < seq.steps.size(); ++i) {
            switch (seq.steps[i].op) {
            case Op::Play: audio.playBackgroundMusic("music.wav"); break;
            case Op::PlayMissing: audio.playBackgroundMusic("missing.wav"); break;
            case Op::Pause: audio.pauseBackgroundMusic(); break;
            case Op::Resume: audio.resumeBackgroundMusic(); break;
            case Op::Stop: audio.stopBackgroundMusic(); break;
            }
            EXPECT_EQ(audio.isBackgroundMusicPlaying(), seq.steps[i].playingAfter) << "after step " << i + 1;
        }
        // Read while audio is still in scope: it owns the device, and both go at the end of this
        // round of the loop.
        std::vector<Kind> kinds;
        for (auto& r : device->requests()) kinds.push_back(r.kind);
        EXPECT_EQ(kinds, seq.reachedDevice);
    }
}

TEST_F(AudioTest, MusicReachesTheDeviceAsAFullPathWithItsLoopFlag)
{
    audio_->playBackgroundMusic("music.wav", false);
    ASSERT_EQ(device_->requests().size(), 1u);
    EXPECT_EQ(device_->requests()[0].path, folders_->assetPath("music.wav"));
    EXPECT_FALSE(device_->requests()[0].loop);
    // Without the flag, music loops.
    audio_->playBackgroundMusic("music.wav");
    EXPECT_TRUE(device_->requests().back().loop);
}

TEST_F(AudioTest, MusicThatEndsIsNoLongerPlayingAndCannotBeResumed)
{
    // Played once, not looped, so that it can come to an end. The engine must answer "not playing"
    // even before update() has run, and after update() it must not treat the ended music as
    // paused: the resume sends no request.
    audio_->playBackgroundMusic("music.wav", false);
    device_->endMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->update();
    audio_->resumeBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(deviceKinds(), std::vector<Kind>{Kind::PlayMusic});
}

TEST_F(AudioTest, MusicTheDeviceRefusesIsNotPlaying)
{
    // A refusing device still records what it was asked, so PlayMusic is in the list although
    // nothing plays. The resume that follows is not sent, as no music was started.
    device_->setRefusing(true);
    audio_->playBackgroundMusic("music.wav");
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_EQ(deviceKinds(), std::vector<Kind>{Kind::PlayMusic});
    // An effect the device refuses gives the same id 0 as a missing file.
    EXPECT_EQ(audio_->playEffect("click.mp3"), 0u);
}

TEST_F(AudioTest, MusicRequestsAreTracedWithOpFileAndLoop)
{
    // Nothing has been played yet, so this pause has no effect on the music, but it is traced all
    // the same, with an empty file name and loop false.
    audio_->pauseBackgroundMusic();
    audio_->playBackgroundMusic("music.wav", false);
    audio_->pauseBackgroundMusic();
    audio_->resumeBackgroundMusic();
    audio_->stopBackgroundMusic();
    auto music = events_.eventsNamed("music");
    ASSERT_EQ(music.size(), 5u);
    const char* ops[] = {"pause", "play", "pause", "resume", "stop"};
    // Pause, resume and stop take no file name; their events carry the name of the music they act
    // on. The stop event still has it, although stopping ends that music.
    const char* files[] = {"", "music.wav", "music.wav", "music.wav", "music.wav"};
    for (size_t i = 0; i < music.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(music[i].contains("t"));
        EXPECT_EQ(music[i]["op"], ops[i]);
        EXPECT_EQ(music[i]["file"], files[i]);
        EXPECT_EQ(music[i]["loop"], false);
    }
    audio_->playBackgroundMusic("music.wav");
    EXPECT_EQ(events_.eventsNamed("music").back()["loop"], true);
}

TEST_F(AudioTest, EffectRequestsAreTracedAndReachTheDevice)
{
    // Each value differs from its default, so an argument that got lost or changed places on the
    // way would show up in the event or the request.
    unsigned id = audio_->playEffect("click.mp3", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(id, 0u);
    auto sounds = events_.eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["file"], "click.mp3");
    EXPECT_EQ(sounds[0]["loop"], true);
    EXPECT_FLOAT_EQ(sounds[0]["pitch"].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ(sounds[0]["pan"].get<float>(), -0.5f);
    EXPECT_FLOAT_EQ(sounds[0]["gain"].get<float>(), 0.25f);

    ASSERT_EQ(device_->requests().size(), 1u);
    const AudioRequest& r = device_->requests()[0];
    EXPECT_EQ(r.kind, Kind::PlayEffect);
    EXPECT_EQ(r.path, folders_->assetPath("click.mp3"));
    EXPECT_TRUE(r.loop);
    EXPECT_FLOAT_EQ(r.pitch, 1.5f);
    EXPECT_FLOAT_EQ(r.pan, -0.5f);
    EXPECT_FLOAT_EQ(r.gain, 0.25f);
    EXPECT_EQ(r.id, id);

    audio_->stopEffect(id);
    // Id 0 stands for an effect that never started. The call is traced, which makes two stopEffect
    // events, but the device gets only the one for the real id.
    audio_->stopEffect(0);
    audio_->stopAllEffects();
    EXPECT_EQ(deviceKinds(), (std::vector<Kind>{Kind::PlayEffect, Kind::StopEffect, Kind::StopAllEffects}));
    EXPECT_EQ(device_->requests()[1].id, id);
    EXPECT_EQ(events_.eventsNamed("stopEffect").size(), 2u);
    auto stops = events_.eventsNamed("stopEffects");
    ASSERT_EQ(stops.size(), 1u);
    // size() counts the keys of the event object.
    EXPECT_EQ(stops[0].size(), 2u) << "only t and event: " << stops[0].dump();
}

TEST_F(AudioTest, EffectDefaultsArePlayOnceAtNormalPitchCentredFullGain)
{
    audio_->playEffect("click.mp3");
    auto sound = events_.eventsNamed("sound").at(0);
    EXPECT_EQ(sound["loop"], false);
    EXPECT_FLOAT_EQ(sound["pitch"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(sound["pan"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(sound["gain"].get<float>(), 1.0f);
}

TEST_F(AudioTest, OutOfRangeEffectValuesReachTheDeviceUsable)
{
    // A pitch of 0 becomes the normal 1, while pan 3 and gain -1 are cut to the nearest limit, 1
    // and 0. Only the request is corrected: the event keeps the pan of 3 that was asked for.
    audio_->playEffect("click.mp3", false, 0.0f, 3.0f, -1.0f);
    const AudioRequest& r = device_->requests().at(0);
    EXPECT_FLOAT_EQ(r.pitch, 1.0f);
    EXPECT_FLOAT_EQ(r.pan, 1.0f);
    EXPECT_FLOAT_EQ(r.gain, 0.0f);
    EXPECT_FLOAT_EQ(events_.eventsNamed("sound").at(0)["pan"].get<float>(), 3.0f);
}

TEST_F(AudioTest, EffectsVolumeIsClampedTracedAndSentToTheDevice)
{
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 1.0f);
    // Values outside 0 to 1 go to the nearer end: 2 becomes 1 and -1 becomes 0. Unlike the pan of
    // an effect, the volume is traced after clamping, so getter, event and request all agree.
    const float asked[] = {0.0f, 0.5f, 2.0f, -1.0f};
    const float clamped[] = {0.0f, 0.5f, 1.0f, 0.0f};
    for (size_t i = 0; i < 4; ++i) {
        audio_->setEffectsVolume(asked[i]);
        EXPECT_FLOAT_EQ(audio_->effectsVolume(), clamped[i]);
        EXPECT_FLOAT_EQ(events_.eventsNamed("effectsVolume").back()["value"].get<float>(), clamped[i]);
        EXPECT_EQ(device_->requests().back().kind, Kind::EffectsVolume);
        EXPECT_FLOAT_EQ(device_->requests().back().volume, clamped[i]);
    }
}

TEST_F(AudioTest, EffectsStillPlayAtVolumeZero)
{
    // Volume 0 is no reason to skip an effect: it still gets an id and reaches the device, after
    // the request that set the volume.
    audio_->setEffectsVolume(0.0f);
    EXPECT_NE(audio_->playEffect("click.mp3"), 0u);
    EXPECT_EQ(deviceKinds(), (std::vector<Kind>{Kind::EffectsVolume, Kind::PlayEffect}));
}

TEST_F(AudioTest, MusicVolumeIsClampedAndSentToTheDevice)
{
    audio_->setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio_->backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(device_->requests().back().kind, Kind::MusicVolume);
    EXPECT_FLOAT_EQ(events_.eventsNamed("musicVolume").back()["value"].get<float>(), 1.0f);
}

TEST_F(AudioTest, MissingSoundIsSilentWithOneLogLineAndStillTraced)
{
    testing::internal::CaptureStderr();
    unsigned id = audio_->playEffect("missing.mp3");
    // Ends the capture, so it comes before the checks and their own output stays visible.
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(failureLines(err), 1) << err;
    EXPECT_NE(err.find("Failed to play sound 'missing.mp3': the file is missing."), std::string::npos) << err;
    EXPECT_TRUE(device_->requests().empty());
    ASSERT_EQ(events_.eventsNamed("sound").size(), 1u);
    EXPECT_EQ(events_.eventsNamed("sound")[0]["file"], "missing.mp3");
}

TEST_F(AudioTest, MissingMusicIsSilentWithOneLogLineAndStillTraced)
{
    testing::internal::CaptureStderr();
    audio_->playBackgroundMusic("missing.wav");
    std::string err = testing::internal::GetCapturedStderr();
    // Playing music returns no id, so the playing state is what tells the caller that it failed.
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(failureLines(err), 1) << err;
    EXPECT_NE(err.find("Failed to play music 'missing.wav': the file is missing."), std::string::npos) << err;
    EXPECT_TRUE(device_->requests().empty());
    ASSERT_EQ(events_.eventsNamed("music").size(), 1u);
    EXPECT_EQ(events_.eventsNamed("music")[0]["file"], "missing.wav");
}

} // namespace
} // namespace engine

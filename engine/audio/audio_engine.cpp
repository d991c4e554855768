/*
 * Turns requests for music and effects into calls on one owned device. A request is recorded in
 * the event log before the device hears of it, then checked against the asset folder or the music
 * state. Pause, resume and stop first find out whether the music has run out, so they act on the
 * state as it really is. update makes the same check once a frame, after the device has done its
 * own work.
 */
#include "engine/audio/audio_engine.h"

#include "engine/base/event_log.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"

#include <algorithm>

namespace engine {

namespace {

// NaN counts as silence rather than slipping through the clamp.
float clampVolume(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

} // namespace

// The folders and the event log are kept as references, so both must outlive the engine.
AudioEngine::AudioEngine(const Folders& folders, EventLog& events, std::unique_ptr<AudioBackend> backend)
    : folders_(folders), events_(events), backend_(std::move(backend))
{
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::recordMusic(const char* op, const std::string& file, bool loop)
{
    events_.record("music", {{"op", op}, {"file", file}, {"loop", loop}});
}

void AudioEngine::noticeMusicEnd()
{
    if (musicState_ != MusicState::Stopped && backend_->musicEnded()) {
        musicState_ = MusicState::Stopped;
        musicFile_.clear();
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    recordMusic("play", file, loop);
    // Nothing has changed yet at this point, so music already playing goes on when the new file is
    // missing.
    if (!folders_.assetExists(file)) {
        logFailure("play music", file, "the file is missing");
        return;
    }
    if (backend_->playMusic(folders_.assetPath(file), loop)) {
        musicState_ = MusicState::Playing;
        musicFile_ = file;
        musicLoop_ = loop;
    } else {
        // The device has dropped whatever it was playing and logged why.
        musicState_ = MusicState::Stopped;
        musicFile_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    // Runs before the record, so a pause after the music's end is logged with an empty file name
    // and goes no further.
    noticeMusicEnd();
    recordMusic("pause", musicFile_, musicLoop_);
    if (musicState_ != MusicState::Playing) return;
    backend_->pauseMusic();
    musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic()
{
    noticeMusicEnd();
    recordMusic("resume", musicFile_, musicLoop_);
    if (musicState_ != MusicState::Paused) return;
    backend_->resumeMusic();
    musicState_ = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic()
{
    noticeMusicEnd();
    recordMusic("stop", musicFile_, musicLoop_);
    if (musicState_ == MusicState::Stopped) return;
    backend_->stopMusic();
    musicState_ = MusicState::Stopped;
    musicFile_.clear();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    // Asks the device as well, because a const method cannot move the state to Stopped: between
    // the end and the next update the state still says Playing.
    return musicState_ == MusicState::Playing && !backend_->musicEnded();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    events_.record("musicVolume", {{"value", musicVolume_}});
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    events_.record("effectsVolume", {{"value", effectsVolume_}});
    backend_->setEffectsVolume(effectsVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    events_.record("sound", {{"file", file}, {"loop", loop}, {"pitch", pitch}, {"pan", pan}, {"gain", gain}});
    if (!folders_.assetExists(file)) {
        logFailure("play sound", file, "the file is missing");
        return 0;
    }
    // The trace keeps what was asked; every device gets values it can use.
    float devicePitch = pitch > 0.0f ? pitch : 1.0f;
    float devicePan = pan >= -1.0f ? std::min(pan, 1.0f) : -1.0f;
    // Gain has no upper limit here: 2 goes through as 2, while a negative or NaN gain becomes 0.
    float deviceGain = gain >= 0.0f ? gain : 0.0f;
    return backend_->playEffect(folders_.assetPath(file), loop, devicePitch, devicePan, deviceGain);
}

void AudioEngine::stopEffect(unsigned id)
{
    events_.record("stopEffect", {{"id", id}});
    // 0 is what playEffect returns on failure, so a caller may pass its result on unchecked.
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects()
{
    events_.record("stopEffects");
    backend_->stopAllEffects();
}

void AudioEngine::update()
{
    backend_->update();
    noticeMusicEnd();
}

} // namespace engine

/*
 * Stands in for an output device without making a sound: each call is appended to requests_ in the
 * order it came, with the values it was given. While refusing_ is set, playMusic returns false and
 * playEffect returns 0, but the request is recorded all the same.
 */
#include "engine/audio/recording/recording_audio_backend.h"

namespace engine {

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop)
{
    requests_.push_back({.kind = AudioRequest::Kind::PlayMusic, .path = path, .loop = loop});
    // An end noted for the previous music must not count for the new one.
    musicEnded_ = false;
    return !refusing_;
}

void RecordingAudioBackend::pauseMusic() { add(AudioRequest::Kind::PauseMusic); }

void RecordingAudioBackend::resumeMusic() { add(AudioRequest::Kind::ResumeMusic); }

void RecordingAudioBackend::stopMusic()
{
    add(AudioRequest::Kind::StopMusic);
    musicEnded_ = false;
}

void RecordingAudioBackend::setMusicVolume(float volume)
{
    requests_.push_back({.kind = AudioRequest::Kind::MusicVolume, .volume = volume});
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    // A refused effect uses up no id: if the next is 5, the refusal is recorded with 0 and the
    // next accepted effect still gets 5.
    unsigned id = refusing_ ? 0 : nextEffectId_++;
    requests_.push_back({.kind = AudioRequest::Kind::PlayEffect,
                         .path = path,
                         .loop = loop,
                         .pitch = pitch,
                         .pan = pan,
                         .gain = gain,
                         .id = id});
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id)
{
    requests_.push_back({.kind = AudioRequest::Kind::StopEffect, .id = id});
}

void RecordingAudioBackend::stopAllEffects() { add(AudioRequest::Kind::StopAllEffects); }

void RecordingAudioBackend::setEffectsVolume(float volume)
{
    requests_.push_back({.kind = AudioRequest::Kind::EffectsVolume, .volume = volume});
}

} // namespace engine

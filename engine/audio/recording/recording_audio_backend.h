#pragma once

#include "engine/audio/audio_backend.h"

#include <string>
#include <vector>

namespace engine {

// One request that reached a device.
struct AudioRequest {
    enum class Kind {
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        EffectsVolume,
    };
    Kind kind;
    std::string path;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float volume = 0;
    unsigned id = 0;
};

// The headless device: plays nothing and keeps every request it got, so that a test can see what
// reached the device. Also the fallback when a real device cannot open.
class RecordingAudioBackend : public AudioBackend {
public:
    // The device interface: each request is kept; plays report success unless refusing.
    bool playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool musicEnded() const override { return musicEnded_; }
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // Every request so far, oldest first.
    const std::vector<AudioRequest>& requests() const { return requests_; }
    // Forgets the requests so far.
    void clearRequests() { requests_.clear(); }

    // Acts as if the music had played to its end, as a track without looping does.
    void endMusic() { musicEnded_ = true; }
    // Refuses every play request from now on, as a device that cannot decode does.
    void setRefusing(bool refusing) { refusing_ = refusing; }

private:
    void add(AudioRequest::Kind kind) { requests_.push_back({.kind = kind}); }

    std::vector<AudioRequest> requests_;
    unsigned nextEffectId_ = 1;
    bool musicEnded_ = false;
    bool refusing_ = false;
};

} // namespace engine

#pragma once

#include "engine/audio/audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::openal {

// The desktop's output device: OpenAL Soft, with every file decoded whole by libsndfile. Music
// plays from one buffer that the source loops itself, so the loop has no gap; effects are mono so
// that pan places them, and play on a pool of sources.
class OpenAlAudioBackend : public AudioBackend {
public:
    // Opens the default output; null, with one log line, when there is none.
    static std::unique_ptr<OpenAlAudioBackend> open();
    // The OpenAL device, or the recording device (silent) with one log line when none opens.
    static std::unique_ptr<AudioBackend> openOrSilent();

    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    bool playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool musicEnded() const override;
    void setMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    void update() override;

    // Effects sounding now.
    int activeEffects() const;
    // The device's name, as OpenAL reports it.
    std::string deviceName() const;

private:
    struct Voice {
        ALuint source = 0;
        unsigned id = 0; // 0: free
        float gain = 1;
    };

    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context);
    // The buffer for a file, decoded once; 0 (the device logs why) when it cannot be decoded.
    ALuint effectBuffer(const std::string& path);
    Voice* freeVoice();
    void releaseMusic();

    ALCdevice* device_;
    ALCcontext* context_;
    std::map<std::string, ALuint> effectBuffers_;
    std::vector<Voice> voices_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1;

    ALuint musicSource_ = 0;
    ALuint musicBuffer_ = 0;
    bool musicLoop_ = false;
    // Started and not stopped by request: a source that is stopped then has played to its end.
    bool musicActive_ = false;
};

} // namespace engine::openal

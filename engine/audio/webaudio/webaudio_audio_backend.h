#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/base/file_access.h"

#include <set>
#include <string>

namespace engine::webaudio {

// The browser's audio device: one AudioContext, files decoded by the browser's own decoder and
// kept, music looped by the buffer source itself (no gap), effects with pitch as playback rate,
// pan and gain. The context starts locked until the page's first touch or key; music asked for
// before then starts at that moment, effects asked for before then are dropped. A hidden page
// suspends the context.
class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;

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

private:
    // Hands the file's bytes to the browser's decoder once, read within the bound of its kind;
    // false (one log line naming the file and the reason) when unreadable.
    bool load(const std::string& path, FileKind kind);

    std::set<std::string> loaded_;
    unsigned lastEffect_ = 0;
};

} // namespace engine::webaudio

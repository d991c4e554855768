#pragma once

#include <string>

namespace engine {

// One output device under the shared audio engine. It plays what it is told and keeps no rules of
// its own: the engine has already resolved file names to full paths, dropped missing files and
// decided which requests change anything. A device starts at volume 1 with nothing playing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the music file from its beginning, replacing any music; false when the device cannot
    // play it (the device logs why).
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    // Holds the music where it is.
    virtual void pauseMusic() = 0;
    // Continues the held music from where it was paused.
    virtual void resumeMusic() = 0;
    // Ends the music; a later resume has nothing to continue.
    virtual void stopMusic() = 0;
    // True once music started without looping has played to its end.
    virtual bool musicEnded() const { return false; }
    // Sets the music volume, 0 to 1.
    virtual void setMusicVolume(float volume) = 0;

    // Starts a sound effect; returns its id, or 0 when the device cannot play it.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    // Stops one effect; an unknown or finished id is ignored.
    virtual void stopEffect(unsigned id) = 0;
    // Stops every effect.
    virtual void stopAllEffects() = 0;
    // Sets the volume of every effect, 0 to 1.
    virtual void setEffectsVolume(float volume) = 0;

    // Called once a frame: refill streams, reclaim finished voices.
    virtual void update() {}
};

} // namespace engine

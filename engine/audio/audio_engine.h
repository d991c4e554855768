#pragma once

#include "engine/audio/audio_backend.h"

#include <memory>
#include <string>

namespace engine {

class EventLog;
class Folders;

// Background music and sound effects over one output device. The state machine lives here, so
// every device behaves alike: music is stopped, playing or paused; pause acts only on playing
// music, resume only on paused music. Every request is recorded in the event log, whatever the
// device, and a missing file is silent with one log line and never reaches the device.
class AudioEngine {
public:
    // Uses the given device (owned); file names are resolved in the folders' asset folder.
    AudioEngine(const Folders& folders, EventLog& events, std::unique_ptr<AudioBackend> backend);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Starts the music file from its beginning, replacing any music. A missing file changes nothing.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Holds playing music where it is; does nothing unless music is playing.
    void pauseBackgroundMusic();
    // Continues paused music; does nothing (starts no music) unless music is paused.
    void resumeBackgroundMusic();
    // Ends the music, playing or paused.
    void stopBackgroundMusic();
    // True only while music is audibly running: not paused, not stopped, not ended.
    bool isBackgroundMusicPlaying() const;
    // Sets the music volume, clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    // The music volume last set, 1 at the start.
    float backgroundMusicVolume() const { return musicVolume_; }

    // Sets the volume of every sound effect, clamped to 0..1.
    void setEffectsVolume(float volume);
    // The effects volume last set, 1 at the start.
    float effectsVolume() const { return effectsVolume_; }
    // Starts a sound effect; returns its id, or 0 when the file is missing or the device refused it.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // Stops one effect by the id playEffect returned; 0 and unknown ids are ignored.
    void stopEffect(unsigned id);
    // Stops every sound effect.
    void stopAllEffects();

    // Once a frame: lets the device do its work and notices music that has ended.
    void update();

    // The output device, for the platform (and tests) to reach its own features.
    AudioBackend& backend() const { return *backend_; }

private:
    enum class MusicState { Stopped, Playing, Paused };

    void recordMusic(const char* op, const std::string& file, bool loop);
    // Drops to Stopped when the device says the music played to its end.
    void noticeMusicEnd();

    const Folders& folders_;
    EventLog& events_;
    std::unique_ptr<AudioBackend> backend_;
    MusicState musicState_ = MusicState::Stopped;
    std::string musicFile_;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine

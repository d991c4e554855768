#pragma once

#include "engine/audio/audio_backend.h"

#include <jni.h>

#include <string>

namespace engine::android {

// The audio device on Android: the Java side plays, through static methods of one class (music on
// a MediaPlayer, effects on a SoundPool; hosts/android's GameAudio). Paths inside the asset
// folder go over as asset names, others as file paths. In the background every sound is held:
// effects pause where they are and come back with the app; the music waits for the engine's
// resume. A Java exception is logged and the call counts as refused.
class JavaAudioBackend : public AudioBackend {
public:
    // The static methods of `classPath` ("org/glimmerly/game/GameAudio"), looked up on the calling
    // thread; `assetDir` is the engine's asset folder. Check ok() after construction.
    JavaAudioBackend(JavaVM* vm, const std::string& classPath, std::string assetDir);
    ~JavaAudioBackend() override;
    JavaAudioBackend(const JavaAudioBackend&) = delete;
    JavaAudioBackend& operator=(const JavaAudioBackend&) = delete;

    // False when the class or one of its methods is missing (logged once).
    bool ok() const { return cls_ != nullptr; }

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

    // The app left (true) or re-entered (false) the foreground.
    void setBackground(bool background);

private:
    // The name the Java side opens: an asset name, or a file path starting with '/'.
    std::string javaName(const std::string& path) const;
    // Runs a void method; false when it threw.
    bool callVoid(jmethodID method, const char* name, const jvalue* args = nullptr) const;

    JavaVM* vm_;
    std::string classPath_;
    std::string assetDir_;
    jclass cls_ = nullptr;
    jmethodID playMusic_ = nullptr, pauseMusic_ = nullptr, resumeMusic_ = nullptr, stopMusic_ = nullptr,
              musicEnded_ = nullptr, setMusicVolume_ = nullptr, playEffect_ = nullptr, stopEffect_ = nullptr,
              stopAllEffects_ = nullptr, setEffectsVolume_ = nullptr, setBackground_ = nullptr;
};

} // namespace engine::android

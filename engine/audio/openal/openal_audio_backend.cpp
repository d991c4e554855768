/*
 * Plays sounds through OpenAL: one source is kept for music, and effects share a pool of voices
 * that grows on demand up to kMaxVoices. The music buffer is made anew at each playMusic() and
 * freed with the music, while effect buffers stay cached by path until the destructor. A voice
 * with id 0 is free, and update() gives finished voices back to the pool. Source and buffer calls
 * act on the current context, so the one open() sets must stay current while the backend lives.
 */
#include "engine/audio/openal/openal_audio_backend.h"

#include "engine/audio/openal/sound_file.h"
#include "engine/audio/recording/recording_audio_backend.h"
#include "engine/base/log.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace engine::openal {

namespace {

// Enough for every effect a screen starts at once; past it the oldest voice is taken.
constexpr size_t kMaxVoices = 32;

// Copies decoded samples into a new buffer; 0 and a reason when OpenAL refuses them.
ALuint makeBuffer(const DecodedSound& sound, std::string* error)
{
    ALuint buffer = 0;
    // Clears any error left by an earlier call, which the check below would otherwise blame on
    // these samples.
    alGetError();
    alGenBuffers(1, &buffer);
    // The size is in bytes: 1000 stereo frames are 2000 samples, so 4000 bytes. OpenAL copies
    // them, so the caller may drop the sound afterwards.
    alBufferData(buffer, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                 ALsizei(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
        *error = std::string("OpenAL refused the samples (") + (alGetString(e) ? alGetString(e) : "?") + ")";
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

// Sends stderr to /dev/null while it lives.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO))
    {
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Stderr is redirected only when a copy was saved, since the destructor could not bring it
        // back otherwise.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr()
    {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

ALint sourceState(ALuint source)
{
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open()
{
    ALCdevice* device = nullptr;
    {
        // The libraries below OpenAL print their own complaints while they look for an output;
        // the one line below says what matters.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        logFailure("open audio device", "default", "there is no sound output; the game runs silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        logFailure("open audio device", "default", "no OpenAL context could be made; the game runs silent");
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::openOrSilent()
{
    if (auto device = open()) return device;
    return std::make_unique<RecordingAudioBackend>();
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context)
{
    alGenSources(1, &musicSource_);
    // Music and effects sit at the listener; only pan moves effects.
    alSourcei(musicSource_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(musicSource_, AL_POSITION, 0, 0, 0);
}

OpenAlAudioBackend::~OpenAlAudioBackend()
{
    // Sources let go of their buffers first, because OpenAL refuses to delete a buffer still
    // attached to one; the context goes last, as the deletes need it current.
    releaseMusic();
    alDeleteSources(1, &musicSource_);
    for (auto& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [path, buffer] : effectBuffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::string OpenAlAudioBackend::deviceName() const
{
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

void OpenAlAudioBackend::releaseMusic()
{
    // Stopping comes first because a playing or paused source does not accept a change of buffer.
    // With no music loaded nothing changes, so playMusic() and the destructor need no check of
    // their own.
    alSourceStop(musicSource_);
    alSourcei(musicSource_, AL_BUFFER, 0);
    if (musicBuffer_) alDeleteBuffers(1, &musicBuffer_);
    musicBuffer_ = 0;
    musicActive_ = false;
}

bool OpenAlAudioBackend::playMusic(const std::string& path, bool loop)
{
    // The old music goes before the new file is decoded, so a file that fails leaves silence and
    // musicEnded() false.
    releaseMusic();
    DecodedSound sound;
    std::string error;
    if (!decodeSoundFile(path, false, sound, &error) || !(musicBuffer_ = makeBuffer(sound, &error))) {
        logFailure("play music", path, error);
        return false;
    }
    musicLoop_ = loop;
    // The source loops the whole buffer itself: the first sample follows the last without a gap.
    alSourcei(musicSource_, AL_BUFFER, ALint(musicBuffer_));
    alSourcei(musicSource_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(musicSource_);
    musicActive_ = true;
    return true;
}

void OpenAlAudioBackend::pauseMusic() { alSourcePause(musicSource_); }

void OpenAlAudioBackend::resumeMusic()
{
    // Playing a source that is not paused would start it again from the beginning.
    if (sourceState(musicSource_) == AL_PAUSED) alSourcePlay(musicSource_);
}

void OpenAlAudioBackend::stopMusic() { releaseMusic(); }

bool OpenAlAudioBackend::musicEnded() const
{
    // A paused source reports AL_PAUSED, so a pause does not count as the end. Once true, the
    // answer stays true until the next playMusic() or stopMusic().
    return musicActive_ && !musicLoop_ && sourceState(musicSource_) == AL_STOPPED;
}

void OpenAlAudioBackend::setMusicVolume(float volume) { alSourcef(musicSource_, AL_GAIN, volume); }

ALuint OpenAlAudioBackend::effectBuffer(const std::string& path)
{
    if (auto it = effectBuffers_.find(path); it != effectBuffers_.end()) return it->second;
    DecodedSound sound;
    std::string error;
    ALuint buffer = 0;
    if (!decodeSoundFile(path, true, sound, &error) || !(buffer = makeBuffer(sound, &error)))
        logFailure("play sound", path, error);
    // A file that cannot be decoded is remembered too, so it logs once.
    effectBuffers_[path] = buffer;
    return buffer;
}

// Tries a finished voice, then a new source, then takes over the oldest effect, looping or not.
// The pointer goes into voices_, so it must be used before another voice is added.
OpenAlAudioBackend::Voice* OpenAlAudioBackend::freeVoice()
{
    update();
    for (auto& v : voices_)
        if (v.id == 0) return &v;
    if (voices_.size() < kMaxVoices) {
        Voice v;
        alGetError();
        alGenSources(1, &v.source);
        if (alGetError() == AL_NO_ERROR) {
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            voices_.push_back(v);
            return &voices_.back();
        }
    }
    if (voices_.empty()) return nullptr;
    // Ids are handed out in rising order, so the lowest is the oldest: of 5, 9 and 12, voice 5
    // goes.
    Voice* oldest =
        &*std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) { return a.id < b.id; });
    alSourceStop(oldest->source);
    oldest->id = 0;
    return oldest;
}

// A pan of 0.6 puts the source at (0.6, 0, -0.8), a distance of 1 from the listener; a pan beyond
// 1 either way gives a depth of 0 rather than the root of a negative number.
unsigned OpenAlAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    ALuint buffer = effectBuffer(path);
    if (!buffer) return 0;
    Voice* v = freeVoice();
    if (!v) return 0;
    v->id = nextId_++;
    // Kept apart from the effects volume so that setEffectsVolume() can work out the product
    // again: gain 0.5 at volume 0.4 plays at 0.2.
    v->gain = gain;
    alSourcei(v->source, AL_BUFFER, ALint(buffer));
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(v->source, AL_PITCH, pitch);
    alSourcef(v->source, AL_GAIN, gain * effectsVolume_);
    // On the unit circle in front of the listener: -1 is hard left, 1 hard right, at full level.
    alSource3f(v->source, AL_POSITION, pan, 0, -std::sqrt(std::max(0.0f, 1.0f - pan * pan)));
    alSourcePlay(v->source);
    return v->id;
}

void OpenAlAudioBackend::stopEffect(unsigned id)
{
    for (auto& v : voices_)
        if (v.id == id && id != 0) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            v.id = 0;
        }
}

void OpenAlAudioBackend::stopAllEffects()
{
    for (auto& v : voices_) stopEffect(v.id);
}

void OpenAlAudioBackend::setEffectsVolume(float volume)
{
    effectsVolume_ = volume;
    for (auto& v : voices_)
        if (v.id) alSourcef(v.source, AL_GAIN, v.gain * volume);
}

void OpenAlAudioBackend::update()
{
    // A looping effect does not reach AL_STOPPED by itself, so it keeps its voice until it is
    // stopped or taken over.
    for (auto& v : voices_)
        if (v.id && sourceState(v.source) == AL_STOPPED) {
            alSourcei(v.source, AL_BUFFER, 0);
            v.id = 0;
        }
}

int OpenAlAudioBackend::activeEffects() const
{
    // An effect that ended since the last update() still counts here.
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

} // namespace engine::openal

/*
 * Drives the browser's Web Audio from C++: the methods pass plain values to small JavaScript
 * functions that share one object on Module. load() reads a file and hands over its bytes, but
 * decoding finishes later, so a play request is first recorded and its source starts once the
 * buffer is there. Music and effects each run through a gain node of their own, which carries
 * their volume. Without Web Audio the shared object is absent and the functions that use it do
 * nothing or return 0.
 */
#include "engine/audio/webaudio/webaudio_audio_backend.h"

#include "engine/base/file_access.h"
#include "engine/base/log.h"

#include <emscripten/emscripten.h>

namespace engine::webaudio {

namespace {

// The EM_JS bodies below are JavaScript, which the formatter would break.
// clang-format off
// The device's JavaScript half lives on Module.glimmerlyAudio: the context, the decoded buffers
// by path, the music and the effects playing.
EM_JS(void, waOpen, (), {
    if (Module.glimmerlyAudio) return;
    const Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    const ctx = new Ctx();
    const a = {
        ctx : ctx,
        musicGain : ctx.createGain(),
        effectsGain : ctx.createGain(),
        buffers : new Map(),
        music : null,
        musicEnded : false,
        effects : new Map(),
        unlocked : false,
    };
    a.musicGain.connect(ctx.destination);
    a.effectsGain.connect(ctx.destination);
    // Browsers keep audio locked until a gesture: resume inside the first one.
    const unlock = () => {
        if (document.hidden) return;
        a.unlocked = true;
        if (ctx.state !== 'running') ctx.resume();
    };
    for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown'])
        window.addEventListener(type, unlock, {capture : true});
    document.addEventListener('visibilitychange', () => {
        if (document.hidden) ctx.suspend();
        else if (a.unlocked) ctx.resume();
    });
    a.buffer = (path) => a.buffers.get(path);
    // Decodes a file's bytes (an ArrayBuffer) once; what waits for it starts when it is decoded.
    a.decode = (path, data) => {
        const entry = {buffer : null};
        a.buffers.set(path, entry);
        a.ctx.decodeAudioData(data).then(
            (buffer) => {
                entry.buffer = buffer;
                a.startMusic();
                a.effects.forEach(function(e, id) {
                    // An effect on this path that already has a source is left alone by
                    // startEffect(), so only the waiting ones start.
                    if (e.path === path) a.startEffect(id);
                });
            },
            (error) => console.warn("Failed to decode sound '" + path + "': " + error + "."));
    };
    a.startMusic = () => {
        const m = a.music;
        const entry = m && a.buffers.get(m.path);
        if (!m || !m.playing || m.source || !entry || !entry.buffer) return;
        const s = ctx.createBufferSource();
        s.buffer = entry.buffer;
        s.loop = m.loop;
        s.connect(a.musicGain);
        s.onended = () => {
            if (a.music === m && m.source === s && !m.loop) {
                m.source = null;
                // startMusic() runs after each decode, whatever the file; with this still true,
                // the next one would start the finished track again.
                m.playing = false;
                // Stays set until the next waPlayMusic().
                a.musicEnded = true;
            }
        };
        const offset = m.offset % entry.buffer.duration;
        m.startedAt = ctx.currentTime - offset;
        s.start(0, offset);
        m.source = s;
    };
    a.holdMusic = () => {
        const m = a.music;
        if (!m || !m.source) return;
        m.offset = ctx.currentTime - m.startedAt;
        const s = m.source;
        m.source = null;
        s.onended = null;
        s.stop();
    };
    a.startEffect = (id) => {
        const e = a.effects.get(id);
        const entry = e && a.buffers.get(e.path);
        if (!e || e.source || !entry || !entry.buffer) return;
        const s = ctx.createBufferSource();
        s.buffer = entry.buffer;
        s.loop = e.loop;
        s.playbackRate.value = e.pitch;
        const gain = ctx.createGain();
        gain.gain.value = e.gain;
        let last = gain;
        s.connect(gain);
        if (ctx.createStereoPanner) {
            // The chain is source, gain, panner, effectsGain. Where the browser has no stereo
            // panner, `last` stays the gain node and the effect plays without pan.
            const pan = ctx.createStereoPanner();
            pan.pan.value = e.pan;
            gain.connect(pan);
            last = pan;
        }
        last.connect(a.effectsGain);
        s.onended = () => a.effects.delete(id);
        s.start();
        e.source = s;
    };
    a.state = () => ({
        context : ctx.state,
        unlocked : a.unlocked,
        music : a.music ? {path : a.music.path, playing : a.music.playing && !!a.music.source} : null,
        effects : a.effects.size,
    });
    Module.glimmerlyAudio = a;
});

// Tells whether an entry exists, not whether its buffer is ready: a sound still decoding, or one
// that failed to decode, counts as well.
EM_JS(int, waHas, (const char* path), {
    const a = Module.glimmerlyAudio;
    return a && a.buffers.has(UTF8ToString(path)) ? 1 : 0;
});

// The slice is a copy the decoder can own: decodeAudioData detaches the ArrayBuffer it gets, which
// must not be the program's own memory, and the C++ bytes are gone once load() returns.
EM_JS(void, waDecode, (const char* pathPtr, const unsigned char* bytes, int length), {
    const a = Module.glimmerlyAudio;
    if (a) a.decode(UTF8ToString(pathPtr), HEAPU8.slice(bytes, bytes + length).buffer);
});

// Whether the page is still downloading the sound at `path` (Module.soundsComing, a Set of paths):
// its name then holds an empty placeholder, and the page hands the device the bytes when they
// arrive (Module.glimmerlyAudio.decode).
EM_JS(int, waComing, (const char* path), {
    const coming = Module.soundsComing;
    return coming && coming.has(UTF8ToString(path)) ? 1 : 0;
});

// A sound on its way counts as known; what asks for it waits for its buffer.
EM_JS(void, waAwait, (const char* path), {
    const a = Module.glimmerlyAudio;
    const name = UTF8ToString(path);
    if (a && !a.buffers.has(name)) a.buffers.set(name, {buffer : null});
});

EM_JS(void, waPlayMusic, (const char* path, int loop), {
    const a = Module.glimmerlyAudio;
    if (!a) return;
    if (a.music) {
        // The old source must be stopped while a.music still refers to it; after the replacement
        // below nothing could reach it.
        a.holdMusic();
    }
    a.music = {path : UTF8ToString(path), loop : !!loop, playing : true, offset : 0, source : null, startedAt : 0};
    a.musicEnded = false;
    a.startMusic();
});

// holdMusic() notes the time since the start, and startMusic() takes it modulo the length: a 10 s
// loop paused after 23 s continues at 3 s. Clearing `playing` also keeps music that is still
// decoding from starting during the pause.
EM_JS(void, waPauseMusic, (), {
    const a = Module.glimmerlyAudio;
    if (!a || !a.music) return;
    a.holdMusic();
    a.music.playing = false;
});

EM_JS(void, waResumeMusic, (), {
    const a = Module.glimmerlyAudio;
    if (!a || !a.music) return;
    a.music.playing = true;
    a.startMusic();
});

// With a.music null, a decode that finishes later finds nothing to start. holdMusic() removes the
// onended handler, so a stop is not reported as an end.
EM_JS(void, waStopMusic, (), {
    const a = Module.glimmerlyAudio;
    if (!a || !a.music) return;
    a.holdMusic();
    a.music = null;
});

EM_JS(int, waMusicEnded, (), {
    const a = Module.glimmerlyAudio;
    return a && a.musicEnded ? 1 : 0;
});

// The node's gain multiplies what flows through it, so sources already playing follow at once: an
// effect with gain 0.5 at volume 0.4 sounds at 0.2.
EM_JS(void, waSetVolume, (int music, float volume), {
    const a = Module.glimmerlyAudio;
    if (!a) return;
    (music ? a.musicGain : a.effectsGain).gain.value = volume;
});

EM_JS(void, waPlayEffect, (unsigned id, const char* path, int loop, float pitch, float pan, float gain), {
    const a = Module.glimmerlyAudio;
    // A sound asked for while the audio is locked or the page hidden belongs to a moment that has
    // passed. The unlocking touch's own sound plays: the context is resuming by then.
    if (!a || !a.unlocked || document.hidden) return;
    a.effects.set(id, {path : UTF8ToString(path), loop : !!loop, pitch : pitch, pan : pan, gain : gain, source : null});
    a.startEffect(id);
});

// Removing the entry also cancels an effect that is still waiting for its buffer. An id that is
// unknown, finished or was dropped has no entry and is ignored.
EM_JS(void, waStopEffect, (unsigned id), {
    const a = Module.glimmerlyAudio;
    const e = a && a.effects.get(id);
    if (!e) return;
    a.effects.delete(id);
    if (e.source) e.source.stop();
});

EM_JS(void, waStopAllEffects, (), {
    const a = Module.glimmerlyAudio;
    if (!a) return;
    for (const e of a.effects.values())
        if (e.source) e.source.stop();
    a.effects.clear();
});
// clang-format on

} // namespace

// waOpen() returns early when the shared object exists, so a later backend reuses its context and
// decoded buffers and adds no second set of listeners.
WebAudioBackend::WebAudioBackend() { waOpen(); }

WebAudioBackend::~WebAudioBackend()
{
    waStopMusic();
    waStopAllEffects();
}

bool WebAudioBackend::load(const std::string& path, FileKind kind)
{
    // Both checks matter: loaded_ belongs to this backend, the buffers to the page. A file that
    // could not be read is in neither, so the next request tries it, and logs, again.
    if (loaded_.count(path) && waHas(path.c_str())) return true;
    std::string bytes, reason;
    ReadFailure read = readFile(path, kind, bytes, &reason);
    if (read == ReadFailure::Ok && bytes.empty() && waComing(path.c_str())) {
        // Still downloading: it plays when it arrives, if still asked for then.
        waAwait(path.c_str());
        // Later requests now return at the first check and do not read the placeholder again; the
        // page's own decode call replaces the waiting entry with one that gets the buffer.
        loaded_.insert(path);
        return true;
    }
    if (read == ReadFailure::Ok && bytes.empty()) reason = "the file is empty";
    if (read != ReadFailure::Ok || bytes.empty()) {
        logFailure(kind == FileKind::Music ? "read music" : "read sound", path, reason);
        return false;
    }
    // From here true means only that the bytes were handed over; if the browser cannot decode
    // them, it shows as a console warning and the sound stays silent.
    waDecode(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    loaded_.insert(path);
    return true;
}

bool WebAudioBackend::playMusic(const std::string& path, bool loop)
{
    // Loading comes first, so an unreadable file leaves the current music playing.
    if (!load(path, FileKind::Music)) return false;
    waPlayMusic(path.c_str(), loop ? 1 : 0);
    return true;
}

void WebAudioBackend::pauseMusic() { waPauseMusic(); }

void WebAudioBackend::resumeMusic() { waResumeMusic(); }

void WebAudioBackend::stopMusic() { waStopMusic(); }

bool WebAudioBackend::musicEnded() const { return waMusicEnded() != 0; }

void WebAudioBackend::setMusicVolume(float volume) { waSetVolume(1, volume); }

unsigned WebAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    if (!load(path, FileKind::Sound)) return 0;
    // The first id is 1, which leaves 0 to mean failure. The id is returned even when
    // waPlayEffect() drops the effect because the audio is locked or the page hidden.
    unsigned id = ++lastEffect_;
    waPlayEffect(id, path.c_str(), loop ? 1 : 0, pitch, pan, gain);
    return id;
}

void WebAudioBackend::stopEffect(unsigned id) { waStopEffect(id); }

void WebAudioBackend::stopAllEffects() { waStopAllEffects(); }

// The 0 selects the effects gain node; setMusicVolume() passes 1 for the music one.
void WebAudioBackend::setEffectsVolume(float volume) { waSetVolume(0, volume); }

} // namespace engine::webaudio

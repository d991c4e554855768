#include "engine/audio/openal/sound_file.h"

#include "engine/base/file_access.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>

namespace engine::openal {

namespace {

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// Folds `from` channels into `to` (1 or 2): the mean of the channels that land on each output.
void fold(const std::vector<int16_t>& in, int from, int to, std::vector<int16_t>& out)
{
    size_t frames = in.size() / size_t(from);
    out.resize(frames * size_t(to));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < to; ++c) {
            int sum = 0, n = 0;
            for (int k = c; k < from; k += to) {
                sum += in[f * size_t(from) + size_t(k)];
                ++n;
            }
            out[f * size_t(to) + size_t(c)] = int16_t(sum / std::max(1, n));
        }
}

// libsndfile reading from the bytes in memory: the file itself is read once, bounded, by readFile.
struct MemoryFile {
    const std::string& bytes;
    sf_count_t at = 0;
};

sf_count_t memoryLength(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* user)
{
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t size = sf_count_t(m->bytes.size());
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->at + offset : size + offset;
    m->at = std::clamp<sf_count_t>(to, 0, size);
    return m->at;
}

sf_count_t memoryRead(void* out, sf_count_t count, void* user)
{
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t n = std::clamp<sf_count_t>(sf_count_t(m->bytes.size()) - m->at, 0, count);
    std::copy_n(m->bytes.data() + m->at, size_t(n), static_cast<char*>(out));
    m->at += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

} // namespace

bool decodeSoundFile(const std::string& path, bool mono, DecodedSound& out, std::string* error)
{
    std::string bytes;
    if (readFile(path, mono ? FileKind::Sound : FileKind::Music, bytes, error) != ReadFailure::Ok) return false;
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file) {
        *error = sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        *error = "no channels or no sample rate";
        return false;
    }
    // Float files are scaled into the 16-bit range rather than clipped.
    sf_command(file.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

    // The frame count of compressed files is an estimate: read until the decoder runs dry.
    std::vector<int16_t> all;
    std::vector<int16_t> chunk(size_t(4096) * size_t(info.channels));
    for (;;) {
        sf_count_t got = sf_readf_short(file.get(), chunk.data(), 4096);
        if (got <= 0) break;
        // A small file may decode to hours of sound: what is held is bounded, not the file alone.
        if (all.size() + size_t(got) * size_t(info.channels) > (mono ? MaxEffectSamples : MaxMusicSamples)) {
            *error = "the sound is too long to hold (more than " +
                     std::to_string((mono ? MaxEffectSamples : MaxMusicSamples) / size_t(info.channels) /
                                    size_t(info.samplerate)) +
                     " s)";
            return false;
        }
        all.insert(all.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    if (all.empty()) {
        *error = sf_error(file.get()) ? sf_strerror(file.get()) : "the file holds no sound";
        return false;
    }
    int channels = mono ? 1 : std::min(info.channels, 2);
    if (channels == info.channels) out.samples = std::move(all);
    else fold(all, info.channels, channels, out.samples);
    out.channels = channels;
    out.sampleRate = info.samplerate;
    return true;
}

} // namespace engine::openal

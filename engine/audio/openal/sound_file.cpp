#include "engine/audio/openal/sound_file.h"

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

} // namespace

bool decodeSoundFile(const std::string& path, bool mono, DecodedSound& out, std::string* error)
{
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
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

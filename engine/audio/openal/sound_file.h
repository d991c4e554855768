#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::openal {

// A whole sound file as 16-bit samples, channels interleaved.
struct DecodedSound {
    std::vector<int16_t> samples;
    int channels = 0;
    int sampleRate = 0;

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// The most samples (all channels) a decoded sound holds: about 3 minutes of 48 kHz stereo for an
// effect, 10 minutes for music (115 MB).
inline constexpr size_t MaxEffectSamples = size_t(48000) * 2 * 180;
inline constexpr size_t MaxMusicSamples = size_t(48000) * 2 * 600;

// Decodes a file libsndfile reads (WAV, MP3, Ogg, FLAC) into one or, when `mono` is false and the
// file has more, two channels; false and a reason when it cannot.
bool decodeSoundFile(const std::string& path, bool mono, DecodedSound& out, std::string* error);

} // namespace engine::openal

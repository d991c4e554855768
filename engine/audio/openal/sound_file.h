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

// Decodes a file libsndfile reads (WAV, MP3, Ogg, FLAC) into one or, when `mono` is false and the
// file has more, two channels; false and a reason when it cannot.
bool decodeSoundFile(const std::string& path, bool mono, DecodedSound& out, std::string* error);

} // namespace engine::openal

/*
 * Builds the whole WAV file in memory, a 44-byte header and then little-endian samples, and stores
 * it in one atomic write.
 */
#include "wav_writer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "text_file.h"

namespace assetgen {
namespace {

void putLittle(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts everything after the first 8 bytes: 100 samples give 200 data bytes and 236 here.
  putLittle(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  putLittle(out, 16, 4);
  putLittle(out, 1, 2);  // PCM
  putLittle(out, 1, 2);  // mono
  putLittle(out, static_cast<std::uint32_t>(rate), 4);
  putLittle(out, static_cast<std::uint32_t>(rate * 2), 4);
  putLittle(out, 2, 2);
  putLittle(out, 16, 2);
  out += "data";
  putLittle(out, dataBytes, 4);
  for (float sample : samples) {
    // Scaling by 32767 keeps both 1 and -1 within 16 bits; samples must already lie in that range.
    const auto value = static_cast<std::int16_t>(std::lround(sample * 32767.0f));
    putLittle(out, static_cast<std::uint16_t>(value), 2);
  }
  writeFileAtomically(path, out);
}

}  // namespace assetgen

/*
 * Encodes a whole sound in memory with LAME and writes the file only once it is complete. The
 * order is fixed: settings, parameter check, encode, flush, then the info frame, which overwrites
 * the space reserved at the start.
 */
#include "mp3_writer.h"

#include <lame/lame.h>

#include <memory>
#include <string>

#include "text_file.h"

namespace assetgen {
namespace {

// Closes the encoder on every way out, including the throws.
struct LameClose {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

void writeMp3(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
  const std::string name = path.filename().string();
  std::unique_ptr<lame_global_flags, LameClose> lame(lame_init());
  if (!lame) throw AssetError("encode", name, "lame_init failed");
  lame_set_num_channels(lame.get(), 1);
  lame_set_in_samplerate(lame.get(), rate);
  // Set explicitly, since LAME may otherwise choose another output rate and resample.
  lame_set_out_samplerate(lame.get(), rate);
  lame_set_mode(lame.get(), MONO);
  lame_set_VBR(lame.get(), vbr_default);
  lame_set_VBR_quality(lame.get(), 3);
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) throw AssetError("encode", name, "LAME refused the parameters");

  const int sampleCount = static_cast<int>(samples.size());
  // LAME's worst case is 1.25 times the samples plus 7200 bytes; the rest is room for the flush.
  // 44100 samples get 78709 bytes.
  std::string out(static_cast<std::size_t>(sampleCount + sampleCount / 4 + 7200 + 16384), '\0');
  auto* buffer = reinterpret_cast<unsigned char*>(out.data());
  const int encoded = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), sampleCount, buffer,
                                                    static_cast<int>(out.size()));
  if (encoded < 0) throw AssetError("encode", name, "LAME error " + std::to_string(encoded));
  // LAME holds back the last samples until flushed, so these bytes follow the encoded ones.
  const int flushed = lame_encode_flush(lame.get(), buffer + encoded, static_cast<int>(out.size()) - encoded);
  if (flushed < 0) throw AssetError("encode", name, "LAME flush error " + std::to_string(flushed));
  out.resize(static_cast<std::size_t>(encoded + flushed));

  // LAME left room for the info frame at the start; fill it in now that the totals are known.
  unsigned char tag[8192];
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof(tag));
  if (tagSize == 0 || tagSize > out.size()) throw AssetError("encode", name, "LAME wrote no info frame");
  // Replaces exactly as many bytes as the frame has, so the audio behind it does not move.
  out.replace(0, tagSize, reinterpret_cast<const char*>(tag), tagSize);
  writeFileAtomically(path, out);
}

}  // namespace assetgen

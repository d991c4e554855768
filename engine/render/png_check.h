#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// False when PNG data (after its signature) holds a chunk that is cut short or whose length
// reaches past the end of the data, before its last chunk: the bundled decoder trusts those
// lengths and grows its buffers to them, gigabytes for a few bytes of input. Data too short for a
// signature passes: the decoder refuses it itself.
bool pngChunksFit(const uint8_t* data, size_t size);

} // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// False when JPEG data holds a Huffman table of more than 256 codes: the bundled decoder writes
// past its tables on those. Any DHT marker in a JPEG counts, inside its other segments too; data
// that is not JPEG passes.
bool jpegTablesFit(const uint8_t* data, size_t size);

} // namespace engine

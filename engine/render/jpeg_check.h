#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// False when JPEG data holds a Huffman table of more than 256 codes: the bundled decoder writes
// past its tables on those. Any DHT marker in the data counts, inside a JPEG's other segments too.
bool jpegTablesFit(const uint8_t* data, size_t size);

} // namespace engine

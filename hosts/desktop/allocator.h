#pragma once

namespace glimmerly {

// Sets the C library's allocator up for a long game whose pictures come and go (see the .cpp).
void tuneAllocator();

} // namespace glimmerly

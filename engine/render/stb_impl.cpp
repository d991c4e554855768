// The single translation unit that compiles the stb image decoder and encoder.
#include "engine/render/image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_MAX_DIMENSIONS engine::MaxImageSide
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

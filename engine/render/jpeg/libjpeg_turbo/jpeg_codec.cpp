#include "engine/render/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace engine::jpeg {

namespace {

// libjpeg ends the process on an error unless told otherwise: this handler jumps back instead,
// keeping the library's message.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    auto* e = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, e->message);
    std::longjmp(e->back, 1);
}

// Warnings (a corrupt stream the decoder works around) are not errors; they are not printed.
void keepQuiet(j_common_ptr, int) {}

} // namespace

Image decode(const uint8_t* data, size_t size, std::string* error)
{
    jpeg_decompress_struct d{};
    JpegError e{};
    d.err = jpeg_std_error(&e.mgr);
    e.mgr.error_exit = jumpBack;
    e.mgr.emit_message = keepQuiet;
    // Declared before the jump point: what the jump leaves behind is released after it.
    Image* img = new Image;
    if (setjmp(e.back)) {
        jpeg_destroy_decompress(&d);
        delete img;
        if (error) *error = std::string("the picture is damaged (") + e.message + ")";
        return {};
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d, TRUE);
    // The size as the decoder itself found it, whatever it skipped on the way to the frame header.
    if (!sizeWithinBounds(d.image_width, d.image_height, error)) {
        jpeg_destroy_decompress(&d);
        delete img;
        return {};
    }
    d.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&d);
    img->width = int(d.output_width);
    img->height = int(d.output_height);
    img->pixels.resize(size_t(img->width) * size_t(img->height) * 4);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = &img->pixels[size_t(d.output_scanline) * size_t(img->width) * 4];
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    Image out = std::move(*img);
    delete img;
    return out;
}

bool encode(const Image& img, std::string& out)
{
    jpeg_compress_struct c{};
    JpegError e{};
    c.err = jpeg_std_error(&e.mgr);
    e.mgr.error_exit = jumpBack;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(e.back)) {
        jpeg_destroy_compress(&c);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(img.width);
    c.image_height = JDIMENSION(img.height);
    // libjpeg-turbo reads RGBA as it is and drops the alpha.
    c.input_components = 4;
    c.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, kQuality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(img.at(0, int(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    out.append(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return true;
}

} // namespace engine::jpeg

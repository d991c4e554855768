#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace engine;

namespace {

std::vector<uint8_t> fixture(const std::string& name)
{
    std::ifstream in(std::string(GLIMMERLY_FIXTURES_DIR) + "/pictures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(ImageDecode, DamagedPicturesAreRefusedWithAReasonBeforeTheDecoderOverrunsOrOverallocates)
{
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {
        // A Huffman table of more than 256 codes, once written past a decoder's tables.
        {"damaged_huffman_table.jpg", "the picture is damaged ("},
        {"damaged_huffman_table_after_fill.jpg", "the picture is damaged ("},
        // A header that claims 9000 pixels across.
        {"claims_9000_wide.png", ""},
        // 8192 x 8192 declared where the decoder finds it: after a byte it skips, after a chunk
        // it reads before the header.
        {"8192_square_after_a_stray_byte.jpg", "the picture is too large (8192 x 8192 pixels)"},
        {"8192_square_chunk_before_header.png", "the picture is too large (8192 x 8192 pixels)"},
        // A chunk that claims more bytes than the file has, once gigabytes of buffer.
        {"png_chunk_longer_than_the_file.png", "the picture is damaged ("},
        // Neither PNG nor JPEG.
        {"../particles/white_burst.plist", "unknown picture type"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        std::string error;
        Image image = Image::decode(bytes.data(), bytes.size(), &error);
        EXPECT_TRUE(image.empty()) << c.file;
        EXPECT_FALSE(error.empty()) << c.file;
        if (*c.reason) { EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.file << ": " << error; }
    }
}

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
        // A Huffman table of more than 256 codes, once written past the decoder's tables.
        {"damaged_huffman_table.jpg", "the picture is damaged (a JPEG table is too long)"},
        {"damaged_huffman_table_after_fill.jpg", "the picture is damaged (a JPEG table is too long)"},
        // A header that claims 9000 pixels across.
        {"claims_9000_wide.png", ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        std::string error;
        Image image = Image::decode(bytes.data(), bytes.size(), &error);
        EXPECT_TRUE(image.empty()) << c.file;
        EXPECT_FALSE(error.empty()) << c.file;
        if (*c.reason) {
            EXPECT_EQ(error, c.reason) << c.file;
        }
    }
}

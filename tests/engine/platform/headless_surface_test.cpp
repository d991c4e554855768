/*
 * Makes a headless screen from given context attributes and asks GL how many bits its framebuffer
 * has. Each case pairs the attributes with the alpha, depth and stencil bits expected back.
 */
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/gl.h"
#include "engine/runner/application.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct SurfaceCase {
    GLContextAttrs asked;
    std::vector<int> alphaDepthStencil;
};

class HeadlessSurfaceTest : public ::testing::TestWithParam<SurfaceCase> {};

int bits(GLenum what)
{
    // GL leaves the value alone when it rejects a query, and no bit count is -1, so a failed query
    // cannot pass for 0 bits.
    GLint v = -1;
    glGetIntegerv(what, &v);
    return int(v);
}

// The headless screen is made with the alpha, depth and stencil the application asks for.
TEST_P(HeadlessSurfaceTest, TheScreenHasTheBitsTheApplicationAsksFor)
{
    headless::HeadlessPlatform platform(32, 32);
    ASSERT_TRUE(platform.createContext(GetParam().asked));
    // The bit queries describe the framebuffer bound at the time, so this must come first.
    glBindFramebuffer(GL_FRAMEBUFFER, platform.framebuffer());
    EXPECT_EQ(bits(GL_RED_BITS), 8);
    EXPECT_EQ((std::vector<int>{bits(GL_ALPHA_BITS), bits(GL_DEPTH_BITS), bits(GL_STENCIL_BITS)}),
              GetParam().alphaDepthStencil);
}

INSTANTIATE_TEST_SUITE_P(Attributes, HeadlessSurfaceTest,
                         ::testing::Values(SurfaceCase{GLContextAttrs{8, 8, 8, 8, 24, 8}, {8, 24, 8}},
                                           SurfaceCase{GLContextAttrs{8, 8, 8, 0, 0, 0}, {0, 0, 0}}));

} // namespace
} // namespace engine

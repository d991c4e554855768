#include "engine/scene/particles/particle_config.h"
#include "engine/scene/particles/property_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

using V = PropertyListValue;

PropertyListDictionary readFixture(const std::string& name)
{
    std::ifstream in(std::string(GLIMMERLY_FIXTURES_DIR) + "/particles/" + name);
    std::stringstream text;
    text << in.rdbuf();
    PropertyListError error;
    std::optional<V> root = readPropertyList(text.str(), &error);
    EXPECT_TRUE(root.has_value()) << error.describe();
    return root ? root->entries() : PropertyListDictionary{};
}

void expectColor(const Color4F& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

// every_key.plist gives each key a value of its own, so a key read into the wrong field shows.
TEST(ParticleConfig, ReadsEveryKeyIntoItsOwnField)
{
    ParticleConfig c = ParticleConfig::fromDictionary(readFixture("every_key.plist"));
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    EXPECT_EQ(c.maxParticles, 321);
    EXPECT_FLOAT_EQ(c.lifespan, 2.5f);
    EXPECT_FLOAT_EQ(c.lifespanVariance, 0.25f);
    EXPECT_FLOAT_EQ(c.duration, 3.5f);
    EXPECT_FLOAT_EQ(c.angle, 33);
    EXPECT_FLOAT_EQ(c.angleVariance, 4);
    EXPECT_EQ(c.sourcePosition, Vec2(11, 12));
    EXPECT_EQ(c.sourcePositionVariance, Vec2(13, 14));
    EXPECT_FLOAT_EQ(c.startSize, 15);
    EXPECT_FLOAT_EQ(c.startSizeVariance, 16);
    EXPECT_FLOAT_EQ(c.finishSize, 17);
    EXPECT_FLOAT_EQ(c.finishSizeVariance, 18);
    EXPECT_FLOAT_EQ(c.rotationStart, 19);
    EXPECT_FLOAT_EQ(c.rotationStartVariance, 20);
    EXPECT_FLOAT_EQ(c.rotationEnd, 21);
    EXPECT_FLOAT_EQ(c.rotationEndVariance, 22);
    expectColor(c.startColor, 0.11f, 0.12f, 0.13f, 0.14f);
    expectColor(c.startColorVariance, 0.21f, 0.22f, 0.23f, 0.24f);
    expectColor(c.finishColor, 0.31f, 0.32f, 0.33f, 0.34f);
    expectColor(c.finishColorVariance, 0.41f, 0.42f, 0.43f, 0.44f);
    EXPECT_EQ(c.blendSource, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(c.blendDestination, GLenum(GL_ONE));
    EXPECT_EQ(c.positionType, ParticlePositionType::Grouped);
    EXPECT_EQ(c.textureFileName, "white_square.png");
    EXPECT_FALSE(c.hasEmbeddedTexture);
    EXPECT_EQ(c.gravity, Vec2(51, -52));
    EXPECT_FLOAT_EQ(c.speed, 53);
    EXPECT_FLOAT_EQ(c.speedVariance, 54);
    EXPECT_FLOAT_EQ(c.radialAcceleration, 55);
    EXPECT_FLOAT_EQ(c.radialAccelVariance, 56);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration, 57);
    EXPECT_FLOAT_EQ(c.tangentialAccelVariance, 58);
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_FLOAT_EQ(c.maxRadius, 61);
    EXPECT_FLOAT_EQ(c.maxRadiusVariance, 62);
    EXPECT_FLOAT_EQ(c.minRadius, 63);
    EXPECT_FLOAT_EQ(c.minRadiusVariance, 64);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 65);
    EXPECT_FLOAT_EQ(c.rotatePerSecondVariance, 66);
}

TEST(ParticleConfig, AnEmptyDictionaryKeepsTheDefaults)
{
    ParticleConfig c = ParticleConfig::fromDictionary({});
    ParticleConfig d;
    EXPECT_EQ(c.maxParticles, d.maxParticles);
    EXPECT_EQ(c.duration, d.duration);
    EXPECT_EQ(c.finishSize, d.finishSize);
    EXPECT_EQ(c.blendFunc(), BlendFunc::alphaPremultiplied());
    EXPECT_EQ(c.emissionRate(), 0.0);
}

TEST(ParticleConfig, IgnoresValuesOfTheWrongTypeAndNonFiniteNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    PropertyListDictionary d{{"maxParticles", V::array({})},
                             {"particleLifespan", V::real(inf)},
                             {"angle", V::real(std::nan(""))},
                             {"speed", V::string("12.5")},
                             {"textureFileName", V::integer(3)},
                             {"rotationIsDir", V::integer(1)},
                             {"textureImageData", V::string("H4sI")}};
    ParticleConfig c = ParticleConfig::fromDictionary(d);
    EXPECT_EQ(c.maxParticles, 0);
    EXPECT_EQ(c.lifespan, 0.0f);
    EXPECT_EQ(c.angle, 0.0f);
    EXPECT_EQ(c.speed, 12.5f); // numbers written as strings are read
    EXPECT_EQ(c.textureFileName, "");
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_TRUE(c.hasEmbeddedTexture);
}

TEST(ParticleConfig, CapsMaxParticles)
{
    ParticleConfig c = ParticleConfig::fromDictionary({{"maxParticles", V::integer(1'000'000'000)}});
    EXPECT_EQ(c.maxParticles, ParticleConfig::kMaxParticles);
    EXPECT_EQ(ParticleConfig::fromDictionary({{"maxParticles", V::integer(-5)}}).maxParticles, 0);
}

TEST(ParticleConfig, EmissionRateIsMaxParticlesOverLifespan)
{
    ParticleConfig c = ParticleConfig::fromDictionary({{"maxParticles", V::integer(30)}, {"particleLifespan", V::real(1.5)}});
    EXPECT_DOUBLE_EQ(c.emissionRate(), 30 / 1.5);
}

TEST(ParticleConfig, TranslatesBlendFactorsForPremultipliedTextures)
{
    struct Case {
        int src, dst;
        BlendFunc expected;
    };
    for (Case k : {Case{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
                   Case{GL_SRC_ALPHA, GL_ONE, {GL_ONE, GL_ONE}},
                   Case{GL_ONE, GL_ONE_MINUS_SRC_ALPHA, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
                   Case{GL_DST_COLOR, GL_ZERO, {GL_DST_COLOR, GL_ZERO}},
                   // Not a blend factor: the default stays.
                   Case{12345, GL_ONE, BlendFunc::alphaPremultiplied()}}) {
        ParticleConfig c = ParticleConfig::fromDictionary(
            {{"blendFuncSource", V::integer(k.src)}, {"blendFuncDestination", V::integer(k.dst)}});
        EXPECT_EQ(c.blendFunc(), k.expected) << k.src << " " << k.dst;
    }
}

TEST(ParticleConfig, ReadsThePositionTypes)
{
    for (auto [n, t] : {std::pair{0, ParticlePositionType::Free}, std::pair{1, ParticlePositionType::Relative},
                        std::pair{2, ParticlePositionType::Grouped}, std::pair{7, ParticlePositionType::Free}})
        EXPECT_EQ(ParticleConfig::fromDictionary({{"positionType", V::integer(n)}}).positionType, t) << n;
}

} // namespace
} // namespace engine
